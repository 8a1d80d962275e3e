// A list window paging at the middle of a 1,000,000-row file through the browse logic:
// the time of a page move and the records it reads (one page plus one record), in the
// order of a text key and of the same key ignoring case.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "records/globals.h"
#include "runtime/storage/storage.h"
#include "shared/browse/browse_logic.h"

namespace {

// A step of making the file: a failure ends the run rather than timing a broken file.
void must(int rc) {
    if (rc != 0) std::abort();
}

struct Patients : rt::FileDef {
    Patients() : FileDef("Pacientes", "PAC") {}
    rt::Fld CODIGO = longField("CODIGO");
    rt::Fld NOMBRE = stringField("NOMBRE", 50);
    rt::Fld IMPORTE = decimalField("IMPORTE", 15, 2);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO});
    rt::Key KeyNombre = key("KeyNombre", {NOMBRE}, rt::Dup);
    rt::Key KeyNombreCI = key("KeyNombreCI", {NOMBRE}, rt::NoCase | rt::Dup);
};
const Patients& patients() {
    static const Patients p;
    return p;
}

constexpr long kRows = 1'000'000;
constexpr int kPage = 20;

std::string nameOf(long i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "PACIENTE %07ld", i);
    return buf;
}

// The file is made once per folder; later runs reuse it.
rt::Storage& storage() {
    static const auto folder = [] {
        auto p = std::filesystem::temp_directory_path() / "tarvio-bench-browse";
        std::filesystem::create_directories(p);
        return p;
    }();
    static rt::Storage s(folder);
    static bool ready = [] {
        rt::Storage::setCurrent(&s);
        const auto& P = patients();
        auto& f = s.file(P);
        if (f.open() == 0 && f.records() == kRows) {
            must(f.close());
            return true;
        }
        (void)f.close();  // open or not: made anew below
        must(f.create());
        must(f.open());
        must(s.logout(10, {&f}));
        for (long i = 0; i < kRows; ++i) {
            f.rec().clear();
            f.rec().set(P.CODIGO, static_cast<long long>(i));
            f.rec().set(P.NOMBRE, nameOf(i));
            f.rec().set(P.IMPORTE, rt::Decimal::fromUnits(i * 13, 2));
            must(f.add());
        }
        must(s.commit());
        must(f.close());
        return true;
    }();
    (void)ready;
    return s;
}

const sh::browse::BrowseDecl& decl() {
    static const sh::browse::BrowseDecl d = [] {
        const auto& P = patients();
        sh::browse::BrowseDecl b;
        b.file = &P;
        b.caption = "Pacientes";
        const sh::browse::Locator byName{sh::browse::LocatorKind::Entry, P.NOMBRE, "@s50", "Nombre:"};
        b.orders = {sh::browse::Order{"Nombre", P.KeyNombre, byName},
                    sh::browse::Order{"Nombre (sin mayúsculas)", P.KeyNombreCI, byName}};
        b.columns = {sh::browse::Column{"Nombre", P.NOMBRE, {}, "@s50"},
                     sh::browse::Column{"Código", P.CODIGO, {}, "@n_10"},
                     sh::browse::Column{"Importe", P.IMPORTE, {}, "@n15.2"}};
        return b;
    }();
    return d;
}

// A list over the file in the order of tab `tab`, its page at the middle.
struct MiddleList {
    explicit MiddleList(int tab = 1) : logic((storage(), decl())) {
        GlobalRequest = 0;
        logic.setPageSize(kPage);
        logic.open();
        logic.windowOpened();
        logic.tabChosen(tab);
        logic.locatorEntryAccepted(nameOf(kRows / 2));
    }
    sh::browse::BrowseLogic logic;
};

void PageMoves(benchmark::State& state) {
    MiddleList list(int(state.range(0)));
    auto& b = list.logic;
    const long long before = b.rowsRead();
    long moves = 0;
    for (auto _ : state) {
        b.scroll(sh::browse::Scroll::PageDown);
        b.scroll(sh::browse::Scroll::PageUp);
        moves += 2;
    }
    state.counters["rows_per_move"] = double(b.rowsRead() - before) / double(moves);
    state.SetItemsProcessed(moves);
}

void LineMovesAtThePageEdge(benchmark::State& state) {
    MiddleList list;
    auto& b = list.logic;
    b.rowChosen(kPage);
    const long long before = b.rowsRead();
    long moves = 0;
    for (auto _ : state) {
        b.scroll(sh::browse::Scroll::LineDown);
        ++moves;
    }
    state.counters["rows_per_move"] = double(b.rowsRead() - before) / double(moves);
    state.SetItemsProcessed(moves);
}

void LocateOnValue(benchmark::State& state) {
    MiddleList list;
    auto& b = list.logic;
    const long long before = b.rowsRead();
    long n = 0, locates = 0;
    for (auto _ : state) {
        n = (n + 7919) % kRows;
        b.locatorEntryAccepted(nameOf(n));
        ++locates;
    }
    state.counters["rows_per_locate"] = double(b.rowsRead() - before) / double(locates);
    state.SetItemsProcessed(locates);
}

BENCHMARK(PageMoves)->Arg(1)->ArgName("tab")->Unit(benchmark::kMicrosecond);
// The same on the key that ignores case.
BENCHMARK(PageMoves)->Arg(2)->ArgName("tab")->Unit(benchmark::kMicrosecond);
BENCHMARK(LineMovesAtThePageEdge)->Unit(benchmark::kMicrosecond);
BENCHMARK(LocateOnValue)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
