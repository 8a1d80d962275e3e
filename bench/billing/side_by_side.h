#pragma once
// A billing run against its floor in one folder: a first run that must bill (it makes the
// files and indexes the run needs), a counted run whose writes and files the floor learns,
// a counted run of the floor, then both timed in turns with the folder put back between
// runs. Printed as one row: the medians, their ratios, and the rows read and written and
// the files written by each.
#include <functional>
#include <map>
#include <string>

#include "bench/billing/bench_folder.h"
#include "bench/billing/floor.h"

namespace bench {

struct SideBySide {
    const char* name;
    BenchFolder& folder;
    std::function<void()> run;
    FloorReads reads;
    std::map<std::string, long long> values;  // the floor's run values (:cov, :centre ...)
    int repetitions = 9;
    bool trace = false;  // list the statements the storage ran in the counted run
};

// The first column of the first row of `sql`, 0 when none.
long long firstValue(sqlite3* db, const std::string& sql);

void printHeading(int repetitions);
// False when the run billed nothing (its messages are printed).
bool compare(const SideBySide& s);

}  // namespace bench
