/*
 * Base fixture for the session tests. It points the globals at centre 1 and the station's data
 * folder, writes sheets (PacSesiones) and session days (PacSesionesMov), and lists every day as a
 * line of text. The constructor saves GLO::Cuenta and the destructor restores it, so one test's
 * centre does not carry into the next. addDays looks up each day's sheet to copy its affiliate
 * number and, when the day has no name, its name; sheets should therefore be added before their
 * days.
 */
#include "sessions_fixture.h"

#include <map>

#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "shared/files/checkopen.h"

namespace sessions_test {

// savedCentre_ is initialised before the body overwrites GLO::Cuenta, so it holds the previous
// centre.
SessionsStation::SessionsStation() : savedCentre_(GLO::Cuenta) {
    GLO::Cuenta = 1;
    // GLO::PathArchivos then names the station's own folder.
    GLO::PathArchivos = st.folder().string();
}

SessionsStation::~SessionsStation() { GLO::Cuenta = savedCentre_; }

void SessionsStation::addSheets(const std::vector<Sheet>& sheets) {
    const auto& PAC5 = rec::PacSesiones();
    rt::DataFile& file = st.file(PAC5);
    sh::OpenFiles held{&file};
    // Through a cursor of its own: the file's buffer stays as the code under test left it.
    rt::FileCursor f(file);
    for (const Sheet& s : sheets) {
        f.rec().clear();
        f.rec().set(PAC5.CODIGO, s.code);
        f.rec().set(PAC5.NOMBRE, s.name);
        f.rec().set(PAC5.CODIGOCENTRO, s.centre);
        f.rec().set(PAC5.CODIGOMUTUAL, s.coverage);
        // A zero affiliate falls back to the sheet code, so {1, "ZAPATA LUIS"} is stored with
        // affiliate 1.
        f.rec().set(PAC5.NROAFILIADO, rt::Decimal(s.affiliate ? s.affiliate : s.code));
        f.rec().set(PAC5.TRASLADO, s.transport);
        f.rec().set(PAC5.PATHFIRMA, s.signature);
        // Each listed weekday gets its dia(w) field set to 1, and unlisted ones stay cleared. For
        // example, {1, 3} ticks Monday and Wednesday.
        for (int w : s.weekdays) f.rec().set(PAC5.dia(w), 1);
        // The failure message names the sheet that could not be added.
        ASSERT_EQ(f.add(), 0) << s.name;
    }
}

void SessionsStation::addDays(const std::vector<Day>& days) {
    const auto& PAC5 = rec::PacSesiones();
    const auto& PAC51 = rec::PacSesionesMov();
    rt::DataFile& sheets = st.file(PAC5);
    rt::DataFile& file = st.file(PAC51);
    sh::OpenFiles held{&sheets, &file};
    rt::FileCursor f(file);
    for (const Day& d : days) {
        std::string name = d.name;
        // A fresh cursor for each day keeps the lookup off the sheet file's shared buffer.
        rt::FileCursor s(sheets);
        s.rec().set(PAC5.CODIGO, d.sheet);
        // A result of 0 from get means a sheet with d.sheet as its code exists.
        const bool found = s.get(PAC5.KeyCodigo) == 0;
        if (name.empty() && found) name = std::string(rt::clip(s.rec().getString(PAC5.NOMBRE)));
        f.rec().clear();
        // When the sheet is missing, the day is still written, with NROAFILIADO left as cleared.
        if (found) f.rec().set(PAC51.NROAFILIADO, s.rec().getDecimal(PAC5.NROAFILIADO));
        f.rec().set(PAC51.CODIGO, d.sheet);
        f.rec().set(PAC51.PERIODO, d.period);
        f.rec().set(PAC51.FECHA, d.date);
        f.rec().set(PAC51.NOMBRE, name);
        f.rec().set(PAC51.ITEM, d.item);
        f.rec().set(PAC51.TIPO, d.kind);
        f.rec().set(PAC51.TRASLADO, d.transport);
        f.rec().set(PAC51.OBSERVACIONES, d.notes);
        f.rec().set(PAC51.CHEQUEOFILTRO, d.filter);
        ASSERT_EQ(f.add(), 0);
    }
}

std::vector<std::string> SessionsStation::days(const std::function<std::string(const rt::Record&)>& extra) {
    const auto& PAC51 = rec::PacSesionesMov();
    rt::DataFile& f = st.file(PAC51);
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    // KeyUnica gives the (sheet, period, date) order promised in the header.
    c.set(PAC51.KeyUnica);
    std::vector<std::string> out;
    while (c.next() == 0) {
        const rt::Record& r = c.rec();
        // For example, sheet 7's first March day reads "7 01/03/2026 02/03/2026 1/1".
        std::string line = std::to_string(r.getLong(PAC51.CODIGO)) + " " + rt::format(r.getLong(PAC51.PERIODO), "@d6") +
                           " " + rt::format(r.getLong(PAC51.FECHA), "@d6") + " " +
                           std::to_string(r.getLong(PAC51.ITEM)) + "/" + std::to_string(r.getLong(PAC51.TIPO));
        if (extra) line += " " + extra(r);
        out.push_back(line);
    }
    return out;
}

}  // namespace sessions_test
