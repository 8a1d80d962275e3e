#pragma once
// What an acute-dialysis line bills: the practice of a dialysis type (the coverage's own
// price for types 1 to 5, an acute module of coverage 26 for paediatric patients and for
// type 6), and the zone surcharge and the patient's further percentage on its amount.
#include <optional>
#include <string>

#include "runtime/values/decimal.h"

namespace factura::acute {

// Names of the acute dialysis types, as the reports show them; blank for an unknown type.
std::string dialysisName(int type);

struct Practice {
    int coverageType = 0;     // 1..5: the coverage's acute price of that type; 0: a module
    std::string module;       // the acute module of coverage 26 (type 1) when coverageType is 0
    long code = 0;            // FAC1:OTRONUMAUX1 without the zone surcharge
    long zoneCode = 0;        // with it
    std::string text;         // FAC1:OTROTEXTO1
};

// The practice of a dialysis type; nothing for a type outside 1..6.
std::optional<Practice> dialysisPractice(int type, bool paediatric);
// The transcutaneous phlebotomy with catheter placement.
Practice phlebotomy(bool paediatric);

// price x sessions, or (price x zone% / 100 + price) x sessions with the zone surcharge.
rt::Decimal dialysisAmount(const rt::Decimal& price, long sessions, const std::optional<rt::Decimal>& zonePercent);

}  // namespace factura::acute
