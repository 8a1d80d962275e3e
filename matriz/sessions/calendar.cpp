/*
 * Keeps a dialysis sheet's calendar state and writes it back. The constructor builds one button
 * grid per period, and open fills the marks from the sheet's stored day rows and reads its name.
 * click toggles marks, and update brings the rows in line with the marks inside one transaction.
 * open must run before click and update for the marks to start from the stored rows. update looks
 * each day up again by its exact key, so only rows that differ from the marks are added or
 * deleted.
 */
#include "matriz/sessions/calendar.h"

#include "matriz/sessions/period.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"

namespace matriz::sessions {

namespace {

constexpr double kTransactionWait = 1;

long dayOf(long period, int day) {
    const rt::YearMonthDay p = rt::ymd(period);
    return rt::date(p.year, p.month, day);
}

// Puts the cursor's record on the sheet's row of `date`; true when it exists.
bool findDay(rt::FileCursor& days, long sheet, long period, long date) {
    const auto& PAC51 = rec::PacSesionesMov();
    // Cleared first so no field left from an earlier lookup becomes part of the key.
    days.rec().clear();
    days.rec().set(PAC51.CODIGO, sheet);
    days.rec().set(PAC51.PERIODO, period);
    days.rec().set(PAC51.FECHA, date);
    return days.get(PAC51.KeyUnica) == 0;
}

}  // namespace

Calendar::Calendar(long sheet, std::vector<long> periods) : sheet_(sheet) {
    for (long p : periods) {
        Grid g;
        // Turned into the first-of-month period once, so the marks, the lookups and the new rows
        // all use the same period; a blank period gives 0 and an empty grid.
        g.period = periodOf(p);
        g.buttons = monthGrid(g.period);
        grids_.push_back(g);
    }
}

void Calendar::open() {
    rt::DataFile& sheets = files_.take(rt::fileOf(rec::PacSesiones()));
    rt::DataFile& days = files_.take(rt::fileOf(rec::PacSesionesMov()));
    rt::FileCursor dayCursor(days);
    for (Grid& g : grids_) {
        // The marks are reset on every open, so opening again drops clicks that were not saved.
        g.marks.fill(0);
        for (std::size_t b = 0; b < g.buttons.size(); ++b)
            if (g.buttons[b].shown && findDay(dayCursor, sheet_, g.period, dayOf(g.period, g.buttons[b].day)))
                g.marks[b] = g.buttons[b].day;
    }
    const auto& PAC5 = rec::PacSesiones();
    rt::FileCursor sheet(sheets);
    sheet.rec().set(PAC5.CODIGO, sheet_);
    // An unknown sheet leaves the name blank without a message.
    patient_ = sheet.get(PAC5.KeyCodigo) == 0 ? std::string(rt::clip(sheet.rec().getString(PAC5.NOMBRE))) : std::string();
}

void Calendar::click(int grid, int button) {
    Grid& g = grids_.at(std::size_t(grid));
    // Buttons are numbered 1 to 37; at() throws on a grid or button out of range.
    const std::size_t b = std::size_t(button - 1);
    if (!g.buttons.at(b).shown) return;
    // While ticked, a mark holds the button's day number; 0 means free.
    g.marks[b] = g.marks[b] ? 0 : g.buttons[b].day;
}

bool Calendar::fail(const char* text, bool beep) {
    rt::message(text);
    if (beep) rt::beep();
    return false;
}

bool Calendar::update() {
    const auto& PAC5 = rec::PacSesiones();
    const auto& PAC51 = rec::PacSesionesMov();
    rt::DataFile& sheets = files_.take(rt::fileOf(PAC5));
    rt::DataFile& days = files_.take(rt::fileOf(PAC51));

    rt::UnitOfWork tx(days.storage());  // rolled back on every way out that did not commit
    if (tx.start(kTransactionWait, {&sheets, &days}) != 0) return fail(calendar_texts::kNoTransaction, true);
    rt::FileCursor sheet(sheets);
    sheet.rec().set(PAC5.CODIGO, sheet_);
    // The sheet row gives the name and the transport copied into each new day row.
    if (sheet.get(PAC5.KeyCodigo) != 0) {
        tx.rollback();
        return fail(calendar_texts::kNoSheet, false);
    }
    rt::FileCursor day(days);
    for (const Grid& g : grids_) {
        for (std::size_t b = 0; b < g.buttons.size(); ++b) {
            if (!g.buttons[b].shown) continue;
            const long date = dayOf(g.period, g.buttons[b].day);
            // findDay leaves the cursor on the row it found, which is the one erase deletes below.
            const bool exists = findDay(day, sheet_, g.period, date);
            if (g.marks[b] != 0 && !exists) {
                day.rec().clear();
                day.rec().set(PAC51.CODIGO, sheet_);
                day.rec().set(PAC51.PERIODO, g.period);
                day.rec().set(PAC51.FECHA, date);
                day.rec().set(PAC51.NOMBRE, sheet.rec().getString(PAC5.NOMBRE));
                day.rec().set(PAC51.TRASLADO, sheet.rec().getLong(PAC5.TRASLADO));
                if (day.add() != 0) {
                    tx.rollback();
                    return fail(calendar_texts::kAddFailed, true);
                }
            } else if (g.marks[b] == 0 && exists && day.erase() != 0) {
                tx.rollback();
                return fail(calendar_texts::kDeleteFailed, true);
            }
        }
    }
    // A commit that did not happen is reported: the ticks were not stored.
    if (tx.commit() != 0) return fail(calendar_texts::kCommitFailed, true);
    return true;
}

}  // namespace matriz::sessions
