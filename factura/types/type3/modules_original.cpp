// FACTURATIPO3MODULOS: the original invoice of a type-3 coverage that bills modules only,
// for every active patient of the coverage and centre and every patient discharged in the
// billed month or later.
#include "factura/run/engines.h"
#include "factura/run/first_dialysis.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/types/type3/module_lines.h"
#include "records/fac_cue.h"
#include "runtime/storage/storage.h"

namespace factura::type3 {

namespace {

class FacturaTipo3Modulos : public Engine {
public:
    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& frame) override {
        forEachBillablePatient(
            frame, false, [&] { active(frame); }, [&](const Discharge& d) { discharged(frame, d); });
    }

    void closeHeader(RunFrame& frame) override { capitaIntoHeader(frame); }

private:
    // Steps every billed patient goes through before the module's price.
    void prepare(RunFrame& frame) {
        const RunVariables& vars = frame.vars();
        frame.startLine();
        frame.lines().rec().set(rec::FacCue().OTRONUMAUX1, 1);
        if (auto no = dpcaRefusal(1)) refuse(frame, *no);
        if (auto no = readBillingModule()) refuse(frame, *no);
        if (auto no = acuteRefusal(vars.coverage)) refuse(frame, *no);
    }

    void lines(RunFrame& frame, const ModuleLineRules& rules, const std::string& moduleFailure) {
        const rt::Decimal amount = priceModule(frame, rules);
        checkFirstDialysis(frame);
        moduleLine(frame, amount, moduleFailure);
        extrasLine(frame, rules);
        additionalLine(frame, rules.otherDateChecks);
    }

    void active(RunFrame& frame) {
        prepare(frame);
        lines(frame, activeRules_, "Error al intentar actualizar Factura Cuerpo...");
        covidLine(frame);
    }

    void discharged(RunFrame& frame, const Discharge& d) {
        prepare(frame);
        if (d.month == frame.vars().period && d.billedInMonth == 0) {
            // Left in the billed month and not billed in it: only dated COVID-19 sessions.
            (void)priceModule(frame, dischargedRules_);
            covidLine(frame);
            return;
        }
        lines(frame, dischargedRules_, "Error al Agregar Registro en Factura Cuerpo...");
        covidLine(frame);
    }

    const EngineSpec spec_ = [] {
        EngineSpec s = EngineSpec::original("FACTURATIPO3MODULOS");
        s.loginMessage = "Error al loguear tablas para facturar...";
        s.headerMessage = "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...";
        return correctsFirstDialysis(s);
    }();
    const ModuleLineRules activeRules_{ModuleTable::Original, true, true, true,
                                       "Error al localizar importe de Capita.(1).."};
    const ModuleLineRules dischargedRules_{ModuleTable::Original, true, true, true,
                                           "Error al localizar importe de Capita..."};
};

const EngineRegistration registration("FACTURATIPO3MODULOS", [] { return std::make_unique<FacturaTipo3Modulos>(); });

}  // namespace

}  // namespace factura::type3
