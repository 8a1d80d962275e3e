/*
 * Decides from a module's code whether a line bills the whole price, sessions times price, or
 * nothing, and builds the dialysis kind from modules "1" and "3". Trailing blanks are removed from
 * codes first, and only one-character codes match.
 */
#include "factura/run/module_price.h"

namespace factura {

namespace {
bool oneOf(std::string_view code, std::string_view codes) {
    return code.size() == 1 && codes.find(code[0]) != std::string_view::npos;
}
// Codes are STRING(2): "A" matches a stored "A ".
std::string_view trimmed(std::string_view code) {
    while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
    return code;
}
}  // namespace

rt::Decimal moduleAmount(ModuleTable table, std::string_view code, int moduleCoverage, int sessions,
                         const rt::Decimal& price) {
    code = trimmed(code);
    const rt::Decimal perSession = rt::Decimal(sessions) * price;
    // Tested before the general sets: a complement's code B under coverage 5703, with 12 sessions
    // at 100, gives 100, not 1200.
    if (table == ModuleTable::Complement && moduleCoverage == 5703 && oneOf(code, "BCDEFH")) return price;
    if (oneOf(code, "123RTV")) return price;
    if (oneOf(code, "ABCDEFGHIJKMPQSU")) return perSession;
    return rt::Decimal();
}

int kindDigit(std::string_view code) {
    code = trimmed(code);
    if (code == "1") return 1;
    if (code == "3") return 3;
    return 0;
}

std::optional<int> kindWithDigit(int kind, int digit) {
    if (digit == 0) return kind;
    const int joined = kind * 10 + digit;
    // Kind 25 with digit 3 gives 253; kind 26 would give 263, which is over 255, so nothing is
    // returned.
    if (kind < 0 || joined > 255) return std::nullopt;
    return joined;
}

}  // namespace factura
