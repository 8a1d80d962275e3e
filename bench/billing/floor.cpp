#include "bench/billing/floor.h"

#include <cstdio>
#include <cstdlib>

#include "bench/billing/bench_folder.h"

namespace bench {

namespace {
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
    for (const std::string& sql : reads.before) before_.push_back(read(sql));
    if (!reads.patients.empty()) patients_ = read(reads.patients);
    for (const std::string& sql : reads.each) each_.push_back(read(sql));
    for (const std::string& sql : reads.after) after_.push_back(read(sql));
    // Every parameter named now: each read keeps the first column of each name one asks for.
    const auto findKeeps = [this](Read& r) {
        for (int c = 0; c < sqlite3_column_count(r.st); ++c)
            if (auto it = values_.find(sqlite3_column_name(r.st, c)); it != values_.end()) {
                bool taken = false;
                for (auto& [_, slot] : r.keeps) taken = taken || slot == &it->second;
                if (!taken) r.keeps.emplace_back(c, &it->second);
            }
    };
    for (std::vector<Read>* list : {&before_, &each_, &after_})
        for (Read& r : *list) findKeeps(r);
    if (patients_.st) findKeeps(patients_);
}

Floor::~Floor() {
    for (std::vector<Read>* list : {&before_, &each_, &after_})
        for (Read& r : *list) sqlite3_finalize(r.st);
    sqlite3_finalize(patients_.st);
    for (auto* st : writers_) sqlite3_finalize(st);
    for (auto& w : writes_)
        for (auto* v : w.values) sqlite3_value_free(v);
    for (auto& [_, v] : values_) sqlite3_value_free(v);
    sqlite3_close(db_);
}

sqlite3_stmt* Floor::prepare(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(db_, sql);
    return st;
}

// A value a parameter names before anything was read under that name binds NULL.
Floor::Read Floor::read(const std::string& sql) {
    Read r{prepare(sql), {}, {}};
    for (int i = 1; i <= sqlite3_bind_parameter_count(r.st); ++i) {
        const char* name = sqlite3_bind_parameter_name(r.st, i);
        if (!name) fail(db_, "a parameter without a name in " + sql);
        r.params.push_back(&values_[name + 1]);
    }
    return r;
}

// A read's rows are stepped to the end, each column taken as a program would take it; the
// first row's columns that a later statement names are kept for it.
void Floor::step(Read& r) {
    for (size_t i = 0; i < r.params.size(); ++i) sqlite3_bind_value(r.st, int(i + 1), *r.params[i]);
    int rc;
    for (bool first = true; (rc = sqlite3_step(r.st)) == SQLITE_ROW; first = false) {
        ++read_;
        for (int c = 0; c < sqlite3_column_count(r.st); ++c) (void)sqlite3_column_type(r.st, c);
        if (first)
            for (auto& [c, slot] : r.keeps) {
                sqlite3_value_free(*slot);
                *slot = sqlite3_value_dup(sqlite3_column_value(r.st, c));
            }
    }
    if (rc != SQLITE_DONE) fail(db_, sqlite3_sql(r.st));
    sqlite3_reset(r.st);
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
    for (Read& r : before_) step(r);
    if (patients_.st) {
        for (size_t i = 0; i < patients_.params.size(); ++i)
            sqlite3_bind_value(patients_.st, int(i + 1), *patients_.params[i]);
        while (sqlite3_step(patients_.st) == SQLITE_ROW) {
            ++read_;
            for (int c = 0; c < sqlite3_column_count(patients_.st); ++c) (void)sqlite3_column_type(patients_.st, c);
            for (auto& [c, slot] : patients_.keeps) {
                sqlite3_value_free(*slot);
                *slot = sqlite3_value_dup(sqlite3_column_value(patients_.st, c));
            }
            for (Read& r : each_) step(r);
        }
        sqlite3_reset(patients_.st);
    }
    for (const Write& w : writes_) {
        for (size_t i = 0; i < w.values.size(); ++i) sqlite3_bind_value(w.st, int(i + 1), w.values[i]);
        if (sqlite3_step(w.st) != SQLITE_DONE) fail(db_, sqlite3_sql(w.st));
        sqlite3_reset(w.st);
        ++written_;
    }
    for (Read& r : after_) step(r);
}

}  // namespace bench
