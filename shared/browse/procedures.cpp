#include "shared/browse/procedures.h"

#include <memory>

#include "shared/browse/browse_view.h"
#include "shared/browse/form_view.h"

namespace sh::browse {

void runWindow(rt::ProcedureWindow* w) {
    w->run();
    if (!w->testAttribute(Qt::WA_DeleteOnClose)) delete w;
}

void runBrowse(const BrowseDecl& decl) {
    auto logic = std::make_unique<BrowseLogic>(decl);
    logic->open();
    if (logic->closing()) return;
    runWindow(new BrowseView(std::move(logic)));
}

void runForm(const FormDecl& decl) {
    auto logic = std::make_unique<FormLogic>(decl);
    if (!logic->open()) return;
    runWindow(new FormView(std::move(logic)));
}

}  // namespace sh::browse
