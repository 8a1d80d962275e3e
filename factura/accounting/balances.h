#pragma once
// The accounting system's monthly account balances (Saldos): a journal line adds its
// debit and credit to the month slot of its account's row and of the rows of its parent
// accounts, each row once.
#include <string>
#include <vector>

#include "runtime/values/decimal.h"

namespace factura::accounting {

// The rows a line on `account` reaches: the account, then its parents, the leading 1, 2,
// 4 and 6 of its nine digits (leading zeros counted) followed by zeros. A parent equal
// to the account or to an earlier parent, or one that is 0 (no account), is left out, so
// that no row receives one line twice.
std::vector<long> balanceRows(long account);

// The position of `date`'s month in the fiscal year that starts on `start`: 1 for the
// start's month up to 12.
int monthSlot(long start, long date);

// Adds the line to every row balanceRows gives, inside the caller's transaction (Saldos
// in it): a missing row is added. 0, or the failed write's code with its message in
// `failure`.
int addToBalances(long account, int slot, const rt::Decimal& debe, const rt::Decimal& haber, std::string& failure);

}  // namespace factura::accounting
