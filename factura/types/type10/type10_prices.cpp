/*
 * Quarter-month pro-rating of a module amount, and the module amount of a discharged patient.
 * withinMonth and compareMonths decide whether a date falls in the billed month; outside it, the
 * pro-rating leaves the amount whole.
 */
#include "factura/types/type10/type10_prices.h"

#include "factura/run/billing_rules.h"
#include "runtime/values/date.h"

namespace factura::type10 {

namespace {
rt::Decimal quarters(const rt::Decimal& amount, int n) {
    // The amount times n quarters, divided at 10 decimals: 1000 with n=3 gives 750.
    return rt::Decimal::divide(amount * rt::Decimal(n), rt::Decimal(4), 10).normalized();
}
int quarterOfMonth(long day) {
    const int d = rt::dayOf(day);
    return d <= 8 ? 1 : d <= 15 ? 2 : d <= 22 ? 3 : 4;
}
}  // namespace

rt::Decimal fromAuthorisation(const rt::Decimal& amount, long authorised, long period) {
    if (!withinMonth(authorised, period)) return amount;
    return quarters(amount, 5 - quarterOfMonth(authorised));
}

rt::Decimal toDischarge(const rt::Decimal& amount, long left, long period) {
    if (!withinMonth(left, period)) return amount;
    return quarters(amount, quarterOfMonth(left));
}

rt::Decimal dischargeModule(const DischargeModule& in, long left, long period) {
    const int c = compareMonths(left, period);
    switch (in.dialysisType) {
    case 1:
    case 5:
        // In the month of leaving the amount comes from dailyShare; leaving later gives the whole
        // module, and leaving earlier gives 0.
        if (c == 0) return dailyShare(in.modulePrice, rt::dayOf(left));
        return c > 0 ? in.modulePrice : rt::Decimal();
    case 2:
        // This type looks only at the day of leaving, in whatever month. Any other dialysis type
        // gives 0.
        if (rt::dayOf(left) <= 15) return in.modulePrice * rt::Decimal(in.sessions);
        return in.perSession ? in.sessionValue * rt::Decimal(in.sessions) : in.capita;
    default: return rt::Decimal();
    }
}

}  // namespace factura::type10
