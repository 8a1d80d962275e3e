/*
 * Keeps the monthly balance rows of the accounting ledger in step with journal lines. A line's
 * debit and credit are added to one month slot of its account's row and of each of the account's
 * distinct parent rows. balanceRows picks the rows, and monthSlot turns a date into the slot index
 * that addToBalances writes. All rows go through Saldos' shared buffer, one get and then a put or
 * add per row.
 */
#include "factura/accounting/balances.h"

#include <algorithm>

#include "records/accounting_posting.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace factura::accounting {

std::vector<long> balanceRows(long account) {
    std::vector<long> rows{account};
    // Nine digits: account 12345678 reads 0.1.23.45.678.
    for (long unit : {100000000L, 10000000L, 100000L, 1000L}) {
        // Cutting the last digits gives the parent: 12345678 / 10000000 * 10000000 = 10000000, and
        // 12345678 / 100000 * 100000 = 12300000.
        const long parent = account / unit * unit;
        if (parent != 0 && std::find(rows.begin(), rows.end(), parent) == rows.end()) rows.push_back(parent);
    }
    return rows;
}

int monthSlot(long start, long date) {
    const int s = rt::monthOf(start), m = rt::monthOf(date);
    // With a July start, March gives 3 - 7 + 13 = 9 and July gives 1.
    return m >= s ? m - s + 1 : m - s + 13;
}

int addToBalances(long account, int slot, const rt::Decimal& debe, const rt::Decimal& haber, std::string& failure) {
    const auto& S = rec::Saldos();
    rt::DataFile& f = rt::fileOf(S);
    for (long row : balanceRows(account)) {
        f.rec().clear();
        f.rec().set(S.CUENTA, row);
        const bool found = f.get(S.KEYCUENTA) == 0;
        // A missing row is built from a cleared buffer, so its slot amounts start from zero before
        // the line is added.
        if (!found) {
            f.rec().clear();
            f.rec().set(S.CUENTA, row);
        }
        f.rec().set(S.debe(slot), f.rec().getDecimal(S.debe(slot)) + debe);
        f.rec().set(S.haber(slot), f.rec().getDecimal(S.haber(slot)) + haber);
        // An existing row is rewritten and a missing one is added. The first failure returns at
        // once, and rows written before it stay in the open transaction.
        if (int rc = found ? f.put() : f.add(); rc != 0) {
            failure = (found ? "Error al actualizar CUENTA SALDO ..." : "Error al agregar CUENTA SALDO ...") +
                      std::to_string(rc);
            return rc;
        }
    }
    return 0;
}

}  // namespace factura::accounting
