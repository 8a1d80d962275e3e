#pragma once
// The accounting system's counters (Numera) as the postings take them, inside the
// posting's transaction. A missing row continues after the highest number already used
// in the accounting files, never from 1 again, so that no number is given twice.
#include <string>

namespace factura::accounting {

// The rows.
inline constexpr short kSaleKeyCounter = 8;   // year 0: the digits of a sale's key "V..."
inline constexpr short kMovementCounter = 2;  // per fiscal year: the journal movement number
inline constexpr short kMinutesCounter = 3;   // year 0: the number of a minutes entry

// The highest number of each counter found in the files: sale keys in Ventas; movement
// numbers of the fiscal year in the purchases (when Compras is open), the sales and the
// year's journal entries; minutes numbers of the "MI" entries of the year's journal.
long highestSaleKey();
long highestMovement(long fiscalYear);
long highestMinutes();

struct Taken {
    int rc = 0;          // 0, or the failed write's code
    bool added = false;  // the row was missing (the write was an add)
    long number = 0;
};
// Raises row (code, year) by 1 and rewrites it, or adds it with `description` after the
// highest number found.
Taken takeNumber(short code, short year, const char* description);

}  // namespace factura::accounting
