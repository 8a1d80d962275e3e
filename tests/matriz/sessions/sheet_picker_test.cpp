// The sheet picker offers this centre's sheets by name and hands the chosen one over.
#include "matriz/sessions/sheet_picker.h"
#include "records/globals.h"
#include "runtime/values/fixed_string.h"
#include "sessions_fixture.h"
#include "shared/browse/browse_logic.h"

namespace sessions_test {
namespace {

// Adds nothing to the base fixture, so GLO::Cuenta is 1 and the data folder starts empty.
class SheetPicker : public SessionsStation {};

TEST_F(SheetPicker, ThisCentresSheetsByNameAndTheChosenOneHandedOver) {
    // BENITEZ RAUL is at centre 2 while the current centre is 1, so the list must leave him out.
    addSheets({{1, "ZAPATA LUIS"}, {2, "ACOSTA ANA"}, {3, "BENITEZ RAUL", 2}});
    // The request is set before the list opens; after the choice the test expects RequestCompleted
    // in GlobalResponse.
    GlobalRequest = glo::SelectRecord;
    {
        sh::browse::BrowseLogic list(matriz::sessions::sheet_picker::list());
        list.open();
        list.resized(10);
        list.windowOpened();
        std::vector<std::string> names;
        for (const auto& row : list.rows()) names.push_back(std::string(rt::clip(row.cells.at(0))));
        EXPECT_EQ(names, (std::vector<std::string>{"ACOSTA ANA", "ZAPATA LUIS"})) << "not centre 2's sheet";
        // Row 2 is the second name listed, ZAPATA LUIS, which the last check finds in
        // AliasPacSes2's buffer.
        list.rowChosen(2);
        list.press(sh::browse::Button::Select);
    }
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted);
    EXPECT_EQ(rt::clip(rt::fileOf(rec::AliasPacSes2()).rec().getString(rec::AliasPacSes2().NOMBRE)), "ZAPATA LUIS");
}

}  // namespace
}  // namespace sessions_test
