// The generic invoice report of a 300-line invoice (150 patients, a dialysis and a
// transport line each) from the preview question to the PDF written, as a clerk who
// previews and saves it waits for it; and the mass printing of 300 patients: their list
// for the period and "Imprimir" of the clinical history and DRI of every one of them
// (the documents' own printing, outside the system, left out).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "factura/reports/imprime_factura.h"
#include "factura/reports/mass_printing.h"
#include "records/egresos.h"
#include "records/hclinicas.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/complementos.h"
#include "records/etiologias.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/parametros.h"
#include "records/profesionales.h"
#include "records/provincias.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/report/render.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/report_run.h"

namespace {

// Times two report runs that each end in a PDF in a temporary folder: the invoice report of one
// invoice, and the mass printing of a centre's patients. storage() fills a fresh folder once per
// process with one centre, one coverage, 300 patients, two invoice lines for each of the first
// 150, and a clinical history for every other patient. Both benchmarks call it before their timing
// loop, so the filling is never timed. Quiet answers the report's questions without a window, and
// SavedAsPdf takes the preview's place, writing the document and counting its pages for the
// counters.
constexpr int kPatients = 150;
// Every seeded invoice line carries this code, and InvoiceToPdf asks for it, so the report reads
// the seeded lines.
constexpr long kCode = 120001;
constexpr int kCentre = 12;
constexpr int kCoverage = 27;

// Any nonzero storage return ends the process, so a half-built data folder is never timed.
void must(int rc) {
    if (rc == 0) return;
    std::fprintf(stderr, "storage error %d\n", rc);
    std::abort();
}

// Answers every message with its default: the preview question's is Yes.
struct Quiet : rt::MessageService {
    // Returns the default the buttons resolve to, so no dialog waits for a click.
    int message(std::string_view, std::string_view, rt::Icon, int buttons, int defaultButton) override {
        return rt::effectiveDefaultButton(buttons, defaultButton);
    }
    // There is nothing to sound or wait for in a run without a window.
    void beep() override {}
    void yieldOnce() override {}
};

// The preview saves the pages as PDF, as the preview's "save" does.
struct SavedAsPdf : sh::ReportOutput {
    std::filesystem::path file;
    int pages = 0;
    // Keeps the page count of the last document previewed, which the counters report after the
    // loop. A failed PDF write aborts rather than timing a run that wrote nothing.
    int preview(const rt::report::Document& d, int&) override {
        pages = d.pageCount();
        if (!rt::report::writePdf(d, file)) std::abort();
        return 2;
    }
    // Printing does nothing, so a document reaches disk only through preview.
    void print(const rt::report::Document&, int) override {}
};

std::filesystem::path folder() {
    // Made once per process. Any folder left by an earlier run is removed first, so every file
    // storage() opens starts empty.
    static std::filesystem::path f = [] {
        auto p = std::filesystem::temp_directory_path() / "tarvio-bench-invoice-reports";
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        return p;
    }();
    return f;
}

rt::Storage& storage() {
    static rt::Storage s(folder());
    static bool ready = [] {
        // Never deleted, so the files it takes stay open for the whole process.
        static auto* held = new sh::OpenFiles;
        for (const rt::FileDef* def : std::vector<const rt::FileDef*>{
                 &rec::FacCue(), &rec::Centros(), &rec::Mutuales(), &rec::AliasComplementos(), &rec::Pacientes(),
                 &rec::Ciudad(), &rec::Provincias(), &rec::Etiologias(), &rec::Parametros(), &rec::PacModul(),
                 &rec::Profesionales(), &rec::Egresos(), &rec::HClinicas()}) {
            held->take(s.file(*def));  // created empty: the folder is new
        }
        auto& c = s.file(rec::Centros());
        auto& m = s.file(rec::Mutuales());
        const auto& P = rec::Pacientes();
        const auto& F = rec::FacCue();
        auto& p = s.file(P);
        auto& l = s.file(F);
        auto& h = s.file(rec::HClinicas());
        // The seeded records are written between this logout and the commit at the end.
        must(s.logout(1, {&c, &m, &p, &l, &h}));
        c.rec().clear();
        c.rec().set(rec::Centros().CODIGOCENTRO, kCentre);
        c.rec().set(rec::Centros().NOMBREEST, "CENTRO DE PRUEBA");
        must(c.add());
        m.rec().clear();
        m.rec().set(rec::Mutuales().CODIGO, kCoverage);
        m.rec().set(rec::Mutuales().NOMBRE, "COBERTURA DE PRUEBA");
        must(m.add());
        // Patient i gets affiliate 500000 + i and name "PACIENTE " + (1000 + i). For example, i =
        // 1 gives affiliate 500001, "PACIENTE 1001", sex 2, born 1951-02-02. The day never passes
        // 28, so every month gives a valid date.
        for (int i = 1; i <= kPatients; ++i) {
            const std::string name = "PACIENTE " + std::to_string(1000 + i);
            p.rec().clear();
            p.rec().set(P.CODIGOMUTUAL, kCoverage);
            p.rec().set(P.NROAFILIADO, 500000 + i);
            p.rec().set(P.CODIGOCENTRO, kCentre);
            p.rec().set(P.NOMBRE, name);
            p.rec().set(P.SEXO, 1 + i % 2);
            p.rec().set(P.FECHANACIMIENTO, rt::date(1950 + i % 40, 1 + i % 12, 1 + i % 28));
            p.rec().set(P.TRANSPLANTABLE, 1 + i % 2);
            p.rec().set(P.LOCALIDAD, "GODOY CRUZ");
            p.rec().set(P.ESTADO, 1);
            p.rec().set(P.FACTURABLE, 1);
            p.rec().set(P.CODIGOALTA, "A" + std::to_string(i));
            must(p.add());
            // Two lines per patient, kinds 0 and 3 in FACTURA. Kind 0 carries 45210.75 and an
            // empty CLAVE; kind 3 carries 312.5 with CLAVE "12.5". Over 150 patients that makes
            // 300 lines.
            for (int kind : {0, 3}) {
                l.rec().clear();
                l.rec().set(F.CODIGO, kCode);
                l.rec().set(F.CENTRO, kCentre);
                l.rec().set(F.CODIGOMUTUAL, kCoverage);
                l.rec().set(F.CODIGOAFILIADO, 500000 + i);
                l.rec().set(F.NOMBRE, name);
                l.rec().set(F.FACTURA, kind);
                l.rec().set(F.TIPODIALISIS, 2);
                l.rec().set(F.SESIONES, 13);
                l.rec().set(F.CLAVE, kind == 3 ? "12.5" : "");
                l.rec().set(F.IMPORTE, kind == 3 ? 312.5 : 45210.75);
                must(l.add());
            }
        }
        // A second half of the centre, without invoice lines, for the mass printing's 300.
        for (int i = kPatients + 1; i <= 2 * kPatients; ++i) {
            p.rec().clear();
            p.rec().set(P.CODIGOMUTUAL, kCoverage);
            p.rec().set(P.NROAFILIADO, 500000 + i);
            p.rec().set(P.CODIGOCENTRO, kCentre);
            p.rec().set(P.NOMBRE, "PACIENTE " + std::to_string(1000 + i));
            p.rec().set(P.ESTADO, 1);
            p.rec().set(P.FACTURABLE, 1);
            p.rec().set(P.CODIGOALTA, "A" + std::to_string(i));
            must(p.add());
        }
        // Odd numbers only (500001, 500003, … 500299): 150 clinical histories, so half of the 300
        // patients have one.
        for (int i = 1; i <= 2 * kPatients; i += 2) {
            h.rec().clear();
            h.rec().set(rec::HClinicas().CODIGOMUTUAL, kCoverage);
            h.rec().set(rec::HClinicas().NROAFILIADO, 500000 + i);
            h.rec().set(rec::HClinicas().CODCENTRO, kCentre);
            must(h.add());
        }
        must(s.commit());
        return true;
    }();
    (void)ready;
    return s;
}

void InvoiceToPdf(benchmark::State& state) {
    // Fills the folder before timing starts; later calls return the same storage at once.
    storage();
    Quiet quiet;
    rt::ScopedMessageService scoped(quiet);
    SavedAsPdf output;
    output.file = folder() / "factura.pdf";
    for (auto _ : state) {
        // The report is built anew each round, so every iteration times the whole run from the
        // preview question to the written PDF.
        factura::reports::ImprimeFactura report({kCode, rt::date(2024, 11, 1), kCoverage, 1}, rt::date(2024, 12, 5));
        report.setCentre(kCentre);
        sh::ReportRun run(report, report.layout(), output, quiet,
                          sh::loadDisplayStrings("NOSUCH.INI", "", "Vista Previa", "Desea previsualizar el reporte ?"));
        // A run that fails to start aborts; otherwise it is driven as its window would drive it,
        // ticking until the reading ends.
        if (!run.start()) std::abort();
        run.windowOpened();
        while (!run.readingEnded()) run.tick();
        run.finish();
    }
    // Pages of the last round's PDF; every round writes the same document.
    state.counters["pages"] = output.pages;
}

void MassPrinting300(benchmark::State& state) {
    storage();
    Quiet quiet;
    rt::ScopedMessageService scoped(quiet);
    SavedAsPdf output;
    output.file = folder() / "masiva.pdf";
    int documents = 0;
    for (auto _ : state) {
        // The whole centre's list for the period is marked, with both documents chosen. The
        // preview sends the job to SavedAsPdf, which writes masiva.pdf.
        factura::reports::MassPrinting m(rt::date(2024, 11, 1), kCentre);
        m.markAll(true);
        m.choose(factura::reports::Document::HistoriaClinica, true);
        m.choose(factura::reports::Document::Dri, true);
        m.setPreview(true);  // the one job, written as a PDF
        // The callback gives the pages of each chosen document for each row. imprimir returns how
        // many documents it produced, and DoNotOptimize keeps that result.
        documents = m.imprimir(
            [](factura::reports::Document d, const factura::reports::MassRow& row) {
                return factura::reports::documentPages(d, row, rt::date(2024, 12, 5));
            },
            output);
        benchmark::DoNotOptimize(documents);
    }
    state.counters["documents"] = documents;
    state.counters["pages"] = output.pages;
}

}  // namespace

BENCHMARK(InvoiceToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(MassPrinting300)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already set in the environment; offscreen lets the run
    // go without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Built before any benchmark runs and kept until main returns.
    QGuiApplication app(argc, argv);  // the fonts of the PDF
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
