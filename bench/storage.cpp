// Reads through the storage layer against hand-written SQLite statements doing the same
// reads on the same file: 100,000 records in key order, and one page of 20 rows moved
// forwards and back at the middle of a 1,000,000-row file, by three keys whose leading
// part (the coverage) has 50 values: one of numbers, one that ignores case, one with a
// descending part. Each read runs 21 short times, the layer's and the hand-written ones in
// mixed order (a busy machine then disturbs a few of them, not the median); the medians
// end with the ratio of layer to hand-written for each read (other benchmark flags given
// on the command line override these).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "runtime/storage/storage.h"

namespace {

// A step of making the file: a failure ends the run rather than timing a broken file.
void must(int rc) {
    if (rc != 0) std::abort();
}

struct Patients : rt::FileDef {
    Patients() : FileDef("Pacientes", "PAC") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld NOMBRE = stringField("NOMBRE", 50);
    rt::Fld IMPORTE = decimalField("IMPORTE", 15, 2);
    rt::Key KeyMutualAfi = key("KeyMutualAfi", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO});
    rt::Key KeyMutualNombre = key("KeyMutualNombre", {CODIGOMUTUAL, NOMBRE}, rt::Dup | rt::NoCase);
    rt::Key KeyMutualAfiDesc = key("KeyMutualAfiDesc", {CODIGOMUTUAL, rt::desc(NROAFILIADO)}, rt::Dup);
};
const Patients& patients() {
    static const Patients p;
    return p;
}

constexpr long kRows = 1'000'000;
constexpr int kPage = 20;

std::filesystem::path folder() {
    static std::filesystem::path f = [] {
        auto p = std::filesystem::temp_directory_path() / "tarvio-bench-storage";
        std::filesystem::create_directories(p);
        return p;
    }();
    return f;
}

// The file is made once per folder; later runs reuse it.
rt::Storage& storage() {
    static rt::Storage s(folder());
    static bool ready = [] {
        auto& f = s.file(patients());
        if (f.open() == 0 && f.records() == kRows) return true;
        (void)f.close();  // open or not: made anew below
        must(f.create());
        must(f.open());
        const auto& P = patients();
        must(s.logout(10, {&f}));
        for (long i = 0; i < kRows; ++i) {
            f.rec().set(P.CODIGOMUTUAL, int(i % 50));
            f.rec().set(P.NROAFILIADO, rt::Decimal((long long)(i * 7919 % 100000000)));
            f.rec().set(P.LETRA, "A");
            f.rec().set(P.CODIGOCENTRO, 3);
            f.rec().set(P.NOMBRE, (i % 2 ? "Paciente numero " : "PACIENTE NUMERO ") + std::to_string(i));
            f.rec().set(P.IMPORTE, rt::Decimal::fromUnits(i * 13, 2));
            must(f.add());
        }
        must(s.commit());
        return true;
    }();
    (void)ready;
    return s;
}

struct Row {
    long long pos, ver, mutual, centro;
    long long afiliado, importe;
    std::string letra, nombre;
};

void readRow(sqlite3_stmt* st, Row& r) {
    r.pos = sqlite3_column_int64(st, 0);
    r.ver = sqlite3_column_int64(st, 1);
    r.mutual = sqlite3_column_int64(st, 2);
    r.afiliado = sqlite3_column_int64(st, 3);
    r.letra.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)), sqlite3_column_bytes(st, 4));
    r.centro = sqlite3_column_int64(st, 5);
    r.nombre.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 6)), sqlite3_column_bytes(st, 6));
    r.importe = sqlite3_column_int64(st, 7);
}

int collateCi(void*, int la, const void* a, int lb, const void* b) {
    return rt::compareText(std::string_view(static_cast<const char*>(a), la),
                           std::string_view(static_cast<const char*>(b), lb), true);
}

// The hand-written reads of one key: a scan from the start, and the statements that read
// the rows after (before) a row, run in turn until the page is full.
struct HandKey {
    sqlite3_stmt* scan = nullptr;
    std::vector<sqlite3_stmt*> fwd, back;
    // Binds the boundary row's key values and place; the limit is bound after them.
    void (*bind)(sqlite3_stmt*, const Row&) = nullptr;
    int limitParam = 0;
};

struct Hand {
    sqlite3* db = nullptr;
    HandKey afi, nombre, desc;
    std::vector<sqlite3_stmt*> all;

