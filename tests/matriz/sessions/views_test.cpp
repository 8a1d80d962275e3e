// The sheet windows on screen (offscreen): the menu procedures open them with their own
// controls, the print buttons stand only over rows, and the list's check box reaches the
// refresh.
#include <gtest/gtest.h>

#include "../masters_support.h"
#include "matriz/sessions/monthly_sheets.h"
#include "matriz/sessions/sheets.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "sheets_fixture.h"
// Qt after the storage headers.
#include "../masters_qt.h"
#include "matriz/sessions/monthly_view.h"
#include "matriz/sessions/sheets_view.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using masters_test::onFirstWindow;
using sh::browse::Button;

// Fixture: the sessions station, with the Qt application started and the numbering and coverage
// files created, so the procedures' windows can open offscreen.
class SheetViews : public sessions_test::Sheets {
protected:
    SheetViews() {
        masters_test::application();
        // A result of 0 from create is taken as success for both files.
        EXPECT_EQ(st.file(rec::Numerador()).create(), 0);
        EXPECT_EQ(st.file(rec::Mutuales()).create(), 0);
    }
};

// Opens the window twice: first with no sheets, then after one sheet and one day are added. The
// print button and Change follow whether there is a row.
TEST_F(SheetViews, TheMonthlyWindowShowsItsEntriesAndPrintsOnlyOverRows) {
    // Set only inside the callback, so the test fails if the window never opened.
    bool emptyChecked = false;
    onFirstWindow(matriz::MOVPLANILLASES, [&](rt::ProcedureWindow& w) {
        auto& v = dynamic_cast<matriz::sessions::MonthlyView&>(w);
        EXPECT_EQ(v.windowTitle(), "Planilla de Sesiones");
        EXPECT_EQ(v.extraButton(1)->text(), "Imprimir Planillas Sesiones");
        EXPECT_FALSE(v.extraButton(1)->isVisible());
        EXPECT_FALSE(v.extraButton(3)->isVisible());
        EXPECT_FALSE(v.button(Button::Change)->isEnabled());
        EXPECT_FALSE(v.byCoverage()->isChecked());
        emptyChecked = true;
        w.close();
    });
    EXPECT_TRUE(emptyChecked);

    addSheet(1, "PEREZ JUAN", 1, 27);
    addDay(1, day(2026, 3, 2));
    onFirstWindow(matriz::MOVPLANILLASES, [&](rt::ProcedureWindow& w) {
        auto& v = dynamic_cast<matriz::sessions::MonthlyView&>(w);
        EXPECT_EQ(v.logic().rows().size(), 1u);
        EXPECT_TRUE(v.extraButton(1)->isVisible());
        EXPECT_TRUE(v.button(Button::Change)->isEnabled());
        w.close();
    });
}

// Ticking the box is expected to update the logic's held SheetListState at once, with no other
// step.
TEST_F(SheetViews, TheSheetListsCheckBoxMakesTheRefreshAuthorisedOnly) {
    onFirstWindow(matriz::PLANILLASESIONES, [&](rt::ProcedureWindow& w) {
        auto& v = dynamic_cast<matriz::sessions::SheetsView&>(w);
        EXPECT_EQ(v.windowTitle(), "Planilla Sesiones");
        // The select button stays hidden because this list is opened for upkeep and not for
        // choosing.
        EXPECT_FALSE(v.button(Button::Select)->isVisible()) << "a maintenance list";
        v.authorisedOnly()->setChecked(true);
        EXPECT_TRUE(v.logic().held<matriz::sessions::SheetListState>()->authorisedOnly);
        w.close();
    });
}

}  // namespace
