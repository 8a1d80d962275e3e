#pragma once
// The amounts of the type-4 line rules that depend only on figures: the haemodialysis
// module by the session range, the surcharges, the transport by distance and the
// distance bands of coverage 6002.
#include <optional>

#include "runtime/values/decimal.h"

namespace factura::type4 {

struct SessionRange {
    long low = 0;   // "Desde (Inclusive)"
    long high = 0;  // "Rango (Inclusive)"
};

struct HaemodialysisAmount {
    rt::Decimal amount;
    long extraSessions = 0;  // the sessions above the range, billed at the session value
};

// Haemodialysis (type 2) of a type-4 coverage: the module within the range, the sessions
// at the session value below it; above it the module plus the sessions beyond the range at
// the session value, except for coverage 6002, whose module covers them.
HaemodialysisAmount haemodialysis(int coverage, long sessions, SessionRange range, const rt::Decimal& module,
                                  const rt::Decimal& sessionValue);

// Coverage 6002's transport as a share of the base by the patient's distance: more than 15
// and up to 60 km 15 %, up to 100 km 20 %, beyond 30 %; up to 15 km nothing.
std::optional<rt::Decimal> distanceBand(const rt::Decimal& distance);
rt::Decimal bandShare(const rt::Decimal& base, const rt::Decimal& distance);

}  // namespace factura::type4