    sqlite3_stmt* prepare(const std::string& where, const std::string& order) {
        static const std::string cols =
            "SELECT _pos, _ver, CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, NOMBRE, IMPORTE FROM Pacientes ";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, (cols + where + " ORDER BY " + order).c_str(), -1, &st, nullptr);
        all.push_back(st);
        return st;
    }
    Hand() {
        storage();
        sqlite3_open((folder() / "tarvio.db").c_str(), &db);
        sqlite3_create_collation(db, "TXTES", SQLITE_UTF8, nullptr, collateCi);

        const std::string afiUp = "CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, _pos";
        const std::string afiDown = "CODIGOMUTUAL DESC, NROAFILIADO DESC, LETRA DESC, CODIGOCENTRO DESC, _pos DESC";
        afi.scan = prepare("", afiUp);
        afi.fwd = {prepare("WHERE (CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, _pos) > (?1, ?2, ?3, ?4, ?5)",
                           afiUp + " LIMIT ?6")};
        afi.back = {prepare("WHERE (CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, _pos) < (?1, ?2, ?3, ?4, ?5)",
                            afiDown + " LIMIT ?6")};
        afi.bind = [](sqlite3_stmt* st, const Row& r) {
            sqlite3_bind_int64(st, 1, r.mutual);
            sqlite3_bind_int64(st, 2, r.afiliado);
            sqlite3_bind_text(st, 3, r.letra.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 4, r.centro);
            sqlite3_bind_int64(st, 5, r.pos);
        };
        afi.limitParam = 6;

        const std::string nomUp = "CODIGOMUTUAL, NOMBRE COLLATE TXTES, _pos";
        const std::string nomDown = "CODIGOMUTUAL DESC, NOMBRE COLLATE TXTES DESC, _pos DESC";
        nombre.scan = prepare("", nomUp);
        nombre.fwd = {prepare("WHERE (CODIGOMUTUAL, NOMBRE, _pos) > (?1, ?2 COLLATE TXTES, ?3)", nomUp + " LIMIT ?4")};
        nombre.back = {
            prepare("WHERE (CODIGOMUTUAL, NOMBRE, _pos) < (?1, ?2 COLLATE TXTES, ?3)", nomDown + " LIMIT ?4")};
        nombre.bind = [](sqlite3_stmt* st, const Row& r) {
            sqlite3_bind_int64(st, 1, r.mutual);
            sqlite3_bind_text(st, 2, r.nombre.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 3, r.pos);
        };
        nombre.limitParam = 4;

        // The index runs coverage up, affiliate down, place up: no one row comparison
        // ranges over it, so the rows after a row are read in three steps.
        const std::string descUp = "CODIGOMUTUAL, NROAFILIADO DESC, _pos";
        const std::string descDown = "CODIGOMUTUAL DESC, NROAFILIADO, _pos DESC";
        desc.scan = prepare("", descUp);
        desc.fwd = {prepare("WHERE CODIGOMUTUAL = ?1 AND NROAFILIADO = ?2 AND _pos > ?3", descUp + " LIMIT ?4"),
                    prepare("WHERE CODIGOMUTUAL = ?1 AND NROAFILIADO < ?2", descUp + " LIMIT ?4"),
                    prepare("WHERE CODIGOMUTUAL > ?1", descUp + " LIMIT ?4")};
        desc.back = {prepare("WHERE CODIGOMUTUAL = ?1 AND NROAFILIADO = ?2 AND _pos < ?3", descDown + " LIMIT ?4"),
                     prepare("WHERE CODIGOMUTUAL = ?1 AND NROAFILIADO > ?2", descDown + " LIMIT ?4"),
                     prepare("WHERE CODIGOMUTUAL < ?1", descDown + " LIMIT ?4")};
        desc.bind = [](sqlite3_stmt* st, const Row& r) {
            sqlite3_bind_int64(st, 1, r.mutual);
            sqlite3_bind_int64(st, 2, r.afiliado);
            sqlite3_bind_int64(st, 3, r.pos);
        };
        desc.limitParam = 4;
    }
    ~Hand() {
        for (auto* st : all) sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // Reads `n` rows after (or before) the row `from`; leaves the last one in `from`.
    static void page(const HandKey& k, bool forward, Row& from, int n) {
        const Row boundary = from;
        for (auto* st : forward ? k.fwd : k.back) {
            if (n <= 0) break;
            sqlite3_reset(st);
            k.bind(st, boundary);
            sqlite3_bind_int(st, k.limitParam, n);
            while (sqlite3_step(st) == SQLITE_ROW) {
                readRow(st, from);
                --n;
            }
        }
    }
};

Hand& hand() {
    static Hand h;
    return h;
}

