/*
 * Holds two date tests for the type-9 engine: where the first dialysis falls against the billed
 * month, and whether a period comes before a limit date held as text.
 */
#include "factura/types/type9/type9_prices.h"

#include <cstdlib>
#include <string>

#include "factura/run/billing_rules.h"

namespace factura::type9 {

FirstDialysis firstDialysis(long first, long period) {
    if (first > lastDayOfMonth(period)) return FirstDialysis::After;
    if (first >= period) return FirstDialysis::Within;
    return FirstDialysis::Before;
}

bool beforeLimit(long period, const char* limitText) {
    const std::string t = limitText ? limitText : "";
    const auto first = t.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    char* end = nullptr;
    const long limit = std::strtol(t.c_str() + first, &end, 10);
    // A zero, negative or unreadable number means no limit.
    if (limit <= 0) return false;
    return period < limit;
}

}  // namespace factura::type9
