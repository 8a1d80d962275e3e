#include "factura/run/billing_rules.h"

#include <algorithm>

#include "runtime/values/date.h"

namespace factura {

rt::Decimal money(double real) { return rt::Decimal::fromDouble(real, 2); }

long lastDayOfMonth(long day) {
    const int y = rt::yearOf(day);
    const int m = rt::monthOf(day);
    return rt::date(y, m, rt::daysInMonth(y, m));
}

int compareMonths(long a, long b) {
    const long ma = long(rt::yearOf(a)) * 12 + rt::monthOf(a);
    const long mb = long(rt::yearOf(b)) * 12 + rt::monthOf(b);
    return ma < mb ? -1 : (ma > mb ? 1 : 0);
}

bool sameMonth(long a, long b) { return compareMonths(a, b) == 0; }

bool withinMonth(long date, long period) { return date != 0 && sameMonth(date, period); }

rt::Decimal withPercent(const rt::Decimal& amount, const rt::Decimal& percent) {
    return amount + rt::Decimal::divide(amount * percent, rt::Decimal(100), 10).normalized();
}

std::optional<rt::Decimal> kmBeyond(const rt::Decimal& distance, const rt::Decimal& included, long sessions,
                                    const rt::Decimal& perKm) {
    const rt::Decimal amount = (distance - included) * rt::Decimal(2) * rt::Decimal(sessions) * perKm;
    if (amount.sign() <= 0) return std::nullopt;
    return amount;
}

rt::Decimal dailyShare(const rt::Decimal& monthly, int days) {
    const rt::Decimal share = rt::Decimal::divide(monthly * rt::Decimal(days), rt::Decimal(30), 10).normalized();
    return share > monthly ? monthly : share;
}

}  // namespace factura
