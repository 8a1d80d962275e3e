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

// Runs a window made with new as it was started; a modal one is deleted when it returns,
// one started inside the frame deletes itself when it closes.
void runWindow(rt::ProcedureWindow* w);

void runBrowse(const BrowseDecl& decl);
void runForm(const FormDecl& decl);

}  // namespace sh::browse
