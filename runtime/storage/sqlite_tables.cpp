// The SQLite backend's tables: made, checked against their declaration, upgraded, keys rebuilt.
#include "runtime/storage/sqlite_backend.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>

#include "runtime/errors.h"
#include "runtime/storage/sqlite_text.h"

namespace rt {

using namespace sqlite_text;

// Builds one CREATE INDEX text per declared key, each naming the table through the given schema;
// createTable and rebuildKeys run them one after another and stop at the first failure.
std::vector<std::string> SqliteBackend::indexSql(const TableRef& t) const {
    std::vector<std::string> out;
    for (const auto& k : t.decl->keys) out.push_back(indexStatement(*t.decl, k, t.schema + "."));
    return out;
}

// Checks run in order and the first to fail decides the result: a missing table gives
// FileNotFound, a differing layout row leads to an upgrade or InvalidRecordDeclaration, differing
// columns give InvalidRecordDeclaration, and a differing set of key indexes gives KeysNeedRebuild.
int SqliteBackend::checkTable(const TableRef& t) {
    const auto& d = *t.decl;
    sqlite3_stmt* st = statement("SELECT type, name, sql FROM " + t.schema + ".sqlite_master WHERE tbl_name = ?1");
    if (!st) return fail(sqlite3_extended_errcode(db_));
    sqlite3_bind_text(st, 1, d.table.c_str(), -1, SQLITE_TRANSIENT);
    bool table = false;
    std::set<std::string> stored;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // Indexes whose sql is NULL are skipped, as are range indexes made on demand, so neither
        // kind makes the declared keys look out of date.
        if (type == "table")
            table = true;
        else if (type == "index" && sqlite3_column_type(st, 2) != SQLITE_NULL &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).find(kRangeIndexMark) ==
                     std::string::npos) {
            // Stored without the schema name it was created with.
            std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            stored.insert(sql);
        }
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(db_));
    if (!table) {
        setError(FileNotFound);
        return FileNotFound;
    }
    // With no layout row, storedVersion stays 0 and same stays false, so the table is refused
    // rather than upgraded.
    sqlite3_stmt* lay = statement("SELECT version, signature FROM " + t.schema + "._layout WHERE tbl = ?1");
    sqlite3_bind_text(lay, 1, d.table.c_str(), -1, SQLITE_TRANSIENT);
    bool same = false;
    int storedVersion = 0;
    // For example, stored version 2 with declared version 3 goes to upgradeTable(t, 2). Stored 4
    // against declared 3 is refused, and so is an equal version with a different signature.
    if (sqlite3_step(lay) == SQLITE_ROW) {
        storedVersion = sqlite3_column_int(lay, 0);
        same = storedVersion == d.version &&
               d.layoutSignature() == reinterpret_cast<const char*>(sqlite3_column_text(lay, 1));
    }
    sqlite3_reset(lay);
    if (!same) {
        // An older layout is brought up to this one; a newer one is never written to.
        if (storedVersion > 0 && storedVersion < d.version) return upgradeTable(t, storedVersion);
        setError(InvalidRecordDeclaration);
        return InvalidRecordDeclaration;
    }
    // The layout record alone does not prove the table: a column dropped or changed by
    // another tool would read wrong values.
    std::map<std::string, std::string> columns;
    // A nonzero result from storedColumns has already recorded its error through fail.
    if (int r = storedColumns(t, columns)) return r;
    std::map<std::string, std::string> declared{{"_pos", "INTEGER"}, {"_ver", "INTEGER"}};
    for (const auto& sl : d.columns) declared[sl.column] = columnType(sl);
    if (columns != declared) {
        setError(InvalidRecordDeclaration);
        return InvalidRecordDeclaration;
    }
    std::set<std::string> expected;
    // Built with an empty schema prefix so the text matches what sqlite_master keeps.
    for (const auto& k : d.keys) expected.insert(indexStatement(d, k, ""));
    if (expected != stored) {
        setError(KeysNeedRebuild);
        return KeysNeedRebuild;
    }
    clearError();
    return 0;
}

