// Which balance rows a journal line reaches, and the month slot of a date in a fiscal
// year that may start in any month.
#include "factura/accounting/balances.h"

#include <gtest/gtest.h>

#include "runtime/values/date.h"

namespace {

using factura::accounting::balanceRows;
using factura::accounting::monthSlot;

TEST(BalanceRows, TheAccountAndEachDistinctParentOnce) {
    const struct {
        long account;
        std::vector<long> rows;
    } cases[] = {
        {123456789, {123456789, 100000000, 120000000, 123400000, 123456000}},
        // Fifth and sixth digits zero: the third and fourth parents are one row.
        {123400789, {123400789, 100000000, 120000000, 123400000}},
        // Last three digits zero: the fourth parent is the account itself.
        {123456000, {123456000, 100000000, 120000000, 123400000}},
        // Eight digits are nine with a leading zero: no account 0 among the parents.
        {12345678, {12345678, 10000000, 12300000, 12345000}},
        {100000000, {100000000}},
    };
    for (const auto& c : cases) EXPECT_EQ(balanceRows(c.account), c.rows) << c.account;
}

TEST(BalanceRows, TheMonthSlotCountsFromTheFiscalYearsFirstMonth) {
    const struct {
        long start, date;
        int slot;
    } cases[] = {
        {rt::date(2024, 1, 1), rt::date(2024, 3, 15), 3},   {rt::date(2024, 1, 1), rt::date(2024, 12, 31), 12},
        {rt::date(2023, 7, 1), rt::date(2023, 7, 1), 1},    {rt::date(2023, 7, 1), rt::date(2024, 6, 30), 12},
        {rt::date(2024, 4, 1), rt::date(2025, 3, 10), 12},  {rt::date(2024, 4, 1), rt::date(2024, 4, 30), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(monthSlot(c.start, c.date), c.slot) << c.date;
}

}  // namespace
