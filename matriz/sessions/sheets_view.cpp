/*
 * Builds the session sheet list window on the shared browse view and opens it from the menu entry.
 * A check box is added to the window, and each toggle is copied into the SheetListState held by
 * the list logic.
 */
#include "matriz/sessions/sheets_view.h"

#include <QBoxLayout>
#include <QCheckBox>

#include "matriz/sessions/sheets.h"
#include "shared/browse/procedures.h"

namespace matriz {

namespace sessions {

SheetsView::SheetsView(std::unique_ptr<sh::browse::BrowseLogic> logic, QWidget* parent)
    : BrowseView(std::move(logic), parent) {
    authorisedOnly_ = new QCheckBox("Actualizar Solo Autorizados a Facturar", this);
    connect(authorisedOnly_, &QCheckBox::toggled, this, [this](bool on) {
        // When the logic holds no SheetListState, toggling changes nothing.
        if (auto* state = this->logic().held<SheetListState>()) state->authorisedOnly = on;
    });
    // The box is placed first in the window's first layout item, and only when that item is a box
    // layout.
    if (auto* left = qobject_cast<QBoxLayout*>(layout()->itemAt(0)->layout())) left->insertWidget(0, authorisedOnly_);
    resize(720, 420);
}

}  // namespace sessions

void PLANILLASESIONES() {
    auto logic = std::make_unique<sh::browse::BrowseLogic>(sessions::list());
    logic->open();
    // The window is not built when opening the list already asked to close.
    if (logic->closing()) return;
    sh::browse::runWindow(new sessions::SheetsView(std::move(logic)));
}

}  // namespace matriz
