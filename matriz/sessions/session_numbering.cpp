/*
 * Numbers a sheet's session days within each period as original or complementary items and writes
 * ITEM and TIPO through the AliasPacSesMov alias. Each public entry runs in its own transaction.
 * Any failure goes to abortRun, which throws rt::EndWindow so the caller's window ends.
 * renumberPeriod walks all sheets of the current centre and renumbers each one in the given
 * period.
 */
#include "matriz/sessions/session_numbering.h"

#include "records/globals.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/window/end_window.h"
#include "shared/files/checkopen.h"

namespace matriz::sessions {

ItemKind numberFor(int n, int prescribed) {
    // With 12 prescribed, session 12 gives {12, original}, session 13 gives {1, complementary} and
    // session 15 gives {3, complementary}.
    if (n <= prescribed) return {n, kOriginal};
    return {n - prescribed, kComplementary};
}

void abortRun(const std::string& text) {
    rt::message(text);
    rt::beep();
    // abortRun never returns: the throw unwinds the caller, and the UnitOfWork owners roll back on
    // the way out.
    throw rt::EndWindow();
}

namespace {

// One period (period != 0) or all of them, each counted from 1.
void renumber(long sheet, long period, int prescribed) {
    const auto& ALI18 = rec::AliasPacSesMov();
    auto& mov = rt::fileOf(ALI18);
    sh::OpenFiles held{&mov};
    rt::UnitOfWork unit;
    if (unit.start(1.0, {&mov}) != 0) abortRun(kNumberingLogFailed);
    mov.rec().clear();
    mov.rec().set(ALI18.CODIGO, sheet);
    mov.rec().set(ALI18.PERIODO, period);
    // The walk starts at the sheet and period set just above, in KeyUnica order; with period 0 it
    // starts at the sheet's first period.
    mov.setFromRecord(ALI18.KeyUnica);
    long counting = -1;
    int n = 0;
    while (mov.next() == 0) {
        const auto& r = mov.rec();
        // Reaching another sheet ends the walk, and when a single period was asked for, leaving
        // that period ends it too.
        if (r.getLong(ALI18.CODIGO) != sheet) break;
        const long at = long(r.getLong(ALI18.PERIODO));
        if (period != 0 && at != period) break;
        // A new period resets the count, so each period is numbered from 1.
        if (at != counting) {
            counting = at;
            n = 0;
        }
        const ItemKind ik = numberFor(++n, prescribed);
        mov.rec().set(ALI18.ITEM, ik.item);
        mov.rec().set(ALI18.TIPO, ik.kind);
        // put writes the new item and kind back into the row in hand.
        if (mov.put() != 0) abortRun(kNumberingWriteFailed);
    }
    if (unit.commit() != 0) abortRun(kNumberingWriteFailed);
}

}  // namespace

void NUMERARSESIONES(long sheet, long period, int prescribed) {
    // A blank period would widen the count to every period; the caller means one.
    if (period == 0) return;
    renumber(sheet, period, prescribed);
}

void NUMERARSESIONES(long sheet, int prescribed) { renumber(sheet, 0, prescribed); }

void renumberPeriod(long period, int prescribed) {
    if (period == 0) return;
    const auto& PAC5 = rec::PacSesiones();
    auto& sheets = rt::fileOf(PAC5);
    auto& mov = rt::fileOf(rec::AliasPacSesMov());
    sh::OpenFiles held{&sheets, &mov};
    rt::UnitOfWork unit;
    if (unit.start(1.0, {&sheets, &mov}) != 0) abortRun(kNumberingLogFailed);
    rt::FileCursor s(sheets);
    s.setOrder();
    while (s.next() == 0)
        if (s.rec().getLong(PAC5.CODIGOCENTRO) == GLO::Cuenta)
            renumber(long(s.rec().getLong(PAC5.CODIGO)), period, prescribed);
    if (unit.commit() != 0) abortRun(kNumberingWriteFailed);
}

}  // namespace matriz::sessions
