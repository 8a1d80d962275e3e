// The sheet form and the session-day form: a sheet is written only at save, with its
// identity from the patient file and a number never given before; a day is written only
// inside its sheet's period and deleted by its exact key.
#include <gtest/gtest.h>

#include "../masters_support.h"
#include "matriz/sessions/session_days.h"
#include "matriz/sessions/sheet_state.h"
#include "matriz/sessions/sheets.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "runtime/messages/buttons.h"
#include "shared/files/checkopen.h"
#include "sheets_fixture.h"

namespace {

using masters_test::FormSession;
using sessions_test::DayRow;

class SheetForms : public sessions_test::Sheets {
protected:
    SheetForms() {
        EXPECT_EQ(st.file(rec::Numerador()).create(), 0);
        EXPECT_EQ(st.file(rec::Mutuales()).create(), 0);
    }
    const rec::PacSesionesFile& PAC5 = rec::PacSesiones();
    const rec::PacSesionesMovFile& PAC51 = rec::PacSesionesMov();

    // Reads a stored record into its file's buffer, as a list hands it to its form; the
    // list holds the file open meanwhile.
    template <class Fill>
    void handOver(const rt::FileDef& def, rt::Key key, Fill fill) {
        auto& f = st.file(def);
        f.rec().clear();
        fill(f.rec());
        ASSERT_EQ(f.get(key), 0);
    }
    std::string letterOf(long sheet) {
        sh::OpenFiles held{&st.file(PAC5)};
        handOver(PAC5, PAC5.KeyCodigo, [&](rt::Record& r) { r.set(PAC5.CODIGO, sheet); });
        return st.file(PAC5).rec().getString(PAC5.LETRA);
    }
};

TEST_F(SheetForms, ASheetIsWrittenAtSaveWithThePatientsIdentityUnderANumberNeverGivenBefore) {
    addPatient(27, 4455, "B", 1, 1, "", "GOMEZ ANA");
    addPatient(27, 4455, "", 2, 1, "", "GOMEZ ANA EN OTRO CENTRO");
    GlobalRequest = glo::InsertRecord;
    {
        FormSession s(matriz::sessions::form());
        EXPECT_TRUE(sheetNumbers().empty()) << "nothing is written before the save";
        s.record().set(PAC5.CODIGOMUTUAL, 27);
        s.record().set(PAC5.NROAFILIADO, 4455);
        s.record().set(PAC5.NOMBRE, "GOMEZ ANA");
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    }
    EXPECT_EQ(sheetNumbers(), std::vector<long>{1});
    EXPECT_EQ(letterOf(1), "B");

    // A patient the file does not hold is refused; cancelling leaves nothing behind.
    GlobalRequest = glo::InsertRecord;
    {
        FormSession s(matriz::sessions::form());
        s.record().set(PAC5.CODIGOMUTUAL, 27);
        s.record().set(PAC5.NROAFILIADO, 9999);
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        EXPECT_EQ(st.messages().last().text, matriz::sessions::kNotInPatients);
        st.messages().answer(rt::ButtonYes);  // "¿Está seguro que desea cancelar?"
        s.cancel();
        EXPECT_TRUE(s.windowClosed());
    }
    EXPECT_EQ(sheetNumbers(), std::vector<long>{1});

    // The highest sheet deleted: its number is not given again.
    GlobalRequest = glo::DeleteRecord;
    {
        sh::OpenFiles list{&st.file(PAC5)};
        handOver(PAC5, PAC5.KeyCodigo, [&](rt::Record& r) { r.set(PAC5.CODIGO, 1); });
        st.messages().answer(rt::ButtonOk);  // warning 32
        FormSession s(matriz::sessions::form());
    }
    ASSERT_TRUE(sheetNumbers().empty());
    GlobalRequest = glo::InsertRecord;
    {
        FormSession s(matriz::sessions::form());
        s.record().set(PAC5.CODIGOMUTUAL, 27);
        s.record().set(PAC5.NROAFILIADO, 4455);
        s.ok();
    }
    EXPECT_EQ(sheetNumbers(), std::vector<long>{2});
}

TEST_F(SheetForms, ADayOutsideItsSheetsPeriodIsRefusedAndADayIsDeletedByItsExactKey) {
    using namespace matriz::sessions;
    addSheet(1, "PEREZ JUAN", 1, 27);
    addDay(1, day(2026, 3, 2), 1, 1);
    addDay(1, day(2026, 3, 4), 2, 1);
    CodigoPlanillaActual = 1;
    PeriodoPlanillaActual = day(2026, 3, 1);
    setNewDayTemplate(std::nullopt);
    GlobalRequest = glo::InsertRecord;
    {
        FormSession s(dayForm());
        EXPECT_EQ(s.record().getLong(PAC51.FECHA), 0);
        s.record().set(PAC51.FECHA, day(2026, 4, 1));
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        EXPECT_EQ(st.messages().last().text, kDateInPeriod);
        s.record().set(PAC51.FECHA, day(2026, 3, 9));
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    }
    EXPECT_EQ(days().back(), (DayRow{1, day(2026, 3, 9), 0, 0}));

    GlobalRequest = glo::DeleteRecord;
    {
        sh::OpenFiles list{&st.file(PAC51)};
        handOver(PAC51, PAC51.KeyUnica, [&](rt::Record& r) {
            r.set(PAC51.CODIGO, 1);
            r.set(PAC51.PERIODO, day(2026, 3, 1));
            r.set(PAC51.FECHA, day(2026, 3, 4));
        });
        st.messages().answer(rt::ButtonOk);  // warning 32
        FormSession s(dayForm());
    }
    EXPECT_EQ(days(), (std::vector<DayRow>{{1, day(2026, 3, 2), 1, 1}, {1, day(2026, 3, 9), 0, 0}}));
}

}  // namespace
