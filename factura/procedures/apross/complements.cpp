// The complements of the APROSS coverages: COMPAPROSSMYT, COMPAPROSSTRASLADOS and
// COMPAPROSSMODULOS bill the patients ticked for the complement as their original
// counterparts do, with the complement's presentation; when the clerk asked to repeat the
// original's sessions they take them from the patient's lines of the original invoice.
#include "factura/procedures/apross/apross_run.h"
#include "factura/procedures/apross/svi_control.h"
#include "factura/run/engines.h"
#include "factura/run/patient_rules.h"
#include "records/fac_cue.h"
#include "records/pac_modul.h"
#include "runtime/storage/storage.h"
#include "runtime/values/number_text.h"

namespace factura::apross {

namespace {

const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::PacModulFile& PAC3 = rec::PacModul();

// A discharged patient who left in the billed period with a zero mark counts as unbilled, so the
// discharged paths below still price him but write no module or transport line for him.
bool leftUnbilled(const ExitValues& exit, long period) { return exit.month == period && exit.mark == 0; }

// PAC3:SESIONESTRASLADO read as a number, when above 0.
std::optional<long> countedTransports() {
    const long n = long(rt::textToDecimal(buf(PAC3).getString(PAC3.SESIONESTRASLADO)).toLong());
    return n > 0 ? std::optional<long>(n) : std::nullopt;
}

// Keeps the first two characters of the text; a shorter text comes back whole, an empty one empty.
std::string moduleOf(const std::string& text1) { return text1.substr(0, 2); }

class CompAprossMyt : public AprossRun {
public:
    // Both flags are true: the run is a complement and purges findings.
    CompAprossMyt() : AprossRun(Procedure::CompMyt, "COMPAPROSSMYT", true, true) {}

protected:
    std::string finalCoverageMessage() const override { return "Error al localizar Cobertura ..."; }

    void active() override {
        startPatient(1);
        dpcaQuestion();
        line().set(FAC1.OTROTEXTO1, "");
        lookBack();
        MODULOPACIENTE();
        moduleStep();
        // The original's key goes on after pricing, so a repeating complement's line carries the
        // key read back in lookBack.
        if (sameAsOriginal()) line().set(FAC1.CLAVE, claveOriginal_);
        // A module line is written only when the patient has a module line and a non-zero amount
        // was priced.
        if (!noModuleLine() && !amount_.isZero()) {
            CONTROLSVIDIALISIS(frame());
            frame().writeLine(amount_, "Error al intentar actualizar Factura Cuerpo... PACIENTE: " + name() + "  ");
        }
        // Transport is tried only if writing the module line, or an earlier step, did not stop the
        // run; the extra line is tried either way.
        if (!frame().stopped()) transport();
        extraLine();
    }

    void discharged(const ExitValues& exit) override {
        startPatient(1);
        // The sessions are read before lookBack can overwrite FAC1:SESIONES with the original's,
        // so the discharged amount uses the patient's own count.
        const long onLeaving = sessions();
        dpcaRefusal();
        line().set(FAC1.OTROTEXTO1, "");
        lookBack();
        dischargedAmount(exit, onLeaving);
        if (sameAsOriginal()) line().set(FAC1.CLAVE, claveOriginal_);
        // With a zero amount or an unbilled discharge neither module nor transport line is
        // written.
        if (!amount_.isZero() && !leftUnbilled(exit, period())) {
            if (!noModuleLine()) {
                CONTROLSVIDIALISIS(frame());
                frame().writeLine(amount_, "Error al intentar actualizar Factura Cuerpo...Paciente: " + name() + "  ");
            }
            if (!frame().stopped()) transport();
        }
        extraLine();
    }

private:
    // The key and OTROTEXTO2 come from the first original line. The module and sesionesOriginal_
    // end as the last line's. For lines (module, 12 sessions) then (transport, 8), SESIONES
    // becomes 12, and sesionesTraslado_ and sesionesOriginal_ both become 8.
    void lookBack() {
        if (!sameAsOriginal()) return;
        const auto lines = originalLines();
        if (lines.empty()) return;
        claveOriginal_ = lines.front().clave;
        line().set(FAC1.OTROTEXTO2, lines.front().text2);
        for (const OriginalLine& l : lines) {
            moduloOriginal_ = moduleOf(l.text1);
            if (l.transport)
                sesionesTraslado_ = l.sessions;
            else
                line().set(FAC1.SESIONES, l.sessions);
            sesionesOriginal_ = l.sessions;
        }
    }