// Runs inside one savepoint. It drops the range indexes, applies the declaration's rename and drop
// steps after the stored version, and checks that every remaining column is declared with its
// stored type. It then adds newly declared columns, rebuilds the key indexes and rewrites the
// layout row. Any failing stage is reported as InvalidRecordDeclaration.
int SqliteBackend::upgradeTable(const TableRef& t, int storedVersion) {
    const auto& d = *t.decl;
    std::map<std::string, std::string> stored;
    if (int r = storedColumns(t, stored)) return r;
    std::vector<std::string> ranges;  // range indexes: a column they hold could not be dropped
    sqlite3_stmt* ix = statement("SELECT name FROM " + t.schema + ".sqlite_master WHERE type = 'index' AND tbl_name = ?1");
    if (ix) {
        sqlite3_bind_text(ix, 1, d.table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(ix) == SQLITE_ROW) {
            std::string name = reinterpret_cast<const char*>(sqlite3_column_text(ix, 0));
            if (name.find(kRangeIndexMark) != std::string::npos) ranges.push_back(std::move(name));
        }
        sqlite3_reset(ix);
    }
    bool own = false;
    if (!beginOwnSavepoint("upgrade_table", own)) return errorCode();
    int r = 0;
    for (const auto& name : ranges)
        if (!r) r = exec("DROP INDEX " + t.schema + "." + quote(name));
    // Without this, ensureIndex would find the dropped indexes' names still recorded and never
    // make them again.
    rangeIndexes_.clear();
    std::vector<LayoutStep> steps;
    for (const auto& step : d.steps)
        if (step.version > storedVersion && step.version <= d.version) steps.push_back(step);
    // A stable sort keeps steps that share a version in their declared order.
    std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.version < b.version; });
    for (const auto& step : steps) {
        auto it = stored.find(step.from);
        // Once a step has failed, every later step is skipped. A step whose source column is not
        // stored is skipped too; for example, a rename of "a" to "b" moves a's stored type to "b"
        // and removes "a".
        if (r || it == stored.end()) continue;
        const std::string type = it->second;
        if (step.to.empty()) {
            r = dropBlankColumn(t, step.from, type);
        } else {
            r = exec("ALTER TABLE " + qualified(t) + " RENAME COLUMN " + quote(step.from) + " TO " + quote(step.to));
            stored[step.to] = type;
        }
        stored.erase(step.from);
    }
    // Beyond its steps, only fields added to the declaration are carried over by
    // themselves: every stored column must still be declared with the same stored type.
    std::map<std::string, const SlotDecl*> declared;
    for (const auto& sl : d.columns) declared[sl.column] = &sl;
    // Any stored column that is undeclared, or whose declared type now differs from its stored
    // type, stops the upgrade.
    for (const auto& [column, type] : stored) {
        if (r || column == "_pos" || column == "_ver") continue;
        auto it = declared.find(column);
        if (it == declared.end() || type != columnType(*it->second)) r = InvalidRecordDeclaration;
    }
    // NOT NULL DEFAULT gives every existing row the blank value in the new column.
    for (const auto& sl : d.columns)
        if (!r && !stored.count(sl.column))
            r = exec("ALTER TABLE " + qualified(t) + " ADD COLUMN " + quote(sl.column) + " " + columnType(sl) +
                     " NOT NULL DEFAULT " + blankValue(sl));
    if (!r) r = rebuildKeys(t);
    if (!r) r = storeLayout(t, "UPDATE " + t.schema + "._layout SET version = ?2, signature = ?3 WHERE tbl = ?1");
    // A savepoint that fails to end only decides the result when every earlier stage succeeded.
    if (const int ended = endOwnSavepoint("upgrade_table", own, r); ended && !r) return ended;
    if (r) {
        setError(InvalidRecordDeclaration);
        return InvalidRecordDeclaration;
    }
    clearError();
    return 0;
}

// Drops a column only when no row holds a value in it. Blank means TEXT that is empty after
// trimming trailing spaces, an empty BLOB, or zero for any other type. So "  " counts as blank,
// while "a " holds a value.
int SqliteBackend::dropBlankColumn(const TableRef& t, const std::string& column, const std::string& type) {
    const std::string c = quote(column);
    const std::string held = type == "TEXT"   ? "rtrim(" + c + ") <> ''"
                             : type == "BLOB" ? "length(" + c + ") > 0"
                                              : c + " <> 0";
    // Prepared and finalized here rather than cached, since its text changes with each column.
    sqlite3_stmt* probe = nullptr;
    const std::string sql = "SELECT 1 FROM " + qualified(t) + " WHERE " + held + " LIMIT 1";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &probe, nullptr) != SQLITE_OK) return fail(sqlite3_extended_errcode(db_));
    const int rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    if (rc == SQLITE_ROW) return InvalidRecordDeclaration;  // it holds a value: kept as it is
    if (rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(db_));
    return exec("ALTER TABLE " + qualified(t) + " DROP COLUMN " + c);
}

