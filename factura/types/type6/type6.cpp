// FACTURATIPO6: the capita per patient as a module line and, for a patient living farther
// than the distance the coverage includes, the kilometres beyond it there and back.
#include "factura/run/billing_rules.h"
#include "factura/run/engines.h"
#include "factura/run/exit_values.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"

namespace factura::type6 {

namespace {

// Shorthands for the line, coverage and patient-module files, bound once for use across the
// engine.
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::PacModulFile& PAC3 = rec::PacModul();

class FacturaTipo6 : public Engine {
public:
    const EngineSpec& spec() const override { return spec_; }

    // Only the original runs here, since the scan passes false as the complement flag. Patients
    // who are neither active nor discharged at the centre are skipped.
    void billPatients(RunFrame& frame) override {
        const long centre = frame.vars().centre;
        forEachPatient(frame, false, [&] {
            if (isActive(centre)) return bill(frame);
            if (!isDischarged(centre)) return;
            // Left in the billed month or later, and marked to bill it.
            const ExitValues e = readExitValues();
            // A discharged patient is billed only when both conditions hold, so one who left
            // before the period, or whose exit mark is not 1, writes nothing.
            if (leftFromPeriod(e, frame.vars().period) && e.mark == 1) bill(frame);
        });
    }

    void closeHeader(RunFrame& frame) override { capitaIntoHeader(frame); }

private:
    void bill(RunFrame& frame) {
        const RunVariables& v = frame.vars();
        frame.startLine();
        // Both lines go through the same line record: the key is set here and overwritten later to
        // mark the kilometre line.
        frame.lines().rec().set(FAC1.CLAVE, "Módulo");
        if (auto no = dpcaRefusal(1)) refuse(frame, *no);
        auto& coverages = rt::fileOf(MUT);
        // The record is cleared before the code is set, so the keyed read looks for the run's
        // coverage alone. A nonzero result is reported with its code.
        coverages.rec().clear();
        coverages.rec().set(MUT.CODIGO, v.coverage);
        if (const int rc = coverages.get(MUT.KeyCodigoMutual)) {
            rt::message("Error de localización importe de Capita..." + std::to_string(rc));
            frame.ERRORTRANSACCION();
        }
        // The capita line is written before the module read, so a patient without a billing module
        // still bills the capita and only loses the kilometre line.
        frame.writeLine(money(buf(MUT).getReal(MUT.IMPORTECAPITA)), "Error al intentar actualizar Factura Cuerpo...");
        // The kilometres beyond the included distance, there and back, once.
        if (readBillingModule()) return;
        const rt::Decimal distance = buf(PAC3).getDecimal(PAC3.DISTANCIA);
        // A zero or negative distance means none was declared, and no kilometre line follows.
        if (distance.sign() <= 0) return;
        const auto extra = kmBeyond(distance, buf(MUT).getDecimal(MUT.KMSDISTANTES), 1, buf(MUT).getDecimal(MUT.KMVALOR));
        if (!extra) return;
        frame.lines().rec().set(FAC1.CLAVE, "Kms.Ext");
        frame.writeLine(*extra, "Error al intentar agregar registro Factura Cuerpo (Extras)...");
    }

    const EngineSpec spec_ = [] {
        EngineSpec s = EngineSpec::original("FACTURATIPO6");
        s.loginMessage = "Error al loguear tablas para facturar...";
        s.headerMessage = "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...";
        return s;
    }();
};

const EngineRegistration registration("FACTURATIPO6", [] { return std::make_unique<FacturaTipo6>(); });

}  // namespace
}  // namespace factura::type6
