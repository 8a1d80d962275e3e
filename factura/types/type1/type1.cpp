// FACTURATIPO1 and COMPLEMENTOTIPO1: a capita per patient and month, whole or halved, for
// the centre's active patients and those who left in the billed month or later.
#include "factura/run/billing_rules.h"
#include "factura/run/engines.h"
#include "factura/run/exit_values.h"
#include "factura/run/patient_checks.h"
#include "factura/run/run_windows.h"
#include "factura/types/type1/capita.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"

namespace factura::type1 {

namespace {

const rec::PacientesFile& PAC = rec::Pacientes();
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::MutualesFile& MUT = rec::Mutuales();

// The active path passes this text; the discharged path passes nullptr, so a missing coverage ends
// that run silently.
constexpr const char* kCapitaMissing = "Error de localización importe de Capita...";

// Reads the run's coverage; a missing one ends the run, with `failure` and the error
// number when one is given, silently otherwise.
void readCoverage(RunFrame& frame, const char* failure) {
    auto& coverages = rt::fileOf(MUT);
    coverages.rec().clear();
    coverages.rec().set(MUT.CODIGO, frame.vars().coverage);
    // A successful get leaves the coverage in the Mutuales buffer, and fillLine reads the capita
    // from there. On failure, the error number is appended directly after the text.
    const int rc = coverages.get(MUT.KeyCodigoMutual);
    if (rc == 0) return;
    if (failure) rt::message(failure + std::to_string(rc));
    frame.ERRORTRANSACCION();
    frame.ABORTATRANSACCION();
}

class Type1 : public Engine {
public:
    // The complement builds a complement spec. The original wraps its spec in checksPatients.
    explicit Type1(bool complement)
        : spec_(complement ? EngineSpec::complementOf("COMPLEMENTOTIPO1")
                           : checksPatients(EngineSpec::original("FACTURATIPO1"))) {}

    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& frame) override {
        const long centre = frame.vars().centre;
        // Each patient is billed as active if isActive holds. Otherwise it is billed as discharged
        // if isDischarged holds, and otherwise it writes nothing.
        forEachPatient(frame, spec_.complement, [&] {
            if (isActive(centre))
                active(frame);
            else if (isDischarged(centre))
                discharged(frame);
        });
    }

    void closeHeader(RunFrame& frame) override { capitaIntoHeader(frame); }

private:
    void active(RunFrame& frame) {
        const RunVariables& v = frame.vars();
        // The patient data check runs only in the original, and never for coverages 43 and 5356.
        // Its date prompt goes through the run's window, and the new date comes back in
        // vars().nuevaFecha. A Stop answer aborts the transaction.
        if (!spec_.complement && v.coverage != 43 && v.coverage != 5356) {
            frame.startLine();
            const auto ask = [&](long period, long date, const std::string& who) {
                frame.windows().CAMBIAFECHAS(frame.vars(), period, date, who);
                return frame.vars().nuevaFecha;
            };
            if (CONTROLDATOSPACIENTE(v.period, ask) == PatientCheck::Stop) frame.ABORTATRANSACCION();
        }
        // An active patient's failed coverage read shows kCapitaMissing with the error number.
        const rt::Decimal amount = fillLine(frame, kCapitaMissing);
        frame.writeLine(amount, "Error al intentar actualizar Factura Cuerpo...");
    }

    void discharged(RunFrame& frame) {
        const long period = frame.vars().period;
        const ExitValues e = readExitValues();
        // The original looks at re-admissions; the complement bills whoever was ticked.
        if (spec_.complement ? !leftFromPeriod(e, period) : !dischargedSinceReadmission(e, period)) return;
        // The line is filled, including the coverage read, before the unbilled check. A patient
        // who left unbilled in the period still goes through those reads but writes nothing.
        const rt::Decimal amount = fillLine(frame, nullptr);
        if (leftUnbilledInPeriod(e, period)) return;
        frame.writeLine(amount, "Error al Agregar Registro en Factura Cuerpo...");
        // The billing mark is cleared only after the line is written.
        clearBillingMark(frame);
    }

    // The patient's line, its capita whole or halved; returns the amount.
    rt::Decimal fillLine(RunFrame& frame, const char* capitaFailure) {
        const RunVariables& v = frame.vars();
        frame.startLine();
        if (spec_.complement) {
            // The complement refuses the patient when dpcaRefusal(1) gives a reason. When
            // mismasSesionesOriginal is 1, it takes the first original line's sessions.
            if (auto no = dpcaRefusal(1)) refuse(frame, *no);
            if (v.mismasSesionesOriginal == 1)
                sessionsOfOriginal(v.coverage, v.centre, v.period, OriginalLine::First);
        }
        // readBillingModule returns a value only when the module is missing, so its negation means
        // a module row is in the PacModul buffer.
        const bool hasModule = !readBillingModule();
        readCoverage(frame, capitaFailure);
        const auto& PAC3 = rec::PacModul();
        // The half flag is read only when a module was found. A patient without one passes 0 and
        // bills the whole capita; for example, capita 3000 with flag 1 gives 1500 and "1/2 Mod.".
        const CapitaLine line =
            capitaLine(money(buf(MUT).getReal(MUT.IMPORTECAPITA)), hasModule ? buf(PAC3).getLong(PAC3.MEDIOMODULO) : 0);
        frame.lines().rec().set(FAC1.CLAVE, line.code);
        return line.amount;
    }

    EngineSpec spec_;
};

// Both registrations share the class; the flag picks the spec and the complement paths.
const EngineRegistration original("FACTURATIPO1", [] { return std::make_unique<Type1>(false); });
const EngineRegistration complement("COMPLEMENTOTIPO1", [] { return std::make_unique<Type1>(true); });

}  // namespace
}  // namespace factura::type1
