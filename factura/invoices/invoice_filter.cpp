/*
 * Turns the billing window's values into conditions and applies them three ways: passes() tests
 * one header, range() sets the same equalities into a record as index fields, and expression()
 * writes them as filter text. All three check the private flags that apply() sets, but they read
 * period, coverage and pres as they stand at call time, so apply() or clear() must run before new
 * values take effect. clear() resets both the values and the flags.
 */
#include "factura/invoices/invoice_filter.h"

#include "records/fact_cab.h"
#include "records/globals.h"
#include "runtime/values/date.h"

namespace factura::invoices {

void InvoiceFilter::apply() {
    // Moves any day of a month to that month's first day, so every date in a month picks the same
    // period; 0 stays 0, meaning no period.
    if (period != 0) period = rt::date(rt::yearOf(period), rt::monthOf(period), 1);
    byPeriod_ = period != 0;
    byCoverage_ = coverage != 0;
    // Copied as is: only 1 and 2 become a condition, and 3 or any other value lets every state
    // through.
    byState_ = state;
    byPres_ = pres < kAllPresentations;
}

void InvoiceFilter::clear() {
    period = 0;
    coverage = 0;
    state = 3;
    pres = kAllPresentations;
    presText = kAllText;
    byPeriod_ = byCoverage_ = byPres_ = false;
    byState_ = 3;
}

bool InvoiceFilter::passes(const rt::Record& h) const {
    const auto& F = rec::FactCab();
    // The centre check holds whatever the flags say, even after clear().
    if (h.getLong(F.CENTRO) != GLO::Cuenta) return false;
    if (byPeriod_ && h.getLong(F.PERIODO) != period) return false;
    if (byCoverage_ && h.getLong(F.COBERTURA) != coverage) return false;
    // Same rule as expression(): only states 1 and 2 filter.
    if ((byState_ == 1 || byState_ == 2) && h.getLong(F.ESTADO) != byState_) return false;
    if (byPresentation() && h.getLong(F.PRESENTACION) != pres) return false;
    return true;
}

std::vector<rt::Fld> InvoiceFilter::range(rt::Record& values) const {
    const auto& F = rec::FactCab();
    std::vector<rt::Fld> fields;
    auto hold = [&](rt::Fld f, long value) {
        values.set(f, value);
        fields.push_back(f);
    };
    // Fields are held in a fixed order: centre, then coverage, period, presentation and state,
    // each only when its condition is in force.
    hold(F.CENTRO, GLO::Cuenta);
    if (byCoverage_) hold(F.COBERTURA, coverage);
    if (byPeriod_) hold(F.PERIODO, period);
    if (byPresentation()) hold(F.PRESENTACION, pres);
    if (byState_ == 1 || byState_ == 2) hold(F.ESTADO, byState_);
    return fields;
}

// "Z - Todos" set by a run's end, after "Filtrar" chose one presentation, means every
// presentation: "= 22" would hide every invoice, the one just billed too.
bool InvoiceFilter::byPresentation() const { return byPres_ && pres < kAllPresentations; }

// Names the window's variables instead of their values, so the text stays valid as they change;
// the states are written as literals.
std::string InvoiceFilter::expression() const {
    std::string e = "FAC:Centro = GLO:Cuenta";
    if (byPeriod_) e += " and FAC:Periodo = LocPeriodo";
    if (byCoverage_) e += " and FAC:Cobertura = Loc:Cobertura";
    if (byState_ == 1) e += " and FAC:Estado = 1";
    if (byState_ == 2) e += " and FAC:Estado = 2";
    if (byPresentation()) e += " and FAC:Presentacion = Pres";
    return e;
}

}  // namespace factura::invoices
