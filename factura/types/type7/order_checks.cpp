/*
 * Asks the operator about a patient's authorisation orders and derives the line's session count
 * and order module kind from them. CONTROLPRACTICASOP works on an OrderSummary built beforehand
 * and returns the session counts and the category marks. TIPOMODULOOP walks the orders twice:
 * first to check transit expiry, then to pick the kind and the arrangement mark. Both share the
 * caller's `stopped` flag. A refusing answer or a failed check sets it, and in the original copy
 * several later questions are skipped once it is set, while the complement keeps asking.
 */
#include "factura/types/type7/order_checks.h"

#include "factura/run/driver_steps.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"

namespace factura::type7 {

namespace {

std::string clipped(const std::string& name) { return std::string(rt::clip(name)); }

// True only for SI; Yes is also the default button.
bool yes(const std::string& text, const char* caption) {
    return ask(text, caption, ",SI,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes;
}

// Every refusal ends here: the run is marked stopped but the functions return normally, so later
// steps must test `stopped` themselves.
void refuse(bool& stopped) {
    rt::message(kProcessAborts);
    stopped = true;
}

// The single-category question: SI marks the patient, NO stops the run.
bool onlyCategory(const std::string& name, const char* words, bool& stopped) {
    // A NO answer shows the abort message and returns false, so the caller's category mark stays
    // unset.
    if (yes("NO SE HA DETECTADO OP ALGUNA SOBRE LA PRACTICA DE DIÁLISIS COMO CRÓNICO AMBULATORIO DEL PACIENTE: " +
                clipped(name) + words + "||ESTÁ UD. DE ACUERDO ?",
            "ATENCIÓN!!"))
        return true;
    refuse(stopped);
    return false;
}

void sessionSum(const std::string& name, long sessions, bool& stopped) {
    // Only NO matters here: it stops the run, while SI leaves the counts as they are.
    if (!yes("La SUMATORIA de las sesiones indicadas sobre el paciente: " + clipped(name) +
                 " ascienden a: " + std::to_string(sessions) + "|||ESTÁ UD. DE ACUERDO?",
             "ATENCION !!"))
        refuse(stopped);
}

// COMÚN or VULNERABLE: the kind for the patient's dialysis type, or `kind` unchanged.
long askCondition(const PatientOrders& p, bool trailingBlanks, long kind) {
    const int answer = ask("Especifique si el paciente: " + clipped(p.name) + " es:", "ATENCION !!",
                           trailingBlanks ? ",,,,,COMÚN ,VULNERABLE ," : ",,,,,COMÚN,VULNERABLE,",
                           rt::ButtonIgnore | rt::ButtonCancel, rt::ButtonCancel);
    const bool hdf = p.dialysisType == 6;
    // The two labels sit on the Ignore and Cancel buttons, so Ignore means COMÚN and Cancel
    // VULNERABLE, and dialysis type 6 takes the HDF kinds. Example: Cancel for type 6 gives PVH
    // (5). Any other answer returns `kind` unchanged.
    if (answer == rt::ButtonIgnore) return hdf ? PCH : PC;
    if (answer == rt::ButtonCancel) return hdf ? PVH : PV;
    return kind;
}

// The module practices' kinds; a transit order only in the one-order pass.
std::optional<long> moduleKind(const Order& o, bool withTransit) {
    // The first flag set wins, in this order. PT is skipped in the several-order pass, so a
    // transit flag there falls through to the peritoneal kinds. An order with no module flag gives
    // nothing.
    if (o.comun) return PC;
    if (o.vulnerable) return PV;
    if (o.hdfComun) return PCH;
    if (o.hdfVulnerable) return PVH;
    if (withTransit && o.transit) return PT;
    if (o.dpca) return PC_DPCA;
    if (o.dpa) return PV_DPA;
    if (o.dpBiocompatible) return PLC;
    if (o.dpPediatrico) return PP15;
    return std::nullopt;
}

// The complement counts the dates of its acute orders again and checks them.
void countAcuteDates(const Order& o, long& count, const PatientOrders& p, bool& stopped) {
    count += o.datesEntered();
    // Every date outside the billed month sets `stopped`, but only the first gets a message, and
    // none does if the run was already stopped.
    for (int slot : slotsOutsidePeriod(o, p.period)) {
        if (!stopped) rt::message(outsidePeriodMessage(slot, o.dialysisDates[slot - 1], p.name));
        stopped = true;
    }
}

}  // namespace

// Starts from the line's sessions and declared count and rewrites them for each category present.
// With one order, the category's own dates replace both. With several, the dates are added to the
// declared count. The acute steps run after the chronic one and each overwrites `sessions`, so the
// last category present decides the result.
PracticeCheck CONTROLPRACTICASOP(const OrderSummary& s, const PatientOrders& p, long sessions, long declared,
                                 bool& stopped, Copy copy) {
    const bool original = copy == Copy::Original;
    PracticeCheck c{sessions, declared};
    // Asked only in the original: Abortar stops the run and Continuar goes on.
    if (original && s.transitMismatch) {
        const int answer = ask("El Paciente: " + clipped(p.name) +
                                   " está especificado como PACIENTE EN TRÁNSITO pero la OP vinculada "
                                   "con el mismo NO es de paciente en tránsito....Puede que la emulación fracase "
                                   "!!!||Desea continuar de igual manera ?",
                               "ATENCIÓN !!!", ",,,Abortar,,Continuar,,", rt::ButtonAbort | rt::ButtonIgnore,
                               rt::ButtonAbort);
        if (answer == rt::ButtonAbort) refuse(stopped);
    }
    if (s.chronic) {
        if ((!original || !stopped) && s.orders == 1)
            c.onlyChronicInpatient = onlyCategory(p.name, " ... SOLO SE HA DETECTADO UNA OP COMO CRÓNICO INTERNADO",
                                                  stopped);
        if (s.orders == 1) {
            c.declared = 0;
            c.sessions = s.chronicDates;
        } else {
            c.sessions = c.declared + s.chronicDates;
        }
        // Only the complement checks the chronic sum. Example: declared 6 plus 9 chronic dates
        // over two orders give 15, which is above 13, so the operator is asked.
        if (!original && c.sessions > 13) sessionSum(p.name, c.sessions, stopped);
    }
    struct Step {
        bool present;
        long dates;
        int exemptKind;
        const char* words;
        // `mark` refers into `c`, so the answer to the question lands in the result.
        bool& mark;
    };
    const Step steps[] = {
        {s.acuteInpatient, original ? s.acuteInpatientDates : s.chronicDates, 4,
         " ... SOLO SE HA DETECTADO UNA OP COMO AGUDO INTERNADO", c.onlyAcuteInpatient},
        {s.acuteAmbulatory, original ? s.acuteAmbulatoryDates : s.chronicDates, 3,
         " ... SOLO SE HA DETECTADO UNA OP COMO AGUDO AMBULATORIO", c.onlyAcuteAmbulatory},
    };
    for (const Step& st : steps) {
        if (!st.present) continue;
        if (s.orders == 1) {
            // Patient kind 4 is never asked about an acute inpatient order, and kind 3 never about
            // an acute ambulatory one.
            if ((!original || !stopped) && p.patientKind != st.exemptKind)
                st.mark = onlyCategory(p.name, st.words, stopped);
            c.declared = 0;
            c.sessions = st.dates;
        } else {
            // Without an order of another kind, the declared count is dropped for this and the
            // next step. Example: declared 5 with 8 acute inpatient dates gives 8. With another
            // kind present it gives 13, which is not above 13, so no question is asked.
            if (!s.other) c.declared = 0;
            c.sessions = c.declared + st.dates;
        }
        if (c.sessions > 13 && (!original || !stopped)) sessionSum(p.name, c.sessions, stopped);
    }
    return c;
}

ModuleKind TIPOMODULOOP(const std::vector<Order>& orders, const PatientOrders& p, bool otherKindOrder,
                        bool& stopped, Copy copy) {
    const bool original = copy == Copy::Original;
    ModuleKind k;
    long read = 0, retained = 0;
    for (const Order& o : orders) {
        // The pass breaks at the first stop, so `read` counts only the orders seen until then. An
        // expired transit on the first order makes the patient count as a one-order patient.
        if (stopped) break;
        ++read;
        // A transit expiring before the 1st of the billed month stops the run; the break means at
        // most one such message.
        if (o.transit && o.transitExpiry < p.period) {
            rt::message("El Paciente en tránsito: " + clipped(p.name) +
                        " posee su OP vencida O la Fecha de vencimiento del tránsito está mal indicada ");
            stopped = true;
        }
    }
    // With no order read, the arrangement stays unset and the kind stays 0.
    if (read == 0) return k;

    const bool several = read > 1;
    // The arrangement starts at 1 for several orders and 0 for one; an admission practice raises
    // it below.
    k.arrangement = several ? 1 : 0;
    if (several) k.ordersCounted = 0;
    // This pass sees every order, stopped or not, and each later order overwrites the kind set by
    // an earlier one.
    for (const Order& o : orders) {
        // Every order is checked: one without number anywhere stops the run.
        if (o.number == 0) k.withoutNumber = true;
        if (several) ++k.ordersCounted;
        auto chronicCondition = [&] {
            if (!original || !stopped) {
                k.kind = askCondition(p, false, k.kind);
                k.conditionAsked = true;
            }
        };
        if (o.acuteAmbulatory) {
            k.kind = PA;
            if (!original) countAcuteDates(o, k.acuteAmbulatoryDates, p, stopped);
        } else if (original && o.criticalArea && several) {
            k.kind = PIAC;
        } else if (o.acuteInpatient) {
            k.kind = PAI;
            if (!original) countAcuteDates(o, k.acuteInpatientDates, p, stopped);
            if (several && (!original || !stopped)) {
                // conditionAsked is set even when there is no order of another kind and no
                // question is asked.
                if (otherKindOrder) k.kind = askCondition(p, true, k.kind);
                k.conditionAsked = true;
            }
        } else if (original && o.criticalArea) {
            k.kind = PIAC;
        } else if (o.chronicInpatient) {
            chronicCondition();
        } else if (auto m = moduleKind(o, !several)) {
            k.kind = *m;
            if (several) retained = *m;
        }
        // Only orders dated in the billed year that carry an admission practice set the
        // arrangement: 3 with a module practice, otherwise 2. The last such order decides.
        if (several && rt::yearOf(o.date) == rt::yearOf(p.period) && (o.p270210 || o.p270211 || o.p270212)) {
            const bool module = o.chronicModule() || (original && (o.dpBiocompatible || o.dpPediatrico));
            k.arrangement = module ? 3 : 2;
        }
    }
    // The message appears only if the run was not already stopped, but an order without a number
    // stops the run in either case.
    if (k.withoutNumber && !stopped) {
        rt::message("El paciente: " + clipped(p.name) + kOrderProblem);
    }
    if (k.withoutNumber) stopped = true;
    // The last module kind of the several-order pass overrides the category kind, except PLC and
    // PP15. Example: a COMÚN order followed by an acute inpatient order ends as PC, not PAI.
    switch (retained) {
    case PC: case PV: case PCH: case PVH: case PC_DPCA: case PV_DPA: k.kind = retained; break;
    default: break;
    }
    return k;
}

}  // namespace factura::type7
