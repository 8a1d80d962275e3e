#include "factura/run/patient_scan.h"

#include <vector>

#include "factura/run/run_frame.h"
#include "factura/run/run_routines.h"
#include "factura/run/ticked_patients.h"
#include "records/egresos.h"
#include "records/modulos.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/keyed_rows.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace factura {

namespace {

const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::ModulosFile& MOD = rec::Modulos();

// The rows of `file` whose first key field holds the coverage.
rt::KeyedRows coverageRows(const rt::FileDef& def, rt::Key key, rt::Fld coverageField, int coverage) {
    rt::Record values(def.decl());
    values.set(coverageField, coverage);
    return rt::KeyedRows(rt::fileOf(def), key, 1, values);
}

}  // namespace

void forEachPatient(RunFrame& frame, bool complement, const std::function<void()>& visit) {
    const RunVariables& v = frame.vars();
    auto& patients = rt::fileOf(PAC);
    // The patients are read in one pass before any is billed: every line the run adds
    // would otherwise drop the rows read ahead and start the read again.
    std::vector<rt::Record> rows = patients.takeSpareRows();
    size_t count = 0;
    if (complement) {
        rows = tickedPatients(v);
        count = rows.size();
    } else {
        rt::Record coverage(PAC.decl());
        coverage.set(PAC.CODIGOMUTUAL, v.coverage);
        std::vector<rt::StoredRow> places;
        // A failed read ends the run: billing the patients read before it would pass
        // for the whole coverage.
        if (patients.readRange(PAC.KeyCodigoMutual, 1, coverage, rows, places) != 0)
            ERRORTRANSACCION(patients.name(), "next");
        count = places.size();
    }
    // Each visit reads the patient's billing module and his coverage's prices by key, a
    // statement run each; the coverage's rows are read once instead and answer them.
    const rt::KeyedRows modules = coverageRows(PAC3, PAC3.KeyMutualAfiCentro, PAC3.CODIGOMUTUAL, v.coverage);
    const rt::KeyedRows prices = coverageRows(MOD, MOD.KeyCobModTipo, MOD.COBERTURA, v.coverage);
    // The visit finds the patient in Pacientes' buffer, as the shared routines expect.
    for (size_t i = 0; i < count; ++i) {
        patients.rec().swapValues(rows[i]);
        visit();
    }
    patients.keepSpareRows(std::move(rows));
}

void forEachBillablePatient(RunFrame& frame, bool complement, const std::function<void()>& active,
                            const std::function<void(const Discharge&)>& discharged) {
    const long centre = frame.vars().centre;
    forEachPatient(frame, complement, [&] {
        if (isActive(centre)) {
            active();
        } else if (isDischarged(centre)) {
            const Discharge d = lastDischarge();
            if (dischargeBillable(d, frame.vars().period)) discharged(d);
        }
    });
}

void forEachMytPatient(RunFrame& frame, bool complement, const std::function<void(bool discharged)>& bill) {
    const long centre = frame.vars().centre;
    forEachPatient(frame, complement, [&] {
        if (isActive(centre)) bill(false);
        if (!isDischarged(centre)) return;
        const Discharge d = lastDischarge();
        if (!dischargeBillable(d, frame.vars().period)) return;
        if (d.month == frame.vars().period && d.billedInMonth == 0) return;
        bill(true);
    });
}

bool isActive(long centre) {
    const rt::Record& p = rt::fileOf(PAC).rec();
    return p.getLong(PAC.FACTURAR) == 1 && p.getLong(PAC.CODIGOCENTRO) == centre && p.getLong(PAC.ESTADO) == 1 &&
           !p.getString(PAC.DATOOBLIGATORIO).empty();
}

bool isDischarged(long centre) {
    const rt::Record& p = rt::fileOf(PAC).rec();
    return p.getLong(PAC.CODIGOCENTRO) == centre && p.getLong(PAC.ESTADO) == 2 &&
           !p.getString(PAC.DATOOBLIGATORIO).empty();
}

Discharge lastDischarge() {
    const auto& PAC = rec::Pacientes();
    const auto& EGR = rec::Egresos();
    const rt::Record& p = rt::fileOf(PAC).rec();
    rt::FileCursor c(rt::fileOf(EGR));
    c.rec().clear();
    c.rec().setFrom(EGR.CODIGOMUTUAL, p, PAC.CODIGOMUTUAL);
    c.rec().setFrom(EGR.NROAFILIADO, p, PAC.NROAFILIADO);
    c.rec().setFrom(EGR.LETRA, p, PAC.LETRA);
    c.rec().setFrom(EGR.CODIGOCENTRO, p, PAC.CODIGOCENTRO);
    c.setFromRecord(EGR.KeyMutAfiFecha);
    Discharge d;
    while (c.next() == 0) {
        const rt::Record& e = c.rec();
        if (!e.sameValue(EGR.CODIGOMUTUAL, p, PAC.CODIGOMUTUAL) || !e.sameValue(EGR.NROAFILIADO, p, PAC.NROAFILIADO) ||
            !e.sameValue(EGR.LETRA, p, PAC.LETRA) || !e.sameValue(EGR.CODIGOCENTRO, p, PAC.CODIGOCENTRO))
            break;
        if (e.getLong(EGR.TIPO) != 1) continue;
        const rt::YearMonthDay when = rt::ymd(long(e.getLong(EGR.FECHA)));
        d.month = rt::date(when.year, when.month, 1);
        d.billedInMonth = int(e.getLong(EGR.FACTURAMES));
    }
    return d;
}

bool dischargeBillable(const Discharge& d, long period) { return d.month != 0 && d.month >= period; }

}  // namespace factura
