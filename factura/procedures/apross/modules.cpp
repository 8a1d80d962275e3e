// FACTAPROSSMODULOS and COMPAPROSSMODULOS: the module or session line of each patient; the
// original also the extra practice line of 52 and 54.
#include "factura/procedures/apross/apross_run.h"
#include "factura/procedures/apross/svi_control.h"
#include "factura/run/engines.h"
#include "records/fac_cue.h"

namespace factura::apross {

namespace {

const rec::FacCueFile& FAC1 = rec::FacCue();

class Modules : public AprossRun {
public:
    explicit Modules(bool complement)
        : AprossRun(complement ? Procedure::CompModulos : Procedure::FactModulos,
                    complement ? "COMPAPROSSMODULOS" : "FACTAPROSSMODULOS", complement, true) {}

protected:
    std::string finalCoverageMessage() const override {
        return complement() ? "Error al localizar cobertura ... abortando" : std::string();
    }

    void active() override {
        startPatient(1);
        dpcaQuestion();
        lookBack();
        line().set(FAC1.OTROTEXTO1, "");
        MODULOPACIENTE();
        // The complement asks without the original's blank line before the name.
        moduleStep(complement() ? "" : "||");
        // The original writes the line whatever its amount; the complement no line of 0.
        if (!noModuleLine() && (!complement() || !amount_.isZero())) write();
        if (!complement()) extraLine();
    }

    void discharged(const ExitValues& exit) override {
        startPatient(1);
        dpcaRefusal();
        if (complement() && secondCapita()) line().set(FAC1.FACTURA, 6);
        line().set(FAC1.OTROTEXTO1, "");
        lookBack();
        dischargedAmount(exit, sessions());
        // Left in the billed month without billing it: nothing of the patient.
        if (exit.month == period() && exit.mark == 0) return;
        if (!amount_.isZero() && !noModuleLine()) write();
        if (!complement()) extraLine();
    }

private:
    void lookBack() {
        if (!sameAsOriginal()) return;
        for (const OriginalLine& l : originalLines()) {
            moduloOriginal_ = l.module();
            line().set(FAC1.SESIONES, l.sessions);
            line().set(FAC1.OTROTEXTO2, l.text2);
        }
    }

    void write() {
        CONTROLSVIDIALISIS(frame());
        frame().writeLine(amount_, complement() ? "Error al intentar actualizar Factura Cuerpo... Paciente: " + name()
                                                : std::string("Error al intentar actualizar Factura Cuerpo..."));
    }
};

const EngineRegistration kRuns[] = {
    {"FACTAPROSSMODULOS", [] { return std::unique_ptr<Engine>(std::make_unique<Modules>(false)); }},
    {"COMPAPROSSMODULOS", [] { return std::unique_ptr<Engine>(std::make_unique<Modules>(true)); }},
};

}  // namespace

}  // namespace factura::apross
