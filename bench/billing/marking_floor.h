#pragma once
// The hand-written floor of the complement marking (factura/invoices/complement_marking.h)
// on its own connection to the folder's database: the least SQLite program that reads the
// rows the marking's loading and its "billed in the original" marking read, and writes
// the rows they write, in as many commits. The loading's two transactions: this station's
// rows read and removed and the coverage read, then the coverage's patients read in one
// range, each patient of the centre looked for by the row's unique key and, when he is
// offered (active, billed, with an admission code), his row added. The marking: the
// original's lines of the coverage and month read in one range, this station's rows of the
// coverage in another, and each row whose tick changes read again by its unique key and
// written alone, outside a transaction, as the marking's rules require: a flushed commit
// a row.
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace bench {

class MarkingFloor {
public:
    MarkingFloor(const std::filesystem::path& database, int coverage, int centre, long period, int number,
                 std::string station);
    ~MarkingFloor();
    MarkingFloor(const MarkingFloor&) = delete;
    MarkingFloor& operator=(const MarkingFloor&) = delete;

    void load();
    void markBilledInOriginal();

private:
    sqlite3_stmt* prepare(const char* sql);
    void done(sqlite3_stmt* st);

    sqlite3* db_ = nullptr;
    int coverage_, centre_;
    long period_;
    int number_;
    std::string station_;
    sqlite3_stmt *begin_, *commit_, *rows_, *remove_, *coverageRow_, *patients_, *rowOf_, *add_, *lines_, *ofCoverage_,
        *tick_;
};

}  // namespace bench
