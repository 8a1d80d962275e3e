// COMP5701: a complement of a 5701 month for the ticked patients, by the option the user
// chose: everything, the modules only, the transport only, the acute patients only or the
// transitory vascular accesses and chronic inpatients only. It repeats nothing of the
// original presentation but, when asked, its session counts.
#include "factura/procedures/msp_salta/salta_lines.h"
#include "factura/run/engines.h"
#include "factura/run/patient_rules.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/picture.h"

namespace factura::msp_salta {

namespace {

const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();

// These values are compared with the low byte of opcion.
enum Option { All = 0, Modules = 14, Transport = 3, Acute = 13, AvtCi = 20 };

// All shares the modules text, and an unlisted value gets " - ".
const char* wordsOf(int option) {
    switch (option) {
    case All:
    case Modules: return " - MODULOS - ";
    case Transport: return " - TRASLADOS - ";
    case Acute: return " - AGUDOS - ";
    case AvtCi: return " - Acc.Vasc.Transitorio/Crónicos Internados - ";
    }
    return " - ";
}

class Comp5701 : public SaltaInvoice {
public:
    Comp5701() : SaltaInvoice("COMP5701", true) {}

    void billPatients(RunFrame& frame) override {
        SaltaLines l(frame);
        forEachSaltaPatient(
            frame, true, [&] { patient(l, false); }, [&] { patient(l, true); });
    }

    void closeHeader(RunFrame& frame) override {
        const auto& MUT = rec::Mutuales();
        auto& coverages = rt::fileOf(MUT);
        coverages.rec().clear();
        coverages.rec().set(MUT.CODIGO, frame.vars().coverage);
        // Only All, Modules and Transport fail with a message when the coverage is missing; the
        // other options call fail with an empty text.
        if (coverages.get(MUT.KeyCodigoMutual) != 0) {
            const int o = option(frame);
            frame.fail(o == All || o == Modules || o == Transport ? "Error al localizar Cobertura ... abortando" : "");
        }
        SaltaInvoice::closeHeader(frame);
    }

private:
    // Only the low 8 bits hold the option: opcion 0x10E (270) gives 14, which is Modules.
    int option(RunFrame& frame) const override { return frame.vars().opcion & 0xff; }
    std::string conceptText(RunFrame& frame) const override {
        // For example, Transport with 5 patients ends in " - TRASLADOS - 5 Afiliados", while a
        // count of 0 or 1 takes the singular.
        const int count = frame.count();
        return "Periodo " + rt::format(frame.vars().period, "@d14") + wordsOf(option(frame)) + std::to_string(count) +
               (count <= 1 ? " Afiliado" : " Afiliados");
    }

