// A data folder with ten years of billing (about 40,000 invoice headers and 500,000 lines
// over ten centres and twenty coverages, and ten years of the current centre's session
// sheets) against a folder of one month of the same centres and coverages: what the clerk
// of the current centre does in the billing window, timed in both side by side, with the
// ratio of their medians. None of it should take more than twice as long on ten years.
//
//     bench_ten_years [rounds [step]]   (11 rounds by default; only the steps whose name
//                                        holds `step` when given; the folders are made
//                                        once in the temporary folder and kept)
//     NOSYNC=1 bench_ten_years ...       (commits not flushed to the disk: what the steps
//                                        cost apart from the disk's flushes, which the
//                                        marking's row-by-row writes wait for on a busy disk)
//
// Both folders hold the same patients: only the billing history differs.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/billing/counts.h"
#include "bench/billing/marking_floor.h"
#include "bench/support/timing.h"
#include "factura/invoices/complement_marking.h"
#include "factura/invoices/factura_logic.h"
#include "factura/invoices/invoice_lists.h"
#include "factura/reports/billed_patients.h"
#include "factura/reports/transport_report.h"
#include "factura/run/coverage_lines.h"
#include "factura/run/ticked_patients.h"
#include "factura/run/run_windows.h"
#include "records/centros.h"
#include "records/complementos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "records/pacientes.h"
#include "runtime/messages/message_service.h"
#include "runtime/report/document.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "shared/browse/browse_logic.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/report_run.h"

