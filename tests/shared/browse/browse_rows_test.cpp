// A list window's page as a form's child list: it opens with the form's window, its
// buttons and popup follow the list's offers, it pages and scrolls, the form answers last,
// and in the window the keys scroll it and its disabled buttons show so.
#include <gtest/gtest.h>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "form_controls.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/browse_rows.h"
#include "shared/browse/field_text.h"
#include "shared/browse/form_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "support/qt_environment.h"

namespace browse_test {
namespace {

using namespace sh::browse;

class ListAsChild : public FormControls {
protected:
    ListAsChild() {
        for (int i = 1; i <= 12; ++i) add(i, (i < 10 ? "t0" : "t") + std::to_string(i));
        cardFile.rec().clear();
        cardFile.rec().set(K.CODIGO, 1);
        EXPECT_EQ(cardFile.add(), 0);
        FormField code{"Codigo:", K.CODIGO, "@n3"};
        FormField list;
        list.control = Control::ChildList;
        // Looking at a card, its codes may only be changed.
        list.childList = browseChild("Códigos", browse, [this](FormLogic& card) {
            BrowseDecl d = browse;
            d.offers = [&card](long r) { return card.request() != glo::ChangeRecord || r == glo::ChangeRecord; };
            return d;
        });
        withList.file = &K;
        withList.fields = {code, list};
        withList.closeQuestion = CloseQuestion::None;
    }
    BrowseRows& rowsOf(FormLogic& f) { return dynamic_cast<BrowseRows&>(*f.childRows(1)); }
    static std::string firstCell(const ChildRows& rows) {
        return rows.cells().empty() ? "" : std::string(rt::clip(rows.cells()[0][1]));
    }

    FormDecl withList;
};

TEST(ChildListWidths, ColumnsOpenAsDeclaredButALongTextOnlyALinesWorth) {
    BrowseDecl d;
    d.columns = {Column{"Afiliado", {}, {}, "@n_14", 57}, Column{"Cobertura", {}, {}, "@s100", 400},
                 Column{"Nota", {}, {}, "@s10"}, Column{"Sin dibujo", {}, {}, ""}};
    const ChildList list = browseChild("Lista", d, [d](FormLogic&) { return d; });
    EXPECT_EQ(list.widths, (std::vector<int>{14, kOpeningTextChars, 10, kOpeningTextChars}));
}

TEST_F(ListAsChild, OffersPagesAndLeavesTheFormsAnswer) {
    GlobalRequest = glo::ChangeRecord;
    {
        FormSession s(withList);
        ASSERT_TRUE(s.windowOpened());
        BrowseRows& rows = rowsOf(s.logic());
        ASSERT_NE(rows.browse(), nullptr);
        EXPECT_EQ(rows.cells().size(), 5u);
        EXPECT_EQ(firstCell(rows), "t01");
        const bool enabled[] = {false, true, false};
        for (int b = 0; b < 3; ++b) EXPECT_EQ(rows.buttonEnabled(b), enabled[b]) << b;
        EXPECT_EQ(rows.popupText(), "~&Agregar|&Cambiar|~&Borrar|-|~&Seleccionar");

        s.logic().childButton(1, 0);  // refused: nothing is called
        EXPECT_EQ(formCalls(), 0);
        s.logic().childButton(1, 1);
        EXPECT_EQ(formCalls(), 1);

        rows.scroll(Scroll::PageDown);
        EXPECT_EQ(firstCell(rows), "t06");
        rows.pageSize(3);
        EXPECT_EQ(rows.cells().size(), 3u);
        s.ok();  // nothing changed: completed, where the list itself answers cancelled
    }
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted) << "the form answers, not its list";
}

TEST_F(ListAsChild, InTheWindowTheKeysScrollAndRefusedButtonsAreDisabled) {
    testing_support::application("shared_tests");
    GlobalRequest = glo::ChangeRecord;
    auto logic = std::make_unique<FormLogic>(withList);
    ASSERT_TRUE(logic->open());
    FormView v(std::move(logic));
    v.show();
    for (int i = 0; i < 100 && !v.hasOpened(); ++i) QApplication::processEvents();
    const FieldControls& list = v.controls(1);
    ASSERT_EQ(list.childButtons.size(), 3u);
    EXPECT_FALSE(list.childButtons[0]->isEnabled());
    EXPECT_TRUE(list.childButtons[1]->isEnabled());
    EXPECT_EQ(list.child->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << "the list pages itself";
    const int shown = list.child->rowCount();
    ASSERT_GT(shown, 0);
    EXPECT_EQ(list.child->item(0, 1)->text().trimmed(), "t01");
    for (int i = 0; i < shown; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(list.child, &down);
    }
    ASSERT_GT(list.child->rowCount(), 0);
    EXPECT_NE(list.child->item(0, 1)->text().trimmed(), "t01") << "past the last row shown, the page moved on";
    v.cancelButton()->click();
    QApplication::processEvents();
}

}  // namespace
}  // namespace browse_test
