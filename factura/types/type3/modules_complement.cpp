// COMPLEMENTOTIPO3MODULOS: a complement invoice of a type-3 coverage that bills modules
// only, for the patients ticked for it; the original's twin with the complement's own
// prices, session limits and, for coverage 5703, the ambulance line.
#include "factura/run/engines.h"
#include "factura/run/first_dialysis.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/types/type3/module_lines.h"
#include "factura/types/type3/practice_items.h"
#include "records/fac_cue.h"
#include "runtime/storage/storage.h"

namespace factura::type3 {

namespace {

// The coverages whose module line gets the first-dialysis check.
bool checksModuleDate(int coverage) { return coverage == 43 || coverage == 60 || coverage == 5003; }

class ComplementoTipo3Modulos : public Engine {
public:
    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& frame) override {
        forEachBillablePatient(
            frame, true, [&] { active(frame); }, [&](const Discharge& d) { discharged(frame, d); });
    }

    void closeHeader(RunFrame& frame) override { capitaIntoHeader(frame); }

private:
    // The order is fixed: open the line, apply the DPCA limit (4 sessions for 5703, otherwise 1),
    // take the original's last-line sessions when asked, then load the billing module and run the
    // acute check. Each refusal is passed to `refuse`.
    void prepare(RunFrame& frame) {
        const RunVariables& vars = frame.vars();
        frame.startLine();
        if (vars.coverage == 5703) frame.lines().rec().set(rec::FacCue().OTROTEXTO1, "PC");
        if (auto no = dpcaRefusal(vars.coverage == 5703 ? 4 : 1)) refuse(frame, *no);
        if (vars.mismasSesionesOriginal == 1)
            sessionsOfOriginal(vars.coverage, vars.centre, vars.period, OriginalLine::Last);
        if (auto no = readBillingModule()) refuse(frame, *no);
        if (auto no = acuteRefusal(vars.coverage)) refuse(frame, *no);
    }

    // The module is priced first, so its amount and rows are ready for the date check and for
    // every line after it.
    void lines(RunFrame& frame, const std::string& moduleFailure) {
        const int coverage = frame.vars().coverage;
        const rt::Decimal amount = priceModule(frame, rules_);
        if (checksModuleDate(coverage)) checkFirstDialysis(frame);
        moduleLine(frame, amount, moduleFailure);
        extrasLine(frame, rules_);
        additionalLine(frame, false);
        if (coverage == 5703) billAmbulance(frame, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...");
        covidLine(frame);
    }

    void active(RunFrame& frame) {
        prepare(frame);
        lines(frame, "Error al intentar actualizar Factura Cuerpo...");
    }

    void discharged(RunFrame& frame, const Discharge& d) {
        prepare(frame);
        if (d.month == frame.vars().period && d.billedInMonth == 0) {
            // Left in the billed month and not billed in it: nothing at all.
            (void)priceModule(frame, rules_);
            return;
        }
        lines(frame, "Error al Agregar Registro en Factura Cuerpo...");
    }

    const EngineSpec spec_ = correctsFirstDialysis(EngineSpec::complementOf("COMPLEMENTOTIPO3MODULOS"));
    // Uses the complement's price table with all three flags off, plus the message shown when the
    // capita amount is not found.
    const ModuleLineRules rules_{ModuleTable::Complement, false, false, false,
                                 "Error al localizar importe de Capita..."};
};

const EngineRegistration registration("COMPLEMENTOTIPO3MODULOS",
                                      [] { return std::make_unique<ComplementoTipo3Modulos>(); });

}  // namespace

}  // namespace factura::type3
