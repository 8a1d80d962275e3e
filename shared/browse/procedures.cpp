/*
 * Builds the logic from a declaration, opens it and hands a new window, which owns the logic, to
 * runWindow. No window is made when opening fails or already asked to close.
 */
#include "shared/browse/procedures.h"

#include <memory>

#include "shared/browse/browse_view.h"
#include "shared/browse/form_view.h"

namespace sh::browse {

void runWindow(rt::ProcedureWindow* w) { w->run(); }

namespace {
void runBrowseLogic(std::unique_ptr<BrowseLogic> logic) {
    logic->open();
    if (logic->closing()) return;
    runWindow(new BrowseView(std::move(logic)));
}
}  // namespace

void runBrowse(const BrowseDecl& decl) { runBrowseLogic(std::make_unique<BrowseLogic>(decl)); }

void runBrowse(BrowseDecl&& decl) {
    // The moved declaration goes to the heap, owned by the logic, so it outlives this call.
    runBrowseLogic(std::make_unique<BrowseLogic>(std::make_unique<const BrowseDecl>(std::move(decl))));
}

void runForm(const FormDecl& decl) {
    auto logic = std::make_unique<FormLogic>(decl);
    if (!logic->open()) return;
    runWindow(new FormView(std::move(logic)));
}

}  // namespace sh::browse
