/*
 * Selects session days either by a range of periods or by one sheet, keeps only those whose sheet
 * belongs to the current centre, and hands them out one at a time with their sheet and coverage
 * records loaded. open must come before next. The first next reads every matching day into memory
 * and orders it, and later calls only step through that copy. close drops the cursors and rows and
 * releases the files. centreHeading and centreCuit build the page heading from Centros and
 * Conductores.
 */
#include "matriz/sessions/session_day_scan.h"

#include <algorithm>
#include <map>

#include "records/centros.h"
#include "records/conductores.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace matriz::sessions {

SessionDayScan::SessionDayScan(SessionDaySelection selection) : selection_(selection) {}

void SessionDayScan::open(const std::vector<const rt::FileDef*>& also) {
    days_.emplace(files_.take(rt::fileOf(rec::PacSesionesMov())));
    sheets_.emplace(files_.take(rt::fileOf(rec::PacSesiones())));
    coverages_.emplace(files_.take(rt::fileOf(rec::Mutuales())));
    for (const rt::FileDef* f : also) files_.take(rt::fileOf(*f));
}

void SessionDayScan::close() {
    days_.reset();
    sheets_.reset();
    coverages_.reset();
    rows_.clear();
    files_.release();
}

// This counts the whole file, not the selected days, so the progress base can exceed the number of
// days printed.
long SessionDayScan::recordCount() { return long(rt::fileOf(rec::PacSesionesMov()).records()); }

void SessionDayScan::quickScan(bool on) {
    // A read-ahead hint the driver always accepts.
    for (const rt::FileDef* f : {static_cast<const rt::FileDef*>(&rec::PacSesionesMov()),
                                 static_cast<const rt::FileDef*>(&rec::PacSesiones()),
                                 static_cast<const rt::FileDef*>(&rec::Mutuales())})
        (void)rt::fileOf(*f).send(on ? "QUICKSCAN=on" : "QUICKSCAN=off");
}

void SessionDayScan::collect() {
    const auto& PAC51 = rec::PacSesionesMov();
    const auto& PAC5 = rec::PacSesiones();
    // The per-sheet cache means each sheet is read from PacSesiones once, however many days it
    // has.
    std::map<long, bool> ours;       // sheet -> it belongs to the current centre
    std::map<long, std::size_t> at;  // sheet -> the place its name first came in
    rt::FileCursor& c = *days_;
    // Walking KeyNombreFecha gives the rows in name order, which the stable sort below keeps.
    c.set(PAC51.KeyNombreFecha);
    while (c.next() == 0) {
        const rt::Record& r = c.rec();
        const long sheet = r.getLong(PAC51.CODIGO);
        if (selection_.bySheet) {
            if (sheet != selection_.sheet) continue;
        } else {
            const long period = r.getLong(PAC51.PERIODO);
            if (period < selection_.from || period > selection_.to) continue;
        }
        auto o = ours.find(sheet);
        if (o == ours.end()) {
            sheets_->rec().clear();
            sheets_->rec().set(PAC5.CODIGO, sheet);
            // A sheet that cannot be found counts as not ours, so its days are skipped.
            const bool found = sheets_->get(PAC5.KeyCodigo) == 0;
            o = ours.emplace(sheet, found && sheets_->rec().getLong(PAC5.CODIGOCENTRO) == GLO::Cuenta).first;
        }
        if (!o->second) continue;
        // emplace keeps only a sheet's first position. For example, sheets 7 and 9 of one name
        // read as 7, 9, 7 get positions 0 and 1, so the sort yields 7, 7, 9.
        at.emplace(sheet, rows_.size());
        rows_.push_back(r);
    }
    // The name order stands; each sheet's days gather where its first day came.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const rt::Record& a, const rt::Record& b) {
        // Every sheet in rows_ was emplaced into at before its row was pushed, so this lookup
        // never adds an entry.
        return at[a.getLong(PAC51.CODIGO)] < at[b.getLong(PAC51.CODIGO)];
    });
}

bool SessionDayScan::next() {
    if (!collected_) {
        collected_ = true;
        collect();
    }
    if (next_ >= rows_.size()) return false;
    // The stored copy goes into the day cursor so that day() shows it; the sheet and its coverage
    // are then looked up fresh for this day.
    days_->rec() = rows_[next_++];
    const auto& PAC5 = rec::PacSesiones();
    const auto& MUT = rec::Mutuales();
    sheets_->rec().clear();
    sheets_->rec().set(PAC5.CODIGO, days_->rec().getLong(rec::PacSesionesMov().CODIGO));
    // A missing sheet leaves a cleared record, and the coverage lookup below then takes its code
    // from that record.
    if (sheets_->get(PAC5.KeyCodigo) != 0) sheets_->rec().clear();
    coverages_->rec().clear();
    coverages_->rec().set(MUT.CODIGO, sheets_->rec().getLong(PAC5.CODIGOMUTUAL));
    if (coverages_->get(MUT.KeyCodigoMutual) != 0) coverages_->rec().clear();
    return true;
}

std::string centreCuit(const rt::Record& centre) {
    // The raw CUIT string is laid out through the picture, e.g. as digits grouped 2-8-1 with
    // dashes.
    return rt::format(std::string_view(centre.getString(rec::Centros().CUIT)), "@p##-########-#p");
}

CentreHeading centreHeading(short centre) {
    const auto& CEN = rec::Centros();
    const auto& CON = rec::Conductores();
    CentreHeading h;
    sh::OpenFiles files;
    rt::FileCursor c(files.take(rt::fileOf(CEN)));
    c.rec().set(CEN.CODIGOCENTRO, centre);
    // If the centre is not found, every field of the heading stays empty.
    if (c.get(CEN.KeyCodigo) != 0) return h;
    h.code = rt::format(c.rec().getLong(CEN.CODIGOCENTRO), "@n_5B");
    h.name = std::string(rt::clip(c.rec().getString(CEN.NOMBREEST)));
    h.cuit = centreCuit(c.rec());
    rt::FileCursor a(files.take(rt::fileOf(CON)));
    a.rec().set(CON.CODIGO, c.rec().getLong(CEN.CONDUCTOR));
    // The association is filled only when the centre's conductor record exists; otherwise it stays
    // blank.
    if (a.get(CON.KeyCodigo) == 0) h.association = std::string(rt::clip(a.rec().getString(CON.DESCRIPCION)));
    return h;
}

}  // namespace matriz::sessions
