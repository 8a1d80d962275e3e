/*
 * Prices one type-7 module line from the coverage's amounts and the patient's order summary,
 * without file access except in pricesOf, which reads a coverage record. Each public pricing
 * function starts from an empty line that carries the input's sessions and handles coverages other
 * than 27 first, mostly through flatModule. It then switches on the order kind. A kind's base
 * amount comes from modulePrice or vulnerablePrice and may be cut by entry, which can call the
 * whole-module question, and by interruption at the last dialysis. extras then adds the order's
 * dated sessions. Every division keeps two decimals.
 */
#include "factura/types/type7/module_amounts.h"

#include <algorithm>

#include "factura/types/type7/order_checks.h"
#include "records/mutuales.h"
#include "runtime/storage/record.h"
#include "runtime/values/date.h"

namespace factura::type7 {

namespace {

using rt::Decimal;

// Uses the real calendar length, so February has 28 or 29 days and shares differ from month to
// month.
int monthLength(long period) { return rt::daysInMonth(rt::yearOf(period), rt::monthOf(period)); }
// A zero date is never in the period, and month and year must both match.
bool inPeriod(long date, long period) {
    return date != 0 && rt::monthOf(date) == rt::monthOf(period) && rt::yearOf(date) == rt::yearOf(period);
}
Decimal cents(const Decimal& d) { return d.rescaled(2); }
// A per-session value of a monthly amount: value x sessions / 13.
Decimal thirteenths(const Decimal& monthly, long sessions) { return Decimal::divide(monthly * Decimal(sessions), 13, 2); }

// The interruption: the share up to the last dialysis before it, when that is not the
// month's last day.
Decimal interruption(const ModuleInput& in, const Decimal& amount, const Decimal& price) {
    if (!in.interrupted || in.lastDialysis == 0) return amount;
    const long day = rt::dayOf(in.lastDialysis);
    // The share is taken from price, not from amount, so it replaces any entry reduction. Example:
    // a price of 3000.00 with a last dialysis on the 20th of a 30-day month gives 3000 x 20 / 30 =
    // 2000.00; on the 30th the amount passes unchanged.
    return day < monthLength(in.period) ? monthShare(price, in.period, day) : amount;
}

// The entry question: asked when the patient entered in the billed month with fewer than
// 13 sessions.
Decimal entry(const ModuleInput& in, const Decimal& price, const AskWholeModule& ask) {
    // Example: an entry on the 10th of a 30-day month with 8 sessions asks the question. No gives
    // 21 days, 3000.00 x 21 / 30 = 2100.00, and Yes keeps 3000.00.
    if (!inPeriod(in.entryDate, in.period) || in.sessions >= 13) return price;
    return ask() == Answer::No ? fromEntry(price, in.period, in.entryDate) : price;
}

// The module amount of kinds 1 to 11 before any vulnerable or proration rule.
Decimal modulePrice(long kind, bool dpca, const Prices& p) {
    // The dpca flag switches PC to the dpca amount and PV to the placement amount; kinds without a
    // case get a default Decimal.
    switch (kind) {
    case PC: return dpca ? p.dpca : p.capita;
    case PV: return dpca ? p.placement : p.hiv;
    case PCH: return p.sessionTransport;
    case PVH: return p.alternative;
    case PC_DPCA: return p.dpca;
    case PV_DPA: case PLC: case PP15: return p.placement;
    default: return {};
    }
}

// The vulnerable patient's amount of kinds 1, 4 and 8; nothing for the others.
std::optional<Decimal> vulnerablePrice(long kind, bool dpca, const Prices& p) {
    // A nullopt tells callers to keep the regular price.
    switch (kind) {
    case PC: return dpca ? p.placement : p.hiv;
    case PCH: return p.alternative;
    case PC_DPCA: return p.placement;
    default: return std::nullopt;
    }
}

// These are the kinds whose amount is dropped when the orders include no ambulatory one; PLC and
// PP15 are not among them.
bool opRule(long kind) { return kind == PC || kind == PV || kind == PCH || kind == PVH || kind == PC_DPCA || kind == PV_DPA; }

// The order's dated sessions added to the line: chronic inpatient, acute inpatient, acute
// ambulatory and (when asked) critical area.
void extras(ModuleLine& l, const OrderSummary& s, const Prices& p, bool critical) {
    struct Extra {
        bool on;
        const Decimal& price;
        long dates;
    };
    // The entries are applied in this order. Each enabled entry adds price x dates to the amount
    // and dates to the sessions, e.g. 4 chronic dates at an avt of 100.00 add 400.00 and 4
    // sessions. The critical entry counts only when the caller passes critical true.
    const Extra all[] = {{s.chronic, p.avt, s.chronicDates},
                         {s.acuteInpatient, p.acuteSpecial, s.acuteInpatientDates},
                         {s.acuteAmbulatory, p.acute, s.acuteAmbulatoryDates},
                         {critical && s.critical, p.upTo100, s.criticalDates}};
    for (const Extra& e : all) {
        if (!e.on) continue;
        l.amount += e.price * Decimal(e.dates);
        l.sessions += e.dates;
    }
}

// Sessions are capped at 13 for the amount only: 15 sessions bill ci x 13, while callers leave the
// line's sessions uncapped.
Decimal ptAmount(const Prices& p, long sessions) { return p.ci * Decimal(std::min<long>(sessions, 13)); }

// Kinds 3 and 7 bill the order's dated sessions; kind 6 the transit sessions, 13 at most;
// any other kind nothing.
ModuleLine datedOrTransit(ModuleLine l, const ModuleInput& in, const OrderSummary& s, const Prices& p) {
    // The line arrives by value with the caller's sessions; PA and PAI add their dated sessions to
    // them, and PT keeps them as they are.
    if (in.kind == PA || in.kind == PAI) {
        l.code = kindCode(in.kind);
        extras(l, s, p, true);
    } else if (in.kind == PT) {
        l.code = "PT";
        l.amount = ptAmount(p, in.sessions);
    }
    return l;
}

}  // namespace

// Coverage 2728 bills its flat module (with the centre's additional where asked); any other
// coverage but 27 nothing.
ModuleLine flatModule(const ModuleInput& in, const Prices& p, bool withAdditional) {
    ModuleLine l{{}, Decimal(), in.sessions};
    // Any coverage other than 2728 keeps a default amount and no code, with the input's sessions.
    if (in.coverage == 2728) l.amount = withAdditional ? pncModule(p, in.centreAdditional) : p.capita;
    return l;
}

Prices pricesOf(const rt::Record& r) {
    const auto& MUT = rec::Mutuales();
    auto money = [&](rt::Fld f) { return cents(r.getDecimal(f)); };
    // The values follow the field order of Prices through aggregate initialisation, so reordering
    // either side assigns amounts to the wrong fields. Each amount is rounded to cents except the
    // additional percentage, which keeps its stored scale.
    return {money(MUT.IMPORTECAPITA),         money(MUT.DPCATRATAMIENTO),  money(MUT.COLOCACIONCATETER),
            money(MUT.ADICIONALHIV),          money(MUT.VALORTRASLADOSESION), money(MUT.VALORSESIONALTERNATIVO),
            money(MUT.VALORSESIONH),          money(MUT.VALORSESIONCI),    money(MUT.VALORAVT),
            money(MUT.VALORSESIONAGUDOESPECIAL), money(MUT.VALORSESIONAGUDO), money(MUT.VALORTRASLADOHASTA100),
            r.getDecimal(MUT.VALORCATETERDL)};
}

Decimal monthShare(const Decimal& monthly, long period, long days) {
    const long length = monthLength(period);
    // Example: 3000.00 for 17 days of a 31-day month gives 51000 / 31 = 1645.16. Thirty-one or
    // more days give the whole amount, and zero or negative days give 0.00.
    if (days >= length) return cents(monthly);
    if (days <= 0) return Decimal::fromUnits(0, 2);
    return Decimal::divide(monthly * Decimal(days), Decimal(length), 2);
}

Decimal fromEntry(const Decimal& monthly, long period, long entryDate) {
    // The entry day counts: an entry on the 1st gives the whole month, and one on the 31st of a
    // 31-day month gives one day.
    return monthShare(monthly, period, monthLength(period) - rt::dayOf(entryDate) + 1);
}

Decimal pncModule(const Prices& p, bool withAdditional) {
    if (!withAdditional) return p.capita;
    // Example: a capita of 1000.00 with an additional of 10 gives 1000 x 10 / 100 = 100 at ten
    // decimals, plus 1000, rounded to 1100.00.
    return cents(Decimal::divide(p.capita * p.additional, 100, 10) + p.capita);
}

std::string kindCode(long kind) {
    switch (kind) {
    case PC: case PC_DPCA: return "PC";
    case PV: case PV_DPA: return "PV";
    case PA: return "PA";
    case PCH: return "PCH";
    case PVH: return "PVH";
    case PT: return "PT";
    case PAI: return "PAI";
    case PLC: return "PLC";
    case PP15: return "PP15";
    case PIAC: return "PIAC";
    default: return {};
    }
}

ModuleLine activeModule(const ModuleInput& in, const OrderSummary& s, const Prices& p, const AskWholeModule& ask) {
    ModuleLine l{{}, Decimal(), in.sessions};
    // Passes true, so for coverage 2728 the centre's own flag decides whether the additional is
    // added.
    if (in.coverage != 27) return flatModule(in, p, true);
    const long k = in.kind;
    switch (k) {
    case PC: case PV: case PCH: case PVH: case PC_DPCA: case PV_DPA: case PLC: case PP15: {
        l.code = kindCode(k);
        Decimal price = modulePrice(k, in.dpca, p);
        // PC_DPCA and PV_DPA skip the entry question, but the interruption below still applies to
        // every kind in this case.
        l.amount = (k == PC_DPCA || k == PV_DPA) ? price : entry(in, price, ask);
        l.amount = interruption(in, l.amount, price);
        // A vulnerable patient's price replaces the amount and drops any entry or interruption
        // share; only kinds other than PC are then cut again by the interruption.
        if (in.vulnerable) {
            if (auto v = vulnerablePrice(k, in.dpca, p)) {
                price = *v;
                l.amount = price;
                if (k != PC) l.amount = interruption(in, l.amount, price);
            }
        }
        // Sessions start at 0 and become the declared sessions only when the amount is positive.
        // For opRule kinds, a summary without an ambulatory order zeroes the amount first.
        l.sessions = 0;
        if (opRule(k)) {
            if (!s.ambulatory)
                l.amount = Decimal();
            else if (l.amount > Decimal())
                l.sessions = in.declared;
        } else if (l.amount > Decimal()) {
            l.sessions = in.declared;
        }
        // The dated sessions are added after this step, so a line can carry the declared sessions
        // plus the extras' dates.
        extras(l, s, p, true);
        return l;
    }
    case PIAC:
        // PIAC bills only its critical dates, and extras then runs with critical false so those
        // dates are not counted twice.
        if (s.criticalDates > 0) {
            l.amount = p.upTo100 * Decimal(s.criticalDates);
            l.sessions = s.criticalDates;
            l.code = "PIAC";
        }
        extras(l, s, p, false);
        return l;
    // datedOrTransit prices PA, PAI and PT; any other kind keeps an empty line with the input's
    // sessions.
    default: return datedOrTransit(l, in, s, p);
    }
}

ModuleLine dischargedLastMonth(const ModuleInput& in, const OrderSummary& s, const Prices& p,
                               const AskWholeModule& ask) {
    ModuleLine l{{}, Decimal(), in.sessions};
    if (in.coverage != 27) return flatModule(in, p, true);
    // A zero last dialysis gives day 0, which monthShare turns into 0.00 for every prorated kind.
    const long day = in.lastDialysis ? rt::dayOf(in.lastDialysis) : 0;
    auto prorate = [&](const Decimal& x) { return monthShare(x, in.period, day); };
    const long k = in.kind;
    auto sessionRule = [&] {
        l.sessions = 0;
        if (!s.ambulatory)
            l.amount = Decimal();
        else if (l.amount > Decimal())
            l.sessions = in.declared;
    };
    switch (k) {
    case PC: case PV: case PCH: case PVH: case PC_DPCA: case PV_DPA: {
        l.code = kindCode(k);
        Decimal base = modulePrice(k, in.dpca, p);
        // For PC vulnerablePrice always returns a value; the other kinds of this case ignore the
        // vulnerable flag here.
        if (k == PC && in.vulnerable) base = *vulnerablePrice(PC, in.dpca, p);
        // Example: 3000.00 with a last dialysis on the 15th of a 30-day month gives 1500.00.
        l.amount = prorate(base);
        // PV bills nothing when the summary has no other order.
        if (k == PV && !s.other) l.amount = Decimal();
        sessionRule();
        extras(l, s, p, true);
        return l;
    }
    case PLC: case PP15:
        l.code = kindCode(k);
        // PLC and PP15 are not shared to the last dialysis. They follow the entry question and the
        // interruption, and take the declared sessions without the ambulatory rule.
        l.amount = entry(in, p.placement, ask);
        l.amount = interruption(in, l.amount, p.placement);
        if (l.amount > Decimal()) l.sessions = in.declared;
        extras(l, s, p, true);
        return l;
    case PIAC:
        if (s.criticalDates > 0) {
            l.code = "PIAC";
            l.amount = p.upTo100 * Decimal(s.criticalDates);
            l.sessions = s.criticalDates;
        }
        // Unlike the active line, PIAC here adds no other dated sessions.
        return l;
    default: return datedOrTransit(l, in, s, p);
    }
}

ModuleLine dischargedWholeMonth(const ModuleInput& in, const OrderSummary& s, const Prices& p) {
    ModuleLine l{{}, Decimal(), in.sessions};
    // Coverage 2728 gets its bare module here, without the additional.
    if (in.coverage != 27) return flatModule(in, p, false);
    const long k = in.kind;
    auto wholeRule = [&] {
        // An earlier month has no ambulatory check: a positive amount gets the declared sessions,
        // and the dated sessions are then added.
        l.sessions = l.amount > Decimal() ? in.declared : 0;
        extras(l, s, p, true);
    };
    switch (k) {
    case PC: case PV: case PVH: case PC_DPCA: case PV_DPA:
        l.code = kindCode(k);
        l.amount = modulePrice(k, in.dpca, p);
        if (k == PVH) l.amount = interruption(in, l.amount, l.amount);
        if ((k == PC || k == PC_DPCA) && in.vulnerable) l.amount = *vulnerablePrice(k, in.dpca, p);
        wholeRule();
        return l;
    case PCH:
        l.code = "PCH";
        // A vulnerable patient gets the alternative amount, cut only by an interruption. Otherwise
        // the session transport value is split by thirteenths, e.g. 6 declared sessions of 1300.00
        // give 7800 / 13 = 600.00.
        l.amount = in.vulnerable ? interruption(in, p.alternative, p.alternative)
                                 : thirteenths(p.sessionTransport, in.declared);
        wholeRule();
        return l;
    case PLC: case PP15:
        l.code = kindCode(k);
        // The chronic-inpatient dates are billed once, by the extras below.
        l.amount = s.chronic ? thirteenths(p.hiv, in.declared) : p.placement;
        wholeRule();
        return l;
    case PA: case PAI:
        l.code = kindCode(k);
        // Only the extras' dated sessions count, so the declared sessions are dropped.
        l.sessions = 0;
        extras(l, s, p, true);
        return l;
    case PT:
        l.code = "PT";
        l.amount = ptAmount(p, in.sessions);
        return l;
    // Other kinds, PIAC included, give an empty line with the input's sessions.
    default: return l;
    }
}

ModuleLine complementModule(const ModuleInput& in, const OrderSummary& s, const Prices& p, const AskWholeModule& ask,
                            const AskAcuteDates& askAcute) {
    // The amount starts cleared: a kind without a rule bills nothing.
    ModuleLine l{{}, Decimal(), in.sessions};
    if (in.coverage != 27) return flatModule(in, p, true);
    const long k = in.kind;
    const long S = in.declared;
    switch (k) {
    case PC: case PV: case PCH: case PVH: case PC_DPCA: case PV_DPA: case PLC: case PP15: {
        l.code = kindCode(k);
        Decimal price = modulePrice(k, in.dpca, p);
        // entry runs first, so the question may be asked even when a later rule replaces the
        // amount.
        l.amount = interruption(in, entry(in, price, ask), price);
        // The per-session value of the kind, for the dated sessions' formulas.
        auto perSession = [&](long sessions) -> Decimal {
            switch (k) {
            case PC: case PC_DPCA: return p.sessionH * Decimal(sessions);
            case PCH: return thirteenths(p.sessionTransport, sessions);
            case PVH: return thirteenths(p.alternative, sessions);
            default: return thirteenths(p.hiv, sessions);
            }
        };
        // A vulnerable PC or PC_DPCA restarts from its vulnerable price, cut by the interruption;
        // the chronic and acute rules below can still override it.
        if (in.vulnerable && (k == PC || k == PC_DPCA)) {
            price = *vulnerablePrice(k, in.dpca, p);
            l.amount = interruption(in, price, price);
        } else if (in.vulnerable && k == PCH) {
            // A vulnerable PCH returns at the end of this branch, so the rules below never reach
            // it.
            l.amount = p.alternative;
            const Decimal sv = thirteenths(p.alternative, S);
            if (s.chronic) l.amount = sv + p.avt * Decimal(s.chronicDates);
            if (s.acuteInpatient) l.amount = sv + p.acuteSpecial * Decimal(s.chronicDates);
            l.amount = interruption(in, l.amount, p.alternative);
            return l;
        }
        // The dated-order rules replace the amount one after another, and the last matching rule
        // wins; only the acute ambulatory rule also adds the acute-inpatient dates. Example: 6
        // declared sessions at a sessionH of 100.00 plus 3 chronic dates at an avt of 200.00 give
        // 600.00 + 600.00 = 1200.00.
        if (s.chronic) {
            l.amount = perSession(S) + p.avt * Decimal(s.chronicDates);
            // PC without an ambulatory order bills only the chronic dates and takes their count as
            // its sessions.
            if (k == PC && !s.ambulatory) {
                l.amount = p.avt * Decimal(s.chronicDates);
                l.sessions = s.chronicDates;
            }
        }
        // These rules price the input's own acute counts, not the summary's dates.
        if (s.acuteInpatient) l.amount = perSession(S) + p.acuteSpecial * Decimal(in.acuteInpatientDates);
        if (s.acuteAmbulatory) {
            l.amount = perSession(S) + p.acute * Decimal(in.acuteAmbulatoryDates);
            if (s.acuteInpatient) l.amount += p.acuteSpecial * Decimal(in.acuteInpatientDates);
        }
        return l;
    }
    case PA:
        l.code = "PA";
        // The question comes only when the declared sessions differ from the dates, and the amount
        // is priced on the dates whatever the callback returns.
        if (in.sessions != in.acuteAmbulatoryDates) askAcute(in.acuteAmbulatoryDates);
        l.amount = p.acute * Decimal(in.acuteAmbulatoryDates);
        return l;
    case PAI:
        l.code = "PAI";
        if (in.sessions != in.acuteInpatientDates) askAcute(in.acuteInpatientDates);
        l.amount = p.acuteSpecial * Decimal(in.acuteInpatientDates);
        // Acute-ambulatory dates, when present, are added at the acute value.
        if (in.acuteAmbulatoryDates != 0) l.amount += p.acute * Decimal(in.acuteAmbulatoryDates);
        return l;
    case PT:
        l.code = "PT";
        l.amount = ptAmount(p, in.sessions);
        return l;
    default: return l;
    }
}

ModuleLine complementDischarged(const ModuleInput& in, const OrderSummary& s, const Prices& p, bool lastMonth,
                                const AskWholeModule& ask, const AskAcuteDates& askAcute) {
    ModuleLine l{{}, Decimal(), in.sessions};
    // Coverage 2728 gets the centre's additional only in its last month, and any coverage other
    // than 27 and 2728 gets an empty line.
    if (in.coverage == 2728) return flatModule(in, p, lastMonth);
    if (in.coverage != 27) return l;
    const long k = in.kind;
    const long day = in.lastDialysis ? rt::dayOf(in.lastDialysis) : 0;
    // Earlier months take amounts whole; a last month with a zero dialysis date gives day 0 and a
    // share of 0.00.
    auto share = [&](const Decimal& x) { return lastMonth ? monthShare(x, in.period, day) : x; };
    // The dated orders' amounts over the module, each replacing the one before.
    auto perSessionRules = [&](const Decimal& perSession) {
        if (s.chronic) l.amount = perSession + p.avt * Decimal(s.chronicDates);
        if (s.acuteInpatient) l.amount = perSession + p.acuteSpecial * Decimal(in.acuteInpatientDates);
        if (s.acuteAmbulatory) {
            // The acute-ambulatory rule always uses thirteenths of the hiv amount, whatever
            // per-session value was passed in.
            l.amount = thirteenths(p.hiv, in.declared) + p.acute * Decimal(in.acuteAmbulatoryDates);
            if (s.acuteInpatient) l.amount += p.acuteSpecial * Decimal(in.acuteInpatientDates);
        }
    };
    auto acute = [&](long dates) {
        if (in.sessions != dates) askAcute(dates);
        l.amount = p.acute * Decimal(dates);
    };
    // The code is set for every kind up front and cleared again only for kinds without a case.
    l.code = kindCode(k);
    switch (k) {
    case PC: case PV: case PCH: case PVH:
        // In the last month the base is shared to the last dialysis and the dated amounts are
        // added to it; an earlier month bills the base whole, with no dated amounts.
        if (lastMonth) {
            // Only in the last month does a vulnerable PC take the hiv amount.
            const Decimal base = k == PC ? (in.vulnerable ? p.hiv : p.capita)
                                         : (k == PV ? p.hiv : (k == PCH ? p.sessionTransport : p.alternative));
            l.amount = share(base);
            if (s.chronic) l.amount += p.avt * Decimal(s.chronicDates);
            if (s.acuteInpatient) l.amount += p.acuteSpecial * Decimal(s.chronicDates);
        } else {
            l.amount = k == PC ? p.capita : (k == PV ? p.hiv : (k == PCH ? p.sessionTransport : p.alternative));
        }
        return l;
    case PC_DPCA: case PV_DPA: {
        // A vulnerable PC_DPCA takes the placement amount only in an earlier month, while PV_DPA
        // always takes it.
        const Decimal base = k == PC_DPCA ? ((!lastMonth && in.vulnerable) ? p.placement : p.dpca) : p.placement;
        if (lastMonth) {
            // In the last month the base counts only when the summary has an other order.
            l.amount = s.other ? share(base) : Decimal();
            if (s.chronic) l.amount += p.avt * Decimal(s.chronicDates);
            if (s.acuteInpatient) l.amount += p.acuteSpecial * Decimal(s.chronicDates);
        } else {
            // An earlier month starts whole and is then replaced by the per-session rules, here
            // sessionH x declared sessions, e.g. 13 x 100.00 = 1300.00.
            l.amount = base;
            const Decimal perSession = p.sessionH * Decimal(in.declared);
            if (s.chronic) l.amount = perSession + p.avt * Decimal(s.chronicDates);
            if (s.acuteInpatient) l.amount = perSession + p.acuteSpecial * Decimal(s.chronicDates);
            if (s.acuteAmbulatory) {
                l.amount = thirteenths(p.hiv, in.declared) + p.acute * Decimal(in.acuteAmbulatoryDates);
                if (s.acuteInpatient) l.amount += p.acuteSpecial * Decimal(in.acuteInpatientDates);
            }
        }
        return l;
    }
    case PLC: case PP15:
        // The last month applies the entry question and the interruption instead of the day share,
        // and perSessionRules may then replace the result.
        l.amount = lastMonth ? interruption(in, entry(in, p.placement, ask), p.placement) : p.placement;
        perSessionRules(thirteenths(p.hiv, in.declared));
        return l;
    // PA bills its dates at the acute value and asks first when the declared sessions differ from
    // them.
    case PA: acute(in.acuteAmbulatoryDates); return l;
    case PAI:
        // An acute-inpatient order bills its own dates at the acute-inpatient value.
        if (in.sessions != in.acuteInpatientDates) askAcute(in.acuteInpatientDates);
        l.amount = p.acuteSpecial * Decimal(in.acuteInpatientDates);
        return l;
    case PT: l.amount = ptAmount(p, in.sessions); return l;
    default: l.code.clear(); return l;
    }
}

}  // namespace factura::type7
