#pragma once
// The hand-written floor of a billing run: the least SQLite program that reads the rows the
// run reads and writes the rows it writes, in as many transactions. The reads are SQL a
// family declares, each a prepared statement stepped to its end: the steps before the run,
// the scan of the coverage's patients and each patient's own reads. Their named parameters
// take the run's values (:cov, :centre, :period, :periodEnd) and the columns last read
// under the same name (a patient's :NROAFILIADO, his module's :MODULO ...). The writes are
// the rows the engine's run left changed in the folder, learnt once, written as a program
// that knew them would: each row inserted, changed or removed by its position. So are the
// files the run leaves written in the folder (the PAMI exchange file and its copy), each
// written as the run writes it: beside its name, synced, then put in place.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/billing/counts.h"

namespace bench {

class BenchFolder;

// A read, and the statements made for each of its rows (a walk over them, once its rows are
// all read): its columns a later statement names are kept from each row before them, from
// the first row when none.
struct FloorStep {
    FloorStep(std::string s, std::vector<std::string> e = {}) : sql(std::move(s)), each(std::move(e)) {}
    FloorStep(const char* s) : sql(s) {}
    std::string sql;
    std::vector<std::string> each;
};

struct FloorReads {
    std::vector<FloorStep> before;  // run in order; "BEGIN IMMEDIATE" and "COMMIT" among them
    std::string patients;           // one row per patient
    std::vector<std::string> each;  // each patient's reads
    std::vector<FloorStep> after;   // after the writes; the first ends the run's transaction
    // Between the end of the run's transaction and the rest of `after`: reads once
    // (`checks`), the new invoice's lines read once into memory (`lines`), then passes over
    // them, each its own transaction: the pass's reads (`once`), then each line's (`each`).
    std::vector<std::string> checks;
    std::string lines;
    struct Pass {
        std::vector<std::string> once, each;
    };
    std::vector<Pass> passes;
    // The rows a walk above writes itself, each named by a query on the folder as kept (its
    // tables as "kept.") that gives the table's name and the row's place: the learnt
    // writes pass them over.
    std::vector<std::string> ownWrites;
};

class Floor {
public:
    Floor(const std::filesystem::path& database, FloorReads reads, std::map<std::string, long long> values);
    ~Floor();
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    // The rows of `tables` the engine's run changed, compared with the folder as kept.
    void learnWrites(BenchFolder& folder, const std::vector<std::string>& tables);
    // The files of the folder the engine's run left new or changed since `before`.
    void learnFiles(const std::filesystem::path& folder, const FolderFiles& before);
    void run();
private:
    // A prepared read with the values its parameters take and the columns it keeps for
    // the reads after it, found once.
    struct Read {
        sqlite3_stmt* st;
        std::vector<sqlite3_value**> params;
        std::vector<std::pair<int, sqlite3_value**>> keeps;
        std::vector<Read> each;
    };
    struct Write {
        sqlite3_stmt* st;
        std::vector<sqlite3_value*> values;
    };
    sqlite3_stmt* prepare(const std::string& sql);
    Read read(const std::string& sql);
    Read readStep(const FloorStep& step);
    void findKeeps(Read& r);
    void finalize(Read& r);
    void step(Read& r);
    void readLines();
    void dropLines();

    sqlite3* db_ = nullptr;
    std::vector<Read> before_, each_, after_, checks_;
    Read patients_{}, lines_{};
    struct Pass {
        std::vector<Read> once, each;
    };
    std::vector<Pass> passes_;
    Read begin_{}, commit_{};
    // The values each line's reads take, as the line read left them.
    std::vector<std::vector<std::pair<sqlite3_value**, sqlite3_value*>>> lineValues_;
    std::vector<sqlite3_stmt*> writers_;
    std::vector<Write> writes_;
    struct File {
        std::filesystem::path path;
        std::string bytes;
    };
    std::vector<File> files_;
    void writeFiles();
    // Map nodes stay put: the reads point at their values.
    std::map<std::string, sqlite3_value*> values_;
    std::vector<std::string> ownWrites_;
};

}  // namespace bench
