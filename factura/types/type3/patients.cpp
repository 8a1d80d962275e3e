/*
 * Drives the type-3 engines' patient loop: forEachPatient puts the ticked patients, or all the
 * coverage's patients, into Pacientes' buffer one at a time. The billable wrappers choose between
 * the active and discharged bodies from the patient's state and last discharge. The helpers read
 * the billing module, the module row and PacModul's texts from the shared buffers. stopOn and
 * readPatientModule abort the run on a refusal or a failed read.
 */
#include "factura/types/type3/patients.h"

#include <vector>

#include "factura/run/first_dialysis.h"
#include "factura/run/module_lookup.h"
#include "factura/run/run_frame.h"
#include "factura/run/run_routines.h"
#include "factura/run/ticked_patients.h"
#include "factura/types/type3/module_lines.h"
#include "factura/types/type3/patient_rules.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/keyed_rows.h"
#include "runtime/storage/storage.h"
#include "runtime/values/number_text.h"

namespace factura::type3 {

namespace {

const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::ModulosFile& MOD = rec::Modulos();

// The rows of `file` whose first key field holds the coverage.
rt::KeyedRows coverageRows(const rt::FileDef& def, rt::Key key, rt::Fld coverageField, int coverage) {
    rt::Record values(def.decl());
    values.set(coverageField, coverage);
    return rt::KeyedRows(rt::fileOf(def), key, 1, values);
}

}  // namespace

rt::Record& buf(const rt::FileDef& def) { return rt::fileOf(def).rec(); }

bool oneOf(int value, std::initializer_list<int> values) {
    for (int v : values)
        if (v == value) return true;
    return false;
}

void forEachPatient(RunFrame& frame, bool complement, const std::function<void()>& visit) {
    const RunVariables& v = frame.vars();
    auto& patients = rt::fileOf(PAC);
    // The patients are read in one pass before any is billed: every line the run adds
    // would otherwise drop the rows read ahead and start the read again.
    std::vector<rt::Record> rows = patients.takeSpareRows();
    size_t count = 0;
    // The ticked list gives the count directly; for the original, the count is taken from the
    // stored places of the rows read.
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
        // Swapping rather than copying puts the row in the buffer; rows[i] then holds the buffer's
        // previous values.
        patients.rec().swapValues(rows[i]);
        visit();
    }
    // Hands the vector back so the next call can reuse its storage.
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

// Unlike forEachBillablePatient, a patient discharged in the period and not billed in it is
// skipped entirely.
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

// Active needs the billing mark, the run's centre, state 1 and a non-empty mandatory field.
bool isActive(long centre) {
    const rt::Record& p = rt::fileOf(PAC).rec();
    return p.getLong(PAC.FACTURAR) == 1 && p.getLong(PAC.CODIGOCENTRO) == centre && p.getLong(PAC.ESTADO) == 1 &&
           !p.getString(PAC.DATOOBLIGATORIO).empty();
}

// Discharged needs state 2, the centre and the mandatory field, but not the billing mark.
bool isDischarged(long centre) {
    const rt::Record& p = rt::fileOf(PAC).rec();
    return p.getLong(PAC.CODIGOCENTRO) == centre && p.getLong(PAC.ESTADO) == 2 &&
           !p.getString(PAC.DATOOBLIGATORIO).empty();
}

// With no refusal nothing happens; otherwise the text is shown and the transaction is marked
// failed and rolled back.
void stopOn(RunFrame& frame, const std::optional<std::string>& refusal, bool withBeep) {
    if (!refusal) return;
    if (!withBeep) refuse(frame, *refusal);
    rt::message(*refusal);
    frame.ERRORTRANSACCION();
    frame.ABORTATRANSACCION();
}

void checkDpca(RunFrame& frame, long sessions, int limit, const std::string& countText, const std::string& limitText,
               const std::optional<std::string>& name) {
    const rt::Record& l = frame.lines().rec();
    if (l.getLong(FAC1.TIPODIALISIS) != 1 || sessions <= limit) return;
    stopOn(frame, "El tipo de Diálisis del Paciente: " + name.value_or(lineName()) + " es DPCA|" + countText +
                      std::to_string(sessions) + limitText + "|El proceso abortará...");
}

// Coverage 5703 allows four DPCA sessions and starts the line with FACTURA 0 and OTROTEXTO1 "PC";
// the others allow one.
void startMytLine(RunFrame& frame, long sessions, const std::optional<std::string>& name) {
    const bool four = frame.vars().coverage == 5703;
    if (four) {
        frame.lines().rec().set(FAC1.FACTURA, 0);
        frame.lines().rec().set(FAC1.OTROTEXTO1, "PC");
    }
    checkDpca(frame, sessions, four ? 4 : 1, "La cantidad de sesiones declaradas asciende a: ",
              four ? "|Solo se autoriza facturar hasta 4 sesiones...muchas gracias"
                   : "|Solo se autoriza facturar 1 (una) sesión...muchas gracias",
              name);
}

void readPatientModule(RunFrame& frame, const std::string& message) {
    if (readModuleRow(rt::fileOf(PAC3).rec().getString(PAC3.MODULO))) return;
    // The failure text ends with the runtime's last error code.
    rt::message(message + std::to_string(rt::errorCode()));
    frame.ERRORTRANSACCION();
    frame.ABORTATRANSACCION();
}

bool readModuleRow(const std::string& module) { return factura::readModule(rec::Modulos(), module) == 0; }

std::string moduleCode() { return rt::fileOf(rec::Modulos()).rec().getString(rec::Modulos().MODULO); }

// True when OTROTEXTO3, read as a number, is non-zero; the engines then skip writing their lines.
bool otroTexto3Set() { return !numberIn(rt::fileOf(PAC3).rec().getString(PAC3.OTROTEXTO3)).isZero(); }

long otroTexto2() { return long(numberIn(rt::fileOf(PAC3).rec().getString(PAC3.OTROTEXTO2)).toLong()); }

// Only when the run repeats the original's sessions, from the first original line found.
void SESIONESORIGINAL(RunFrame& frame) {
    const RunVariables& v = frame.vars();
    if (v.mismasSesionesOriginal == 1) sessionsOfOriginal(v.coverage, v.centre, v.period, OriginalLine::First);
}

}  // namespace factura::type3
