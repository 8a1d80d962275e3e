/*
 * Plain arithmetic on the figures passed in; no record is read here.
 */
#include "factura/types/type4/type4_prices.h"

namespace factura::type4 {

HaemodialysisAmount haemodialysis(int coverage, long sessions, SessionRange range, const rt::Decimal& module,
                                  const rt::Decimal& sessionValue) {
    // Below the range is tested first, so coverage 6002 also pays per session there: 10 sessions
    // under a low of 12 give 10 × the session value.
    if (sessions < range.low) return {sessionValue * rt::Decimal(sessions), 0};
    if (sessions <= range.high || coverage == 6002) return {module, 0};
    const long extra = sessions - range.high;
    return {module + sessionValue * rt::Decimal(extra), extra};
}

std::optional<rt::Decimal> distanceBand(const rt::Decimal& distance) {
    // The bounds are exclusive, so exactly 60 km falls in the 15 % band, and a base of 1000 at 70
    // km gives 200.
    if (distance > rt::Decimal(100)) return rt::Decimal(30);
    if (distance > rt::Decimal(60)) return rt::Decimal(20);
    if (distance > rt::Decimal(15)) return rt::Decimal(15);
    return std::nullopt;
}

rt::Decimal bandShare(const rt::Decimal& base, const rt::Decimal& distance) {
    const auto band = distanceBand(distance);
    if (!band) return rt::Decimal();
    return rt::Decimal::divide(base * *band, rt::Decimal(100), 10).normalized();
}

}  // namespace factura::type4
