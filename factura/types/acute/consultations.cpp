// FACTURACONSULTAS: the invoice of a coverage's medical consultations (presentation 91):
// each consultation patient's consultations at the coverage's consultation price.
#include "factura/run/engines.h"
#include "factura/run/run_routines.h"
#include "factura/types/acute/acute_patients.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/pacientes_agudos.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::acute {

namespace {

// The handles are bound once; the engine reads and writes through their buffers.
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::ModulosFile& MOD = rec::Modulos();

// The price of the coverage's first module "L" in key order; 0 when it has none.
rt::Decimal consultationPrice(int coverage) {
    // A separate cursor is positioned by KeyCobertura at the coverage. It walks forward until a
    // row of another coverage or the end, and returns the first row whose clipped MODULO is "L".
    rt::FileCursor c(rt::fileOf(MOD));
    c.rec().clear();
    c.rec().set(MOD.COBERTURA, coverage);
    c.setFromRecord(MOD.KeyCobertura);
    while (c.next() == 0 && c.rec().getLong(MOD.COBERTURA) == coverage)
        if (rt::clip(c.rec().getString(MOD.MODULO)) == "L") return c.rec().getDecimal(MOD.IMPORTE);
    return rt::Decimal();
}

class FacturaConsultas : public Engine {
public:
    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& frame) override {
        // The price is read once, before any patient. A zero result, whether from no "L" module or
        // from one priced at 0, shows the message and ends the run with 0.
        const rt::Decimal price = consultationPrice(frame.vars().coverage);
        if (price.isZero()) {
            rt::message("No se ha hallado el módulo de consulta médica ... abortando");
            endRun(0);
        }
        // Passing true keeps only rows whose CONSULTA is 1.
        forEachAcutePatient(frame, true, [&] {
            rt::Record& l = frame.lines().rec();
            l.set(FAC1.CLAVE, "CONSULTA");
            // SESIONES was copied from the patient row by forEachAcutePatient and counts the
            // consultations. For example, 4 × 1500 = 6000.
            frame.writeLine(rt::Decimal(long(l.getLong(FAC1.SESIONES))) * price,
                            "Error al intentar actualizar Factura Cuerpo...");
        });
    }

private:
    const EngineSpec spec_ = [] {
        EngineSpec s = EngineSpec::original("FACTURACONSULTAS");
        s.presentation = 91;
        s.patients = &rec::PacientesAgudos();
        // Modulos is listed as an extra file of the spec; consultationPrice reads it.
        s.extraFiles = {&rec::Modulos()};
        return s;
    }();
};

const EngineRegistration registration("FACTURACONSULTAS", [] { return std::make_unique<FacturaConsultas>(); });

}  // namespace
}  // namespace factura::acute
