// FACTMSP_DIALISIS: the month of the Salta Ministry of Public Health (coverage 5701) as one
// invoice, numbered with the coverage's own voucher counter: dialysis by module or
// sessions, DPCA/DPA items, haemodiafiltration, positive patients, COVID-19, acute,
// AVT and chronic-inpatient sessions, then transport, for active and discharged patients.
// A failed step shows its message and the run goes on writing; the result rolls it back.
#include "factura/procedures/msp_salta/salta_lines.h"
#include "factura/run/engines.h"
#include "records/fac_cue.h"
#include "runtime/values/picture.h"

namespace factura::msp_salta {

namespace {

constexpr const char* kModuleMissing = "Error al localizar Módulo Especial de Facturación del paciente: ";

class FactMspDialisis : public SaltaInvoice {
public:
    FactMspDialisis() : SaltaInvoice("FACTMSP_DIALISIS", false) {}

    void billPatients(RunFrame& frame) override {
        SaltaLines l(frame);
        forEachSaltaPatient(
            frame, false, [&] { patient(l, false); }, [&] { patient(l, true); });
    }

    void closeHeader(RunFrame& frame) override {
        frame.LOCALIZACOBERTURA();
        SaltaInvoice::closeHeader(frame);
    }

private:
    int option(RunFrame&) const override { return 0; }
    std::string conceptText(RunFrame& frame) const override {
        return "Periodo " + rt::format(frame.vars().period, "@d14");
    }

    static void patient(SaltaLines& l, bool discharged) {
        l.baseLine(0, "PC");
        if (discharged) {
            l.readModuleOrFail("Error al localizar Módulo Especial de facturación del paciente: ");
            l.checkDpca();
            l.frame().LOCALIZACOBERTURA();
        } else {
            l.checkDpca();
            l.readModuleOrFail(kModuleMissing);
        }
        // A discharged patient's HBsAg alone does not make his sessions a positive line.
        const bool positive = l.positive(!discharged);
        if (l.line().getLong(rec::FacCue().TIPOPACIENTE) == 3) {
            if (positive)
                l.positiveLine("PA", true);
            else
                l.acute(true);
            if (discharged) l.transport(kTransport);
            return;
        }
        if (positive) {
            l.positiveLine("PC", false);
        } else {
            SessionRules rules;
            rules.writeZero = discharged;
            rules.covidKind = discharged ? 0 : 25;
            rules.rereadForDpa = !discharged;
            rules.peritonealCovid = !discharged;
            l.sessions(rules);
        }
        l.avtAndCi();
        l.transport(kTransport);
    }

    static inline const TransportRules kTransport = [] {
        TransportRules r;
        r.moduleMissing = kModuleMissing;
        return r;
    }();
};

const EngineRegistration registration("FACTMSP_DIALISIS", [] { return std::make_unique<FactMspDialisis>(); });

}  // namespace
}  // namespace factura::msp_salta
