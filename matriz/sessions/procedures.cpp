/*
 * Registers the two session-sheet procedures under the names the menu uses to start them.
 */
#include "matriz/sessions/procedures.h"

#include "matriz/sessions/monthly_sheets.h"
#include "matriz/sessions/sheets.h"

namespace matriz::sessions {

void registerProcedures(const AddProcedure& add) {
    add("PLANILLASESIONES", PLANILLASESIONES);
    add("MOVPLANILLASES", MOVPLANILLASES);
}

}  // namespace matriz::sessions
