#pragma once
// The hand-written floor of a billing run: the least SQLite program that reads the rows the
// run reads and writes the rows it writes, in as many transactions. The reads are SQL a
// family declares, each a prepared statement stepped to its end: the steps before the run,
// the scan of the coverage's patients and each patient's own reads. Their named parameters
// take the run's values (:cov, :centre, :period, :periodEnd) and the columns last read
// under the same name (a patient's :NROAFILIADO, his module's :MODULO ...). The writes are
// the rows the engine's run left changed in the folder, learnt once, written as a program
// that knew them would: each row inserted, changed or removed by its position.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bench {

class BenchFolder;

struct FloorReads {
    std::vector<std::string> before;  // run in order; "BEGIN IMMEDIATE" and "COMMIT" among them
    std::string patients;             // one row per patient
    std::vector<std::string> each;    // each patient's reads
    std::vector<std::string> after;   // after the writes; the first ends the run's transaction
};

class Floor {
public:
    Floor(const std::filesystem::path& database, FloorReads reads, std::map<std::string, long long> values);
    ~Floor();
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    // The rows of `tables` the engine's run changed, compared with the folder as kept.
    void learnWrites(BenchFolder& folder, const std::vector<std::string>& tables);
    void run();
    // Rows read and written by the last run.
    long rowsRead() const { return read_; }
    long rowsWritten() const { return written_; }

private:
    // A prepared read with the values its parameters take and the columns it keeps for
    // the reads after it, found once.
    struct Read {
        sqlite3_stmt* st;
        std::vector<sqlite3_value**> params;
        std::vector<std::pair<int, sqlite3_value**>> keeps;
    };
    struct Write {
        sqlite3_stmt* st;
        std::vector<sqlite3_value*> values;
    };
    sqlite3_stmt* prepare(const std::string& sql);
    Read read(const std::string& sql);
    void step(Read& r);

    sqlite3* db_ = nullptr;
    std::vector<Read> before_, each_, after_;
    Read patients_{};
    std::vector<sqlite3_stmt*> writers_;
    std::vector<Write> writes_;
    // Map nodes stay put: the reads point at their values.
    std::map<std::string, sqlite3_value*> values_;
    long read_ = 0, written_ = 0;
};

}  // namespace bench
