#include "factura/procedures.h"

#include "factura/invoices/factura_view.h"
#include "factura/reports/procedures.h"

namespace factura {

// The billing windows add themselves here as they are built.
void registerProcedures(sh::ProcedureRegistry& registry) {
    registry.add("FACTURA", invoices::FACTURA);
    reports::registerProcedures(
        [&registry](std::string name, std::function<void()> procedure) { registry.add(std::move(name), std::move(procedure)); });
}

}  // namespace factura
