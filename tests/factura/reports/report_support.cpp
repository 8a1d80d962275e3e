/*
 * Gives the invoice report tests a billing folder with master rows, invoice lines and module rows,
 * plus helpers to run a report and read its output. The constructor keeps the joined master files
 * open and seeds one city, one province and one etiology. Each row helper clears the file's
 * current record, sets its fields from a spec and adds it, expecting status 0. `previewed` drives
 * a `sh::ReportRun` into a `KeptPages` output and returns the pages. `pdfText`, `texts` and
 * `count` turn those pages into text that tests search or compare with a golden file.
 */
#include "report_support.h"

#include <QProcess>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "records/centros.h"
#include "support/golden.h"
#include "records/ciudad.h"
#include "records/complementos.h"
#include "records/etiologias.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/parametros.h"
#include "records/provincias.h"
#include "runtime/messages/buttons.h"
#include "runtime/report/render.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/report_run.h"

namespace reports_test {

namespace fs = std::filesystem;

// Every file in this list is handed to `open` so it stays open for the fixture's life; PacModul is
// left out and opened by `module` on first use.
ReportFolder::ReportFolder() {
    const std::vector<const rt::FileDef*> joined = {&rec::Centros(),    &rec::Mutuales(),   &rec::AliasComplementos(),
                                                    &rec::Pacientes(),  &rec::Ciudad(),     &rec::Provincias(),
                                                    &rec::Etiologias(), &rec::Parametros()};
    for (const rt::FileDef* def : joined)
        open.take(file(*def));
    // One city and its province, and an etiology, for the joins.
    auto& ci = file(rec::Ciudad());
    // Clearing first keeps fields from the previously added row from being carried into this one;
    // every helper below does the same.
    ci.rec().clear();
    ci.rec().set(rec::Ciudad().ORDEN, 1);
    ci.rec().set(rec::Ciudad().CODPOSTAL, 5500);
    ci.rec().set(rec::Ciudad().LOCALIDAD, "MENDOZA");
    ci.rec().set(rec::Ciudad().PROVINCIA, 13);
    EXPECT_EQ(ci.add(), 0);
    auto& pr = file(rec::Provincias());
    pr.rec().clear();
    pr.rec().set(rec::Provincias().CODIGOPROVINCIA, 13);
    pr.rec().set(rec::Provincias().NOMBRE, "MENDOZA");
    EXPECT_EQ(pr.add(), 0);
    auto& et = file(rec::Etiologias());
    et.rec().clear();
    et.rec().set(rec::Etiologias().CODIGO, 4);
    et.rec().set(rec::Etiologias().NOMBRE, "NEFROPATIA DIABETICA");
    EXPECT_EQ(et.add(), 0);
}

// Only the code and name come from the caller. Every other field is fixed, so all centres share
// the same address, the seeded postal code and the same contact values.
void ReportFolder::centre(long code, const std::string& name) {
    const auto& C = rec::Centros();
    auto& f = file(C);
    f.rec().clear();
    f.rec().set(C.CODIGOCENTRO, code);
    f.rec().set(C.NOMBREEST, name);
    f.rec().set(C.NROINCUCAI, 4455);
    f.rec().set(C.CUIT, "30712345679");
    f.rec().set(C.NROSSS, "SSS-991");
    f.rec().set(C.DOMICILIO, "SAN MARTIN 1200");
    f.rec().set(C.PISO, "2");
    f.rec().set(C.DEPTO, "0");
    f.rec().set(C.ORDEN, 1);
    f.rec().set(C.CODPOSTAL, 5500);
    f.rec().set(C.TELEFONO, "261-4200000");
    f.rec().set(C.FAX, "261-4200001");
    f.rec().set(C.MAIL, "centro@example.org");
    EXPECT_EQ(f.add(), 0);
}

// The billing type defaults to 3 in the declaration when a test passes none.
void ReportFolder::coverage(long code, const std::string& name, long billingType) {
    const auto& M = rec::Mutuales();
    auto& f = file(M);
    f.rec().clear();
    f.rec().set(M.CODIGO, code);
    f.rec().set(M.NOMBRE, name);
    f.rec().set(M.TIPOFACTURACION, billingType);
    EXPECT_EQ(f.add(), 0);
}

void ReportFolder::complement(long number, const std::string& name) {
    const auto& A = rec::AliasComplementos();
    auto& f = file(A);
    f.rec().clear();
    f.rec().set(A.NUMERO, number);
    f.rec().set(A.NOMBRE, name);
    EXPECT_EQ(f.add(), 0);
}

// The discharge code and street are built from the affiliate number, so affiliate 1001 gets
// "ALTA-1001" and "CALLE 1001". Postal code 5500 and province 13 point at the seeded city and
// province.
void ReportFolder::patient(const PatientSpec& s) {
    const auto& P = rec::Pacientes();
    auto& f = file(P);
    f.rec().clear();
    f.rec().set(P.CODIGOMUTUAL, s.coverage);
    f.rec().set(P.NROAFILIADO, s.affiliate);
    f.rec().set(P.CODIGOCENTRO, s.centre);
    f.rec().set(P.NOMBRE, s.name);
    f.rec().set(P.SEXO, s.sex);
    f.rec().set(P.FECHANACIMIENTO, s.birth);
    f.rec().set(P.TIPODIALISIS, s.dialysisType);
    f.rec().set(P.TRANSPLANTABLE, s.transplantable);
    f.rec().set(P.MOTIVOSNOTRANSPLANTE, s.reasons);
    f.rec().set(P.ETIOLOGIA, s.etiology);
    f.rec().set(P.CODIGOALTA, "ALTA-" + std::to_string(s.affiliate));
    f.rec().set(P.SOLICITAHC, 1);
    f.rec().set(P.DOMICILIO, "CALLE " + std::to_string(s.affiliate));
    f.rec().set(P.CODPOSTAL, 5500);
    f.rec().set(P.LOCALIDAD, s.locality);
    f.rec().set(P.PROVINCIA, 13);
    EXPECT_EQ(f.add(), 0);
}

// Each spec field goes to one FacCue column; the CUIL is the same on every line.
void ReportFolder::addLine(const LineSpec& l) {
    const auto& F = rec::FacCue();
    auto& f = file(F);
    f.rec().clear();
    f.rec().set(F.CODIGO, l.code);
    f.rec().set(F.CENTRO, l.centre);
    f.rec().set(F.CODIGOMUTUAL, l.coverage);
    f.rec().set(F.CODIGOAFILIADO, l.affiliate);
    f.rec().set(F.NOMBRE, l.name);
    f.rec().set(F.CUIL, "20123456783");
    f.rec().set(F.FACTURA, l.kind);
    f.rec().set(F.TIPODIALISIS, l.dialysisKind);
    f.rec().set(F.IMPORTE, l.amount);
    f.rec().set(F.CLAVE, l.clave);
    f.rec().set(F.OTROTEXTO1, l.mark);
    f.rec().set(F.SESIONES, l.sessions);
    f.rec().set(F.PRESENTACION, l.presentation);
    f.rec().set(F.POSEEIVA, l.vat);
    f.rec().set(F.OTRONUMAUX1, l.aux1);
    f.rec().set(F.OTRONUMAUX2, l.lineClass);
    // The unit amount or kilometres is stored as a decimal with two places, built from the double
    // in the spec.
    f.rec().set(F.AUX9, rt::Decimal::fromDouble(l.aux9, 2));
    f.rec().set(F.ESTADOSINTRA, l.sintra);
    f.rec().set(F.TIPOPACIENTE, l.patientKind);
    f.rec().set(F.OTROTEXTO2, l.text2);
    f.rec().set(F.NRODOC, l.document);
    f.rec().set(F.LETRA, l.letter);
    EXPECT_EQ(f.add(), 0);
}

// The flag makes the file be handed to `open` only on the first call; later calls just add rows.
void ReportFolder::module(const ModuleSpec& m) {
    const auto& M = rec::PacModul();
    auto& f = file(M);
    if (!moduleOpen_) open.take(f);
    moduleOpen_ = true;
    f.rec().clear();
    f.rec().set(M.CODIGOMUTUAL, m.coverage);
    f.rec().set(M.NROAFILIADO, m.affiliate);
    f.rec().set(M.CODIGOCENTRO, m.centre);
    f.rec().set(M.MODULO, m.module);
    f.rec().set(M.TIPOMODULO, m.moduleType);
    // The kilometres to the centre are stored as a two-place decimal, while the nearest-centre
    // kilometres stay a whole number. The booleans below are stored as 1 or 0.
    f.rec().set(M.KMSCENTRO, rt::Decimal::fromDouble(m.km, 2));
    f.rec().set(M.KMSCENTROPROXIMO, m.kmNearest);
    f.rec().set(M.OTRODATO2, m.bono);
    f.rec().set(M.GRAVADO, m.taxed ? 1 : 0);
    f.rec().set(M.TRATAMIENTOMENSUAL, m.monthly ? 1 : 0);
    f.rec().set(M.COLOCACATETER, m.placement ? 1 : 0);
    f.rec().set(M.EXTRECATETER, m.extraction ? 1 : 0);
    f.rec().set(M.RECOLOCACATETER, m.replacement ? 1 : 0);
    EXPECT_EQ(f.add(), 0);
}

// The header total is derived from the lines, so the lines for `code` must be added before this
// call. For example, two lines of code 5 with amounts 100 and 50.5 give a header total of 150.5.
void ReportFolder::headerFor(long code, long centre, long coverage) {
    const auto& F = rec::FacCue();
    double total = 0;
    rt::FileCursor c(file(F));
    // The cursor visits every FacCue row, and only rows whose CODIGO equals `code` add their
    // IMPORTE.
    for (c.setOrder(); c.next() == 0;)
        if (c.rec().getLong(F.CODIGO) == code) total += c.rec().getReal(F.IMPORTE);
    EXPECT_EQ(header(int(code), int(centre), int(coverage), total), 0);
}

// The Yes answer is queued before the run starts, so the run's preview question is answered Yes.
// If `start` fails, an empty document is returned.
rt::report::Document previewed(factura::reports::InvoiceReport& report, rt::ScriptedMessages& messages) {
    KeptPages output;
    messages.answer(rt::ButtonYes);
    sh::ReportRun run(report, report.layout(), output, messages,
                      sh::loadDisplayStrings("NOSUCH.INI", "", "Vista Previa", "Desea previsualizar el reporte ?"));
    if (!run.start()) return {};
    run.windowOpened();
    while (!run.readingEnded()) run.tick();
    run.finish();
    return output.pages;
}

// Failures return a marker text instead of stopping the test, so a failing comparison shows why.
std::string pdfText(const rt::report::Document& pages, const fs::path& pdf) {
    std::string error;
    if (!rt::report::writePdf(pages, pdf, &error)) return "<no pdf: " + error + ">";
    // TARVIO_KEEP_PDF names a folder that keeps a copy, to render and look at.
    if (const char* keep = std::getenv("TARVIO_KEEP_PDF")) {
        std::error_code ec;
        // A copy error is caught in `ec` and ignored, so a failed copy does not change the result.
        fs::copy_file(pdf, fs::path(keep) / pdf.filename(), fs::copy_options::overwrite_existing, ec);
    }
    QProcess p;
    // With "-layout", pdftotext keeps the columns' positions, and "-" sends the text to standard
    // output. A run that takes more than 20 seconds or exits non-zero gives the failure marker.
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return "<pdftotext failed>";
    return p.readAllStandardOutput().toStdString();
}

void expectGolden(const std::string& name, const std::string& actual) {
    // The path is relative, so it resolves against the working directory the tests run in.
    testing_support::expectGoldenFile(fs::path("tests/factura/reports/golden") / name, actual);
}

std::string texts(const rt::report::Document& d) {
    std::string out;
    for (const auto& page : d.pages())
        for (const auto& item : page.items())
            if (const auto* t = std::get_if<rt::report::TextItem>(&item)) out += t->text + "\n";
    return out;
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    // The search resumes one character after each match, so overlapping matches count: "aa" occurs
    // twice in "aaa". An empty `part` matches at every position up to the end, giving the text's
    // length plus one.
    for (auto p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

}  // namespace reports_test
