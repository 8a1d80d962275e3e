#include "factura/run/patient_scan.h"

#include "factura/run/exit_values.h"

#include <vector>

#include "factura/run/exit_values.h"
#include "factura/run/run_frame.h"
#include "factura/run/run_routines.h"
#include "factura/run/ticked_patients.h"
#include "records/centros.h"
#include "records/egresos.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/rangos_laboratorio.h"
#include "runtime/storage/keyed_rows.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace factura {

namespace {

const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::ModulosFile& MOD = rec::Modulos();

// The rows of `file` whose first key field holds `value`; every row of it.
rt::KeyedRows rowsOf(const rt::FileDef& def, rt::Key key, rt::Fld field, long value) {
    rt::Record values(def.decl());
    values.set(field, value);
    return rt::KeyedRows(rt::fileOf(def), key, 1, values);
}

rt::KeyedRows everyRow(const rt::FileDef& def, rt::Key key) {
    return rt::KeyedRows(rt::fileOf(def), key, 0, rt::Record(def.decl()));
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
    const rt::KeyedRows modules = rowsOf(PAC3, PAC3.KeyMutualAfiCentro, PAC3.CODIGOMUTUAL, v.coverage);
    const rt::KeyedRows prices = rowsOf(MOD, MOD.KeyCobModTipo, MOD.COBERTURA, v.coverage);
    // So are the coverage's and the centre's rows and the laboratory's accepted ranges,
    // which several engines and the patient checks read again for each patient.
    const rt::KeyedRows coverageRow =
        rowsOf(rec::Mutuales(), rec::Mutuales().KeyCodigoMutual, rec::Mutuales().CODIGO, v.coverage);
    const rt::KeyedRows centreRow =
        rowsOf(rec::Centros(), rec::Centros().KeyCodigo, rec::Centros().CODIGOCENTRO, v.centre);
    const rt::KeyedRows ranges = everyRow(rec::RangosLaboratorio(), rec::RangosLaboratorio().KeyCodigo);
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
    const ExitValues e = readExitValues();
    return {e.month, e.mark};
}

bool dischargeBillable(const Discharge& d, long period) { return d.month != 0 && d.month >= period; }

}  // namespace factura
