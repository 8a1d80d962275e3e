// The ambulance fund line, and COMPLEMENTOFONDOAMBULANCIA: a complement whose one line is
// the fund, on the patient count the user confirmed.
#include "factura/types/type4/ambulance_fund.h"

#include "factura/run/billing_rules.h"
#include "factura/run/engines.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"

namespace factura::type4 {

// Thirteen sessions per patient at the session value: 4 patients at 100 give 4x13x100 = 5200.
rt::Decimal fundAmount(long patients, const rt::Decimal& sessionValue) {
    return rt::Decimal(patients) * rt::Decimal(13) * sessionValue;
}

void writeFundLine(RunFrame& frame, long patients) {
    const auto& FAC1 = rec::FacCue();
    const auto& MUT = rec::Mutuales();
    const RunVariables& v = frame.vars();
    rt::Record& l = frame.lines().rec();
    // The buffer is cleared first so no field of the previous line carries into the fund line.
    l.clear();
    l.set(FAC1.CENTRO, v.centre);
    l.set(FAC1.CODIGOMUTUAL, v.coverage);
    l.set(FAC1.PERIODO, v.period);
    l.set(FAC1.PRESENTACION, frame.header().rec().getLong(rec::FactCab().PRESENTACION));
    // The fund line carries a fixed name and FACTURA 11 in place of a patient's data.
    l.set(FAC1.NOMBRE, "ZZ**FONDO AMBULANCIA**ZZ");
    l.set(FAC1.FACTURA, 11);
    l.set(FAC1.OTROTEXTO1, "Fondo Ambulancia");
    // The price comes from whatever Mutuales row is in the buffer, so the caller must have read
    // the coverage first, as billPatients below does.
    frame.writeLine(fundAmount(patients, money(rt::fileOf(MUT).rec().getReal(MUT.VALORSESIONHT))),
                    "Error al intentar actualizar Factura Cuerpo (FONDO AMBULANCIA)...", LineOf::Fund);
}

namespace {

class ComplementoFondoAmbulancia : public Engine {
public:
    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& frame) override {
        const auto& MUT = rec::Mutuales();
        auto& coverages = rt::fileOf(MUT);
        coverages.rec().clear();
        coverages.rec().set(MUT.CODIGO, frame.vars().coverage);
        // A non-zero return code is a failed lookup: its code is shown and ERRORTRANSACCION is
        // called.
        if (const int rc = coverages.get(MUT.KeyCodigoMutual)) {
            rt::message("Error de localización Cobertura..." + std::to_string(rc));
            frame.ERRORTRANSACCION();
        }
        // A fund of nobody bills nothing: no line, so no invoice of 0.
        if (frame.vars().coverage != 5702 || frame.vars().pacientesMarcados <= 0) return;
        writeFundLine(frame, frame.vars().pacientesMarcados);
        // The run counts the confirmed patients, not the single line written.
        frame.setCount(frame.vars().pacientesMarcados);
    }

private:
    // The spec is built once per engine by an immediately invoked lambda on top of complementOf.
    const EngineSpec spec_ = [] {
        EngineSpec s = EngineSpec::complementOf("COMPLEMENTOFONDOAMBULANCIA");
        s.loginMessage = "Error al intentar loguear tablas para facturar...";
        s.headerMessage = "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR ...";
        return s;
    }();
};

// Pairs the run name with a factory for this engine at static initialisation.
const EngineRegistration registration("COMPLEMENTOFONDOAMBULANCIA",
                                      [] { return std::make_unique<ComplementoFondoAmbulancia>(); });

}  // namespace
}  // namespace factura::type4
