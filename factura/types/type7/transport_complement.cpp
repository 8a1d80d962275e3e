// COMPLEMENTOTIPO7TRASLADOS: the transport-only complement of coverage 2728. Each ticked
// patient's module, ambulance dates and authorisation orders are checked; a problem is
// shown and marks the run, which rolls back at the end of that patient's transport step,
// so one patient's problem leaves nothing of the run. TRASLADOSTIPO7 writes the common
// transport line and the ambulance line that carries the ambulance sessions.
#include <vector>

#include "factura/run/billing_rules.h"
#include "factura/run/engines.h"
#include "factura/run/exit_values.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/types/type7/op_check.h"
#include "factura/types/type7/order_checks.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/pract_indicadas_op.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type7 {

namespace {

// Each helper below works on the current buffer of these files, so a field one step sets on the
// line is what the next step reads.
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::PractIndicadasOPFile& PRA = rec::PractIndicadasOP();

// Callers append the patient's name and then a closing request, so the text stops right after
// "PACIENTE: ".
constexpr const char* kTransportKindMissing =
    "NO HA ESPECIFICADO EL TIPO DE TRASLADO,|Por favor, dirijase AL MÓDULO ESPECIAL DE FACTURACIÓN |DEL PACIENTE: ";

rt::Record& line() { return rt::fileOf(FAC1).rec(); }
const rt::Record& module() { return rt::fileOf(PAC3).rec(); }
std::string fullName() { return line().getString(FAC1.NOMBRE); }

// A question of this run: the exclamation beep, the information icon, its own captions.
int ask(const std::string& text, const char* captions, int buttons, int defaultButton) {
    rt::beep();
    return rt::relabelledMessage(captions, text, "ATENCIÓN !!", rt::Icon::Information, buttons, defaultButton);
}

// The patient module into PacModul's buffer; false (the buffer cleared) when there is none.
bool readModule() {
    // readBillingModule reports success as zero, hence the negation. The buffer is cleared on a
    // miss because checkAmbulanceDates and TRASLADOSTIPO7 still read module fields such as the
    // distance and the transport kind, which then come out empty instead of holding another
    // patient's values.
    const bool found = !readBillingModule();
    if (!found) rt::fileOf(PAC3).rec().clear();
    return found;
}

// Called only after a successful readModule. The line's CRONICOINTERNADO takes PAC3.CONIVA; every
// other mark comes from the module field of the same name.
void copyModuleMarks() {
    rt::Record& l = line();
    l.setFrom(FAC1.TIPOTRASLADO, module(), PAC3.TIPOTRASLADO);
    l.setFrom(FAC1.TEXTOMODULO, module(), PAC3.TEXTOMODULO);
    l.setFrom(FAC1.VALORMODULO, module(), PAC3.VALORMODULO);
    l.setFrom(FAC1.CRONICOINTERNADO, module(), PAC3.CONIVA);
    l.setFrom(FAC1.NOFACTURAMODULO, module(), PAC3.NOFACTURAMODULO);
    l.setFrom(FAC1.OBSTRUCCIONTESIO, module(), PAC3.OBSTRUCCIONTESIO);
    l.setFrom(FAC1.MARCAADICIONAL, module(), PAC3.MARCAADICIONAL);
}

// frame_ is set at the start of billPatients and every private step goes through it, so those
// steps may only run inside that call.
class ComplementoTipo7Traslados : public Engine {
public:
    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& frame) override {
        frame_ = &frame;
        frame.vars().codigoFacturaTipo7 = frame.invoiceCode();
        const long centre = frame.vars().centre;
        // Active patients go through active(); a patient who is not active goes through
        // discharged() only when isDischarged accepts him for the run's centre, and any other
        // patient is skipped.
        forEachPatient(frame, true, [&] {
            if (isActive(centre))
                active();
            else if (isDischarged(centre))
                discharged();
        });
        // Patients counted without a single line bill nothing: no empty invoice for them.
        if (frame.linesWritten() == 0) frame.setCount(0);
    }

