/*
 * Snapshots a folder tree as a map from relative path to sorted lines of text, so two snapshots
 * taken around a step compare with ==. folderContents walks the tree and skips lock folders and
 * journals. Files whose header marks them as SQLite go through readDatabase, which lists the
 * tables and reads each one through column. Every other file becomes one entry that holds all its
 * bytes.
 */
#include "support/folder_contents.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

bool isDatabase(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    // A SQLite file begins with these 15 characters and a NUL; a file shorter than 16 bytes is
    // never taken for one.
    return in.gcount() == 16 && std::string(head, 15) == "SQLite format 3";
}

std::vector<std::string> column(sqlite3* db, const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return {"unreadable: " + sql};
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            // Each cell is followed by a bar, and NULL is spelled out: a row of 1 and NULL becomes
            // "1|NULL|".
            row += (text ? std::string(text, size_t(sqlite3_column_bytes(st, i))) : "NULL") + "|";
        }
        out.push_back(row);
    }
    sqlite3_finalize(st);
    return out;
}

void readDatabase(const fs::path& file, const std::string& name, std::map<std::string, std::vector<std::string>>& out) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        out[name] = {"unreadable"};
        // SQLite may hand back a handle even when opening fails, so it is closed here too.
        sqlite3_close(db);
        return;
    }
    for (std::string table : column(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        table.pop_back();  // the separator
        // The storage's own record of the tables it made ("_layout") grows as files are
        // opened the first time: no data of the system.
        if (table.starts_with('_')) continue;
        auto rows = column(db, "SELECT * FROM \"" + table + "\"");
        // A table made empty by opening a file is no change of data.
        if (rows.empty()) continue;
        // Rows are sorted because SELECT * promises no order.
        std::sort(rows.begin(), rows.end());
        out[name + ":" + table] = std::move(rows);
    }
    sqlite3_close(db);
}

}  // namespace

std::map<std::string, std::vector<std::string>> folderContents(const fs::path& root) {
    std::map<std::string, std::vector<std::string>> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && it->path().filename() == ".locks") {
            // Skips a lock folder whole, with everything inside it, not only its own entry.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        const std::string name = fs::relative(it->path(), root).generic_string();
        if (name.ends_with("-journal")) continue;
        if (isDatabase(it->path())) {
            readDatabase(it->path(), name, out);
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        out[name] = {std::string(std::istreambuf_iterator<char>(in), {})};
    }
    return out;
}

}  // namespace testing_support
