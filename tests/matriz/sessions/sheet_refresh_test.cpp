// The refresh of the centre's sheets from the patient file: what it asks, what it deletes
// (always with the sheet's days), what it adds and under which numbers, and that a failure
// undoes the whole refresh.
#include <gtest/gtest.h>

#include "matriz/sessions/sheet_refresh.h"
#include "records/numerador.h"
#include "runtime/messages/buttons.h"
#include "runtime/window/end_window.h"
#include "sheets_fixture.h"

namespace {

using matriz::sessions::refreshSheets;
using sessions_test::DayRow;

class Refresh : public sessions_test::Sheets {
protected:
    Refresh() { EXPECT_EQ(st.file(rec::Numerador()).create(), 0); }
    // The texts of the questions asked.
    std::vector<std::string> questions() {
        std::vector<std::string> out;
        for (const auto& m : st.messages().shown())
            if (m.buttons != rt::ButtonOk) out.push_back(m.text);
        return out;
    }
};

std::string askedAbout(const std::string& name, const char* why) {
    std::string padded = name;
    padded.resize(50, ' ');
    return "El Paciente:" + padded + why + "||Desea eliminar el registro de la planilla de sesiones ?";
}

TEST_F(Refresh, AsksAboutMissingAndDischargedPatientsDeletesWithTheDaysAndAddsUnderNewNumbers) {
    using namespace matriz::sessions;
    addSheet(1, "ACTIVO", 1, 27);
    addSheet(2, "DE BAJA", 1, 27);
    addSheet(7, "NO ESTA", 1, 27);
    addSheet(3, "OTRO CENTRO", 2, 27);  // never examined
    addDay(7, day(2026, 3, 2));
    addDay(2, day(2026, 3, 2));
    addPatient(27, 1000, "", 1, 1, "", "ACTIVO");
    addPatient(27, 2000, "", 1, 2, "", "DE BAJA");
    addPatient(30, 55, "", 1, 1, "", "NUEVO");
    addPatient(30, 56, "", 1, 2, "", "NUEVO DE BAJA");
    addPatient(30, 57, "", 2, 1, "", "NUEVO OTRO CENTRO");
    st.messages().answer(rt::ButtonNo);   // keep the discharged patient's sheet
    st.messages().answer(rt::ButtonOk);   // "EL REGISTRO NO HA SIDO BORRADO"
    st.messages().answer(rt::ButtonYes);  // delete the missing patient's
    const RefreshResult r = refreshSheets(false);
    EXPECT_EQ(questions(), (std::vector<std::string>{askedAbout("DE BAJA", kPatientDischarged),
                                                     askedAbout("NO ESTA", kPatientMissing)}));
    EXPECT_EQ(r.deleted, std::vector<long>{7});
    // Sheet 7 was the highest: its number is not given again.
    EXPECT_EQ(r.added, std::vector<long>{8});
    EXPECT_EQ(sheetNumbers(), (std::vector<long>{1, 2, 3, 8}));
    EXPECT_EQ(days(), (std::vector<DayRow>{{2, day(2026, 3, 2), 0, 0}}));
    // A later refresh goes on from there, whatever was deleted meanwhile.
    st.messages().answer(rt::ButtonNo);
    st.messages().answer(rt::ButtonOk);
    addPatient(30, 58, "", 1, 1, "", "OTRO NUEVO");
    EXPECT_EQ(refreshSheets(false).added, std::vector<long>{9});
}

TEST_F(Refresh, OnlyAuthorisedAsksAboutUnauthorisedSheetsAndAddsAuthorisedPatientsOnly) {
    using namespace matriz::sessions;
    addSheet(1, "SIN AUTORIZACION", 1, 27);
    addPatient(27, 1000, "", 1, 1, "", "SIN AUTORIZACION");
    addPatient(30, 55, "", 1, 1, "AUT-1", "AUTORIZADO");
    addPatient(30, 56, "", 1, 1, "", "NO AUTORIZADO");
    st.messages().answer(rt::ButtonYes);
    const RefreshResult r = refreshSheets(true);
    EXPECT_EQ(questions(), std::vector<std::string>{askedAbout("SIN AUTORIZACION", kPatientNotAuthorised)});
    EXPECT_EQ(r.deleted, std::vector<long>{1});
    EXPECT_EQ(r.added, std::vector<long>{2});
}

TEST_F(Refresh, AFailedAddUndoesTheDeletionsAsWell) {
    addSheet(5, "NO ESTA", 1, 27);
    addDay(5, day(2026, 3, 2));
    addPatient(30, 55, "", 1, 1, "", "NUEVO");
    addPatient(30, 56, "", 1, 1, "", "OTRO NUEVO");
    st.messages().answer(rt::ButtonYes);
    // The sheet's delete, then the first add, then the second.
    st.storage().failWrite("PacSesiones", 3, 90);
    EXPECT_THROW(refreshSheets(false), rt::EndWindow);
    EXPECT_EQ(st.messages().last().text, matriz::sessions::kRefreshAddFailed);
    EXPECT_EQ(sheetNumbers(), std::vector<long>{5});
    EXPECT_EQ(days(), (std::vector<DayRow>{{5, day(2026, 3, 2), 0, 0}}));
}

}  // namespace
