// FACTAPROSSTRASLADOS and COMPAPROSSTRASLADOS: the transport line of each patient and the
// extra practice line of 52 and 54.
#include "factura/procedures/apross/apross_run.h"
#include "factura/procedures/apross/svi_control.h"
#include "factura/run/engines.h"
#include "factura/run/patient_rules.h"
#include "records/fac_cue.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"

namespace factura::apross {

namespace {

const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::PacientesFile& PAC = rec::Pacientes();

class Transport : public AprossRun {
public:
    // One class serves both procedures; the flag picks the procedure and the name it runs under.
    explicit Transport(bool complement)
        : AprossRun(complement ? Procedure::CompTraslados : Procedure::FactTraslados,
                    complement ? "COMPAPROSSTRASLADOS" : "FACTAPROSSTRASLADOS", complement, true) {}

protected:
    // The two texts differ only in their dots and spacing.
    std::string finalCoverageMessage() const override {
        return complement() ? "Error al localizar Cobertura... abortando" : "Error al localizar Cobertura .... abortando";
    }

    void active() override {
        startPatient(2);
        dpcaRefusal();
        // lookBack runs before transport, so the original's session counts are on the line and in
        // sesionesTraslado_ when transport reads them.
        lookBack();
        if (!complement() && secondCapita()) line().set(FAC1.FACTURA, 6);
        const bool due = transport(true, false);
        // The complement has nothing more for an active patient without a transport amount.
        if (!complement() || due) extraLine();
    }

    void discharged(const ExitValues& exit) override {
        startPatient(2);
        dpcaRefusal();
        lookBack();
        // Left in the billed month without billing it: no transport, the extra line still.
        transport(!(exit.month == period() && exit.mark == 0), true);
        extraLine();
    }

private:
    void lookBack() {
        // Only when the run repeats the original's sessions. Every original line overwrites the
        // module and the transport sessions, so the last one read wins, and only non-transport
        // lines set the line's sessions and second text.
        if (!sameAsOriginal()) return;
        for (const OriginalLine& l : originalLines()) {
            moduloOriginal_ = l.module();
            sesionesTraslado_ = l.sessions;
            if (l.transport) continue;
            line().set(FAC1.SESIONES, l.sessions);
            line().set(FAC1.OTROTEXTO2, l.text2);
        }
    }

    // True when a transport amount was due.
    bool transport(bool billed, bool discharged) {
        // Cleared first, so the transport line carries only the text transportFields may set.
        line().set(FAC1.OTROTEXTO1, "");
        // Coverage 7305 takes the per-patient capita amount; every other coverage takes
        // IMPORTETRASLADO.
        const rt::Decimal amount = coverage() == 7305 ? TRASLADOCAPITAPACIENTE() : IMPORTETRASLADO();
        if (amount.isZero()) return false;
        // A zero amount means no transport was due. When billed is false, the transport was due
        // but no line is written.
        if (!billed) return true;
        // The original names the practice on a discharged patient's line for haemodialysis only.
        transportFields(amount, complement() || !discharged || dialysis() == 2);
        const auto counted = countedTransports();
        if (complement() && sameAsOriginal()) {
            line().set(FAC1.SESIONES, sesionesTraslado_);
        } else if (!complement() && buf(PAC3).getLong(PAC3.PRACTICAEXTRA) != 0) {
            const long added = long(buf(PAC3).getLong(PAC3.SESIONESADICIONALES));
            // Example: with no counted trips, 12 patient sessions and 2 additional sessions give
            // 14, and 10 counted trips with the same 2 give 12.
            line().set(FAC1.SESIONES, counted.value_or(long(buf(PAC).getLong(PAC.SESIONES))) + added);
        } else if (counted) {
            line().set(FAC1.SESIONES, *counted);
        }
        // Without a transport line no SVI check runs and nothing is written, yet the amount still
        // counts as due.
        if (noTransportLine()) return true;
        // The SVI check reads the line from FacCue's buffer, so it runs before writeLine adds it.
        if (apross()) CONTROLSVITRASLADOS(frame());
        frame().writeLine(amount, complement() ? "Error al intentar actualizar Factura Cuerpo... Paciente: " + name()
                                               : std::string("Error al intentar actualizar Factura Cuerpo..."));
        return true;
    }
};

const EngineRegistration kRuns[] = {
    {"FACTAPROSSTRASLADOS", [] { return std::unique_ptr<Engine>(std::make_unique<Transport>(false)); }},
    {"COMPAPROSSTRASLADOS", [] { return std::unique_ptr<Engine>(std::make_unique<Transport>(true)); }},
};

}  // namespace

}  // namespace factura::apross
