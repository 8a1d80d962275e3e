/*
 * Holds the fixed table of acute dialysis practices and the arithmetic of a dialysis line. Adult
 * types 1 to 5 carry their coverage price type. Adult type 6, both phlebotomies and every
 * paediatric row carry coverageType 0 and a module string, so the engine prices them from a
 * module. The zone surcharge is applied to the unit price before sessions multiply it.
 */
#include "factura/types/acute/acute_prices.h"

#include "factura/run/billing_rules.h"

namespace factura::acute {

// Types outside 1..6 give an empty name.
std::string dialysisName(int type) {
    switch (type) {
    case 1: return "Hemodiálisis Aguda";
    case 2: return "Hemodiálisis Venovenosa Continua Extendida";
    case 3: return "Hemodiafiltración Continua Venovenosa";
    case 4: return "Hemofiltración Venovenosa Continua";
    case 5: return "Ultrafiltración Continua Venovenosa";
    case 6: return "Dialisis Peritoneal Continua Ambulatoria";
    default: return {};
    }
}

std::optional<Practice> dialysisPractice(int type, bool paediatric) {
    struct Row {
        Practice adult, child;
    };
    static const Row rows[] = {
        {{1, "", 279012, 279133, "HDA"}, {0, "1", 279106, 279124, "HDA.PP"}},
        {{2, "", 279008, 279134, "HDVCE"}, {0, "2", 279107, 279125, "HDVCE.PP"}},
        {{3, "", 279009, 279135, "HDFCV"}, {0, "3", 279108, 279126, "HDFCV.PP"}},
        {{4, "", 279005, 279136, "HDFVC"}, {0, "4", 279109, 279127, "HDFVC.PP"}},
        {{5, "", 279010, 279137, "UFCV"}, {0, "5", 279110, 279128, "UFCV.PP"}},
        {{0, "8", 279103, 279138, "DPCAA"}, {0, "9", 279112, 279130, "DPCAA.PP"}},
    };
    // Type n selects rows[n - 1]; for example, type 6 gives the DPCAA row, and a child of type 6
    // gets "DPCAA.PP" with module "9".
    if (type < 1 || type > 6) return std::nullopt;
    return paediatric ? rows[type - 1].child : rows[type - 1].adult;
}

Practice phlebotomy(bool paediatric) {
    return paediatric ? Practice{0, "7", 78264, 78264, "FT.PP"} : Practice{0, "6", 78175, 78175, "FT"};
}

rt::Decimal dialysisAmount(const rt::Decimal& price, long sessions, const std::optional<rt::Decimal>& zonePercent) {
    // Worked example: price 800, zone 10% and 4 sessions give 880 × 4 = 3520. Without a surcharge
    // the result would be 3200.
    const rt::Decimal unit = zonePercent ? withPercent(price, *zonePercent) : price;
    return unit * rt::Decimal(sessions);
}

}  // namespace factura::acute
