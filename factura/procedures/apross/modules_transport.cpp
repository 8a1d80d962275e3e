// FACTAPROSSMYT and COMPAPROSSMYT: for each patient the module or session line, the
// transport line and the extra practice line. The original bills every patient of the
// coverage in the centre; the complement the ticked ones with its presentation, and, when
// the clerk asked to repeat the original's sessions, takes them from the original's lines.
#include "factura/procedures/apross/apross_run.h"
#include "factura/procedures/apross/svi_control.h"
#include "factura/run/engines.h"
#include "records/fac_cue.h"

namespace factura::apross {

namespace {

const rec::FacCueFile& FAC1 = rec::FacCue();

class ModulesAndTransport : public AprossRun {
public:
    explicit ModulesAndTransport(bool complement)
        : AprossRun(complement ? Procedure::CompMyt : Procedure::FactMyt,
                    complement ? "COMPAPROSSMYT" : "FACTAPROSSMYT", complement, true) {}

protected:
    bool needsMonthMark() const override { return !complement(); }
    std::string finalCoverageMessage() const override {
        return complement() ? "Error al localizar Cobertura ..." : "Error al Localizar Cobertura ... abortando";
    }

    void active() override {
        startPatient(1);
        dpcaQuestion();
        line().set(FAC1.OTROTEXTO1, "");
        lookBack();
        MODULOPACIENTE();
        moduleStep();
        if (sameAsOriginal()) line().set(FAC1.CLAVE, claveOriginal_);
        if (!noModuleLine() && !amount_.isZero()) {
            CONTROLSVIDIALISIS(frame());
            frame().writeLine(amount_, complement()
                                           ? "Error al intentar actualizar Factura Cuerpo... PACIENTE: " + name() + "  "
                                           : "Error al intentar actualizar Factura Cuerpo a... PACIENTE: " + name());
        }
        if (!frame().stopped()) transport();
        extraLine();
    }

    void discharged(const ExitValues& exit) override {
        startPatient(1);
        const long onLeaving = sessions();
        dpcaRefusal();
        line().set(FAC1.OTROTEXTO1, "");
        lookBack();
        if (!complement()) MODULOPACIENTE();
        dischargedAmount(exit, onLeaving);
        if (sameAsOriginal()) line().set(FAC1.CLAVE, claveOriginal_);
        // The complement leaves out a patient who left in the billed month without billing it.
        const bool due = !amount_.isZero() && !(complement() && exit.month == period() && exit.mark == 0);
        if (due) {
            if (!noModuleLine()) {
                CONTROLSVIDIALISIS(frame());
                frame().writeLine(amount_, complement()
                                               ? "Error al intentar actualizar Factura Cuerpo...Paciente: " + name() + "  "
                                               : "Error al intentar actualizar Factura Cuerpo c...PACIENTE: " + name() + "  ");
            }
            if (!frame().stopped()) transport();
        }
        extraLine();
    }

private:
    // The practice code and texts of the first original line, then the module code and
    // counts of each in turn.
    void lookBack() {
        if (!sameAsOriginal()) return;
        const auto lines = originalLines();
        if (lines.empty()) return;
        claveOriginal_ = lines.front().clave;
        line().set(FAC1.OTROTEXTO2, lines.front().text2);
        for (const OriginalLine& l : lines) {
            moduloOriginal_ = l.module();
            if (l.transport)
                sesionesTraslado_ = l.sessions;
            else
                line().set(FAC1.SESIONES, l.sessions);
            sesionesOriginal_ = l.sessions;
        }
    }

    void transport() {
        if (patientType() != 1 && patientType() != 2) return;
        line().set(FAC1.IMPORTE, 0.0);
        const rt::Decimal amount = coverage() == 7305 ? CAPITAYTRASLADO() : IMPORTETRASLADO();
        if (amount.isZero()) return;
        transportFields(amount, true);
        if (!complement()) {
            if (apross() && sesionesFacturables_ > 0) line().set(FAC1.SESIONES, sesionesFacturables_);
        } else if (sameAsOriginal()) {
            line().set(FAC1.SESIONES, coverage() == 7305 ? sesionesOriginal_ : sesionesTraslado_);
        } else if (const auto n = countedTransports()) {
            line().set(FAC1.SESIONES, *n);
        }
        if (noTransportLine()) return;
        if (apross()) CONTROLSVITRASLADOS(frame());
        frame().writeLine(amount, complement() ? "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...PACIENTE:  " +
                                                     name() + "  "
                                               : std::string("Error al intentar actualizar Factura Cuerpo (DISTANCIA)..."));
    }
};

const EngineRegistration kRuns[] = {
    {"FACTAPROSSMYT", [] { return std::unique_ptr<Engine>(std::make_unique<ModulesAndTransport>(false)); }},
    {"COMPAPROSSMYT", [] { return std::unique_ptr<Engine>(std::make_unique<ModulesAndTransport>(true)); }},
};

}  // namespace

}  // namespace factura::apross
