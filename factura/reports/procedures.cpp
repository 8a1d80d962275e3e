/*
 * Registers three procedures with the menu's add callback, each name paired with the function that
 * starts it.
 */
#include "factura/reports/procedures.h"

#include "factura/reports/mass_printing.h"
#include "factura/reports/report_7305.h"
#include "factura/reports/transport_control.h"

namespace factura::reports {

void registerProcedures(const AddProcedure& add) {
    add("WINPERIODOIMPMAS", WINPERIODOIMPMAS);
    add("CONTROLTRASLADOS", CONTROLTRASLADOS);
    add("WINREPORTES7305", WINREPORTES7305);
}

}  // namespace factura::reports
