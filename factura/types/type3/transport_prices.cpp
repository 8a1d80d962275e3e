/*
 * Maps a module code to what the type-3 transport lines bill: whether the line is written, its
 * amount (empty when the code has no price) and a kind digit. originalTransport and
 * complementTransport share the rules for codes 1, 2, 3 and K, which write no line, and differ on
 * the lettered codes; extrasTransport prices the transport of the extra sessions. Most amounts are
 * sessions times the km value, with distance rules for module M and coverage 5703.
 */
#include "factura/types/type3/transport_prices.h"

namespace factura::type3 {

namespace {

bool oneOf(const std::string& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (code == c) return true;
    return false;
}

// Only a one-character code qualifies, so "AB" is not in range even though it starts with A.
bool aToJ(const std::string& code) { return code.size() == 1 && code[0] >= 'A' && code[0] <= 'J'; }

// Coverage 5703: (distance - 10) x 4 x transport sessions x value, beyond 10 km.
rt::Decimal farTransport(const TransportInputs& in) {
    // At 10 km or less nothing is billed; 25 km, 3 transport sessions and a km value of 2 give
    // (25-10)x4x3x2 = 360.
    if (in.distance <= rt::Decimal(10)) return rt::Decimal(0);
    return (in.distance - rt::Decimal(10)) * rt::Decimal(4) * rt::Decimal(in.transportSessions) * in.valorKm;
}

}  // namespace

bool withoutTransportLine(const std::string& module) { return oneOf(module, {"1", "2", "3", "K"}); }

ModuleTransport originalTransport(const TransportInputs& in, long plainSessions) {
    const std::string& m = in.module;
    const rt::Decimal zero(0);
    if (m == "1") return {false, zero, 1};
    if (m == "3") return {false, zero, 3};
    if (m == "2" || m == "K") return {false, zero, 0};
    // A to J ignore distance and bill the line's sessions times the km value.
    if (aToJ(m)) return {true, rt::Decimal(in.sessions) * in.valorKm, 0};
    if (m == "M") {
        // Up to 30 km module M writes its line at 0; beyond, twice the distance less 60 per plain
        // session, so 40 km, 5 sessions and value 2 give (80-60)x5x2 = 200.
        if (in.distance <= rt::Decimal(30)) return {true, zero, 0};
        return {true, (in.distance * rt::Decimal(2) - rt::Decimal(60)) * rt::Decimal(plainSessions) * in.valorKm, 0};
    }
    if (oneOf(m, {"P", "Q", "S", "T", "U"})) return {true, zero, 0};
    // Any other code writes its line with no amount, the unpriced case.
    return {true, std::nullopt, 0};
}

ModuleTransport complementTransport(const TransportInputs& in, int coverage) {
    const std::string& m = in.module;
    const rt::Decimal zero(0);
    const bool far = coverage == 5703;
    const rt::Decimal perSession = rt::Decimal(in.sessions) * in.valorKm;
    // The main line of 60, 43 and 5003 follows the original's rule; 5703 writes any amount.
    if (m == "1") return {false, zero, 1};
    if (m == "3") return {false, zero, 3};
    if (m == "2" || m == "K") return {false, zero, 0};
    // Under 5703, A, B, C and G bill by distance beyond 10 km while D, E, F, H and J bill 0;
    // elsewhere all of them bill per session.
    if (oneOf(m, {"A", "B", "C", "G"})) return {true, far ? farTransport(in) : perSession, 0};
    if (oneOf(m, {"D", "E", "F", "H", "J"})) return {true, far ? zero : perSession, 0};
    if (m == "I") return {true, perSession, 0};
    // M is priced only under 5703; every other coverage leaves it without an amount.
    if (m == "M") return {true, far ? std::optional(farTransport(in)) : std::nullopt, 0};
    if (oneOf(m, {"P", "Q", "S", "T", "U"})) return {true, zero, 0};
    return {true, std::nullopt, 0};
}

ExtrasTransport extrasTransport(const TransportInputs& in, int halfModule) {
    const std::string& m = in.module;
    // Code 1 bills extras only when the half module is 1, and then always at 0.
    if (m == "1") return {halfModule == 1, rt::Decimal(0)};
    const bool some = in.sessions != 0;
    // This range reaches K, unlike aToJ; extras bill only when there are sessions, at sessions
    // times the km value.
    if (m.size() == 1 && m[0] >= 'A' && m[0] <= 'K') return {some, rt::Decimal(in.sessions) * in.valorKm};
    // S and U bill their extras with no price; any other code bills no extras.
    if (m == "S" || m == "U") return {some, std::nullopt};
    return {false, std::nullopt};
}

}  // namespace factura::type3