    void closeHeader(RunFrame& frame) override { capitaIntoHeader(frame); }

private:
    // A patient's problem is shown and marks the run, which his later checks still follow.
    void decline(const std::string& message = {}) { frame_->fail(message); }

    // A marked run ends here, after every check of the patient was shown.
    void abortCheck() {
        if (frame_->stopped()) frame_->ABORTATRANSACCION();
    }


    // True when the DPCA patient is billed under his declared sessions.
    bool dpcaAccepted() {
        // TIPODIALISIS 1 is the DPCA case named in the question. Only a DPCA patient with more
        // than one declared session is asked: 3 sessions shows the question, the default Abort
        // button declines, and any other answer bills the sessions as declared.
        const long sessions = long(line().getLong(FAC1.SESIONES));
        if (line().getLong(FAC1.TIPODIALISIS) != 1 || sessions <= 1) return true;
        return ask("El tipo de Diálisis del Paciente: " + lineName() + " es DPCA|La cantidad de sesiones declaradas es de: " +
                       std::to_string(sessions) + "||DESEA FACTURAR IGUALMENTE AL PACIENTE BAJO LOS DATOS DECLARADOS?",
                   ",,,ABORTAR,,CONTINUAR,,", rt::ButtonAbort | rt::ButtonIgnore, rt::ButtonAbort) != rt::ButtonAbort;
    }

    std::string missingModule() const {
        return "NO SE HA LOCALIZADO EL MÓDULO ESPECIAL DE FACTURACIÓN|DEL PACIENTE: " + fullName() +
               "|POR FAVOR INCORPORELO..|EL PROCESO ABORTARÁ";
    }

    void sameSessions() {
        const RunVariables& v = frame_->vars();
        if (v.mismasSesionesOriginal == 1) sessionsOfOriginal(v.coverage, v.centre, v.period, OriginalLine::First);
    }

    // Each problem here only marks the run through decline, so the later checks still run and show
    // their messages before abortCheck rolls back once. A DPCA patient without a module goes on
    // with the cleared module buffer and no message.
    void active() {
        frame_->startLine();
        if (!dpcaAccepted()) decline();
        if (readModule())
            copyModuleMarks();
        else if (line().getLong(FAC1.TIPODIALISIS) != 1)
            decline(missingModule());
        sameSessions();
        checkAmbulanceDates();
        line().set(FAC1.OTROTEXTO1, "EP");
        const OpVerdict op = CONTROLOPPACIENTE();
        frame_->AGREGAPACUNICO();
        // An order verdict of kind 6 writes no transport lines; any other kind goes on to
        // TRASLADOSTIPO7, which judges the orders again.
        if (op.kind != 6) TRASLADOSTIPO7();
        abortCheck();
    }

    // A patient is handled only when leftFromPeriod accepts his exit values and their mark is 1;
    // otherwise nothing is started. Unlike active(), this method's own checks call
    // ABORTATRANSACCION at once instead of marking the run.
    void discharged() {
        const ExitValues e = readExitValues();
        if (!leftFromPeriod(e, frame_->vars().period) || e.mark != 1) return;
        frame_->startLine();
        line().set(FAC1.AUX8, e.discharge);
        if (!dpcaAccepted()) frame_->ABORTATRANSACCION();
        if (readModule()) {
            copyModuleMarks();
        } else if (line().getLong(FAC1.TIPODIALISIS) != 1) {
            rt::message(missingModule());
            frame_->ABORTATRANSACCION();
        }
        sameSessions();
        // The coverage row is looked up by code, and a non-zero get result aborts. TRASLADOSTIPO7
        // later reads the coverage's KMVALOR and INCLUYETRASLADOS through buf(MUT).
        auto& coverages = rt::fileOf(MUT);
        coverages.rec().clear();
        coverages.rec().set(MUT.CODIGO, frame_->vars().coverage);
        if (coverages.get(MUT.KeyCodigoMutual) != 0) {
            rt::message("Error al localizar Mutual...El proceso abortará");
            frame_->ERRORTRANSACCION();
            frame_->ABORTATRANSACCION();
        }
        // Discharged lines leave OTROTEXTO1 empty, where active lines carry "EP".
        line().set(FAC1.OTROTEXTO1, "");
        if (readModule() && module().getLong(PAC3.TIPOTRASLADO) == 0 && line().getLong(FAC1.TIPODIALISIS) == 2) {
            rt::message(kTransportKindMissing + lineName() + "|y actualice dicho dato, MUCHAS GRACIAS");
            frame_->ABORTATRANSACCION();
        }
        // The verdict is not used here: unlike in active(), TRASLADOSTIPO7 follows whatever the
        // order kind.
        CONTROLOPPACIENTE();
        frame_->AGREGAPACUNICO();
        TRASLADOSTIPO7();
        abortCheck();
        clearBillingMark(*frame_);
    }

