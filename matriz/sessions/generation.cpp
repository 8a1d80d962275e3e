/*
 * Validates a generation range and rebuilds the session-day rows of PacSesionesMov for it.
 * GENERARPLANILLA first collects the qualifying sheets. It then deletes their rows for the period
 * and adds one row per ticked weekday in the range. Both steps run inside the same UnitOfWork.
 */
#include "matriz/sessions/generation.h"

#include <string>
#include <vector>

#include "matriz/sessions/period.h"
#include "matriz/sessions/session_numbering.h"
#include "matriz/sessions/sheet_messages.h"
#include "matriz/sessions/sheet_procedures.h"
#include "records/globals.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "runtime/errors.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"

namespace matriz::sessions {

// Checks run in this order and the first failure wins. For example, desde 3 March and hasta 2
// April passes the order check but fails the Month/Year check, which puts the focus on Hasta.
RangeCheck checkRange(const GenerationRequest& r) {
    if (r.desde == 0) return {"Ingrese Desde que fecha desea efectivizar el proceso", RangeField::Desde};
    if (r.hasta == 0) return {"Ingrese Hasta que fecha desea efectivizar el proceso", RangeField::Hasta};
    if (r.hasta < r.desde) return {"La Fecha Desde NO puede ser superior que la fecha Hasta", RangeField::Desde};
    if (rt::yearOf(r.desde) != rt::yearOf(r.hasta) || rt::monthOf(r.desde) != rt::monthOf(r.hasta))
        return {"La fecha Desde y Hasta deben estar comprendidas dentro del mismo Mes/Año .. ", RangeField::Hasta};
    if (r.byCoverage && r.coverage == 0)
        return {"Especifique sobre que cobertura desea realizar el proceso ...", RangeField::Coverage};
    return {};
}

namespace {

// Holds a copy of the sheet record, so weekdays and patient fields can be read after the cursor
// has moved on.
struct Sheet {
    long codigo;
    rt::Record record;
};

// The sheets the run regenerates, in name order.
std::vector<Sheet> sheetsOfRun(rt::DataFile& sheets, const GenerationRequest& r, const std::function<void()>& step) {
    const auto& PAC5 = rec::PacSesiones();
    std::vector<Sheet> out;
    rt::FileCursor cur(sheets);
    // The name key gives name order; step counts every record read, skipped ones included.
    cur.set(PAC5.KeyNombre);
    while (cur.next() == 0) {
        if (step) step();
        const auto& s = cur.rec();
        if (s.getLong(PAC5.CODIGOCENTRO) != GLO::Cuenta) continue;
        if (r.byCoverage && s.getLong(PAC5.CODIGOMUTUAL) != r.coverage) continue;
        out.push_back({long(s.getLong(PAC5.CODIGO)), s});
    }
    return out;
}

// Positions on the first row of this sheet and period by the unique key and erases rows until the
// key leaves that pair.
void deleteDaysOf(rt::DataFile& mov, long sheet, long period, const std::function<void()>& step) {
    const auto& PAC51 = rec::PacSesionesMov();
    mov.rec().clear();
    mov.rec().set(PAC51.CODIGO, sheet);
    mov.rec().set(PAC51.PERIODO, period);
    mov.setFromRecord(PAC51.KeyUnica);
    while (mov.next() == 0) {
        if (mov.rec().getLong(PAC51.CODIGO) != sheet || mov.rec().getLong(PAC51.PERIODO) != period) break;
        if (step) step();
        // A failed erase aborts the run, with the storage error code appended to the message.
        if (mov.erase() != 0)
            abortRun(kGenerationDeleteFailed + std::to_string(rt::currentError().code) + "  .. El Proceso abortará");
    }
}

}  // namespace

long GENERARPLANILLA(const GenerationRequest& r, const std::function<void()>& step) {
    const auto& PAC5 = rec::PacSesiones();
    const auto& PAC51 = rec::PacSesionesMov();
    auto& sheets = rt::fileOf(PAC5);
    auto& mov = rt::fileOf(PAC51);
    sh::OpenFiles held{&sheets, &mov};
    // Day numbering starts at desde's day and ends at hasta's day; checkRange has already ensured
    // both fall in the same month.
    const rt::YearMonthDay from = rt::ymd(r.desde);
    const long period = periodOf(r.desde);
    const int lastDay = rt::dayOf(r.hasta);

    notice(sheetProcedures().ELIMINANDO);
    rt::UnitOfWork unit;
    if (unit.start(1.0, {&sheets, &mov}) != 0) abortRun(kGenerationLogFailed);
    // The sheets are collected inside the unit and before any deletion, so both loops work on the
    // same list.
    const std::vector<Sheet> run = sheetsOfRun(sheets, r, step);
    for (const Sheet& s : run) deleteDaysOf(mov, s.codigo, period, step);

    notice(sheetProcedures().GENERANDO);
    long added = 0;
    for (const Sheet& s : run) {
        // k counts one sheet's generated days from 1; numberFor turns k and the prescribed count
        // into the row's item and kind.
        int k = 0;
        for (int d = from.day; d <= lastDay; ++d) {
            const long day = rt::date(from.year, from.month, d);
            // Only weekdays ticked with 1 generate rows. Example: a sheet ticking Mondays over
            // days 1 to 31 of a month with four Mondays gets four rows, with k 1 to 4.
            if (s.record.getLong(PAC5.dia(rt::weekday(day))) != 1) continue;
            const ItemKind ik = numberFor(++k, r.prescribed);
            auto& row = mov.rec();
            row.clear();
            row.set(PAC51.CODIGO, s.codigo);
            row.set(PAC51.PERIODO, period);
            row.set(PAC51.FECHA, day);
            row.setFrom(PAC51.NROAFILIADO, s.record, PAC5.NROAFILIADO);
            row.setFrom(PAC51.NOMBRE, s.record, PAC5.NOMBRE);
            row.setFrom(PAC51.TRASLADO, s.record, PAC5.TRASLADO);
            row.set(PAC51.ITEM, ik.item);
            row.set(PAC51.TIPO, ik.kind);
            if (mov.add() != 0) abortRun(kGenerationAddFailed);
            ++added;
        }
    }
    // A failed commit aborts the run like a failed add.
    if (unit.commit() != 0) abortRun(kGenerationAddFailed);
    notice(sheetProcedures().FINALIZANDO);
    // Zero rows is no error: the unit is still committed and the user is only told.
    if (added == 0) tell(kNothingGenerated);
    return added;
}

}  // namespace matriz::sessions
