// Reads through the storage layer against hand-written SQLite statements doing the same
// reads on the same file: 100,000 records in key order, and one page of 20 rows moved
// forwards and back at the middle of a 1,000,000-row file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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
            f.rec().set(P.NOMBRE, "PACIENTE NUMERO " + std::to_string(i));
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

struct Hand {
    sqlite3* db = nullptr;
    sqlite3_stmt* scan = nullptr;
    sqlite3_stmt* fwd = nullptr;
    sqlite3_stmt* back = nullptr;
    Hand() {
        storage();
        sqlite3_open((folder() / "tarvio.db").c_str(), &db);
        const char* cols = "SELECT _pos, _ver, CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, NOMBRE, IMPORTE FROM Pacientes ";
        sqlite3_prepare_v2(db, (std::string(cols) + "ORDER BY CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, _pos").c_str(), -1, &scan, nullptr);
        sqlite3_prepare_v2(db, (std::string(cols) + "WHERE (CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, _pos) > (?1, ?2, ?3, ?4, ?5) "
                                "ORDER BY CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, _pos LIMIT ?6").c_str(), -1, &fwd, nullptr);
        sqlite3_prepare_v2(db, (std::string(cols) + "WHERE (CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, _pos) < (?1, ?2, ?3, ?4, ?5) "
                                "ORDER BY CODIGOMUTUAL DESC, NROAFILIADO DESC, LETRA DESC, CODIGOCENTRO DESC, _pos DESC LIMIT ?6").c_str(), -1, &back, nullptr);
    }
    ~Hand() {
        sqlite3_finalize(scan);
        sqlite3_finalize(fwd);
        sqlite3_finalize(back);
        sqlite3_close(db);
    }
    // Reads `n` rows after (or before) the row `from`; leaves the last one in `from`.
    void page(sqlite3_stmt* st, Row& from, int n) {
        sqlite3_reset(st);
        sqlite3_bind_int64(st, 1, from.mutual);
        sqlite3_bind_int64(st, 2, from.afiliado);
        sqlite3_bind_text(st, 3, from.letra.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 4, from.centro);
        sqlite3_bind_int64(st, 5, from.pos);
        sqlite3_bind_int(st, 6, n);
        while (sqlite3_step(st) == SQLITE_ROW) readRow(st, from);
    }
};

void LayerKeyOrderScan(benchmark::State& state) {
    auto& f = storage().file(patients());
    for (auto _ : state) {
        f.set(patients().KeyMutualAfi);
        long n = 0;
        while (n < 100'000 && f.next() == 0) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 100'000);
}

void HandKeyOrderScan(benchmark::State& state) {
    static Hand h;
    Row r;
    for (auto _ : state) {
        sqlite3_reset(h.scan);
        long n = 0;
        while (n < 100'000 && sqlite3_step(h.scan) == SQLITE_ROW) {
            readRow(h.scan, r);
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 100'000);
}

void LayerPageMiddle(benchmark::State& state) {
    auto& f = storage().file(patients());
    const auto& P = patients();
    f.setReadAhead(kPage + 1);
    f.rec().clear();
    f.rec().set(P.CODIGOMUTUAL, 25);
    f.setFromRecord(P.KeyMutualAfi);
    must(f.next());
    for (auto _ : state) {
        for (int i = 0; i < kPage; ++i) benchmark::DoNotOptimize(f.next());
        for (int i = 0; i < kPage; ++i) benchmark::DoNotOptimize(f.previous());
    }
}

void HandPageMiddle(benchmark::State& state) {
    static Hand h;
    Row at;
    at.mutual = 25;
    at.afiliado = 0;
    at.letra = "";
    at.centro = 0;
    at.pos = 0;
    h.page(h.fwd, at, 1);
    for (auto _ : state) {
        h.page(h.fwd, at, kPage);
        h.page(h.back, at, kPage);
    }
}

BENCHMARK(LayerKeyOrderScan)->Unit(benchmark::kMillisecond);
BENCHMARK(HandKeyOrderScan)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerPageMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandPageMiddle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
