// The original presentation of the APROSS coverages: FACTAPROSSMYT (module or session line,
// transport line, extra practice line), FACTAPROSSMODULOS (module or session line) and
// FACTAPROSSTRASLADOS (transport line) for every patient of the coverage in the centre, plus
// the extra practice line of 52 and 54.
#include "factura/procedures/apross/apross_run.h"
#include "factura/procedures/apross/svi_control.h"
#include "factura/run/engines.h"
#include "factura/run/patient_rules.h"
#include "records/fac_cue.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/number_text.h"

namespace factura::apross {

namespace {

const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::PacientesFile& PAC = rec::Pacientes();

// Shared failure message for the module and transport lines of FACTAPROSSMODULOS and
// FACTAPROSSTRASLADOS; FACTAPROSSMYT writes its own messages, which carry the patient's name.
constexpr const char* kLineFailed = "Error al intentar actualizar Factura Cuerpo...";

// For each patient: the module line, then the transport line unless the frame has stopped, then
// the extra line in every case.
class FactAprossMyt : public AprossRun {
public:
    FactAprossMyt() : AprossRun(Procedure::FactMyt, "FACTAPROSSMYT", false, true) {}

protected:
    bool needsMonthMark() const override { return true; }
    std::string finalCoverageMessage() const override { return "Error al Localizar Cobertura ... abortando"; }

    void active() override {
        startPatient(1);
        dpcaQuestion();
        line().set(FAC1.OTROTEXTO1, "");
        MODULOPACIENTE();
        moduleStep();
        // A module line of zero amount, or one that noModuleLine rules out, is skipped, but the
        // transport and extra lines still follow.
        if (!noModuleLine() && !amount_.isZero()) {
            CONTROLSVIDIALISIS(frame());
            frame().writeLine(amount_, "Error al intentar actualizar Factura Cuerpo a... PACIENTE: " + name());
        }
        if (!frame().stopped()) transport();
        extraLine();
    }

    void discharged(const ExitValues& exit) override {
        startPatient(1);
        // The session count is taken before dpcaRefusal and MODULOPACIENTE run, and that earlier
        // count is the one dischargedAmount prices.
        const long onLeaving = sessions();
        dpcaRefusal();
        line().set(FAC1.OTROTEXTO1, "");
        MODULOPACIENTE();
        dischargedAmount(exit, onLeaving);
        // A discharged patient whose amount is zero gets neither a module line nor a transport
        // line, only the extra line.
        if (!amount_.isZero()) {
            if (!noModuleLine()) {
                CONTROLSVIDIALISIS(frame());
                frame().writeLine(amount_, "Error al intentar actualizar Factura Cuerpo c...PACIENTE: " + name() + "  ");
            }
            if (!frame().stopped()) transport();
        }
        extraLine();
    }

private:
    void transport() {
        // Only patient types 1 and 2 get a transport line.
        if (patientType() != 1 && patientType() != 2) return;
        line().set(FAC1.IMPORTE, 0.0);
        // Coverage 7305 takes its amount from CAPITAYTRASLADO and every other coverage from
        // IMPORTETRASLADO; a zero amount writes nothing.
        const rt::Decimal amount = coverage() == 7305 ? CAPITAYTRASLADO() : IMPORTETRASLADO();
        if (amount.isZero()) return;
        transportFields(amount, true);
        // For APROSS, a positive billable session count replaces the sessions set by
        // transportFields.
        if (apross() && sesionesFacturables_ > 0) line().set(FAC1.SESIONES, sesionesFacturables_);
        // noTransportLine is checked after the fields are set, so the line is filled but not
        // written.
        if (noTransportLine()) return;
        if (apross()) CONTROLSVITRASLADOS(frame());
        frame().writeLine(amount, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...");
    }
};

class FactAprossModulos : public AprossRun {
public:
    FactAprossModulos() : AprossRun(Procedure::FactModulos, "FACTAPROSSMODULOS", false, true) {}

protected:
    std::string finalCoverageMessage() const override { return {}; }