int SqliteBackend::storedColumns(const TableRef& t, std::map<std::string, std::string>& columns) {
    sqlite3_stmt* info = statement("SELECT name, type FROM pragma_table_info(?1, ?2)");
    if (!info) return fail(sqlite3_extended_errcode(db_));
    sqlite3_bind_text(info, 1, t.decl->table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(info, 2, t.schema.c_str(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW)
        columns[reinterpret_cast<const char*>(sqlite3_column_text(info, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
    sqlite3_reset(info);
    return rc == SQLITE_DONE ? 0 : fail(sqlite3_extended_errcode(db_));
}

// The statement text may be the INSERT OR REPLACE or the UPDATE form; both take ?1 as the table
// name, ?2 as the version and ?3 as the signature.
int SqliteBackend::storeLayout(const TableRef& t, const std::string& sql) {
    const auto& d = *t.decl;
    sqlite3_stmt* st = statement(sql);
    sqlite3_bind_text(st, 1, d.table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, d.version);
    std::string sig = d.layoutSignature();
    sqlite3_bind_text(st, 3, sig.c_str(), -1, SQLITE_TRANSIENT);
    int r = 0;
    if (sqlite3_step(st) != SQLITE_DONE) r = fail(sqlite3_extended_errcode(db_));
    sqlite3_reset(st);
    return r;
}

int SqliteBackend::createTable(const TableRef& t) {
    const auto& d = *t.decl;
    // _pos as INTEGER PRIMARY KEY is the rowid, the record place the seeks order by; _ver starts
    // at 0 for each new row.
    std::string sql = "CREATE TABLE " + qualified(t) + " (_pos INTEGER PRIMARY KEY, _ver INTEGER NOT NULL DEFAULT 0";
    for (const auto& s : d.columns)
        sql += std::string(", ") + quote(s.column) + " " + columnType(s) + " NOT NULL DEFAULT " + blankValue(s);
    sql += ")";
    bool own = false;
    if (!beginOwnSavepoint("create_table", own)) return errorCode();
    // Any table of this name is dropped first, so its rows are gone once this succeeds.
    int r = exec("DROP TABLE IF EXISTS " + qualified(t));
    if (!r) r = exec(sql);
    for (const auto& ix : indexSql(t))
        if (!r) r = exec(ix);
    if (!r)
        r = storeLayout(
            t, "INSERT OR REPLACE INTO " + t.schema + "._layout (tbl, version, signature) VALUES (?1, ?2, ?3)");
    r = endOwnSavepoint("create_table", own, r);
    // Index names made for the old table no longer refer to live indexes.
    rangeIndexes_.clear();
    if (own && r) return r;
    clearError();
    return r;
}

// Drops every index that has stored SQL, range indexes included, and recreates only the declared
// keys within one savepoint.
int SqliteBackend::rebuildKeys(const TableRef& t) {
    std::vector<std::string> names;
    sqlite3_stmt* st = statement("SELECT name FROM " + t.schema +
                                 ".sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL");
    sqlite3_bind_text(st, 1, t.decl->table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_reset(st);
    bool own = false;
    if (!beginOwnSavepoint("rebuild_keys", own)) return errorCode();
    int r = 0;
    for (const auto& n : names)
        if (!r) r = exec("DROP INDEX " + t.schema + "." + quote(n));
    for (const auto& ix : indexSql(t))
        if (!r) r = exec(ix);
    r = endOwnSavepoint("rebuild_keys", own, r);
    rangeIndexes_.clear();  // dropped with the rest: made again when a range is read
    // Every cached statement is finalized. Raising statementGeneration_ makes madeStatement and
    // seek, which compare generations, prepare their statements again instead of using finalized
    // handles.
    for (auto it = statements_.begin(); it != statements_.end();) {
        // Plans made against the old indexes are prepared again on next use.
        sqlite3_finalize(it->second);
        it = statements_.erase(it);
    }
    ++statementGeneration_;
    if (!r) clearError();
    return r;
}

}  // namespace rt
