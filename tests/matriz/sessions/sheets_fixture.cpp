/*
 * Fixture for the sheet-logic tests. Its constructor creates empty sheet, day and patient files.
 * addSheet and addDay wrap the base fixture's writers, deriving the affiliate from the code and
 * the period from the date. addPatient writes the patient file directly. The readers return the
 * days and the sheet numbers in key order, and PrintTo lets gtest show a DayRow readably when a
 * comparison fails.
 */
#include "sheets_fixture.h"

#include <ostream>

#include "runtime/storage/data_file.h"
#include "shared/files/checkopen.h"

namespace sessions_test {

// The parts are not zero-padded, so 2 March 2026 prints as "{sheet 7, 2/3/2026, item 0, kind 0}".
void PrintTo(const DayRow& d, std::ostream* os) {
    const auto ymd = rt::ymd(d.fecha);
    *os << "{sheet " << d.sheet << ", " << ymd.day << "/" << ymd.month << "/" << ymd.year << ", item " << d.item
        << ", kind " << d.kind << "}";
}

Sheets::Sheets() {
    for (const rt::FileDef* f :
         {static_cast<const rt::FileDef*>(&rec::PacSesiones()), static_cast<const rt::FileDef*>(&rec::PacSesionesMov()),
          static_cast<const rt::FileDef*>(&rec::Pacientes())}) {
        auto& file = st.file(*f);
        // EXPECT rather than ASSERT, since an ASSERT cannot end a constructor; a failed create is
        // still reported.
        EXPECT_EQ(file.create(), 0);
    }
}

void Sheets::addSheet(long codigo, const std::string& name, short centre, short coverage, std::vector<int> days,
                      int traslado) {
    // The affiliate is codigo * 1000 with no signature. Sheet 1 at coverage 27 therefore matches
    // addPatient(27, 1000, ...) in the refresh tests.
    addSheets({{codigo, name, centre, coverage, codigo * 1000, traslado, "", std::move(days)}});
}

void Sheets::addDay(long sheet, long fecha, int item, int kind) {
    const auto ymd = rt::ymd(fecha);
    // The period is the first of the day's month, so 2026-03-02 goes under 2026-03-01.
    addDays({{sheet, rt::date(ymd.year, ymd.month, 1), fecha, item, kind}});
}

void Sheets::addPatient(short coverage, long affiliate, const std::string& letter, short centre, int state,
                        const std::string& authorisation, const std::string& name) {
    const auto& PAC = rec::Pacientes();
    auto& f = st.file(PAC);
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    c.rec().clear();
    c.rec().set(PAC.CODIGOMUTUAL, coverage);
    c.rec().set(PAC.NROAFILIADO, affiliate);
    c.rec().set(PAC.LETRA, letter);
    c.rec().set(PAC.CODIGOCENTRO, centre);
    c.rec().set(PAC.ESTADO, state);
    c.rec().set(PAC.CODIGOAUTORIZACION, authorisation);
    c.rec().set(PAC.NOMBRE, name);
    // ASSERT inside a void helper ends only this helper, not the calling test.
    ASSERT_EQ(c.add(), 0);
}

std::vector<DayRow> Sheets::days() {
    const auto& PAC51 = rec::PacSesionesMov();
    auto& f = st.file(PAC51);
    std::vector<DayRow> out;
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    // KeyUnica orders the rows by sheet, then period, then date, which is the order the DayRow
    // vectors in the tests follow.
    c.set(PAC51.KeyUnica);
    while (c.next() == 0)
        out.push_back({long(c.rec().getLong(PAC51.CODIGO)), long(c.rec().getLong(PAC51.FECHA)),
                       int(c.rec().getLong(PAC51.ITEM)), int(c.rec().getLong(PAC51.TIPO))});
    return out;
}

std::vector<long> Sheets::sheetNumbers() {
    const auto& PAC5 = rec::PacSesiones();
    auto& f = st.file(PAC5);
    std::vector<long> out;
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    // KeyCodigo returns codes in ascending order, such as {1, 2, 3, 8} after a refresh.
    c.set(PAC5.KeyCodigo);
    while (c.next() == 0) out.push_back(long(c.rec().getLong(PAC5.CODIGO)));
    return out;
}

}  // namespace sessions_test