namespace {

namespace fs = std::filesystem;
using factura::invoices::FacturaLogic;

// The current centre: one of the ten centres 11 to 20 that the loops make as 11 + c, so c = 1
// here; `use` sets it as the clerk's centre.
constexpr int kCentre = 12;      // the current centre
constexpr int kCentres = 10;     // 11 to 20
// The twenty coverage indices 0 to 19 become codes through `coverageCode`: index 0 is 27 and each
// other index is its own code.
constexpr int kCoverages = 20;   // 27 and 1 to 19
constexpr int kBig = 27;         // the coverage of half the lines
// Patients on each centre's original of coverage 27 per month; on the big coverage's complement
// there are `kBigComplement` patients instead. Sheets and masters use the same count.
constexpr int kBigModules = 140;  // its patients per centre; 20 of them also travel
// Only patients 0 to 19 of the big coverage's original get a second line of kind 3, so 160 lines
// on that original.
constexpr int kBigTravel = 20;
constexpr int kBigComplement = 20;
// Also used for the size of the masters and sheets; the complement of a small coverage has a
// single patient.
constexpr int kSmall = 12;       // patients of each other coverage per centre
// Each line's SESIONES and each sheet's days per month; the days fall on every other day, so the
// last is the period + 24.
constexpr int kSessions = 13;    // session days per patient and month
// Rows per page of the header and line lists, which sets how much a page scroll reads.
constexpr int kPage = 10;
// The newest month billed in both folders; `kNextMonth` is the month the window opens on and the
// original run targets.
const long kLastMonth = rt::date(2024, 10, 1);
const long kNextMonth = rt::date(2024, 11, 1);

// Any non-zero return code aborts, so a folder that failed to build or write never yields timings.
void must(int rc, const char* what) {
    if (rc == 0) return;
    std::fprintf(stderr, "%s: storage error %d\n", what, rc);
    std::abort();
}

// Steps back whole months across year ends, for example 2024-10 with back 11 gives m = -1, then 11
// and year 2023, so 2023-11-01.
long monthBefore(long period, int back) {
    int y = rt::yearOf(period), m = rt::monthOf(period) - back;
    while (m < 1) m += 12, --y;
    return rt::date(y, m, 1);
}

// Index 0 stands for coverage 27 and every other index is its own code, so codes 27 and 1 to 19.
int coverageCode(int i) { return i == 0 ? kBig : i; }

// Answers every message with its default, as a clerk pressing Enter would.
struct Quiet : rt::MessageService {
    int message(std::string_view, std::string_view, rt::Icon, int buttons, int defaultButton) override {
        return rt::effectiveDefaultButton(buttons, defaultButton);
    }
    // These do nothing, so no timed step spends time on a sound or on yielding.
    void beep() override {}
    void yieldOnce() override {}
};

// The preview shown and closed: the pages are made, nothing is printed or saved.
struct Previewed : sh::ReportOutput {
    int pages = 0;
    // Only the page count is kept, so `runReport` can abort when a report made no page; the
    // document is never printed.
    int preview(const rt::report::Document& d, int&) override {
        pages = d.pageCount();
        return 2;
    }
    void print(const rt::report::Document&, int) override {}
};

// `months` is 1 or 120; `storage` is set by `open` and never deleted.
struct Folder {
    const char* name;
    int months;
    fs::path path;
    rt::Storage* storage = nullptr;
};

// The folder's invoices: for each month, centre and coverage an original and, for two
// coverages in three, a complement; each patient a line on the original (the big
// coverage's travellers a transport line more) and the complement's few.
void addInvoices(rt::Storage& s, int months) {
    const auto& H = rec::FactCab();
    const auto& L = rec::FacCue();
    auto& h = s.file(H);
    auto& l = s.file(L);
    // One running code for every invoice of every month, written on the header and on each of its
    // lines, so lines find their header by it.
    long code = 0;
    // Oldest month first, each month in its own logout and commit, so the last month is written
    // last.
    for (int back = months - 1; back >= 0; --back) {
        const long period = monthBefore(kLastMonth, back);
        must(s.logout(10, {&h, &l}), "logout");
        for (int c = 0; c < kCentres; ++c)
            for (int v = 0; v < kCoverages; ++v) {
                const int centre = 11 + c, coverage = coverageCode(v);
                for (int pres : {1, 2}) {
                    // The complement is skipped when (back + c + v) is a multiple of 3. For
                    // example, the last month (back 0) of centre 11 (c 0) and coverage 27 (v 0)
                    // has none, while centre 12 (c 1) has one.
                    if (pres == 2 && (back + c + v) % 3 == 0) continue;
                    ++code;
                    // Coverage 27 bills 140 patients on its original and 20 on its complement;
                    // every other coverage bills 12 and 1.
                    const int patients = coverage == kBig ? (pres == 1 ? kBigModules : kBigComplement)
                                                          : (pres == 1 ? kSmall : 1);
                    double total = 0;
                    // Writes one line of the invoice being built and adds its amount to `total`,
                    // so the header written after the lines carries their sum.
                    auto line = [&](int patient, int kind, const std::string& clave, double amount) {
                        l.rec().clear();
                        l.rec().set(L.CODIGO, code);
                        l.rec().set(L.CODIGOMUTUAL, coverage);
                        // The affiliate number is 100000 × coverage + patient, for example 2700005
                        // for patient 5 of coverage 27; sheets and patients use the same formula,
                        // so the records match up.
                        l.rec().set(L.CODIGOAFILIADO, rt::Decimal(100000L * coverage + patient));
                        l.rec().set(L.LETRA, "A");
                        l.rec().set(L.CENTRO, centre);
                        l.rec().set(L.PERIODO, period);
                        l.rec().set(L.PRESENTACION, pres);
                        l.rec().set(L.NOMBRE, "PACIENTE " + std::to_string(coverage) + "-" + std::to_string(patient));
                        l.rec().set(L.ESPACIENTE, 1);
                        l.rec().set(L.SESIONES, kSessions);
                        l.rec().set(L.FACTURA, kind);
                        l.rec().set(L.CLAVE, clave);
                        l.rec().set(L.IMPORTE, amount);
                        must(l.add(), "line");
                        total += amount;
                    };
                    for (int p = 0; p < patients; ++p) {
                        line(p, 1, "430101", 15230.5);
                        // Travellers get a kind 3 line whose CLAVE is 30 + patient, so "30" to
                        // "49".
                        if (coverage == kBig && pres == 1 && p < kBigTravel) line(p, 3, std::to_string(30 + p), 4120.25);
                    }
                    h.rec().clear();
                    h.rec().set(H.CODIGO, code);
                    h.rec().set(H.CENTRO, centre);
                    h.rec().set(H.COBERTURA, coverage);
                    h.rec().set(H.PERIODO, period);
                    h.rec().set(H.PRESENTACION, pres);
                    // Every 97th invoice code gets ESTADO 2 and all others 1.
                    h.rec().set(H.ESTADO, code % 97 == 0 ? 2 : 1);
                    h.rec().set(H.TIPOCOMPROBANTE, 1);
                    char number[32];
                    // Four fixed digits, then the code zero-padded to eight, for example code 42
                    // gives "000100000042".
                    std::snprintf(number, sizeof number, "0001%08ld", code);
                    h.rec().set(H.NROCOMPROBANTE, number);
                    h.rec().set(H.TOTAL, total);
                    h.rec().set(H.CONCEPTO, "Prestaciones del periodo");
                    must(h.add(), "header");
                }
            }
        must(s.commit(), "commit");
    }
}

// The current centre's session sheets: one per patient, its days of every month.
void addSessionSheets(rt::Storage& s, int months) {
    const auto& SH = rec::PacSesiones();
    const auto& D = rec::PacSesionesMov();
    auto& sheets = s.file(SH);
    auto& days = s.file(D);
    must(s.logout(10, {&sheets}), "logout");
    // Sheets are numbered from 1 in coverage order, so coverage 27's 140 patients hold codes 1 to
    // 140.
    long sheet = 0;
    // Kept so the day loop can write each sheet's days without reading the sheets back.
    std::vector<std::pair<long, int>> patients;  // sheet, coverage
    for (int v = 0; v < kCoverages; ++v) {
        const int coverage = coverageCode(v);
        for (int p = 0; p < (coverage == kBig ? kBigModules : kSmall); ++p) {
            sheets.rec().clear();
            sheets.rec().set(SH.CODIGO, ++sheet);
            sheets.rec().set(SH.CODIGOMUTUAL, coverage);
            sheets.rec().set(SH.NROAFILIADO, rt::Decimal(100000L * coverage + p));
            sheets.rec().set(SH.LETRA, "A");
            sheets.rec().set(SH.CODIGOCENTRO, kCentre);
            sheets.rec().set(SH.NOMBRE, "PACIENTE " + std::to_string(coverage) + "-" + std::to_string(p));
            must(sheets.add(), "sheet");
            patients.emplace_back(sheet, coverage);
        }
    }
    // The sheets are committed in their own transaction before any day is written.
    must(s.commit(), "commit");
    // Oldest month first, one commit per month, so the last month's days are the last thing `open`
    // makes, which is what its check looks for.
    for (int back = months - 1; back >= 0; --back) {
        const long period = monthBefore(kLastMonth, back);
        must(s.logout(10, {&days}), "logout");
        for (const auto& [code, coverage] : patients)
            for (int d = 0; d < kSessions; ++d) {
                days.rec().clear();
                days.rec().set(D.CODIGO, code);
                days.rec().set(D.PERIODO, period);
                // Days fall every other day from the period's first, so day index 12 gives the
                // period + 24, the date `open` looks up.
                days.rec().set(D.FECHA, period + 2 * d);
                days.rec().set(D.NOMBRE, "PACIENTE " + std::to_string(coverage));
                days.rec().set(D.ITEM, d + 1);
                days.rec().set(D.TIPO, 1);
                must(days.add(), "session day");
            }
        must(s.commit(), "commit");
    }
}

// What does not grow with the history: the centres, coverages, presentations and every
// centre's patients.
void addMasters(rt::Storage& s) {
    const auto& C = rec::Centros();
    const auto& M = rec::Mutuales();
    const auto& P = rec::Complementos();
    const auto& PAC = rec::Pacientes();
    auto& centres = s.file(C);
    auto& coverages = s.file(M);
    auto& presentations = s.file(P);
    auto& patients = s.file(PAC);
    // All four master files are written in one transaction, committed at the end.
    must(s.logout(10, {&centres, &coverages, &presentations, &patients}), "logout");
    for (int c = 0; c < kCentres; ++c) {
        centres.rec().clear();
        centres.rec().set(C.CODIGOCENTRO, 11 + c);
        centres.rec().set(C.NOMBREEST, "CENTRO " + std::to_string(11 + c));
        centres.rec().set(C.UGL, "UGL" + std::to_string(c));
        must(centres.add(), "centre");
    }
    for (int v = 0; v < kCoverages; ++v) {
        coverages.rec().clear();
        coverages.rec().set(M.CODIGO, coverageCode(v));
        coverages.rec().set(M.NOMBRE, "COBERTURA " + std::to_string(coverageCode(v)));
        // A billing type no engine bills: the run's steps before the engine are all it does.
        coverages.rec().set(M.TIPOFACTURACION, 5);
        must(coverages.add(), "coverage");
    }
    // Presentation 1 is the original and presentations 2 to 21 are complements 1 to 20, for
    // example n = 3 gives "C - Complemento 2" with SIGLA "C2".
    for (int n = 1; n <= 21; ++n) {
        presentations.rec().clear();
        presentations.rec().set(P.NUMERO, n);
        presentations.rec().set(P.NOMBRE, n == 1 ? std::string("A - Presentación Original")
                                                 : "C - Complemento " + std::to_string(n - 1));
        presentations.rec().set(P.SIGLA, n == 1 ? std::string("OR") : "C" + std::to_string(n - 1));
        must(presentations.add(), "presentation");
    }
    // Every centre gets the same affiliate numbers per coverage, told apart only by CODIGOCENTRO.
    for (int c = 0; c < kCentres; ++c)
        for (int v = 0; v < kCoverages; ++v) {
            const int coverage = coverageCode(v);
            for (int p = 0; p < (coverage == kBig ? kBigModules : kSmall); ++p) {
                patients.rec().clear();
                patients.rec().set(PAC.CODIGOMUTUAL, coverage);
                patients.rec().set(PAC.NROAFILIADO, rt::Decimal(100000L * coverage + p));
                patients.rec().set(PAC.LETRA, "A");
                patients.rec().set(PAC.CODIGOCENTRO, 11 + c);
                patients.rec().set(PAC.NOMBRE, "PACIENTE " + std::to_string(coverage) + "-" + std::to_string(p));
                patients.rec().set(PAC.ESTADO, 1);
                patients.rec().set(PAC.FACTURAR, 1);
                patients.rec().set(PAC.CODIGOALTA, "ALTA" + std::to_string(p));
                must(patients.add(), "patient");
            }
        }
    must(s.commit(), "commit");
}

// Made once: a folder whose last session day is there is whole (they are written last).
void open(Folder& f) {
    // Placed under the system's temporary folder by name and never deleted, so later runs reuse
    // it.
    f.path = fs::temp_directory_path() / f.name;
    fs::create_directories(f.path);
    f.storage = new rt::Storage(f.path);  // lives as long as the process
    rt::Storage::setCurrent(f.storage);
    const auto& D = rec::PacSesionesMov();
    auto& days = f.storage->file(D);
    // If the days file opens, the check looks up sheet 1's last day of the last month. That day is
    // committed together with every other day of that month, the last commit made, so finding it
    // means the folder is whole.
    if (days.open() == 0) {
        days.rec().clear();
        days.rec().set(D.CODIGO, 1);
        days.rec().set(D.PERIODO, kLastMonth);
        days.rec().set(D.FECHA, kLastMonth + 2 * (kSessions - 1));
        const bool whole = days.get(D.KeyUnica) == 0;
        must(days.close(), "close");
        if (whole) return;
    }
    (void)days.close();
    std::printf("making %s ...\n", f.path.c_str());
    std::fflush(stdout);
    // Every file the builders write is created and opened before any of them runs.
    const std::vector<const rt::FileDef*> made = {&rec::Centros(), &rec::Mutuales(),   &rec::Complementos(),
                                                  &rec::Pacientes(), &rec::FactCab(),  &rec::FacCue(),
                                                  &rec::PacSesiones(), &D};
    for (const rt::FileDef* def : made) {
        auto& file = f.storage->file(*def);
        must(file.create(), "create");
        must(file.open(), "open");
    }
    // The masters, then the invoices, then the sheets, so the day that `open` checks for is
    // written last.
    addMasters(*f.storage);
    addInvoices(*f.storage, f.months);
    addSessionSheets(*f.storage, f.months);
    for (const rt::FileDef* def : made) must(f.storage->file(*def).close(), "close");
}

// Makes the folder's storage current and sets the globals the billing code reads: the clerk's
// centre, this folder's path and an empty PathSCont. Each step's preparation and run need this
// first.
void use(Folder& f) {
    rt::Storage::setCurrent(f.storage);
    GLO::Cuenta = kCentre;
    GLO::PathArchivos = f.path.string();
    GLO::PathSCont.clear();
}

// Opens a billing window on the month after the last billed. Its callbacks answer true and drop
// their strings. It aborts if the window fails to open, sets both list page sizes, and has the
// line list follow the selected header.
std::unique_ptr<FacturaLogic> window() {
    auto w = std::make_unique<FacturaLogic>([](short, long) { return true; }, factura::invoices::frameDrivers(),
                                            [](const std::string&) {}, factura::plainRunWindows());
    if (!w->open(kNextMonth)) std::abort();
    w->headers().setPageSize(kPage);
    w->lines().setPageSize(kPage);
    w->headers().windowOpened();
    w->lines().windowOpened();
    w->followHeader();
    return w;
}

// The marks a complement run leaves on the lines it counted: the big coverage's lines of
// the current centre in the last month.
void markLastMonth() {
    const auto& L = rec::FacCue();
    auto& lines = rt::fileOf(L);
    // Keeps the lines file open until the function returns.
    sh::OpenFiles open{&lines};
    // All the marks go in one transaction, committed at the end.
    must(rt::Storage::current().logout(10, {&lines}), "logout");
    std::vector<rt::StoredRow> places;
    // Returns the last month's coverage 27 lines together with their stored positions, index for
    // index, so a position can be used to reread and rewrite the same row.
    const std::vector<rt::Record> rows = factura::linesOfPeriods(kBig, kLastMonth, kLastMonth, &places);
    for (size_t i = 0; i < places.size(); ++i) {
        // Other centres' lines of the coverage are left unmarked.
        if (rows[i].getLong(L.CENTRO) != kCentre) continue;
        // Reads the row back by its stored position so that `put` rewrites that row with
        // CONTROLADO set to 1.
        must(lines.getPointer(places[i].pos), "get");
        lines.rec().set(L.CONTROLADO, 1);
        must(lines.put(), "put");
    }
    must(rt::Storage::current().commit(), "commit");
}

// The code of the current centre's original invoice of the big coverage for the last month.
long lastOriginal() {
    const auto& H = rec::FactCab();
    auto& headers = rt::fileOf(H);
    sh::OpenFiles open{&headers};
    headers.rec().clear();
    headers.rec().set(H.COBERTURA, kBig);
    headers.rec().set(H.CENTRO, kCentre);
    headers.rec().set(H.PERIODO, kLastMonth);
    // Positions on the coverage, centre and period by KeyMutual, then reads forward to the first
    // header with presentation 1.
    headers.setFromRecord(H.KeyMutual);
    while (headers.next() == 0)
        if (headers.rec().getLong(H.PRESENTACION) == 1) return long(headers.rec().getLong(H.CODIGO));
    // Reached only when no original is found, so a wrong folder stops the benchmark.
    std::abort();
}

// Works for any report type that has `setCentre` and `layout`; messages go to `quiet` and output
// to a preview that is only counted.
template <class Report>
void runReport(Report& report, Quiet& quiet) {
    Previewed output;
    report.setCentre(kCentre);
    sh::ReportRun run(report, report.layout(), output, quiet,
                      sh::loadDisplayStrings("NOSUCH.INI", "", "Vista Previa", "Desea una vista previa ?"));
    if (!run.start()) std::abort();
    run.windowOpened();
    while (!run.readingEnded()) run.tick();
    run.finish();
    // A report that produced no page aborts the run rather than being timed.
    if (output.pages == 0) std::abort();
}

// One thing the clerk does: made ready (untimed) and done (timed), in a folder made current.
struct Step {
    const char* name;
    std::function<void()> ready;  // may be empty
    // The timed part; `ready` runs just before it, untimed, in the same folder.
    std::function<void()> run;
};

using bench::median;
using Times = bench::Samples;

// Makes the folder current, prepares the step untimed, then adds the run's wall and CPU times to
// `into`.
void time(Folder& f, const Step& step, Times& into) {
    use(f);
    if (step.ready) step.ready();
    into.add(bench::timed(step.run));
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps any platform the caller already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (std::getenv("NOSYNC")) rt::Storage::setSyncs(false);
    // The round count is at least 1: "0" or a non-number parses to 0 and becomes 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    // With no filter `only` is empty, and `find("")` matches every name, so every step runs.
    const std::string only = argc > 2 ? argv[2] : "";
    bench::countConnections();
    Quiet quiet;
    rt::ScopedMessageService scoped(quiet);
    // Only the months of history differ: 1 in the first folder and 120 in the second.
    Folder month{"tarvio-bench-one-month", 1, {}}, years{"tarvio-bench-ten-years", 120, {}};
    // Each folder is built only if its last session day is missing; otherwise the one already
    // there is used.
    open(month);
    open(years);
    Folder* folders[] = {&month, &years};

    // Each folder's open billing window, for the steps done inside it.
    std::unique_ptr<FacturaLogic> windows[2];
    // The returned step picks its window by the current storage, so it must run after `use`.
    // `windows` is captured by reference and filled before any step runs.
    auto inWindow = [&](const std::function<void(FacturaLogic&)>& act) {
        return [&, act] { act(*windows[&rt::Storage::current() == month.storage ? 0 : 1]); };
    };
    factura::RunVariables vars;
    std::unique_ptr<factura::invoices::ComplementMarking> marking;
    const Step steps[] = {
        {"Genera: the steps before an original run", [] { markLastMonth(); }, inWindow([](FacturaLogic& w) {
             w.filter().coverage = kBig;
             w.filter().period = kNextMonth;
             w.filter().pres = 1;
             w.press(factura::invoices::BGenera);
         })},
        {"opening the billing window", {}, [] { window(); }},
        {"Filtrar: coverage, period and original", inWindow([](FacturaLogic& w) { w.press(factura::invoices::BVerTodos); }),
         inWindow([](FacturaLogic& w) {
             w.filter().coverage = kBig;
             w.filter().period = kLastMonth;
             w.filter().pres = 1;
             w.press(factura::invoices::BFiltrar);
             if (w.headers().rows().empty()) std::abort();
         })},
        {"a page down and up in the header list", inWindow([](FacturaLogic& w) { w.press(factura::invoices::BVerTodos); }),
         inWindow([](FacturaLogic& w) {
             w.headers().scroll(sh::browse::Scroll::PageDown);
             w.followHeader();
             w.headers().scroll(sh::browse::Scroll::PageUp);
             w.followHeader();
         })},
        {"opening an invoice (its line list)", {}, [] {
             auto source = std::make_shared<factura::invoices::LineSource>();
             source->headerCode = lastOriginal();
             sh::browse::BrowseLogic lines(std::make_unique<const sh::browse::BrowseDecl>(
                 factura::invoices::lineList(source, [] {}, [](long) { return true; })));
             lines.setPageSize(kPage);
             lines.open();
             lines.windowOpened();
             if (lines.rows().empty()) std::abort();
         }},
        {"the complement marking's loading", {}, [&] {
             factura::invoices::ComplementMarking m(vars, kLastMonth, kBig, 1);
             if (!m.load()) std::abort();
         }},
        {"marking the patients billed in the original",
         [&] {
             marking = std::make_unique<factura::invoices::ComplementMarking>(vars, kLastMonth, kBig, 1);
             if (!marking->load()) std::abort();
         },
         [&] {
             marking->markBilledInOriginal();
             marking.reset();
         }},
        {"the billed-patients report of a month", {}, [&] {
             factura::reports::BilledPatients report({kBig, kLastMonth, kLastMonth});
             runReport(report, quiet);
         }},
        {"the transport report of a month", {}, [&] {
             factura::reports::TransportArgs args;
             args.period = kLastMonth;
             args.coverage = kBig;
             args.threshold = rt::Decimal(35);
             factura::reports::TransportReport report(args);
             runReport(report, quiet);
         }},
    };

    // Each folder's window is opened once, with that folder current, and stays open for every
    // step.
    for (int i = 0; i < 2; ++i) {
        use(*folders[i]);
        windows[i] = window();
    }
    std::printf("medians of %d rounds, wall ms (cpu ms)\n", rounds);
    std::printf("%-46s %15s %15s %8s %8s\n", "", "one month", "ten years", "wall", "cpu");
    bool allWithin = true;
    for (const Step& step : steps) {
        if (std::string(step.name).find(only) == std::string::npos) continue;
        Times t[2];
        // The warm results are discarded, and each folder gets one before the measured rounds.
        for (int i = 0; i < 2; ++i) {  // warm: the folders' pages read, the indexes a range reads made
            Times warm;
            time(*folders[i], step, warm);
        }
        for (int r = 0; r < rounds; ++r)
            for (int i = r % 2; i < r % 2 + 2; ++i) time(*folders[i % 2], step, t[i % 2]);
        // Ratios are ten years over one month, for example medians of 3.0 and 2.0 ms give 1.50x.
        const double wall = median(t[1].wall) / median(t[0].wall), cpu = median(t[1].cpu) / median(t[0].cpu);
        allWithin = allWithin && wall <= 2 && cpu <= 2;
        std::printf("%-46s %7.2f (%5.2f) %7.2f (%5.2f) %7.2fx %7.2fx\n", step.name, median(t[0].wall),
                    median(t[0].cpu), median(t[1].wall), median(t[1].cpu), wall, cpu);
        std::fflush(stdout);
    }

    // The complement marking against its hand-written floor, in turns on ten years.
    bench::MarkingFloor floor(years.path / rt::Storage::folderDatabaseName(), kBig, kCentre, kLastMonth, 1,
                              factura::markingStation());
    // Pairs steps[5] (the loading) and steps[6] (the marking) with the floor's counterparts, so
    // these indexes follow the order of `steps`.
    const Step floors[][2] = {
        {steps[5], {"", {}, [&] { floor.load(); }}},
        {steps[6], {"", [&] { floor.load(); }, [&] { floor.markBilledInOriginal(); }}},
    };
    bool heading = false;
    for (const auto& [engine, hand] : floors) {
        if (std::string(engine.name).find(only) == std::string::npos) continue;
        // The heading is printed once, and only if a pair passed the filter.
        if (!heading) {
            std::printf("\nthe complement marking against its hand-written SQLite floor (ten years, %d patients of the\n"
                        "coverage), wall ms (cpu ms), their ratio, and the rows each read and wrote\n",
                        kBigModules * kCentres);
            std::printf("%-46s %15s %15s %8s %8s  %11s  %9s\n", "", "marking", "floor", "wall", "cpu", "rows read",
                        "written");
            heading = true;
        }
        bench::Counts counts[2];
        const Step* both[2] = {&engine, &hand};
        // One untimed run of each side, engine first, counts the rows it reads and writes; it also
        // warms before the timed rounds.
        for (int i = 0; i < 2; ++i) {
            use(years);
            if (both[i]->ready) both[i]->ready();
            counts[i] = bench::counted(years.path, both[i]->run);
        }
        Times t[2];
        // The same alternation as above, but both sides run in the ten-year folder.
        for (int r = 0; r < rounds; ++r)
            for (int i = r % 2; i < r % 2 + 2; ++i) time(years, *both[i % 2], t[i % 2]);
        // These ratios are the marking over the floor, the reverse of the first table's direction.
        std::printf("%-46s %7.2f (%5.2f) %7.2f (%5.2f) %7.2fx %7.2fx  %5ld %5ld  %4ld %4ld\n", engine.name,
                    median(t[0].wall), median(t[0].cpu), median(t[1].wall), median(t[1].cpu),
                    median(t[0].wall) / median(t[1].wall), median(t[0].cpu) / median(t[1].cpu), counts[0].rowsRead,
                    counts[1].rowsRead, counts[0].rowsWritten, counts[1].rowsWritten);
        std::fflush(stdout);
    }
    // The windows are closed while their storages still exist.
    for (auto& w : windows) w.reset();
    // The verdict covers only the first table; the floor comparison never changes it, and the exit
    // code is 0 either way.
    std::printf("%s\n", allWithin ? "every step within 2x of one month" : "NOT every step within 2x of one month");
    return 0;
}