    // The ambulance transfer's dates must lie in the billed month, by year and month.
    void checkAmbulanceDates() {
        // Only modules flagged with from/to dates are checked. A missing date gives one message
        // and ends the checks. Otherwise each end is checked alone: billing March, a from date in
        // February compares below zero and declines, and a to date in April compares above zero
        // and declines.
        if (module().getLong(PAC3.CONFECHASDESDEHASTA) != 1) return;
        const long period = frame_->vars().period;
        const long from = long(module().getDecimal(PAC3.FECHADESDE).toLong());
        const long to = long(module().getDecimal(PAC3.FECHAHASTA).toLong());
        if (from == 0 || to == 0) {
            decline("Debe ingresar la Fecha Desde/hasta del Paciente: " + lineName() +
                    " que se efectuó el traslado en ambulancia ...");
            return;
        }
        if (compareMonths(from, period) < 0)
            decline("La Fecha Desde del traslado en ambulancia del Paciente: " + lineName() +
                    " está fuera del rango del periodo a facturar");
        if (compareMonths(to, period) > 0)
            decline("La Fecha Hasta del traslado en ambulancia del Paciente: " + lineName() +
                    "  está fuera del rango del periodo a facturar");
    }

    // CONTROLOPPACIENTE: the patient's orders judged for the billed month.
    OpVerdict CONTROLOPPACIENTE() {
        // The patient's PractIndicadasOP rows are read through their own cursor, positioned by
        // KeyPaciente on the line's coverage, affiliate, letter and centre. Each row becomes a
        // Practice whose flags are true only for a stored 1, and checkOp judges the list against
        // the billed period.
        std::vector<Practice> practices;
        rt::FileCursor c(rt::fileOf(PRA));
        c.rec().clear();
        const rt::Record& l = line();
        c.rec().setFrom(PRA.CODIGOMUTUAL, l, FAC1.CODIGOMUTUAL);
        c.rec().setFrom(PRA.NROAFILIADO, l, FAC1.CODIGOAFILIADO);
        c.rec().setFrom(PRA.LETRA, l, FAC1.LETRA);
        c.rec().setFrom(PRA.CODIGOCENTRO, l, FAC1.CENTRO);
        c.setFromRecord(PRA.KeyPaciente);
        // next() returns 0 while rows remain; the first row whose coverage, affiliate, letter or
        // centre differs from the line's ends the scan, so only this patient's rows are collected.
        while (c.next() == 0) {
            const rt::Record& r = c.rec();
            if (!r.sameValue(PRA.CODIGOMUTUAL, l, FAC1.CODIGOMUTUAL) || !r.sameValue(PRA.NROAFILIADO, l, FAC1.CODIGOAFILIADO) ||
                !r.sameValue(PRA.LETRA, l, FAC1.LETRA) || !r.sameValue(PRA.CODIGOCENTRO, l, FAC1.CENTRO))
                break;
            Practice p;
            p.opNumber = r.getReal(PRA.NROOP);
            p.start = long(r.getLong(PRA.FECHADESDE));
            p.end = long(r.getLong(PRA.FECHAHASTA));
            const rt::Fld kinds[5] = {PRA.TIPO1, PRA.TIPO2, PRA.TIPO3, PRA.TIPO4, PRA.TIPO5};
            for (int i = 0; i < 5; ++i) p.kind[i] = r.getLong(kinds[i]) == 1;
            p.ambulance = r.getLong(PRA.AMBULANCIA) == 1;
            const rt::Fld months[3] = {PRA.MES1, PRA.MES2, PRA.MES3};
            for (int i = 0; i < 3; ++i) p.month[i] = r.getLong(months[i]) == 1;
            practices.push_back(p);
        }
        const OpVerdict v = checkOp(practices, frame_->vars().period);
        line().set(FAC1.SITUACIONOP, rt::Decimal(v.state));
        // One message per expired order. These are only shown and do not mark the run, unlike
        // v.problem below.
        for (int i = 0; i < v.expired; ++i)
            rt::message("El Paciente: " + lineName() +
                        " POSEE LA OP VENCIDA, ELIMINE LA MISMA E INGRESE LA NUEVA OP PARA FACTURAR ...");
        if (v.problem)
            decline("El paciente: " + lineName() + kOrderProblem);
        return v;
    }

