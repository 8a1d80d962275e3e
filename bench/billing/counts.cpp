/*
 * Counts the rows read and written and the files changed during a benchmark run. An SQLite
 * auto-extension adds every newly opened connection to a set, and a trace callback on each one
 * removes it from the set when it closes. counted() turns on row and statement-end tracing for the
 * whole set and points the two globals at its tallies while the run executes. Afterwards it turns
 * tracing back down to close events only and compares snapshots of the folder's files.
 * countConnections() must be called before the connections to be counted are opened.
 */
#include "bench/billing/counts.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

namespace bench {

namespace {

std::set<sqlite3*>& connections() {
    static std::set<sqlite3*> open;
    return open;
}

// Non-null only while counted() is inside its run, so trace events outside a run are ignored.
Counts* counting = nullptr;
Statements* statementsRun = nullptr;

// Leading spaces and newlines are skipped. Only statements starting with INSERT, UPDATE or DELETE
// count as writes.
bool writes(const char* sql) {
    while (*sql == ' ' || *sql == '\n') ++sql;
    return sqlite3_strnicmp(sql, "INSERT", 6) == 0 || sqlite3_strnicmp(sql, "UPDATE", 6) == 0 ||
           sqlite3_strnicmp(sql, "DELETE", 6) == 0;
}

// The storage's own reads (the layouts it checks as a file opens) give no data rows.
bool ownTables(const char* sql) {
    return sqlite3_strnicmp(sql, "PRAGMA", 6) == 0 || std::strstr(sql, "sqlite_master") || std::strstr(sql, "._layout") ||
           std::strstr(sql, "pragma_table_info");
}

// Close events are handled even when nothing is being counted, so the set never holds a closed
// connection.
int traced(unsigned kind, void*, void* p, void*) {
    if (kind == SQLITE_TRACE_CLOSE) {
        connections().erase(static_cast<sqlite3*>(p));
        return 0;
    }
    if (!counting) return 0;
    auto* st = static_cast<sqlite3_stmt*>(p);
    if (kind == SQLITE_TRACE_ROW) {
        if (ownTables(sqlite3_sql(st))) return 0;
        ++counting->rowsRead;
        if (statementsRun) ++(*statementsRun)[sqlite3_sql(st)].rows;
    } else if (kind == SQLITE_TRACE_PROFILE) {
        // Ended: a write's changes are the connection's last count.
        if (writes(sqlite3_sql(st))) counting->rowsWritten += sqlite3_changes(sqlite3_db_handle(st));
        if (statementsRun) ++(*statementsRun)[sqlite3_sql(st)].runs;
    }
    return 0;
}

// The close event is always added to the mask, so a mask of 0 still tracks closing.
void watch(sqlite3* db, unsigned mask) { sqlite3_trace_v2(db, mask | SQLITE_TRACE_CLOSE, traced, nullptr); }

int opened(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    connections().insert(db);
    // A connection opened in the middle of a run is counted from its first statement.
    watch(db, counting ? SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE : 0);
    return SQLITE_OK;
}

// Judged by the first path component: the lock folder and any name starting with the database's
// name are left out.
bool ownFile(const std::filesystem::path& relative) {
    const std::string first = relative.begin()->string();
    return first == ".locks" || first.starts_with("tarvio.db");
}

}  // namespace

void countConnections() {
    // The static initialiser registers the extension only once, however many times this is called.
    static const bool done = [] { return sqlite3_auto_extension(reinterpret_cast<void (*)()>(opened)) == SQLITE_OK; }();
    (void)done;
}

FolderFiles folderFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    FolderFiles files;
    std::error_code ec;
    // Any filesystem error stops the walk, and the files found so far are returned.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(folder);
        if (!it->is_regular_file(ec) || ownFile(relative)) continue;
        files[relative.string()] = {(long long)it->file_size(ec),
                                    (long long)it->last_write_time(ec).time_since_epoch().count()};
    }
    return files;
}

Counts counted(const std::filesystem::path& folder, const std::function<void()>& run, Statements* statements) {
    Counts counts;
    const FolderFiles before = folderFiles(folder);
    for (sqlite3* db : connections()) watch(db, SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE);
    counting = &counts;
    statementsRun = statements;
    run();
    counting = nullptr;
    statementsRun = nullptr;
    for (sqlite3* db : connections()) watch(db, 0);
    for (const auto& [path, stamp] : folderFiles(folder)) {
        const auto was = before.find(path);
        // New or changed files are counted; removed files are not.
        if (was == before.end() || was->second != stamp) ++counts.filesWritten;
    }
    return counts;
}

void listStatements(const Statements& statements) {
    long runs = 0, rows = 0;
    std::vector<std::tuple<long, long, std::string>> byRows;
    for (const auto& [sql, ran] : statements) {
        byRows.emplace_back(ran.rows, ran.runs, sql);
        runs += ran.runs, rows += ran.rows;
    }
    // Sorting the tuples in reverse orders them by rows descending, then runs descending, then
    // text.
    std::sort(byRows.rbegin(), byRows.rend());
    std::printf("  %ld statements, %ld rows:\n", runs, rows);
    for (const auto& [n, ran, sql] : byRows) {
        // A read's column list left out: its table and condition tell it.
        const size_t from = sql.find(" FROM ");
        const std::string shown =
            sql.starts_with("SELECT") && from != std::string::npos ? "SELECT ..." + sql.substr(from) : sql.substr(0, 150);
        std::printf("  %6ld %6ld  %s\n", ran, n, shown.c_str());
    }
}

}  // namespace bench