void layerScan(benchmark::State& state, rt::Key key) {
    auto& f = storage().file(patients());
    for (auto _ : state) {
        f.set(key);
        long n = 0;
        while (n < 100'000 && f.next() == 0) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 100'000);
}

void handScan(benchmark::State& state, sqlite3_stmt* scan) {
    Row r;
    for (auto _ : state) {
        sqlite3_reset(scan);
        long n = 0;
        while (n < 100'000 && sqlite3_step(scan) == SQLITE_ROW) {
            readRow(scan, r);
            ++n;
        }
        // Left unfinished, the statement would keep the file's read lock, and every later
        // hand-written read would skip the locking the layer must do.
        sqlite3_reset(scan);
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 100'000);
}

// Where the pages are read: inside coverage 25, half-way through its affiliates and names.
constexpr long long kMiddleAffiliate = 50'000'000;
const char* const kMiddleName = "PACIENTE NUMERO 5";

void layerPage(benchmark::State& state, rt::Key key) {
    auto& f = storage().file(patients());
    const auto& P = patients();
    f.setReadAhead(kPage);  // a page a round trip each way: the rows the hand-written reads read
    f.rec().clear();
    f.rec().set(P.CODIGOMUTUAL, 25);
    f.rec().set(P.NROAFILIADO, rt::Decimal(kMiddleAffiliate));
    f.rec().set(P.NOMBRE, kMiddleName);
    f.setFromRecord(key);
    must(f.next());
    for (auto _ : state) {
        for (int i = 0; i < kPage; ++i) benchmark::DoNotOptimize(f.next());
        for (int i = 0; i < kPage; ++i) benchmark::DoNotOptimize(f.previous());
    }
}

void handPage(benchmark::State& state, const HandKey& k) {
    Row at{};
    at.mutual = 25;
    at.afiliado = kMiddleAffiliate;
    at.nombre = kMiddleName;
    Hand::page(k, true, at, 1);
    for (auto _ : state) {
        Hand::page(k, true, at, kPage);
        Hand::page(k, false, at, kPage);
    }
}

void LayerKeyOrderScan(benchmark::State& state) { layerScan(state, patients().KeyMutualAfi); }
void HandKeyOrderScan(benchmark::State& state) { handScan(state, hand().afi.scan); }
void LayerPageMiddle(benchmark::State& state) { layerPage(state, patients().KeyMutualAfi); }
void HandPageMiddle(benchmark::State& state) { handPage(state, hand().afi); }
void LayerNoCaseScan(benchmark::State& state) { layerScan(state, patients().KeyMutualNombre); }
void HandNoCaseScan(benchmark::State& state) { handScan(state, hand().nombre.scan); }
void LayerNoCasePageMiddle(benchmark::State& state) { layerPage(state, patients().KeyMutualNombre); }
void HandNoCasePageMiddle(benchmark::State& state) { handPage(state, hand().nombre); }
void LayerDescScan(benchmark::State& state) { layerScan(state, patients().KeyMutualAfiDesc); }
void HandDescScan(benchmark::State& state) { handScan(state, hand().desc.scan); }
void LayerDescPageMiddle(benchmark::State& state) { layerPage(state, patients().KeyMutualAfiDesc); }
void HandDescPageMiddle(benchmark::State& state) { handPage(state, hand().desc); }

BENCHMARK(LayerKeyOrderScan)->Unit(benchmark::kMillisecond);
BENCHMARK(HandKeyOrderScan)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerPageMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandPageMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerNoCaseScan)->Unit(benchmark::kMillisecond);
BENCHMARK(HandNoCaseScan)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerNoCasePageMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandNoCasePageMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerDescScan)->Unit(benchmark::kMillisecond);
BENCHMARK(HandDescScan)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerDescPageMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandDescPageMiddle)->Unit(benchmark::kMicrosecond);

// The console's report, and each read's median (its single run when not repeated) kept
// for the ratios.
struct Medians : benchmark::ConsoleReporter {
    std::map<std::string, std::pair<double, double>> times;  // by read: wall, cpu
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration ? !times.count(r.run_name.function_name) : r.aggregate_name == "median")
                times[r.run_name.function_name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args{argv[0]};
    char repetitions[] = "--benchmark_repetitions=21", shortRuns[] = "--benchmark_min_time=0.1", mixed[] = "--benchmark_enable_random_interleaving=true",
         aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.end(), {repetitions, shortRuns, mixed, aggregates});
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    Medians medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    std::printf("\n%-20s %10s %10s\n", "layer / hand", "wall", "cpu");
    for (const auto& [name, layer] : medians.times) {
        if (name.rfind("Layer", 0) != 0) continue;
        const auto hand = medians.times.find("Hand" + name.substr(5));
        if (hand == medians.times.end()) continue;
        std::printf("%-20s %9.2fx %9.2fx\n", name.substr(5).c_str(), layer.first / hand->second.first,
                    layer.second / hand->second.second);
    }
    benchmark::Shutdown();
    return 0;
}