    void transport() {
        // Only patient types 1 and 2 get a transport line.
        if (patientType() != 1 && patientType() != 2) return;
        // The amount is zeroed before pricing the transport.
        line().set(FAC1.IMPORTE, 0.0);
        const rt::Decimal amount = coverage() == 7305 ? CAPITAYTRASLADO() : IMPORTETRASLADO();
        if (amount.isZero()) return;
        transportFields(amount, true);
        // When repeating, 7305 takes sesionesOriginal_ and the others take sesionesTraslado_.
        // Otherwise a counted transport above 0 replaces SESIONES; at 0 it is left as it stands.
        if (sameAsOriginal())
            line().set(FAC1.SESIONES, coverage() == 7305 ? sesionesOriginal_ : sesionesTraslado_);
        else if (const auto n = countedTransports())
            line().set(FAC1.SESIONES, *n);
        // The fields stay set even when the patient's mark suppresses the line.
        if (noTransportLine()) return;
        // The SVI transport control runs only for coverages 52 and 54.
        if (apross()) CONTROLSVITRASLADOS(frame());
        frame().writeLine(amount, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...PACIENTE:  " + name() + "  ");
    }
};

class CompAprossTraslados : public AprossRun {
public:
    CompAprossTraslados() : AprossRun(Procedure::CompTraslados, "COMPAPROSSTRASLADOS", true, true) {}

protected:
    std::string finalCoverageMessage() const override { return "Error al localizar Cobertura... abortando"; }

    void active() override {
        startPatient(2);
        dpcaRefusal();
        lookBack();
        // An active patient without a transport amount has nothing more in this run.
        if (transport(true)) extraLine();
    }

    void discharged(const ExitValues& exit) override {
        startPatient(2);
        dpcaRefusal();
        lookBack();
        // An unbilled discharge still prices the transport but writes nothing, and the extra line
        // follows regardless.
        transport(!leftUnbilled(exit, period()));
        extraLine();
    }

private:
    // Every original line, transport or not, sets sesionesTraslado_, so the last line wins. For
    // (module, 12) then (transport, 8) it is 8, while SESIONES and OTROTEXTO2 come from the module
    // line: 12.
    void lookBack() {
        if (!sameAsOriginal()) return;
        for (const OriginalLine& l : originalLines()) {
            moduloOriginal_ = moduleOf(l.text1);
            sesionesTraslado_ = l.sessions;
            if (l.transport) continue;
            line().set(FAC1.SESIONES, l.sessions);
            line().set(FAC1.OTROTEXTO2, l.text2);
        }
    }

    // True when a transport amount was due.
    bool transport(bool due) {
        line().set(FAC1.OTROTEXTO1, "");
        const rt::Decimal amount = coverage() == 7305 ? TRASLADOCAPITAPACIENTE() : IMPORTETRASLADO();
        if (amount.isZero()) return false;
        // A due amount that is not billed still reports true, so the caller goes on to the extra
        // line.
        if (!due) return true;
        transportFields(amount, true);
        if (sameAsOriginal())
            line().set(FAC1.SESIONES, sesionesTraslado_);
        else if (const auto n = countedTransports())
            line().set(FAC1.SESIONES, *n);
        // The result is true even when no line is written, because only a zero amount returns
        // false.
        if (noTransportLine()) return true;
        if (apross()) CONTROLSVITRASLADOS(frame());
        frame().writeLine(amount, "Error al intentar actualizar Factura Cuerpo... Paciente: " + name());
        return true;
    }
};

class CompAprossModulos : public AprossRun {
public:
    CompAprossModulos() : AprossRun(Procedure::CompModulos, "COMPAPROSSMODULOS", true, true) {}

protected:
    std::string finalCoverageMessage() const override { return "Error al localizar cobertura ... abortando"; }

    void active() override {
        startPatient(1);
        dpcaQuestion();
        lookBack();
        line().set(FAC1.OTROTEXTO1, "");
        MODULOPACIENTE();
        moduleStep();
        write();
    }

    void discharged(const ExitValues& exit) override {
        startPatient(1);
        dpcaRefusal();
        // A discharged patient of a centre on the second capita has FAC1:FACTURA set to 6 before
        // pricing.
        if (secondCapita()) line().set(FAC1.FACTURA, 6);
        line().set(FAC1.OTROTEXTO1, "");
        lookBack();
        // Unlike COMPAPROSSMYT, sessions are read after lookBack, so a repeating complement prices
        // the discharge on the original's sessions.
        dischargedAmount(exit, sessions());
        if (leftUnbilled(exit, period())) return;
        write();
    }

private:
    void lookBack() {
        if (!sameAsOriginal()) return;
        for (const OriginalLine& l : originalLines()) {
            moduloOriginal_ = moduleOf(l.text1);
            line().set(FAC1.SESIONES, l.sessions);
            line().set(FAC1.OTROTEXTO2, l.text2);
        }
    }

    void write() {
        // Nothing is written for a zero amount or for a patient without a module line.
        if (amount_.isZero() || noModuleLine()) return;
        CONTROLSVIDIALISIS(frame());
        frame().writeLine(amount_, "Error al intentar actualizar Factura Cuerpo... Paciente: " + name());
    }
};

// Each run name is paired with its factory.
const EngineRegistration kRuns[] = {
    {"COMPAPROSSMYT", makeRun<CompAprossMyt>},
    {"COMPAPROSSTRASLADOS", makeRun<CompAprossTraslados>},
    {"COMPAPROSSMODULOS", makeRun<CompAprossModulos>},
};

}  // namespace

}  // namespace factura::apross
