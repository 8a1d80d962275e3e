// The line list of one invoice (FacCue filtered by its header's code, in name order) on a
// folder with ten years of billing (500,000 lines over 40,000 invoices) and on a folder of
// one month: opening the invoice (its first page) and a page move in its lines. Both
// should take about the same: the list reads the invoice's lines, not the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "factura/invoices/invoice_lists.h"
#include "records/fac_cue.h"
#include "records/globals.h"
#include "runtime/storage/storage.h"
#include "shared/browse/browse_logic.h"

namespace {

void must(int rc) {
    if (rc != 0) std::abort();
}

constexpr int kPage = 20;
constexpr long kPatients = 4'000;
constexpr long kOpened = 1'000'000;  // the invoice opened: 100 lines, in both folders
constexpr int kOpenedLines = 100;

std::string patient(long i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "PACIENTE %06ld", (i * 7919) % kPatients);
    return buf;
}

// A folder of `lines` lines, 12 or 13 to an invoice, each patient billed again month after
// month, and the opened invoice; made once, reused by later runs.
rt::Storage& folder(const char* name, long lines) {
    const auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path);
    auto* s = new rt::Storage(path);  // lives as long as the process
    rt::Storage::setCurrent(s);
    const auto& L = rec::FacCue();
    auto& f = s->file(L);
    // Made in one transaction, the opened invoice's lines last: when they are there, the
    // folder is whole. (Counting the lines instead would fill the page cache with the
    // whole file before anything is timed.)
    if (f.open() == 0) {
        f.rec().clear();
        f.rec().set(L.CODIGO, kOpened);
        const bool whole = f.get(L.KeyCodigoRelacion) == 0;
        must(f.close());
        if (whole) return *s;
    }
    (void)f.close();
    must(f.create());
    must(f.open());
    must(s->logout(10, {&f}));
    auto add = [&](long code, long i) {
        f.rec().clear();
        f.rec().set(L.CODIGO, code);
        f.rec().set(L.CODIGOMUTUAL, 500);
        f.rec().set(L.CODIGOAFILIADO, static_cast<long long>(i));
        f.rec().set(L.NOMBRE, patient(i));
        f.rec().set(L.SESIONES, 13);
        must(f.add());
    };
    for (long i = 0; i < lines; ++i) add(1 + i * 2 / 25, i);
    for (long i = 0; i < kOpenedLines; ++i) add(kOpened, i * 37);
    must(s->commit());
    must(f.close());
    return *s;
}

rt::Storage& years() {
    static rt::Storage& s = folder("tarvio-bench-lines-years", 500'000);
    return s;
}
rt::Storage& month() {
    static rt::Storage& s = folder("tarvio-bench-lines-month", 4'000);
    return s;
}

// The invoice's line list as the invoice window declares it; its computed columns read
// other files of a centre's folder and are left out.
const sh::browse::BrowseDecl& decl() {
    static const sh::browse::BrowseDecl d = [] {
        auto source = std::make_shared<factura::invoices::LineSource>();
        source->headerCode = kOpened;
        auto b = factura::invoices::lineList(source, [] {}, [](long) { return true; });
        const auto& L = rec::FacCue();
        b.columns = {sh::browse::Column{"Nombre", L.NOMBRE, {}, "@s50", 105},
                     sh::browse::Column{"Nro Afiliado", L.CODIGOAFILIADO, {}, "@n_14", 60},
                     sh::browse::Column{"Ses.", L.SESIONES, {}, "@n_2b", 17}};
        return b;
    }();
    return d;
}

rt::Storage& pick(int which) { return which ? years() : month(); }

void OpenInvoice(benchmark::State& state) {
    rt::Storage& s = pick(int(state.range(0)));
    rt::Storage::setCurrent(&s);
    long long rows = 0, opened = 0;
    for (auto _ : state) {
        GlobalRequest = 0;
        sh::browse::BrowseLogic list(decl());
        list.setPageSize(kPage);
        list.open();
        list.windowOpened();
        rows += list.rowsRead();
        ++opened;
    }
    state.counters["rows_per_open"] = double(rows) / double(opened);
}

void PageMove(benchmark::State& state) {
    rt::Storage& s = pick(int(state.range(0)));
    rt::Storage::setCurrent(&s);
    GlobalRequest = 0;
    sh::browse::BrowseLogic list(decl());
    list.setPageSize(kPage);
    list.open();
    list.windowOpened();
    list.scroll(sh::browse::Scroll::PageDown);
    const long long before = list.rowsRead();
    long moves = 0;
    for (auto _ : state) {
        list.scroll(sh::browse::Scroll::PageDown);
        list.scroll(sh::browse::Scroll::PageUp);
        moves += 2;
    }
    state.counters["rows_per_move"] = double(list.rowsRead() - before) / double(moves);
}

// 0: a folder of one month; 1: ten years.
BENCHMARK(OpenInvoice)->Arg(0)->Arg(1)->ArgName("years")->Unit(benchmark::kMicrosecond);
BENCHMARK(PageMove)->Arg(0)->Arg(1)->ArgName("years")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
