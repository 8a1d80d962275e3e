/*
 * Registers five procedures through the given callback, each under the same name as its function.
 */
#include "matriz/insurers/procedures.h"

#include "matriz/insurers/accounting_lists.h"
#include "matriz/insurers/coverages.h"
#include "matriz/insurers/pickers.h"

namespace matriz::insurers {

void registerProcedures(const AddProcedure& add) {
    add("ABMMUTUALES", ABMMUTUALES);
    add("SELECTALIASMUTUALES", SELECTALIASMUTUALES);
    add("ABMTERCEROS", ABMTERCEROS);
    add("ABMPLANCTA", ABMPLANCTA);
    add("ABMCOMPROBANTES", ABMCOMPROBANTES);
}

}  // namespace matriz::insurers
