#pragma once
// A list or form window as a procedure: builds the logic and the window from the
// declaration and runs it as it was started (inside the frame, or modal over its caller).
// When it returns to a caller, GlobalResponse holds the answer and the file's record
// buffer the record handed over.
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace rt {
class ProcedureWindow;
}

namespace sh::browse {

void runBrowse(const BrowseDecl& decl);
// A declaration made for this call (a list with parameters): the window keeps it.
void runBrowse(BrowseDecl&& decl);
void runForm(const FormDecl& decl);

// Runs a window made with new; run() owns it: a window started inside the frame deletes
// itself when it closes, a modal one is deleted when the call returns.
void runWindow(rt::ProcedureWindow* window);

}  // namespace sh::browse
