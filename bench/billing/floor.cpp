#include "bench/billing/floor.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "bench/billing/bench_folder.h"

namespace bench {

namespace {
std::set<std::string>& wanted() {
    static std::set<std::string> names;
    return names;
}

void fail(sqlite3* db, const std::string& what) {
    std::fprintf(stderr, "floor: %s: %s\n", what.c_str(), sqlite3_errmsg(db));
    std::exit(1);
}

std::vector<std::string> columnsOf(sqlite3* db, const std::string& table) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT * FROM main.\"" + table + "\" LIMIT 0").c_str(), -1, &st, nullptr) != SQLITE_OK)
        fail(db, table);
    std::vector<std::string> out;
    for (int c = 0; c < sqlite3_column_count(st); ++c) out.emplace_back(sqlite3_column_name(st, c));
    sqlite3_finalize(st);
    return out;
}
}  // namespace

Floor::Floor(const std::filesystem::path& database, FloorReads reads, std::map<std::string, long long> values) {
    if (sqlite3_open(database.c_str(), &db_) != SQLITE_OK) fail(db_, "open");
    sqlite3_busy_timeout(db_, 5000);
    textOrder(db_);
    // As the storage keeps a folder: a rollback journal, synced at each commit.
    exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
    for (const auto& [name, v] : values) {
        sqlite3_stmt* st = prepare("SELECT ?1");
        sqlite3_bind_int64(st, 1, v);
        sqlite3_step(st);
        values_[name] = sqlite3_value_dup(sqlite3_column_value(st, 0));
        sqlite3_finalize(st);
    }
    for (const std::string& sql : reads.before) before_.push_back(prepare(sql));
    if (!reads.patients.empty()) patients_ = prepare(reads.patients);
    for (const std::string& sql : reads.each) each_.push_back(prepare(sql));
    for (const std::string& sql : reads.after) after_.push_back(prepare(sql));
}

Floor::~Floor() {
    for (auto* st : before_) sqlite3_finalize(st);
    for (auto* st : each_) sqlite3_finalize(st);
    for (auto* st : after_) sqlite3_finalize(st);
    for (auto* st : writers_) sqlite3_finalize(st);
    sqlite3_finalize(patients_);
    for (auto& w : writes_)
        for (auto* v : w.values) sqlite3_value_free(v);
    for (auto& [_, v] : values_) sqlite3_value_free(v);
    sqlite3_close(db_);
}

sqlite3_stmt* Floor::prepare(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(db_, sql);
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
        if (const char* name = sqlite3_bind_parameter_name(st, i)) wanted().insert(name + 1);
    return st;
}

void Floor::keep(const char* name, sqlite3_value* v) {
    auto it = values_.find(name);
    if (it == values_.end()) {
        values_[name] = sqlite3_value_dup(v);
        return;
    }
    sqlite3_value_free(it->second);
    it->second = sqlite3_value_dup(v);
}

void Floor::bind(sqlite3_stmt* st) {
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        const char* name = sqlite3_bind_parameter_name(st, i);
        auto it = name ? values_.find(name + 1) : values_.end();
        if (it == values_.end()) fail(db_, std::string("no value for ") + (name ? name : "?") + " in " + sqlite3_sql(st));
        sqlite3_bind_value(st, i, it->second);
    }
}

// A read's rows are stepped to the end, each column taken as a program would take it; the
// first row's columns that a later statement names are kept for it.
void Floor::step(sqlite3_stmt* st) {
    bind(st);
    int rc;
    for (bool first = true; (rc = sqlite3_step(st)) == SQLITE_ROW; first = false) {
        ++read_;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            sqlite3_value* v = sqlite3_column_value(st, c);
            if (first && wanted().count(sqlite3_column_name(st, c))) keep(sqlite3_column_name(st, c), v);
        }
    }
    if (rc != SQLITE_DONE) fail(db_, sqlite3_sql(st));
    sqlite3_reset(st);
}

void Floor::learnWrites(BenchFolder& folder, const std::vector<std::string>& tables) {
    sqlite3* raw = folder.raw();
    for (const std::string& t : tables) {
        const std::vector<std::string> columns = columnsOf(raw, t);
        std::string names, marks, sets;
        for (size_t c = 0; c < columns.size(); ++c) {
            names += (c ? ", " : "") + columns[c];
            marks += c ? ", ?" : "?";
            if (columns[c] != "_pos") sets += (sets.empty() ? "" : ", ") + columns[c] + " = ?";
        }
        sqlite3_stmt* insert = prepare("INSERT INTO \"" + t + "\" (" + names + ") VALUES (" + marks + ")");
        sqlite3_stmt* update = prepare("UPDATE \"" + t + "\" SET " + sets + " WHERE _pos = ?");
        sqlite3_stmt* remove = prepare("DELETE FROM \"" + t + "\" WHERE _pos = ?");
        writers_.insert(writers_.end(), {insert, update, remove});

        sqlite3_stmt* gone = nullptr;
        sqlite3_prepare_v2(raw, ("SELECT _pos FROM kept.\"" + t + "\" EXCEPT SELECT _pos FROM main.\"" + t + "\"").c_str(),
                           -1, &gone, nullptr);
        while (sqlite3_step(gone) == SQLITE_ROW) writes_.push_back({remove, {sqlite3_value_dup(sqlite3_column_value(gone, 0))}});
        sqlite3_finalize(gone);

        sqlite3_stmt* changed = nullptr;
        sqlite3_prepare_v2(raw,
                           ("SELECT *, _pos IN (SELECT _pos FROM kept.\"" + t + "\") FROM (SELECT * FROM main.\"" + t +
                            "\" EXCEPT SELECT * FROM kept.\"" + t + "\")")
                               .c_str(),
                           -1, &changed, nullptr);
        while (sqlite3_step(changed) == SQLITE_ROW) {
            const int n = int(columns.size());
            const bool existed = sqlite3_column_int(changed, n) != 0;
            Write w{existed ? update : insert, {}};
            sqlite3_value* pos = nullptr;
            for (int c = 0; c < n; ++c) {
                sqlite3_value* v = sqlite3_value_dup(sqlite3_column_value(changed, c));
                if (existed && columns[size_t(c)] == "_pos")
                    pos = v;
                else
                    w.values.push_back(v);
            }
            if (pos) w.values.push_back(pos);
            writes_.push_back(std::move(w));
        }
        sqlite3_finalize(changed);
    }
}

void Floor::run() {
    read_ = written_ = 0;
    for (auto* st : before_) step(st);
    if (patients_) {
        bind(patients_);
        while (sqlite3_step(patients_) == SQLITE_ROW) {
            ++read_;
            for (int c = 0; c < sqlite3_column_count(patients_); ++c)
                keep(sqlite3_column_name(patients_, c), sqlite3_column_value(patients_, c));
            for (auto* st : each_) step(st);
        }
        sqlite3_reset(patients_);
    }
    for (const Write& w : writes_) {
        for (size_t i = 0; i < w.values.size(); ++i) sqlite3_bind_value(w.st, int(i + 1), w.values[i]);
        if (sqlite3_step(w.st) != SQLITE_DONE) fail(db_, sqlite3_sql(w.st));
        sqlite3_reset(w.st);
        ++written_;
    }
    for (auto* st : after_) step(st);
}

}  // namespace bench
