#pragma once
// The small decisions of price and calendar that the engines of several billing types take
// the same way. Pure: values in, values out; exact decimal money.
#include <optional>

#include "runtime/values/decimal.h"

namespace factura {

// A REAL amount of a coverage taken as money (two places).
rt::Decimal money(double real);

// The last day of the month of `day`, with the month's real length (29 February in a leap year).
long lastDayOfMonth(long day);
// -1, 0 or 1 as the month of `a` (year and month) lies before, in or after that of `b`.
int compareMonths(long a, long b);
bool sameMonth(long a, long b);
// The date lies in the month of `period`, from its first to its real last day.
bool withinMonth(long date, long period);

// amount + amount x percent / 100.
rt::Decimal withPercent(const rt::Decimal& amount, const rt::Decimal& percent);

// The kilometres beyond the included distance, there and back, for `sessions` sessions:
// (distance - included) x 2 x sessions x value per km. A round trip that bills nothing or
// less than nothing gives no amount, so no zero or negative transport line is written.
std::optional<rt::Decimal> kmBeyond(const rt::Decimal& distance, const rt::Decimal& included, long sessions,
                                    const rt::Decimal& perKm);

// A month's price for part of the month: monthly / 30 x days, never more than the month.
rt::Decimal dailyShare(const rt::Decimal& monthly, int days);

}  // namespace factura
