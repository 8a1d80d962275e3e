#include "matriz/insurers/procedures.h"

#include "matriz/insurers/coverages.h"
#include "matriz/insurers/pickers.h"

namespace matriz::insurers {

void registerProcedures(const AddProcedure& add) {
    add("ABMMUTUALES", ABMMUTUALES);
    add("SELECTALIASMUTUALES", SELECTALIASMUTUALES);
}

}  // namespace matriz::insurers
