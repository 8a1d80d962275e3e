// A month's original run of 300 patients for every engine family, started as the clerk
// starts it (the billing window's run button, through its driver and the steps before the
// engine), against the hand-written floor of the same reads and writes (bench/billing/
// floor.h), side by side in one program: the median wall and CPU time of each over several
// runs, and their ratios.
//
//   bench_billing_families [-r REPETITIONS] [--trace] [FAMILY ...]
//
// --trace lists the statements the storage ran in one run of each family, with their count.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/billing/bench_folder.h"
#include "bench/billing/families.h"
#include "bench/billing/floor.h"
#include "factura/invoices/factura_logic.h"
#include "factura/run/run_windows.h"
#include "records/globals.h"
#include "runtime/values/date.h"
// Qt after the storage headers.
#include <QCoreApplication>

namespace {

using namespace bench;
using factura::invoices::FacturaLogic;
using factura::invoices::RunKind;

// --trace: the storage's statements by their text, counted while `tracing` is on.
bool tracing = false;
std::map<std::string, long> traced;

int traceStatement(unsigned, void*, void* stmt, void*) {
    if (tracing) ++traced[sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))];
    return 0;
}

int traceConnection(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, traceStatement, nullptr);
    return SQLITE_OK;
}

struct Sample {
    double wall = 0, cpu = 0;  // milliseconds
};

double now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

template <class F>
Sample timed(F&& f) {
    const double wall = now(CLOCK_MONOTONIC), cpu = now(CLOCK_PROCESS_CPUTIME_ID);
    f();
    return {now(CLOCK_MONOTONIC) - wall, now(CLOCK_PROCESS_CPUTIME_ID) - cpu};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

long long count(sqlite3* db, const std::string& table) {
    sqlite3_stmt* st = nullptr;
    long long n = -1;
    if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM \"" + table + "\"").c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

factura::invoices::HeaderButton button(RunKind kind) {
    switch (kind) {
    case RunKind::Acute: return factura::invoices::BAgudos;
    case RunKind::Consultations: return factura::invoices::BConsultas;
    default: return factura::invoices::BGenera;
    }
}

// One family: its folder, a first run that must bill every patient (its writes learnt by
// the floor), then the runs timed in turns with the floor's.
bool measure(const Family& family, int repetitions) {
    BenchFolder folder(family.name);
    const long period = rt::date(2024, 11, 1);
    family.build(folder, period);
    folder.keep();
    GLO::Cuenta = kCentre;
    GLO::PathArchivos = folder.path().string();
    GLO::PathSCont.clear();

    FacturaLogic window([](short, long) { return true; }, factura::invoices::frameDrivers(),
                        [](const std::string&) {}, factura::plainRunWindows());
    if (!window.open(rt::today())) {
        std::printf("%-14s the billing window did not open\n", family.name);
        return false;
    }
    window.headers().setPageSize(20);
    window.headers().windowOpened();
    window.filter().coverage = family.coverage;
    window.filter().period = period;
    window.filter().pres = 1;
    const auto run = [&] { window.press(button(family.kind)); };

    // The first run makes the files the run needs and the storage's own indexes; the folder
    // is kept again with them, empty of the run's rows.
    const auto said = [&](size_t from) {
        for (size_t m = from; m < folder.messages().shown.size(); ++m)
            std::printf("    %s\n", folder.messages().shown[m].c_str());
    };
    run();
    if (count(folder.raw(), "FacCabC") < 1) {
        std::printf("%-14s billed nothing; the run said:\n", family.name);
        said(0);
        return false;
    }
    folder.restore(folder.changedTables());
    folder.keep();
    tracing = true;
    const size_t shownBefore = folder.messages().shown.size();
    run();
    tracing = false;
    const long long headers = count(folder.raw(), "FacCabC"), lines = count(folder.raw(), "FacCD13");
    if (headers < 1 || lines < kPatients) {
        std::printf("%-14s billed %lld headers, %lld lines; the run said:\n", family.name, headers, lines);
        said(shownBefore);
        return false;
    }
    const std::vector<std::string> changed = folder.changedTables();
    Floor floor(folder.database(), family.reads(),
                {{"cov", family.coverage}, {"centre", kCentre}, {"period", period}, {"periodEnd", period + 29}});
    floor.learnWrites(folder, changed);
    folder.restore(changed);

    std::vector<double> wall[2], cpu[2];
    for (int r = 0; r < repetitions; ++r) {
        const Sample ours = timed(run);
        folder.restore(changed);
        const Sample hand = timed([&] { floor.run(); });
        folder.restore(changed);
        wall[0].push_back(ours.wall), cpu[0].push_back(ours.cpu);
        wall[1].push_back(hand.wall), cpu[1].push_back(hand.cpu);
    }
    const double w0 = median(wall[0]), w1 = median(wall[1]), c0 = median(cpu[0]), c1 = median(cpu[1]);
    std::printf("%-14s %6lld %8.2f %8.2f %8.2f %8.2f %6.2fx %6.2fx %7ld %7ld\n", family.name, lines, w0, w1, c0, c1,
                w0 / w1, c0 / c1, floor.rowsRead(), floor.rowsWritten());
    if (!traced.empty()) {
        long total = 0;
        std::vector<std::pair<long, std::string>> byCount;
        for (auto& [sql, n] : traced) byCount.emplace_back(n, sql), total += n;
        std::sort(byCount.rbegin(), byCount.rend());
        std::printf("  %ld statements:\n", total);
        for (auto& [n, sql] : byCount) {
            // A read's column list left out: its table and condition tell it.
            const size_t from = sql.find(" FROM ");
            const std::string shown = sql.starts_with("SELECT") && from != std::string::npos
                                          ? "SELECT ..." + sql.substr(from)
                                          : sql.substr(0, 160);
            std::printf("  %6ld  %s\n", n, shown.c_str());
        }
        traced.clear();
    }
    GLO::Cuenta = 0;
    GLO::PathArchivos.clear();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the runs ask it for the program's folder
    int repetitions = 9;
    std::vector<std::string> only;
    bool trace = false;
    for (int a = 1; a < argc; ++a) {
        if (!std::strcmp(argv[a], "-r") && a + 1 < argc)
            repetitions = std::max(1, std::atoi(argv[++a]));
        else if (!std::strcmp(argv[a], "--trace"))
            trace = true;
        else
            only.emplace_back(argv[a]);
    }
    if (trace) sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    std::printf("%d patients, median of %d runs; wall and CPU in ms, the engine's run (ours) and the floor's\n",
                kPatients, repetitions);
    std::printf("%-14s %6s %8s %8s %8s %8s %7s %7s %7s %7s\n", "family", "lines", "wall", "floor", "cpu", "floor",
                "wall", "cpu", "f.reads", "f.write");
    bool ok = true;
    for (const Family& f : families())
        if (only.empty() || std::find(only.begin(), only.end(), f.name) != only.end()) {
            tracing = false;
            ok = measure(f, repetitions) && ok;
        }
    return ok ? 0 : 1;
}
