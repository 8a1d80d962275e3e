/*
 * Pricing rules of the APROSS billing procedures. Each function takes a line's values and returns
 * prices, practices, flags or message texts; none of this code reads files. differences() gives
 * each of the six procedures its set of switches. The shared steps consult those switches to cap
 * sessions, add supplements, choose count sources and word messages. Module, session, discharged
 * and re-billing prices share priceByModule, priceDischarged and acuteScale; transport prices
 * share codeNumber, numberIn and distanceAmount.
 */
#include "factura/procedures/apross/apross_prices.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "factura/run/billing_rules.h"

namespace factura::apross {

using rt::Decimal;

namespace {

// The three question endings differ only in the spacing around the question mark; each procedure
// picks one for its capita question and one for its module question.
constexpr std::string_view kTwoBlanks = "DESEA CONTINUAR?  ...";
constexpr std::string_view kOneBlank = "DESEA CONTINUAR? ...";
constexpr std::string_view kBlankBeforeMark = "DESEA CONTINUAR ? ...";

// Only blanks are stripped; tabs and other characters stay.
std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Example: 15 sessions are priced as 13 in a procedure with sessionsCappedAt13, and as 15
// otherwise.
long capped(const Differences& d, long sessions) { return d.sessionsCappedAt13 ? std::min(sessions, 13L) : sessions; }

// An empty code reads as 0, so it is never in a range that starts at 1. A code that is not all
// digits is never in any range.
bool numberIn(std::string_view code, long from, long to) {
    const auto n = codeNumber(code);
    return n && *n >= from && *n <= to;
}

}  // namespace

// Switches not set in a procedure's table keep their Differences defaults. A value outside the six
// cases gets FactMyt's table.
const Differences& differences(Procedure run) {
    static const Differences factMyt{.extraTransportCount = true,
                                     .capitaQuestionEnd = kTwoBlanks,
                                     .moduleQuestionEnd = kBlankBeforeMark};
    static const Differences factModulos{.extraTransportCount = true,
                                         .dischargedSessionByModule = true,
                                         .dischargedScale = AcuteVariant::DischargedModulesOnly,
                                         .moduleLineNameApart = true,
                                         .dischargedNameApart = true,
                                         .capitaQuestionEnd = kOneBlank,
                                         .moduleQuestionEnd = kOneBlank};
    static const Differences factTraslados{.extraTransportCount = true,
                                           .capitaQuestionEnd = kOneBlank,
                                           .moduleQuestionEnd = kOneBlank};
    static const Differences compMyt{.sessionsCappedAt13 = true,
                                     .surchargeEveryCoverage = true,
                                     .capitaTransportClearsDistance = false,
                                     .combinedModuleFitCheck = true,
                                     .capitaQuestionEnd = kOneBlank,
                                     .moduleQuestionEnd = kOneBlank};
    static const Differences compModulos{.sessionsCappedAt13 = true,
                                         .dischargedSessionByModule = true,
                                         .dischargedNameApart = true,
                                         .capitaQuestionEnd = kOneBlank,
                                         .moduleQuestionEnd = kOneBlank};
    static const Differences compTraslados{.sessionsCappedAt13 = true,
                                           .transportOnlySetsDistance = false,
                                           .capitaQuestionEnd = kOneBlank,
                                           .moduleQuestionEnd = kOneBlank};
    switch (run) {
    case Procedure::FactMyt: return factMyt;
    case Procedure::FactModulos: return factModulos;
    case Procedure::FactTraslados: return factTraslados;
    case Procedure::CompMyt: return compMyt;
    case Procedure::CompModulos: return compModulos;
    case Procedure::CompTraslados: return compTraslados;
    }
    return factMyt;
}

// Blanks at both ends are ignored. Blank text reads as 0; more than nine characters, or any
// non-digit, gives no number. Example: " 12 " gives 12, while "1A" and "0123456789" give none. The
// nine-digit limit keeps the value within a long.
std::optional<long> codeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    text = trimRight(text);
    if (text.empty()) return 0;
    if (text.size() > 9) return std::nullopt;
    long n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Module type 1 keeps the amount and type 2 raises it through withPercent. Any other type gives no
// value; callers either fall back from that or leave the line unpriced.
std::optional<Decimal> withVoluntary(const Decimal& amount, int moduleType) {
    if (moduleType == 2) return withPercent(amount, Decimal::fromUnits(105, 1));
    if (moduleType == 1) return amount;
    return std::nullopt;
}

// The first five sessions and the later ones (at most ten) are priced apart, so sessions beyond 15
// add nothing. Example, ByModule with first5 100 and session 20: 8 sessions give 5 × 100 + 3 × 20
// = 560, and 20 sessions give 5 × 100 + 10 × 20 = 700. Up to five sessions, variants other than
// ByModule use the module price; from six on, the first five are always at first5.
std::optional<Decimal> acuteScale(AcuteVariant variant, long sessions, const AcutePrices& p, int moduleType) {
    const Decimal s(sessions);
    const Decimal five(5);
    // The sessions after the fifth are priced at the session value, or the module's price
    // for a discharged patient.
    const Decimal& later = variant == AcuteVariant::Discharged ? p.module : p.session;
    const Decimal& first = variant == AcuteVariant::ByModule ? p.first5 : p.module;
    Decimal amount;
    if (sessions <= 5)
        amount = s * first;
    else if (sessions < 15)
        amount = five * p.first5 + (s - five) * later;
    else
        amount = five * p.first5 + Decimal(10) * later;
    // Only the ByModule variant goes through the supplement, so only it can return no value.
    if (variant == AcuteVariant::ByModule) return withVoluntary(amount, moduleType);
    return amount;
}

// An authorisation of 0 marks the line missing and sets no other flag. Otherwise exactly one of
// late, admissionMonth and earlier is set, by the sign of the month comparison.
Authorisation moduleAuthorisation(long authorised, long period) {
    Authorisation a;
    if (authorised == 0) {
        a.missing = true;
        return a;
    }
    const int c = compareMonths(authorised, period);
    a.late = c > 0;
    a.admissionMonth = c == 0;
    a.earlier = c < 0;
    return a;
}

Authorisation transportAuthorisation(long authorised, long period) {
    Authorisation a;
    if (authorised == 0) {
        a.missing = true;
        return a;
    }
    const int c = compareMonths(authorised, period);
    // Unlike moduleAuthorisation, late here comes from a plain comparison of the two values rather
    // than from compareMonths.
    a.late = period < authorised;
    a.admissionMonth = c == 0;
    a.earlier = c < 0;
    return a;
}

std::string admissionQuestion(std::string_view name, std::string_view ending) {
    return "El periodo que desea facturar coincide con el periodo de alta del paciente: " +
           std::string(trimRight(name)) + "||El primer mes de facturación NO se factura por sistema||" +
           std::string(ending);
}

// Nothing is priced without a module price or per-session pricing. With a module price, the amount
// starts at Decimal() and stays there when late. Dialysis types 1 and 5 bill by thirtieths when
// the discharge falls in the period's month (price 3000, day 10: 3000 × 10 / 30 = 1000.00). A
// discharge after the period bills the full price, and one before it stays at Decimal(). Type 2
// bills the capita past day 15 or from 13 sessions, otherwise sessions × module price (8 × 50 =
// 400).
std::optional<Decimal> dischargedCapita(const DischargedCapita& in) {
    std::optional<Decimal> amount;
    if (in.modulePrice) {
        amount = Decimal();
        if (!in.late) {
            const Decimal s(in.sessions);
            switch (in.dialysisType) {
            case 1:
            case 5: {
                // A 30-day month whatever the calendar: the 31st bills 31 thirtieths.
                const Decimal c = in.modulePrice->rescaled(2);
                if (in.dischargeVsPeriod == 0)
                    amount = Decimal::divide(c * Decimal(in.dischargeDay), Decimal(30), 2);
                else if (in.dischargeVsPeriod > 0)
                    amount = c;
                break;
            }
            case 2:
                amount = in.dischargeDay > 15 || in.sessions >= 13 ? in.capita : *in.modulePrice * s;
                break;
            default: break;
            }
        }
    }
    // Per-session pricing replaces any amount set above, late or not.
    if (in.perSession) amount = Decimal(in.sessions) * in.sessionValue;
    return amount;
}

// Bills the capita, with its supplement only where the procedure adds it for every coverage. With
// a module price, dialysis types 1 and 5 bill that price instead, and a late authorisation bills
// Decimal(). An earlier authorisation also records amount.toLong() as wholeAmount.
CapitaLinePrice capitaLine(Procedure run, const CapitaLine& in) {
    CapitaLinePrice out;
    out.amount = in.capita;
    if (differences(run).surchargeEveryCoverage)
        if (auto v = withVoluntary(in.capita, in.moduleType)) out.amount = *v;
    if (in.modulePrice) {
        if (in.dialysisType == 1 || in.dialysisType == 5) out.amount = *in.modulePrice;
        if (in.authorisation.late) out.amount = Decimal();
        if (in.authorisation.earlier) out.wholeAmount = static_cast<long>(out.amount.toLong());
    }
    // Per-session pricing replaces the amount but leaves wholeAmount as computed from the earlier
    // amount.
    if (in.perSession) out.amount = Decimal(in.sessions) * in.sessionValue;
    return out;
}

// A plain line bills capped sessions × module price as 270102. An acute patient (type 3) bills the
// BySession scale as 270101, which never goes through the supplement.
LinePrice bySession(Procedure run, const ModuleLine& in) {
    const long s = capped(differences(run), in.sessions);
    LinePrice out{Decimal(s) * in.prices.module, "270102"};
    if (in.patientType == 3) {
        out.acute = true;
        out.practice = "270101";
        out.amount = acuteScale(AcuteVariant::BySession, s, in.prices, in.moduleType);
    }
    return out;
}

namespace {

// The module line: the capita with the supplement of type `t`; a numbered module bills its
// own practice and price (modules 1 to 3 priced by `t`, 4 to 13 by the patient's module type).
LinePrice priceByModule(const ModuleLine& in, int t) {
    // Sessions are capped at 13 here whatever the procedure.
    const long s = std::min(in.sessions, 13L);
    LinePrice out;
    out.amount = withVoluntary(in.capita, t).value_or(in.capita);
    if (numberIn(in.module, 1, 13)) {
        out.practice = std::to_string(in.modulePractice);
        const int priced = numberIn(in.module, 1, 3) ? t : in.moduleType;
        // A numbered module whose pricing type is neither 1 nor 2 keeps the capita amount set
        // above.
        if (priced == 1 || priced == 2) out.amount = in.prices.module;
        return out;
    }
    // Patient types other than 1 to 3 keep the default practice. An acute scale that gives no
    // value leaves the capita amount in place.
    if (in.patientType == 1 || in.patientType == 2) {
        out.practice = "270103";
    } else if (in.patientType == 3) {
        out.acute = true;
        out.practice = "270101";
        if (auto a = acuteScale(AcuteVariant::ByModule, s, in.prices, t)) out.amount = a;
    }
    return out;
}

// lastType is not part of the module line; the re-billing callers pass it as the supplement type.
ModuleLine asModuleLine(const RebillLine& in) {
    return {in.patientType, in.module, in.moduleType, in.sessions, in.capita, in.prices, in.modulePractice};
}

}  // namespace

// The procedure does not change module pricing; the supplement type is the patient's own module
// type.
LinePrice byModule(Procedure, const ModuleLine& in) { return priceByModule(in, in.moduleType); }

// Dialysis type 1 always bills by module, whatever the patient type. Otherwise patient types 2 and
// 3 bill by session, and any other case asks the user.
FormChoice dischargedFormChoice(int dialysisType, int patientType) {
    if (dialysisType == 1) return FormChoice::Module;
    if (patientType == 3 || patientType == 2) return FormChoice::Session;
    return FormChoice::Ask;
}

namespace {

// How one procedure prices a discharged patient's line beside the shared steps.
struct DischargedRules {
    long sessionsOnLeaving = 0;        // the count priced at the session value
    bool sessionAnswerByModule = false;  // SESIÓN: S x the module's price, any module type
    AcuteVariant acuteScale = AcuteVariant::Discharged;
    // The session count the acute scale is priced on.
    long acuteSessions = 0;
    // The practice an acute line bills.
    const char* acutePractice = "270101";
};

DischargedPrice priceDischarged(const ModuleLine& l, int dialysisType, std::optional<Form> answered,
                                const DischargedRules& r) {
    const long s = std::min(l.sessions, 13L);
    DischargedPrice out;
    // Sessions on leaving × session value, with the module type's supplement; gives no value for
    // types other than 1 and 2.
    const auto bySessionValue = [&] { return withVoluntary(Decimal(r.sessionsOnLeaving) * l.prices.session, l.moduleType); };
    switch (dischargedFormChoice(dialysisType, l.patientType)) {
    // A choice made without asking sets only the form; the amount is left to the steps below.
    case FormChoice::Module: out.form = Form::Module; break;
    case FormChoice::Session: out.form = Form::Session; break;
    case FormChoice::Ask:
        // An unanswered question leaves the form empty, so a type-1 patient gets no practice
        // further down.
        out.form = answered;
        if (answered == Form::Module) {
            out.price.amount = withVoluntary(l.capita, l.moduleType);
        } else if (answered == Form::Session) {
            out.price.amount =
                r.sessionAnswerByModule ? std::optional<Decimal>(Decimal(s) * l.prices.module) : bySessionValue();
        }
        break;
    }
    // Modules 1 to 3 override every choice above: they set their own practice, the module price
    // for types 1 and 2, and the module form.
    if (numberIn(l.module, 1, 3)) {
        out.price.practice = std::to_string(l.modulePractice);
        if (l.moduleType == 1 || l.moduleType == 2) out.price.amount = l.prices.module;
        out.form = Form::Module;
        return out;
    }
    switch (l.patientType) {
    case 1:
        if (out.form) out.price.practice = *out.form == Form::Module ? "270103" : "270102";
        break;
    case 2:
        // Type 2 always bills by session value, whatever form was chosen above.
        if (auto a = bySessionValue()) out.price.amount = a;
        out.form = Form::Session;
        out.price.practice = "270102";
        break;
    case 3:
        out.price.acute = true;
        out.price.practice = r.acutePractice;
        // Type 3 is priced on the rules' acute sessions and scale, not on the capped count s.
        if (auto a = acuteScale(r.acuteScale, r.acuteSessions, l.prices, l.moduleType)) out.price.amount = a;
        break;
    default: break;
    }
    return out;
}

}  // namespace

// With dischargedSessionByModule, a Session answer bills capped sessions × module price, and the
// sessions on leaving are the capped sessions. Otherwise the line's own sessions on leaving are
// used at the session value. Acute lines use the capped count and the procedure's discharged scale
// in both cases.
DischargedPrice dischargedLine(Procedure run, const DischargedLine& in) {
    const Differences& d = differences(run);
    const long s = std::min(in.line.sessions, 13L);
    return priceDischarged(in.line, in.dialysisType, in.form,
                           {d.dischargedSessionByModule ? s : in.sessionsOnLeaving, d.dischargedSessionByModule,
                            d.dischargedScale, s, "270101"});
}

// Session counts outside 1 to 15 give nothing. The amount sums the first `sessions` entries. The
// text joins the same entries with '/' and is cut to 100 characters, while the amount still
// includes every entry.
std::optional<SessionDetail> sessionDetail(const std::array<Decimal, 15>& amounts, long sessions) {
    if (sessions < 1 || sessions > 15) return std::nullopt;
    SessionDetail out;
    for (long k = 0; k < sessions; ++k) {
        out.amount += amounts[static_cast<std::size_t>(k)];
        if (k > 0) out.text += '/';
        out.text += amounts[static_cast<std::size_t>(k)].normalized().toString();
    }
    if (out.text.size() > 100) out.text.resize(100);
    return out;
}

Decimal transportCount(Procedure run, const TransportCount& in) {
    const Differences& d = differences(run);
    long count = capped(d, in.lineSessions);
    if (const auto n = codeNumber(in.countText); n && *n > 0) count = capped(d, *n);
    if (d.extraTransportCount && in.extraPractice && in.extraPeriod == in.period) return in.extraCount;
    return Decimal(count);
}

// Joins the dialysis type and the code as digits. Type 2 with code "5" gives 25 and with "12"
// gives 212; type 3 with "13" gives 313, which is over 255, so no value. Codes other than "1", "3"
// and 4 to 13 without a leading zero give no value. With oneAsNumber, any code that reads as 1
// (such as "01") joins as "1".
std::optional<int> dialysisWithCode(std::string_view code, int dialysisType, bool oneAsNumber) {
    code = trimRight(code);
    std::string digits;
    if (oneAsNumber && codeNumber(code) == 1)
        digits = "1";
    else if (code == "1" || code == "3" || (!code.empty() && code.front() >= '1' && code.front() <= '9' && numberIn(code, 4, 13)))
        digits = std::string(code);
    else
        return std::nullopt;
    const auto joined = codeNumber(std::to_string(dialysisType) + digits);
    // The byte holds up to 255: beyond it the line keeps the patient's plain type.
    if (!joined || *joined > 255) return std::nullopt;
    return int(*joined);
}

Transport transportByCode(std::string_view code, const Decimal& count, const Decimal& price,
                          const Decimal& distance, int dialysisType, const std::optional<Decimal>& sameAsOriginal) {
    code = trimRight(code);
    Transport out;
    // The dialysis type is worked out from the code whether or not an amount is set.
    out.dialysisType = dialysisWithCode(code, dialysisType);
    // A numbered code 4 to 13 bills the price once. A letter A to J bills the original count when
    // one is given, otherwise this count, times the price.
    if (!code.empty() && code.front() >= '1' && code.front() <= '9' && numberIn(code, 4, 13)) {
        out.amount = price;
    } else if (code.size() == 1 && code[0] >= 'A' && code[0] <= 'J') {
        out.amount = sameAsOriginal.value_or(count) * price;
    } else if (code == "M") {
        // "M" bills only the distance past 30 for the two ways. Example: distance 40, count 10,
        // price 5 gives (80 − 60) × 10 × 5 = 1000; a distance of 30 or less leaves no amount.
        if (distance > Decimal(30)) out.amount = (Decimal(2) * distance - Decimal(60)) * count * price;
    }
    return out;
}

// Distance both ways for each session: 15 × 2 × 12 sessions × price 3 = 1080.
Decimal distanceAmount(const Decimal& distance, long sessions, const Decimal& price) {
    return distance * Decimal(2) * Decimal(sessions) * price;
}

// C and D mark the module as missing. Codes 1 to 5 bill on these sessions, A and B on the original
// sessions, and any other code sets nothing.
CapitaTransport capitaTransport(std::string_view code, const Decimal& distance, long sessions,
                                long originalSessions, const Decimal& price) {
    code = trimRight(code);
    CapitaTransport out;
    if (code == "C" || code == "D")
        out.missingModule = true;
    else if (numberIn(code, 1, 5))
        out.amount = distanceAmount(distance, sessions, price);
    else if (code == "A" || code == "B")
        out.amount = Decimal(2) * distance * Decimal(originalSessions) * price;
    return out;
}

// Works like capitaTransport but always bills on these sessions, and bills B only when not late.
CapitaTransport transportOnly(std::string_view code, const Decimal& distance, long sessions, const Decimal& price,
                              bool late) {
    code = trimRight(code);
    CapitaTransport out;
    if (code == "C" || code == "D")
        out.missingModule = true;
    else if (numberIn(code, 1, 5) || code == "A" || (code == "B" && !late))
        out.amount = distanceAmount(distance, sessions, price);
    return out;
}

// ---- re-billing -----------------------------------------------------------------------

LinePrice rebillByModule(const RebillLine& in) { return priceByModule(asModuleLine(in), in.lastType); }

// Bills capped sessions × session value with the last type's supplement, so there is no value
// unless that type is 1 or 2. Acute lines use the ByModule scale on the capped count.
LinePrice rebillBySession(const RebillLine& in) {
    const long s = std::min(in.sessions, 13L);
    LinePrice out;
    out.amount = withVoluntary(Decimal(s) * in.prices.session, in.lastType);
    out.practice = "270102";
    if (in.patientType == 3) {
        out.acute = true;
        out.practice = "270101";
        if (auto a = acuteScale(AcuteVariant::ByModule, s, in.prices, in.lastType)) out.amount = a;
    }
    return out;
}

// Sessions on leaving are capped at 13 and priced at the session value, and an acute line keeps
// practice 270102.
DischargedPrice rebillDischarged(const RebillLine& in, int dialysisType, std::optional<Form> answered) {
    // The module type decides the supplement here; an acute line is priced on all its sessions.
    return priceDischarged(asModuleLine(in), dialysisType, answered,
                           {std::min(in.sessions, 13L), false, AcuteVariant::ByModule, in.sessions, "270102"});
}

// A code that reads as 1 bills nothing. Codes 4 to 13 bill the price once, and a letter A to J
// bills transport sessions × price. Every other code, the empty one included, bills Decimal().
Decimal rebillDistance(std::string_view code, long transportSessions, const Decimal& transportPrice) {
    code = trimRight(code);
    if (codeNumber(code) == 1) return Decimal();
    if (!code.empty() && code.front() >= '1' && code.front() <= '9' && numberIn(code, 4, 13)) return transportPrice;
    if (code.size() == 1 && code[0] >= 'A' && code[0] <= 'J') return Decimal(transportSessions) * transportPrice;
    return Decimal();
}

// Only dialysis types 1 and 5 are checked. With the combined check, any module 1 to 5 fits.
// Otherwise type 1 takes 1, 2, 3 or 5, and type 5 takes 1, 3, 4 or 5. An empty or non-numeric code
// never fits these types.
bool moduleFitsDialysis(Procedure run, int dialysisType, std::string_view code) {
    const auto n = codeNumber(code);
    const auto in = [&](std::initializer_list<long> allowed) {
        return n && std::find(allowed.begin(), allowed.end(), *n) != allowed.end();
    };
    if (dialysisType != 1 && dialysisType != 5) return true;
    if (differences(run).combinedModuleFitCheck) return in({1, 2, 3, 4, 5});
    return dialysisType == 1 ? in({1, 2, 3, 5}) : in({1, 3, 4, 5});
}

std::string moduleRecordMissing(Procedure run, Pricing pricing, std::string_view name) {
    const Differences& d = differences(run);
    // Only ByModule and Discharged pricing can set the name apart. Any pricing other than ByModule
    // that is not set apart takes the per-session heading.
    const bool apart = pricing == Pricing::ByModule ? d.moduleLineNameApart
                       : pricing == Pricing::Discharged ? d.dischargedNameApart
                                                        : false;
    const std::string n(trimRight(name));
    if (apart) return "MODULO ESPECIAL DE FACTURACION DEL PACIENTE: ||" + n + "|NO HALLADO ... ABORTANDO";
    const char* head = pricing == Pricing::ByModule ? "MODULO ESPECIAL DE FACTURACION DEL PACIENTE: "
                                                    : "MODULO ESPECIAL DE FACTURACION DEL PACIENTE (POR SESION): ";
    return head + n + "|NO HALLADO ... ABORTANDO";
}

std::string formNotChosen(Procedure run, std::string_view name) {
    return std::string("NO SE HA ESPECIFICADO TIPO DE FACTURACIÓN SOBRE EL PACIENTE: ") +
           (differences(run).dischargedNameApart ? "||" : "") + std::string(trimRight(name)) + " ABORTANDO";
}

std::string dischargedFormQuestion(std::string_view name, long sessions) {
    return "EL PACIENTE (de baja): " + std::string(trimRight(name)) + "|con: " + std::to_string(sessions) +
           " sesiones prescriptas||FACTURA POR: |MODULO(27.01.03) ó SESIÓN(27.01.02)";
}

std::string moduleMisfit(Procedure run, int dialysisType, std::string_view name) {
    const std::string head = "El tipo de Diálisis especificado para |el paciente: " + std::string(trimRight(name));
    const std::string tail = "|Por favor especifique el correcto, muchas gracias";
    // The combined check gives one wording. Otherwise the text names type 5 as DPA and any other
    // type as DPCA.
    if (differences(run).combinedModuleFitCheck)
        return head + "|NO CORRESPONDE CON el módulo especificado ..." + tail;
    return head + (dialysisType == 5 ? "|es DPA" : "|es DPCA") + ", pero el módulo especificado NO corresponde..." +
           tail;
}

}  // namespace factura::apross
