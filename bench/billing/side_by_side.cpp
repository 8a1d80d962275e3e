/*
 * Runs a billing function beside its hand-written floor on one folder and prints one row comparing
 * them. compare first runs the billing once and requires it to add FacCD13 lines. It records the
 * new invoice's and first line's _pos as floor values. A counted run follows, and the Floor learns
 * from the tables that run changed. The changed tables are restored after each run of either side,
 * so every counted and timed run starts from the same rows.
 */
#include "bench/billing/side_by_side.h"

#include <cstdio>
#include <vector>

#include "bench/billing/counts.h"
#include "bench/billing/families.h"
#include "bench/support/timing.h"

namespace bench {

// A failed prepare or a query with no rows both yield 0, so the caller cannot tell them from a
// real 0; finalize on a null statement does nothing.
long long firstValue(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    long long v = 0;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

namespace {

// The name goes in double quotes, which makes it an SQL identifier rather than a string.
long long count(sqlite3* db, const std::string& table) { return firstValue(db, "SELECT count(*) FROM \"" + table + "\""); }

}  // namespace

void printHeading(int repetitions) {
    std::printf("%d patients, median of %d runs; wall and CPU in ms, the engine's run (ours) and the floor's;\n"
                "rows read and written and files written by each (ours, floor), as SQLite and the disk count them\n",
                kPatients, repetitions);
    std::printf("%-14s %6s %8s %8s %8s %8s %7s %7s  %13s  %11s  %5s\n", "family", "lines", "wall", "floor", "cpu",
                "floor", "wall", "cpu", "rows read", "written", "files");
}

bool compare(const SideBySide& s) {
    BenchFolder& folder = s.folder;
    // Prints the folder's messages from index from onward, so a failing counted run shows only
    // what it added.
    const auto said = [&](size_t from) {
        for (size_t m = from; m < folder.messages().shown.size(); ++m)
            std::printf("    %s\n", folder.messages().shown[m].c_str());
    };
    // The lines of the folder's history are not the run's.
    const long long kept = count(folder.raw(), "FacCD13");
    s.run();
    if (count(folder.raw(), "FacCD13") <= kept) {
        std::printf("%-14s billed nothing; the run said:\n", s.name);
        said(0);
        return false;
    }
    // After a run the window highlights the new invoice and the first of its lines by name:
    // the floor, which writes that invoice, knows where they are.
    std::map<std::string, long long> values = s.values;
    // The highest CODIGO wins, ties going to the highest _pos; with no invoice this is 0, the
    // subquery below matches nothing and invoiceLine is 0 too.
    values["invoice"] = firstValue(folder.raw(), "SELECT _pos FROM FacCabC ORDER BY CODIGO DESC, _pos DESC LIMIT 1");
    values["invoiceLine"] =
        firstValue(folder.raw(), "SELECT _pos FROM FacCD13 WHERE CODIGO = (SELECT CODIGO FROM FacCabC WHERE _pos = " +
                                     std::to_string(values["invoice"]) + ") ORDER BY NOMBRE, _pos LIMIT 1");
    folder.restore(folder.changedTables());
    folder.keep();

    // Taken before the counted run so that a failure prints only that run's messages.
    const size_t shownBefore = folder.messages().shown.size();
    const FolderFiles before = folderFiles(folder.path());
    Statements statements, floorStatements;
    const Counts ours = counted(folder.path(), s.run, s.trace ? &statements : nullptr);
    const long long lines = count(folder.raw(), "FacCD13") - kept;
    // Fewer new lines than patients means someone went unbilled: 299 lines against 300 patients
    // fails here.
    if (lines < kPatients) {
        std::printf("%-14s billed %lld lines; the run said:\n", s.name, lines);
        said(shownBefore);
        return false;
    }
    const std::vector<std::string> changed = folder.changedTables();
    // The floor learns the counted run's writes and files while they are still in the folder,
    // before the restore below.
    Floor floor(folder.database(), s.reads, values);
    floor.learnWrites(folder, changed);
    floor.learnFiles(folder.path(), before);
    folder.restore(changed);
    const Counts floors = counted(folder.path(), [&] { floor.run(); }, s.trace ? &floorStatements : nullptr);
    folder.restore(changed);

    Samples samples[2];
    // The runs alternate, each followed by a restore, so both sides start from the same folder and
    // any drift in the machine falls on both alike.
    for (int r = 0; r < s.repetitions; ++r) {
        samples[0].add(timed(s.run));
        folder.restore(changed);
        samples[1].add(timed([&] { floor.run(); }));
        folder.restore(changed);
    }
    const Sample o = samples[0].medians(), f = samples[1].medians();
    // The ratios are ours over the floor's: 2.00x means the run took twice the floor's time.
    std::printf("%-14s %6lld %8.2f %8.2f %8.2f %8.2f %6.2fx %6.2fx  %6ld %6ld  %5ld %5ld  %2ld %2ld\n", s.name, lines,
                o.wall, f.wall, o.cpu, f.cpu, o.wall / f.wall, o.cpu / f.cpu, ours.rowsRead, floors.rowsRead,
                ours.rowsWritten, floors.rowsWritten, ours.filesWritten, floors.filesWritten);
    if (s.trace) {
        std::printf("  the run's\n");
        listStatements(statements);
        std::printf("  the floor's\n");
        listStatements(floorStatements);
    }
    std::fflush(stdout);
    return true;
}

}  // namespace bench
