/*
 * Replays a billing run as the least SQLite program that would do its work. The constructor
 * prepares every read a family declares and links each named parameter to a shared slot in
 * values_; columns of earlier reads overwrite those slots as their rows are stepped. learnWrites
 * and learnFiles, called after the engine's run, record the row changes and files it left. run
 * then steps the reads in the declared order, applies the learnt writes, runs the line passes and
 * writes the files. The slots point into the std::map values_, so its entries must stay in place
 * for the object's life.
 */
#include "bench/billing/floor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "bench/billing/bench_folder.h"

namespace bench {

namespace {
// Every failure in the floor is fatal: it prints the step and the connection's last error, then
// ends the process.
void fail(sqlite3* db, const std::string& what) {
    std::fprintf(stderr, "floor: %s: %s\n", what.c_str(), sqlite3_errmsg(db));
    std::exit(1);
}

// LIMIT 0 gives no row, so the names come from the prepared statement alone, in table order;
// learnWrites relies on that order to line its insert values up with the names.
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
    // Each starting value becomes a protected sqlite3_value by selecting the bound integer and
    // duplicating the result, so run values and columns read later share one form; {"cov", 12}
    // leaves values_["cov"] holding the integer 12.
    for (const auto& [name, v] : values) {
        sqlite3_stmt* st = prepare("SELECT ?1");
        sqlite3_bind_int64(st, 1, v);
        sqlite3_step(st);
        values_[name] = sqlite3_value_dup(sqlite3_column_value(st, 0));
        sqlite3_finalize(st);
    }
    // Preparing each read adds its parameter names to values_ as NULL slots, which findKeeps below
    // depends on.
    for (const FloorStep& s : reads.before) before_.push_back(readStep(s));
    if (!reads.patients.empty()) patients_ = read(reads.patients);
    for (const std::string& sql : reads.each) each_.push_back(read(sql));
    for (const FloorStep& s : reads.after) after_.push_back(readStep(s));
    ownWrites_ = reads.ownWrites;
    for (const std::string& sql : reads.checks) checks_.push_back(read(sql));
    if (!reads.lines.empty()) lines_ = read(reads.lines);
    for (const auto& pass : reads.passes) {
        passes_.emplace_back();
        for (const std::string& sql : pass.once) passes_.back().once.push_back(read(sql));
        for (const std::string& sql : pass.each) passes_.back().each.push_back(read(sql));
    }
    // BEGIN and COMMIT are kept as reads so the passes can step them like any other statement;
    // they have no columns, so nothing is linked for them.
    begin_ = read("BEGIN IMMEDIATE");
    commit_ = read("COMMIT");
    // Every parameter named now.
    for (std::vector<Read>* list : {&before_, &each_, &after_, &checks_})
        for (Read& r : *list) findKeeps(r);
    for (auto& pass : passes_)
        for (std::vector<Read>* list : {&pass.once, &pass.each})
            for (Read& r : *list) findKeeps(r);
    if (patients_.st) findKeeps(patients_);
    if (lines_.st) findKeeps(lines_);
}

// Each read keeps the first column of each name one asks for.
void Floor::findKeeps(Read& r) {
    // Column names are matched against every key of values_, both the starting values and every
    // parameter name of any read; a column no parameter names is never kept.
    for (int c = 0; c < sqlite3_column_count(r.st); ++c)
        if (auto it = values_.find(sqlite3_column_name(r.st, c)); it != values_.end()) {
            // When two columns share a name, as a join can give, only the leftmost is kept, so one
            // row sets each slot once.
            bool taken = false;
            for (auto& [_, slot] : r.keeps) taken = taken || slot == &it->second;
            if (!taken) r.keeps.emplace_back(c, &it->second);
        }
    for (Read& e : r.each) findKeeps(e);
}

void Floor::finalize(Read& r) {
    sqlite3_finalize(r.st);
    for (Read& e : r.each) finalize(e);
}

Floor::~Floor() {
    for (std::vector<Read>* list : {&before_, &each_, &after_, &checks_})
        for (Read& r : *list) finalize(r);
    for (auto& pass : passes_)
        for (std::vector<Read>* list : {&pass.once, &pass.each})
            for (Read& r : *list) finalize(r);
    for (Read* r : {&patients_, &lines_, &begin_, &commit_}) finalize(*r);
    dropLines();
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
    Read r{prepare(sql), {}, {}, {}};
    for (int i = 1; i <= sqlite3_bind_parameter_count(r.st); ++i) {
        const char* name = sqlite3_bind_parameter_name(r.st, i);
        if (!name) fail(db_, "a parameter without a name in " + sql);
        // name + 1 drops the parameter's prefix character, so ":cov" maps to values_["cov"].
        // operator[] inserts a null slot for a new name, and the pointer stays valid because map
        // nodes do not move.
        r.params.push_back(&values_[name + 1]);
    }
    return r;
}

Floor::Read Floor::readStep(const FloorStep& step) {
    Read r = read(step.sql);
    for (const std::string& sql : step.each) r.each.push_back(read(sql));
    return r;
}

// A read's rows are stepped to the end, each column taken as a program would take it; the
// first row's columns that a later statement names are kept for it.
void Floor::step(Read& r) {
    // Parameters are bound afresh on each step, so a read sees whatever value ran last into each
    // slot.
    for (size_t i = 0; i < r.params.size(); ++i)
        if (*r.params[i])
            sqlite3_bind_value(r.st, int(i + 1), *r.params[i]);
        else
            sqlite3_bind_null(r.st, int(i + 1));
    int rc;
    std::vector<std::vector<sqlite3_value*>> walked;  // each row's kept columns
    for (bool first = true; (rc = sqlite3_step(r.st)) == SQLITE_ROW; first = false) {
        for (int c = 0; c < sqlite3_column_count(r.st); ++c) (void)sqlite3_column_type(r.st, c);
        // With nested reads, every row's kept columns are copied out. Without them only the first
        // row sets the slots, so a read with no rows leaves its slots at their earlier values.
        if (!r.each.empty()) {
            auto& row = walked.emplace_back();
            for (auto& [c, _] : r.keeps) row.push_back(sqlite3_value_dup(sqlite3_column_value(r.st, c)));
        } else if (first) {
            for (auto& [c, slot] : r.keeps) {
                sqlite3_value_free(*slot);
                *slot = sqlite3_value_dup(sqlite3_column_value(r.st, c));
            }
        }
    }
    if (rc != SQLITE_DONE) fail(db_, sqlite3_sql(r.st));
    sqlite3_reset(r.st);
    // The walk starts only after the reset, so nested reads never run while this statement is
    // active. Each row's copies move into the slots, freeing the old values, before r.each runs;
    // three rows give three passes over r.each.
    for (auto& row : walked) {
        for (size_t k = 0; k < row.size(); ++k) {
            sqlite3_value_free(*r.keeps[k].second);
            *r.keeps[k].second = row[k];
        }
        for (Read& e : r.each) step(e);
    }
}

void Floor::learnWrites(BenchFolder& folder, const std::vector<std::string>& tables) {
    sqlite3* raw = folder.raw();
    std::set<std::pair<std::string, long long>> own;
    // Each own-writes row gives a table name in its first column and a position in its second.
    // Parameters take current non-null values_ and stay NULL otherwise.
    for (const std::string& sql : ownWrites_) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(raw, sql);
        for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
            if (auto it = values_.find(sqlite3_bind_parameter_name(st, i) + 1); it != values_.end() && it->second)
                sqlite3_bind_value(st, i, it->second);
        while (sqlite3_step(st) == SQLITE_ROW)
            own.emplace(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_int64(st, 1));
        sqlite3_finalize(st);
    }
    for (const std::string& t : tables) {
        const std::vector<std::string> columns = columnsOf(raw, t);
        // The insert lists every column in order, and the SET list leaves out _pos, the key that
        // update and delete match. For columns _pos, _ver, A this gives "VALUES (?, ?, ?)" and
        // "SET _ver = ?, A = ? WHERE _pos = ?".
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

        // Positions present in the kept copy but absent from main were removed by the run; their
        // deletes come before the table's inserts and updates.
        sqlite3_stmt* gone = nullptr;
        sqlite3_prepare_v2(raw, ("SELECT _pos FROM kept.\"" + t + "\" EXCEPT SELECT _pos FROM main.\"" + t + "\"").c_str(),
                           -1, &gone, nullptr);
        while (sqlite3_step(gone) == SQLITE_ROW) writes_.push_back({remove, {sqlite3_value_dup(sqlite3_column_value(gone, 0))}});
        sqlite3_finalize(gone);

        // EXCEPT over whole rows yields each main row that is new or differs in any column. The
        // appended last column says whether its position already existed, which chooses update
        // over insert.
        sqlite3_stmt* changed = nullptr;
        sqlite3_prepare_v2(raw,
                           ("SELECT *, _pos IN (SELECT _pos FROM kept.\"" + t + "\") FROM (SELECT * FROM main.\"" + t +
                            "\" EXCEPT SELECT * FROM kept.\"" + t + "\")")
                               .c_str(),
                           -1, &changed, nullptr);
        while (sqlite3_step(changed) == SQLITE_ROW) {
            const int n = int(columns.size());
            const bool existed = sqlite3_column_int(changed, n) != 0;
            // Column 0 is taken as the position. A changed row that a walk writes itself is
            // skipped so that run does not write it twice; new rows are never skipped.
            if (existed && own.count({t, sqlite3_column_int64(changed, 0)})) continue;
            Write w{existed ? update : insert, {}};
            sqlite3_value* pos = nullptr;
            for (int c = 0; c < n; ++c) {
                sqlite3_value* v = sqlite3_value_dup(sqlite3_column_value(changed, c));
                // For an update the position goes last, to match the WHERE parameter after the SET
                // list.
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
    for (Read& r : before_) step(r);
    // Every patient row, not just the first, replaces the kept slots, so each patient's reads see
    // that patient.
    if (patients_.st) {
        for (size_t i = 0; i < patients_.params.size(); ++i)
            sqlite3_bind_value(patients_.st, int(i + 1), *patients_.params[i]);
        while (sqlite3_step(patients_.st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(patients_.st); ++c) (void)sqlite3_column_type(patients_.st, c);
            for (auto& [c, slot] : patients_.keeps) {
                sqlite3_value_free(*slot);
                *slot = sqlite3_value_dup(sqlite3_column_value(patients_.st, c));
            }
            for (Read& r : each_) step(r);
        }
        sqlite3_reset(patients_.st);
    }
    // Writes replay in the order they were learnt; several share one statement, so each is fully
    // rebound before its step.
    for (const Write& w : writes_) {
        for (size_t i = 0; i < w.values.size(); ++i) sqlite3_bind_value(w.st, int(i + 1), w.values[i]);
        if (sqlite3_step(w.st) != SQLITE_DONE) fail(db_, sqlite3_sql(w.st));
        sqlite3_reset(w.st);
    }
    // A family with no after reads stops here, with no checks, passes or files.
    if (after_.empty()) return;
    step(after_.front());
    if (lines_.st) {
        for (Read& r : checks_) step(r);
        readLines();
        for (auto& pass : passes_) {
            // Each pass is its own transaction. Each line restores its slots from readLines' copy,
            // so the line reads see that line even after other reads changed the slots.
            step(begin_);
            for (Read& r : pass.once) step(r);
            for (const auto& line : lineValues_) {
                for (auto& [slot, v] : line) {
                    sqlite3_value_free(*slot);
                    *slot = sqlite3_value_dup(v);
                }
                for (Read& r : pass.each) step(r);
            }
            step(commit_);
        }
    }
    // Files are written after the passes commit and before the remaining after reads.
    writeFiles();
    for (size_t i = 1; i < after_.size(); ++i) step(after_[i]);
}

void Floor::learnFiles(const std::filesystem::path& folder, const FolderFiles& before) {
    files_.clear();
    for (const auto& [path, stamp] : folderFiles(folder)) {
        const auto was = before.find(path);
        // Only files that are new or whose stamp changed since before are learnt; their whole
        // bytes are read now.
        if (was != before.end() && was->second == stamp) continue;
        std::ostringstream bytes;
        bytes << std::ifstream(folder / path, std::ios::binary).rdbuf();
        files_.push_back({folder / path, bytes.str()});
    }
}

void Floor::writeFiles() {
    for (const File& f : files_) {
        // The bytes go to a ".new" file beside the target, are synced and are renamed over it. A
        // short write counts as failure and ends the process.
        const std::string beside = f.path.string() + ".new";
        const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, f.bytes.data(), f.bytes.size()) != ssize_t(f.bytes.size()) || ::fdatasync(fd) != 0 ||
            ::close(fd) != 0 || std::rename(beside.c_str(), f.path.c_str()) != 0) {
            std::fprintf(stderr, "floor: writing %s failed\n", f.path.c_str());
            std::exit(1);
        }
    }
}

void Floor::dropLines() {
    for (auto& line : lineValues_)
        for (auto& [_, v] : line) sqlite3_value_free(v);
    lineValues_.clear();
}

// Each line's kept columns, held in memory for the passes.
void Floor::readLines() {
    // Freeing the previous lines first keeps repeated runs from piling them up.
    dropLines();
    for (size_t i = 0; i < lines_.params.size(); ++i) sqlite3_bind_value(lines_.st, int(i + 1), *lines_.params[i]);
    // A last column "_pass" false leaves its line out of the passes.
    const int n = sqlite3_column_count(lines_.st);
    // The name is known from the prepared statement before any row. With "x > 0 AS _pass", a line
    // whose x is 0 or NULL reads 0 and is left out.
    const bool chosen = n > 0 && std::string(sqlite3_column_name(lines_.st, n - 1)) == "_pass";
    while (sqlite3_step(lines_.st) == SQLITE_ROW) {
        if (chosen && sqlite3_column_int(lines_.st, n - 1) == 0) continue;
        auto& line = lineValues_.emplace_back();
        for (auto& [c, slot] : lines_.keeps) line.emplace_back(slot, sqlite3_value_dup(sqlite3_column_value(lines_.st, c)));
    }
    sqlite3_reset(lines_.st);
}

}  // namespace bench
