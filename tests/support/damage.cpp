/*
 * Damages and inspects the SQLite database a test folder keeps as tarvio.db. Each call opens and
 * closes its own connection, so the program under test meets the change as if another process had
 * made it. dropOneKey removes one index of a table, and alterDatabase and alterDatabaseFile run
 * given SQL. databaseIsWhole runs SQLite's integrity check. The last three register a collation
 * named TXTES before touching the database, because indexes that use it cannot be checked or
 * changed without it.
 */
#include "support/damage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "runtime/storage/record.h"

namespace testing_support {

bool dropOneKey(const std::filesystem::path& folder, const std::string& table) {
    sqlite3* db = nullptr;
    if (sqlite3_open((folder / "tarvio.db").c_str(), &db) != SQLITE_OK) return false;
    sqlite3_stmt* st = nullptr;
    // Only indexes with SQL text are listed, because those SQLite makes itself for UNIQUE or
    // PRIMARY KEY constraints have none and cannot be dropped.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=?1 AND sql IS NOT NULL", -1,
                       &st, nullptr);
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::string name;
    // Only the first row is kept; with no row the name stays empty, nothing is dropped and the
    // call returns false.
    if (sqlite3_step(st) == SQLITE_ROW) name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    bool ok = !name.empty() &&
              sqlite3_exec(db, ("DROP INDEX \"" + name + "\"").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

bool alterDatabase(const std::filesystem::path& folder, const std::string& sql) {
    return alterDatabaseFile(folder / "tarvio.db", sql);
}

bool alterDatabaseFile(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK;
    // A schema change checks every index, and the case-insensitive ones name the storage's
    // collation: any order will do for a change that sorts nothing.
    sqlite3_create_collation(db, "TXTES", SQLITE_UTF8, nullptr,
                             [](void*, int la, const void* a, int lb, const void* b) {
                                 // Compares plain bytes, and on a tie the shorter string sorts
                                 // first: "ab" against "abc" compares two equal bytes, then
                                 // returns 2 - 3 = -1.
                                 int c = std::memcmp(a, b, size_t(std::min(la, lb)));
                                 return c ? c : la - lb;
                             });
    ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

bool databaseIsWhole(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    bool whole = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    // The indexes are checked in the order the storage keeps them.
    sqlite3_create_collation(
        db, "TXTES", SQLITE_UTF8, nullptr, [](void*, int la, const void* a, int lb, const void* b) {
            return rt::compareText(std::string_view(static_cast<const char*>(a), size_t(la)),
                                   std::string_view(static_cast<const char*>(b), size_t(lb)), true);
        });
    sqlite3_stmt* st = nullptr;
    // Each step runs only when the one before succeeded; a damaged file answers with rows that
    // describe problems instead of the single "ok".
    whole = whole && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return whole;
}

}  // namespace testing_support