    void patient(SaltaLines& l, bool discharged) {
        RunFrame& frame = l.frame();
        const int o = option(frame);
        // Sets the base line's text: "PA" for an active patient under Acute and "PC" for any other
        // active one. A discharged one gets "PC" under Modules and an empty text otherwise.
        const char* text = discharged ? (o == Modules ? "PC" : "") : (o == Acute ? "PA" : "PC");
        l.baseLine(o, text);
        l.readModuleOrFail("Error al localizar Módulo Especial de Facturación del paciente: ");
        // Only these three options check DPCA.
        if (o == Transport || o == Acute || o == AvtCi) l.checkDpca();
        // Transport sessions start as the base line's own and are replaced below only by an
        // original transport line.
        long transportSessions = long(l.line().getLong(FAC1.SESIONES));
        const RunVariables& v = frame.vars();
        if (v.mismasSesionesOriginal == 1) {
            // The original's module line sets the sessions, its transport line the trips.
            const auto& AFC = rec::AliasFacCue();
            forEachOriginalLine(v.coverage, v.centre, v.period, [&](const rt::Record& original) {
                const long kind = long(original.getLong(AFC.FACTURA));
                // Kinds 0 and 6 give the module line's sessions and kinds 3 and 4 the transport
                // line's trips; other kinds change nothing.
                if (kind == 0 || kind == 6) l.line().setFrom(FAC1.SESIONES, original, AFC.SESIONES);
                if (kind == 3 || kind == 4) transportSessions = long(original.getLong(AFC.SESIONES));
                return true;
            });
        }
        // TIPOPACIENTE 3 marks an acute patient, and every option but AvtCi treats acute and
        // chronic patients apart.
        const bool acute = buf(PAC).getLong(PAC.TIPOPACIENTE) == 3;
        switch (o) {
        case All:
            // Under All, an active acute patient gets only his acute or positive lines, with no
            // transport or AVT/CI, and a discharged acute patient gets nothing.
            if (acute) {
                if (discharged) return;
                if (l.positive(true))
                    l.positiveLine("PA", true);
                else
                    l.acute(true);
                return;
            }
            moduleLines(l, o);
            l.transport(transportRules(o, discharged, transportSessions));
            l.avtAndCi();
            return;
        case Modules:
            // Acute patients get no module lines here, and no transport under Transport.
            if (!acute) moduleLines(l, o);
            return;
        case Transport:
            if (!acute) l.transport(transportRules(o, discharged, transportSessions));
            return;
        case Acute:
            if (!acute) return;
            // A discharged acute patient's lines carry "PA" and an error text naming him.
            if (discharged) {
                l.line().set(FAC1.OTROTEXTO1, "PA");
                l.acuteLines("Error al actualizar registro cuerpo de Factura paciente de Baja:  " + l.name() +
                                 "|El proceso abortará",
                             false);
            } else if (l.positive(false)) {
                l.positiveLine(nullptr, true, "Error al intentar actualizar Factura Cuerpo (AGUDOS - HIV+)...");
            } else {
                l.acuteLines("Error al intentar actualizar Factura Cuerpo (AGUDOS-GRAL)...");
            }
            // An acute patient marked for PRESTACION4 also gets an AVT line, whichever branch
            // above ran.
            if (l.marked(PAC3.PRESTACION4)) l.avtLine();
            return;
        // AvtCi ignores the patient type.
        case AvtCi: l.avtAndCi(false); return;
        }
    }

    // A chronic patient's dialysis: one line of all his sessions when his serology is
    // positive, else the module or the sessions, the user choosing within the range.
    static void moduleLines(SaltaLines& l, int o) {
        // The argument to positive is true only under All.
        if (l.positive(o == All)) {
            l.positiveLine(nullptr, false);
            return;
        }
        SessionRules rules;
        // Under All, every type is reread, haemodiafiltration is on and a peritoneal COVID failure
        // has a message; under Modules none of these hold.
        rules.rereadEveryType = o == All;
        rules.askModuleOrSession = true;
        rules.writeZero = true;
        rules.haemodiafiltration = o == All;
        rules.practiceCheckAlways = false;
        rules.stopEndsPeritoneal = false;
        rules.peritonealCovidFailure = o == All ? "Error al intentar actualizar Factura Cuerpo..." : "";
        l.sessions(rules);
    }

    static TransportRules transportRules(int o, bool discharged, long sessions) {
        TransportRules r;
        r.ownTexts = o == All;
        r.declaredUnlessCapped = true;
        // askOnlyWithDistance holds only under Transport and only for an active patient.
        r.askOnlyWithDistance = o == Transport && !discharged;
        r.transportSessions = sessions;
        r.acuteGetsNone = true;
        if (o == Transport) r.haemodialysis = {2};
        // A discharged patient under Transport takes the WhenCoverageBills DPCA rule, and every
        // other case takes WhenBilled.
        r.dpca = o == Transport && discharged ? TransportRules::Dpca::WhenCoverageBills : TransportRules::Dpca::WhenBilled;
        r.marksWithinThreshold = false;
        r.anyCoverageIsSalta = true;
        return r;
    }
};

const EngineRegistration registration("COMP5701", [] { return std::make_unique<Comp5701>(); });

}  // namespace
}  // namespace factura::msp_salta
