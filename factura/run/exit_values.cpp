/*
 * Scans a patient's Egresos rows along the mutual-affiliate-date key, starting from the identity
 * in Pacientes' buffer. It keeps the date of the last discharge row and of the last row of any
 * other type. The predicates compare those values with the billed period. clearBillingMark writes
 * the patient's billing mark to 0 through the run frame.
 */
#include "factura/run/exit_values.h"

#include "factura/run/run_frame.h"
#include "factura/run/run_routines.h"
#include "records/egresos.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace factura {

ExitValues readExitValues() {
    const auto& PAC = rec::Pacientes();
    const auto& EGR = rec::Egresos();
    const rt::Record& p = rt::fileOf(PAC).rec();
    rt::FileCursor c(rt::fileOf(EGR));
    c.rec().clear();
    c.rec().setFrom(EGR.CODIGOMUTUAL, p, PAC.CODIGOMUTUAL);
    c.rec().setFrom(EGR.NROAFILIADO, p, PAC.NROAFILIADO);
    c.rec().setFrom(EGR.LETRA, p, PAC.LETRA);
    c.rec().setFrom(EGR.CODIGOCENTRO, p, PAC.CODIGOCENTRO);
    // The cursor is placed from the cleared record holding only the patient's four key fields, so
    // the scan begins at his rows.
    c.setFromRecord(EGR.KeyMutAfiFecha);
    ExitValues v;
    while (c.next() == 0) {
        const rt::Record& e = c.rec();
        // The scan stops at the first row of another patient. Rows only overwrite values, so for
        // each kind the last row read wins.
        if (!e.sameValue(EGR.CODIGOMUTUAL, p, PAC.CODIGOMUTUAL) || !e.sameValue(EGR.NROAFILIADO, p, PAC.NROAFILIADO) ||
            !e.sameValue(EGR.LETRA, p, PAC.LETRA) || !e.sameValue(EGR.CODIGOCENTRO, p, PAC.CODIGOCENTRO))
            break;
        const long date = long(e.getLong(EGR.FECHA));
        // Any type other than 1 counts as a re-admission.
        if (e.getLong(EGR.TIPO) != 1) {
            v.readmission = date;
            continue;
        }
        v.discharge = date;
        // A discharge on the 17th of a month gives the 1st of that month.
        v.month = rt::date(rt::yearOf(date), rt::monthOf(date), 1);
        v.mark = int(e.getLong(EGR.FACTURAMES));
    }
    return v;
}

bool dischargedSinceReadmission(const ExitValues& e, long period) {
    // A discharge on the same date as the re-admission does not count as since it; with no rows
    // both are 0, so the result is false.
    return e.discharge > e.readmission && leftFromPeriod(e, period);
}

bool leftFromPeriod(const ExitValues& e, long period) { return e.any() && e.month >= period; }

// There is no any() check: with no discharge, month is 0 and matches only a period of 0.
bool leftUnbilledInPeriod(const ExitValues& e, long period) { return e.month == period && e.mark == 0; }

void clearBillingMark(RunFrame& frame) {
    const auto& PAC = rec::Pacientes();
    auto& patients = rt::fileOf(PAC);
    // The patient was read with the others ahead of the run; his stored row is read again.
    if (const int rc = patients.get(PAC.KeyMutualAfi)) failedStep("Error al actualizar Pacientes...", rc, patients.name(), "get");
    patients.rec().set(PAC.FACTURAR, 0);
    frame.write(patients, Write::Put, "Error al actualizar Pacientes...");
}

}  // namespace factura