    void active() override {
        startPatient(1);
        dpcaQuestion();
        line().set(FAC1.OTROTEXTO1, "");
        MODULOPACIENTE();
        moduleStep("||");
        // Active patients get their module line even when its amount is zero; discharged ones
        // below do not.
        if (!noModuleLine()) {
            CONTROLSVIDIALISIS(frame());
            frame().writeLine(amount_, kLineFailed);
        }
        extraLine();
    }

    void discharged(const ExitValues& exit) override {
        startPatient(1);
        dpcaRefusal();
        line().set(FAC1.OTROTEXTO1, "");
        dischargedAmount(exit, sessions());
        // Left in the billed month without billing it: nothing of the patient.
        if (exit.month == period() && exit.mark == 0) return;
        if (!amount_.isZero() && !noModuleLine()) {
            CONTROLSVIDIALISIS(frame());
            frame().writeLine(amount_, kLineFailed);
        }
        extraLine();
    }
};

// Transport line plus extra line only, with startPatient(2) where the other two runs use 1.
class FactAprossTraslados : public AprossRun {
public:
    FactAprossTraslados() : AprossRun(Procedure::FactTraslados, "FACTAPROSSTRASLADOS", false, true) {}

protected:
    std::string finalCoverageMessage() const override { return "Error al localizar Cobertura .... abortando"; }

    void active() override {
        startPatient(2);
        dpcaRefusal();
        // A second capita sets the line's FACTURA to 6.
        if (secondCapita()) line().set(FAC1.FACTURA, 6);
        transport(true);
        extraLine();
    }

    void discharged(const ExitValues& exit) override {
        startPatient(2);
        dpcaRefusal();
        // Left in the billed month without billing it: no transport, the extra line still.
        transport(!(exit.month == period() && exit.mark == 0), true);
        extraLine();
    }

private:
    // When due is false, OTROTEXTO1 is still cleared and the amount still priced, but nothing is
    // written. transportFields gets true for active patients and, for discharged ones, only when
    // dialysis() is 2.
    void transport(bool due, bool discharged = false) {
        line().set(FAC1.OTROTEXTO1, "");
        const rt::Decimal amount = coverage() == 7305 ? TRASLADOCAPITAPACIENTE() : IMPORTETRASLADO();
        if (amount.isZero() || !due) return;
        transportFields(amount, !discharged || dialysis() == 2);
        const rt::Record& m = buf(PAC3);
        // SESIONESTRASLADO is stored as text and converted; a count of 0 or less counts as none
        // recorded.
        const long counted = long(rt::textToDecimal(m.getString(PAC3.SESIONESTRASLADO)).toLong());
        const long added = long(m.getLong(PAC3.SESIONESADICIONALES));
        // With an extra practice, the sessions are the counted transports (or the patient's
        // sessions when none are counted) plus the added ones: counted 0, patient 12 and added 2
        // give 14. Without an extra practice, only a positive count replaces SESIONES.
        if (m.getLong(PAC3.PRACTICAEXTRA) != 0)
            line().set(FAC1.SESIONES, (counted > 0 ? counted : long(buf(PAC).getLong(PAC.SESIONES))) + added);
        else if (counted > 0)
            line().set(FAC1.SESIONES, counted);
        if (noTransportLine()) return;
        if (apross()) CONTROLSVITRASLADOS(frame());
        frame().writeLine(amount, kLineFailed);
    }
};

// Maps each procedure name to the run class that serves it.
const EngineRegistration kRuns[] = {
    {"FACTAPROSSMYT", makeRun<FactAprossMyt>},
    {"FACTAPROSSMODULOS", makeRun<FactAprossModulos>},
    {"FACTAPROSSTRASLADOS", makeRun<FactAprossTraslados>},
};

}  // namespace

}  // namespace factura::apross