    void TRASLADOSTIPO7() {
        // A problem has already marked the run through decline inside CONTROLOPPACIENTE, so
        // abortCheck ends it before any transport field is set.
        if (CONTROLOPPACIENTE().problem) return abortCheck();
        rt::Record& l = line();
        // The transport fields are reset first so that, without a module, the line carries kind 0,
        // no text and a zero value.
        l.set(FAC1.TIPOTRASLADO, 0);
        l.set(FAC1.TEXTOMODULO, "");
        l.set(FAC1.VALORMODULO, rt::Decimal());
        const bool found = readModule();
        if (!found) {
            decline("Error al localizar MODULO ESPECIAL DE FACTURACIÓN DEL PACIENTE: " + lineName() +
                    " .. EL PROCESO ABORTARÁ");
        } else if (module().getLong(PAC3.TIPOTRASLADO) == 0 && l.getLong(FAC1.TIPODIALISIS) == 2) {
            decline(kTransportKindMissing + lineName() + "|y actualice dicho dato, MUCHAS GRACIAS");
        }
        const rt::Decimal distance = module().getDecimal(PAC3.DISTANCIA);
        const int kind = int(module().getLong(PAC3.TIPOTRASLADO));
        const std::string km = distance.normalized().toString();
        // Transport kind 4 keeps the distance only as text followed by "/SE" and puts zero into
        // AUX9. It also bills no common transport below.
        l.set(FAC1.CLAVE, kind == 4 ? km + "/SE" : km);
        l.set(FAC1.AUX9, kind == 4 ? rt::Decimal() : distance);
        if (found) {
            l.setFrom(FAC1.TIPOTRASLADO, module(), PAC3.TIPOTRASLADO);
            l.setFrom(FAC1.TEXTOMODULO, module(), PAC3.TEXTOMODULO);
            l.setFrom(FAC1.VALORMODULO, module(), PAC3.VALORMODULO);
        }

        // The ambulance transfer of the billed month.
        enum { NoAmbulance, WithCommon, AmbulanceOnly } ambulance = NoAmbulance;
        // SESIONESCOVID holds the ambulance sessions. The line's ambulance sessions start at zero,
        // so a month without an ambulance transfer carries none.
        const rt::Decimal ambulanceSessions = module().getDecimal(PAC3.SESIONESCOVID);
        const rt::Decimal commonSessions = module().getDecimal(PAC3.SESIONESCOMUNES);
        l.set(FAC1.SESIONESAMBULANCIA, rt::Decimal());
        // An ambulance transfer counts only when the module has from/to dates and ambulanceInMonth
        // accepts the from date for the billed period.
        if (module().getLong(PAC3.CONFECHASDESDEHASTA) == 1 &&
            ambulanceInMonth(long(module().getDecimal(PAC3.FECHADESDE).toLong()), frame_->vars().period)) {
            l.set(FAC1.SESIONESAMBULANCIA, ambulanceSessions);
            // With no common sessions the user must confirm ambulance-only transport. A refusal
            // declines and leaves ambulance at NoAmbulance, so no ambulance line follows.
            if (commonSessions.isZero()) {
                if (ask("Ha especificado que el Paciente: " + lineName() +
                            " SOLO se TRASLADÓ EN AMBULACIA|NO HA ESPECIFICADO TRASLADOS BAJO SESIONES SIN "
                            "AMBULANCIA||ESTÁ UD. DE ACUERDO ?",
                        "", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes)
                    ambulance = AmbulanceOnly;
                else
                    decline();
            } else {
                l.set(FAC1.SESIONES, commonSessions.truncated(0).toLong());
                // The question comes only above 13 sessions in all, for example 10 common plus 5
                // ambulance makes 15. A refusal declines, but the state still becomes WithCommon.
                if (commonSessions + ambulanceSessions > rt::Decimal(13) &&
                    ask("La suma de las Sesiones especificadas para los traslados en AMBULACIA más los traslados "
                        "COMUNES del Paciente: " + lineName() + " SUPERAN las 13 sesiones||ESTÁ UD. DE ACUERDO ?",
                        "", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) != rt::ButtonYes)
                    decline();
                ambulance = WithCommon;
            }
        }

        // The common transport: the distance there and back, at most 13 sessions, once for DPCA.
        l.set(FAC1.FACTURA, 3);
        // The DPCA test reads TIPODIALISIS from Pacientes rather than from the line. Example: 8
        // km, 20 sessions cut to 13 and a km value of 50 give 8 × 2 × 13 × 50 = 10400.
        const long sessions = buf(PAC).getLong(PAC.TIPODIALISIS) == 1 ? 1 : std::min<long>(l.getLong(FAC1.SESIONES), 13);
        const rt::Decimal amount = distance * rt::Decimal(2) * rt::Decimal(sessions) * buf(MUT).getDecimal(MUT.KMVALOR);
        // Common transport is billed only when the coverage's INCLUYETRASLADOS is exactly 1.
        const bool billsTransport = buf(MUT).getDecimal(MUT.INCLUYETRASLADOS) == rt::Decimal(1);
        // Nothing billed for common transport when the patient only travelled by ambulance.
        if (billsTransport && kind != 4 && ambulance != AmbulanceOnly && amount.sign() > 0)
            frame_->writeLine(amount, "Error al intentar agregar registro Factura Cuerpo (Extras)...");
        // Written whenever an ambulance month was found, under FACTURA 11 instead of 3, with the
        // whole ambulance sessions and a zero amount.
        if (ambulance != NoAmbulance) {
            l.set(FAC1.FACTURA, 11);
            l.set(FAC1.SESIONES, ambulanceSessions.truncated(0).toLong());
            frame_->writeLine(rt::Decimal(), "Error al intentar agregar registro Factura Cuerpo (Extras)...");
        }
        abortCheck();
    }

    const EngineSpec spec_ = [] {
        EngineSpec s = EngineSpec::complementOf("COMPLEMENTOTIPO7TRASLADOS");
        s.onFailure = OnFailure::StopAndGoOn;
        return s;
    }();
    RunFrame* frame_ = nullptr;
};

// The factory builds a fresh engine on each call, so frame_ never carries over from another
// instance.
const EngineRegistration registration("COMPLEMENTOTIPO7TRASLADOS",
                                      [] { return std::make_unique<ComplementoTipo7Traslados>(); });

}  // namespace
}  // namespace factura::type7
