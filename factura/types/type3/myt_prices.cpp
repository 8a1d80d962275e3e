/*
 * Prices one line of the modules-and-transport complement from the module's one-letter code: the
 * general rules set the line and the transport, then coverage 5703's table overrides them. The
 * output also carries a dialysis kind or a text when a code calls for one. It reads no file.
 */
#include "factura/types/type3/myt_prices.h"

namespace factura::type3 {

namespace {
// True only for a one-character code found in the list, so an empty code or a two-character one
// such as "12" matches no rule.
bool in(const std::string& code, const char* codes) {
    return code.size() == 1 && std::string(codes).find(code[0]) != std::string::npos;
}
}  // namespace

bool group7300(int coverage) { return coverage == 7301 || coverage == 7302 || coverage == 7303 || coverage == 7313; }

MytPrice complementModule(const MytInputs& x) {
    const std::string& m = x.module;
    const rt::Decimal S(x.sessions), K = x.distance, T = x.perKm, P = x.price;
    MytPrice r;
    // The general columns.
    if (in(m, "123RTV"))
        r.line = P;
    else if (in(m, "ABCDEFGHIJKMPQSU"))
        r.line = S * P;
    if (in(m, "ABCDEFGHIJ")) r.transport = S * T;
    if (m == "1") r.kindDigit = 1;
    if (m == "3") r.kindDigit = 3;
    // With distance 20, ten plain sessions and 5 per km, module M's transport is (40 − 30) × 10 ×
    // 5 = 500; at 15 km or less it stays zero.
    if (m == "M" && K > rt::Decimal(15))
        r.transport = (rt::Decimal(2) * K - rt::Decimal(30)) * rt::Decimal(x.plainSessions) * T;
    if (x.discharged && m == "B" && group7300(x.runCoverage))
        r.transport = (rt::Decimal(2) * K - rt::Decimal(30)) * S * T;
    if (x.moduleCoverage != 5703) return r;

    // Coverage 5703's column, after the general ones.
    const rt::Decimal factor(x.discharged && m == "G" ? 2 : 4);
    // With distance 25, factor 4, twelve transport sessions and 2 per km this is 15 × 4 × 12 × 2 =
    // 1440; at 10 km or less it is zero.
    const rt::Decimal far =
        K > rt::Decimal(10) ? (K - rt::Decimal(10)) * factor * rt::Decimal(x.transportSessions) * T : rt::Decimal(0);
    if (in(m, "ACGM")) r.transport = far;
    if (m == "B") r.transport = far;
    if (in(m, "BCDFH") || (x.discharged && in(m, "EM"))) r.line = P;
    if (in(m, "DEFH")) r.transport = rt::Decimal(0);
    if (m == "J" && !x.discharged) r.transport = rt::Decimal(0);
    if (m == "D") r.kind = 15;
    if (m == "E") r.kind = 12;
    if (m == "F") r.kind = 13;
    if (m == "H") r.kind = 14;
    if (m == "K") {
        // Discharged patients all carry the acute text; their acute line prices the
        // prescribed sessions rather than the transport ones.
        if (x.acute || x.discharged) r.text = "PA";
        // An acute patient's K line prices the transport sessions when active and the plain ones
        // when discharged; a non-acute patient's is zero.
        r.line = !x.acute ? rt::Decimal(0) : rt::Decimal(x.discharged ? x.plainSessions : x.transportSessions) * P;
    }
    return r;
}

}  // namespace factura::type3
