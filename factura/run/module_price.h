#pragma once
// The price of a module line (types 3 and 10) by the module's code: a whole-month price, a
// price per session, or nothing for a code the coverage does not price; and the dialysis
// kind that modules "1" and "3" write on the patient's lines.
#include <optional>
#include <string_view>

#include "runtime/values/decimal.h"

namespace factura {

enum class ModuleTable {
    Original,    // the original presentation's table
    Complement,  // the complement's: B to F and H are a whole-month price under coverage 5703
};

// Sessions x price, the price alone, or 0, as the module's code says.
rt::Decimal moduleAmount(ModuleTable table, std::string_view code, int moduleCoverage, int sessions,
                         const rt::Decimal& price);

// The digit modules "1" and "3" append to the patient's dialysis kind (0 for other codes).
int kindDigit(std::string_view code);

// The kind followed by the digit (kind 2 with module "1" gives 21); nothing when that does
// not fit the line's one-byte kind.
std::optional<int> kindWithDigit(int kind, int digit);

}  // namespace factura
