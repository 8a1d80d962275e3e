/*
 * Keeps the one SheetProcedures set, made on first use, and warns with standard warning 6 about an
 * uninstalled procedure.
 */
#include "matriz/sessions/sheet_procedures.h"

#include "shared/warnings/standard_warning.h"

namespace matriz::sessions {

SheetProcedures& sheetProcedures() {
    static SheetProcedures set;
    return set;
}

void undefinedProcedure(const char* name) { sh::STANDARDWARNING(6, name); }

}  // namespace matriz::sessions
