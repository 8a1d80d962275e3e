// What the SVI findings and the ambulance transport report show: this centre's findings
// only, in the list and in print; the ambulance lines of one invoice with their labels,
// the patients counted once each without touching the shared scratch set, the total and
// the signer, whose picture prints only from the managed signature folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../reports/report_support.h"
#include "factura/procedures/apross/ambulance_report.h"
#include "factura/procedures/apross/svi_browse.h"
#include "records/ctsvi.h"
#include "records/fac_cue.h"
#include "records/globals.h"
#include "records/pac_unicos.h"
#include "records/parametros.h"
#include "runtime/report/text_dump.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/time.h"
#include "shared/browse/browse_logic.h"

#include <QImage>
#include <QPainter>

namespace reports_test {
namespace {

using namespace factura::apross;
namespace fs = std::filesystem;

// Fixed dates keep the golden dumps the same from run to run.
const long kToday = rt::date(2026, 12, 13);
const long kPeriod = rt::date(2026, 11, 1);

// Each row gives coverage, line kind and billing, then the expected kind label and the expected
// acute label.
TEST(AmbulanceLabels, KindAndAcuteLabelsByCoverageKindAndBilling) {
    struct Case {
        long coverage, lineKind, billing;
        const char* kind;  // nullptr: hidden
        const char* acute;
    } cases[] = {
        {52, 46, 0, "Traslado en Ambulancia", nullptr},
        {54, 46, 1, "Traslado en Ambulancia", nullptr},
        {52, 4, 0, "(Colocación Cateter LUMEN)", nullptr},
        {52, 3, 0, nullptr, "PACIENTE AGUDO"},
        {52, 3, 1, "AGUDO", "PACIENTE AGUDO"},
        {52, 1, 1, "DIÁLISIS", nullptr},
        {52, 2, 2, nullptr, nullptr},
        {7305, 46, 0, nullptr, nullptr},
        {7305, 3, 0, nullptr, nullptr},
        {7305, 2, 1, "TRASLADOS", nullptr},
        {7305, 4, 1, "(Colocación Cateter LUMEN)", nullptr},
    };
    for (const Case& c : cases) {
        const AmbulanceLabels l = ambulanceLabels(c.coverage, c.lineKind, c.billing);
        const std::string at = std::to_string(c.coverage) + "/" + std::to_string(c.lineKind) + "/" +
                               std::to_string(c.billing);
        // value_or turns a hidden label into "<hidden>", so shown and hidden labels compare in one
        // EXPECT_EQ.
        EXPECT_EQ(l.kind.value_or("<hidden>"), c.kind ? c.kind : "<hidden>") << at;
        EXPECT_EQ(l.acute.value_or("<hidden>"), c.acute ? c.acute : "<hidden>") << at;
    }
}

class AmbulanceTest : public ReportFolder {
protected:
    void SetUp() override {
        open.take(file(rec::PacUnicos()));
        centre(7, "CENTRO DEL OESTE");
        coverage(52, "APROSS OBLIGATORIOS");
        complement(1, "ORIGINAL");
        patient({.affiliate = 901, .name = "ARCE LUIS", .coverage = 52, .sex = 1, .birth = rt::date(1960, 5, 2),
                 .etiology = 4, .locality = "MENDOZA"});
        patient({.affiliate = 902, .name = "BENITEZ ROSA", .coverage = 52, .sex = 0, .birth = rt::date(1975, 1, 9),
                 .transplantable = 2, .reasons = ""});
    }
    // addLine leaves the new line as the file's current record. The line kind is then set on
    // OTRONUMAUX1 and put() rewrites that record, giving the value ambulanceLabels receives as
    // lineKind.
    void line(long affiliate, const std::string& name, long lineKind, double amount, const std::string& clave,
              long centre = 7) {
        addLine({.code = 70001, .name = name, .affiliate = affiliate, .coverage = 52, .kind = 0, .amount = amount,
                 .clave = clave, .sessions = 12, .centre = centre});
        auto& f = file(rec::FacCue());
        f.rec().set(rec::FacCue().OTRONUMAUX1, lineKind);
        ASSERT_EQ(f.put(), 0);
    }
    // The centre-7 ambulance lines (kinds 46 and 4) add up to 1250.40 + 980.25 + 300.10 = 2530.75.
    // The header's 7607.75 also counts the 5000 dialysis line and the 77 from centre 8.
    void invoice() {
        line(902, "BENITEZ ROSA", 46, 1250.40, "270320");
        line(901, "ARCE LUIS", 46, 980.25, "270320");
        line(901, "ARCE LUIS", 4, 300.10, "270320");
        line(901, "ARCE LUIS", 1, 5000, "270103");       // dialysis: not an ambulance line
        line(903, "DE OTRO CENTRO", 46, 77, "270320", 8);  // never printed here
        ASSERT_EQ(header(70001, 7, 52, 7607.75, "0003-00001234"), 0);
    }
    // The centre's signer, the picture named as `stored`.
    void signer(const std::string& stored) {
        const auto& P = rec::Parametros();
        auto& f = file(P);
        f.rec().clear();
        f.rec().set(P.CODIGO, 1.0);
        f.rec().set(P.CENTRO, 7);
        f.rec().set(P.FIRMADIGITAL, 1.0);
        // PATHFIRMA is stored exactly as given: one test passes a path relative to the data
        // folder, the other an absolute path outside it.
        f.rec().set(P.PATHFIRMA, stored);
        f.rec().set(P.NOMBREMEDICO, "DRA. MARTA QUIROGA");
        f.rec().set(P.MATRICULA, 4512.0);
        ASSERT_EQ(f.add(), 0);
    }
    // A signature picture: a stroke on white.
    static void jpeg(const fs::path& file) {
        fs::create_directories(file.parent_path());
        QImage image(240, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::darkBlue, 4));
        painter.drawLine(20, 60, 90, 15);
        painter.drawLine(90, 15, 150, 65);
        painter.drawLine(150, 65, 220, 20);
        painter.end();
        // Asserting the save makes a missing JPEG writer fail here instead of showing up as an
        // absent picture in the report.
        ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "JPG"));
    }
    // total() is read after the preview has run, because the report builds it while reading the
    // lines.
    rt::report::Document preview() {
        AmbulanceReport report(70001, kPeriod, kToday);
        report.setCentre(7);
        auto pages = previewed(report, station.messages());
        total = report.total().toString();
        return pages;
    }
    std::string total;
};

TEST_F(AmbulanceTest, TheAmbulanceLinesOfOneInvoiceWithTotalAndPatients) {
    invoice();
    // The picture sits in FIRMAS under the data folder, the folder that
    // ASignaturePathOutsideTheManagedFolderNeverPrints contrasts with.
    jpeg(rt::Storage::current().dataFolder() / "FIRMAS" / "F000001.jpg");
    signer("FIRMAS/F000001.jpg");
    // A patient left in the shared scratch set by another run stays there.
    auto& u = file(rec::PacUnicos());
    u.rec().clear();
    u.rec().set(rec::PacUnicos().TIPO, 1);
    u.rec().set(rec::PacUnicos().CODIGOMUTUAL, 54);
    u.rec().set(rec::PacUnicos().NROAFILIADO, 555);
    ASSERT_EQ(u.add(), 0);

    const auto pages = preview();
    ASSERT_FALSE(pages.empty());
    const std::string dump = rt::report::textDump(pages);
    expectGolden("ambulance.txt", dump);
    EXPECT_EQ(total, "2530.75");
    const std::string all = texts(pages);
    // There are three ambulance lines, 902 once and 901 twice, and each prints its own block.
    EXPECT_EQ(count(all, "Paciente:"), 3) << "two lines of one patient print two blocks";
    EXPECT_EQ(count(all, "DE OTRO CENTRO"), 0);
    // The dialysis line's 5000 must not print in any form.
    EXPECT_EQ(count(all, "5,000.00"), 0);
    // Kind 46 appears on two centre-7 lines; the centre-8 line of that kind is filtered out.
    EXPECT_EQ(count(all, "Traslado en Ambulancia"), 2);
    EXPECT_EQ(count(all, "(Colocación Cateter LUMEN)"), 1);
    EXPECT_NE(dump.find("F000001.jpg"), std::string::npos) << "the managed picture prints";
    EXPECT_NE(all.find("M.P.: 4512"), std::string::npos);
    EXPECT_EQ(rt::fileOf(rec::PacUnicos()).records(), 1) << "the shared scratch set is left alone";

    // The PDF text is checked as well as the dump, so the labels, the voucher and the total
    // survive rendering.
    const std::string pdf = pdfText(pages, station.folder() / "ambulancia.pdf");
    for (const char* expected : {"TRASLADOS EN AMBULANCIA", "0003-00001234", "APROSS OBLIGATORIOS", "BENITEZ ROSA", "Total Afiliados:", "2,530.75"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
}

TEST_F(AmbulanceTest, ASignaturePathOutsideTheManagedFolderNeverPrints) {
    invoice();
    const fs::path outside = station.folder().parent_path() / "elsewhere.jpg";
    jpeg(outside);
    // An absolute path outside the station folder, which must not print even though the file
    // exists.
    signer(outside.string());
    const std::string dump = rt::report::textDump(preview());
    EXPECT_EQ(dump.find("elsewhere.jpg"), std::string::npos);
    EXPECT_NE(dump.find("DRA. MARTA QUIROGA"), std::string::npos) << "the signer's name still prints";
    // The picture lies outside station.folder(), so it is removed here.
    fs::remove(outside);
}

TEST_F(AmbulanceTest, AnInvoiceWithoutAmbulanceLinesPrintsNothing) {
    line(901, "ARCE LUIS", 1, 5000, "270103");
    // A header alone, for the invoice whose only line is dialysis.
    headerFor(70001, 7, 52);
    EXPECT_TRUE(preview().empty());
    EXPECT_EQ(station.messages().last().text, "Nothing to Preview.");
}

class SviFindingsTest : public ReportFolder {
protected:
    void SetUp() override {
        open.take(file(rec::Ctsvi()));
        // Three findings for centre 7 and one for centre 8, which both the list and the report
        // must leave out.
        finding(7, 1001, "LOPEZ ANA", kLong, "", "");
        finding(7, 1002, "ABRIL JOSE", "", "SE HA OMITIDO UNA O VARIAS VALIDACIONES SOBRE LA/S DIALISIS",
                "SE HA OMITIDO UNA O VARIAS VALIDACIONES SOBRE LOS TRASLADOS");
        finding(7, 1003, "SIN NOTAS", "", "", "");
        finding(8, 1004, "DE OTRO CENTRO", "NO SE HA HALLADO REGISTRO", "", "");
    }
    void finding(long centre, long affiliate, const std::string& name, const std::string& n1, const std::string& n2,
                 const std::string& n3) {
        const auto& C = rec::Ctsvi();
        auto& f = file(C);
        f.rec().clear();
        // CENTRO, MUTUAL and NROAFILIADO take Decimal values, while PERIODO and PRESENTACION take
        // plain numbers.
        f.rec().set(C.CENTRO, rt::Decimal(centre));
        f.rec().set(C.PERIODO, kPeriod);
        f.rec().set(C.MUTUAL, rt::Decimal(52));
        f.rec().set(C.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(C.PRESENTACION, 1);
        f.rec().set(C.NOMBRE, name);
        f.rec().set(C.NOTA1, n1);
        f.rec().set(C.NOTA2, n2);
        f.rec().set(C.NOTA3, n3);
        ASSERT_EQ(f.add(), 0);
    }
    // Runs the report as IMPINFSVI does, told whether to preview; its response.
    int runTold(SviReport& report, bool preview, KeptPages& output) {
        sh::ReportRunOptions options;
        options.preview = preview;
        sh::ReportRun run(report, report.layout(), output, station.messages(),
                          sh::loadDisplayStrings("NOSUCH.INI", "", "Vista Previa", "Desea Pre-Visualizar el Reporte?"),
                          options);
        EXPECT_TRUE(run.start());
        run.windowOpened();
        while (!run.readingEnded()) run.tick();
        return run.finish();
    }
    // A note past the 255 characters the list shows.
    const std::string kLong = std::string(250, 'A') + "FINAL DE LA NOTA LARGA";
};

TEST_F(SviFindingsTest, TheListShowsThisCentresRowsWithNotesCutAt255) {
    // GLO::Cuenta picks the centre the list shows.
    GLO::Cuenta = 7;
    GlobalRequest = 0;
    sh::browse::BrowseLogic list(std::make_unique<const sh::browse::BrowseDecl>(sviList()));
    list.setPageSize(10);
    list.open();
    list.windowOpened();
    ASSERT_EQ(list.rows().size(), 3u);
    // The period cell shows kPeriod as mm/yyyy.
    EXPECT_EQ(list.rows()[0].cells.at(0), "11/2026");
    EXPECT_EQ(rt::clip(list.rows()[0].cells.at(1)), "LOPEZ ANA");
    // Cell 3 holds NOTA1, cut from 272 to exactly 255 characters.
    EXPECT_EQ(list.rows()[0].cells.at(3).size(), 255u);
    EXPECT_EQ(rt::clip(list.rows()[1].cells.at(4)), "SE HA OMITIDO UNA O VARIAS VALIDACIONES SOBRE LA/S DIALISIS");
    EXPECT_EQ(rt::clip(list.rows()[2].cells.at(1)), "SIN NOTAS") << "a row without notes is listed too";
    // rowChosen is 1-based: 2 picks rows()[1], ABRIL JOSE, the row whose second and third notes
    // are set.
    list.rowChosen(2);
    EXPECT_EQ(list.rowText(),
              "SE HA OMITIDO UNA O VARIAS VALIDACIONES SOBRE LA/S DIALISIS\n"
              "SE HA OMITIDO UNA O VARIAS VALIDACIONES SOBRE LOS TRASLADOS")
        << "the box under the list holds the row's notes, one under the other";
    for (const auto& row : list.rows()) EXPECT_NE(rt::clip(row.cells.at(1)), "DE OTRO CENTRO");

    // Centre 9 has no findings at all.
    GLO::Cuenta = 9;  // a centre without findings: an empty list
    sh::browse::BrowseLogic empty(std::make_unique<const sh::browse::BrowseDecl>(sviList()));
    empty.setPageSize(10);
    empty.open();
    empty.windowOpened();
    EXPECT_TRUE(empty.rows().empty());
}

TEST_F(SviFindingsTest, TheReportPrintsEveryNoteWholeWithTheRunsDateAndTime) {
    // A fixed clock time keeps the printed time stable in the golden dump.
    SviReport report(kToday, rt::clockTime(9, 41));
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    const std::string dump = rt::report::textDump(pages);
    expectGolden("svi_findings.txt", dump);
    const std::string all = texts(pages);
    EXPECT_EQ(count(all, "SIN NOTAS"), 1);
    EXPECT_EQ(count(all, "DE OTRO CENTRO"), 0);
    // The same 272-character note that the list cut prints whole here.
    EXPECT_EQ(count(all, "FINAL DE LA NOTA LARGA"), 1) << "the report prints the whole note";
    const std::string pdf = pdfText(pages, station.folder() / "svi.pdf");
    for (const char* expected : {"REPORTE CONTROL SVI - TRADITUM", "PACIENTE", "INFORME", "ABRIL JOSE", "Fecha:"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
}

TEST_F(SviFindingsTest, ThePreviewFlagDecidesWithoutAQuestion) {
    for (const bool preview : {false, true}) {
        SviReport report(kToday, rt::clockTime(9, 41));
        report.setCentre(7);
        KeptPages output;
        rt::ScriptedMessages& messages = station.messages();
        const auto shownBefore = messages.shown().size();
        // A preview answers 2 and a print answers 1.
        EXPECT_EQ(runTold(report, preview, output), preview ? 2 : 1);
        // The count of shown messages stays the same, so the flag alone decides and no question is
        // asked.
        EXPECT_EQ(messages.shown().size(), shownBefore) << "nothing asked, preview " << preview;
        EXPECT_EQ(output.previews, preview ? 1 : 0);
        EXPECT_EQ(output.prints, preview ? 0 : 1);
    }
}

TEST_F(SviFindingsTest, AnEmptyFileTellsThereIsNothingToPrint) {
    // Centre 9 has no findings. The time is 0 because nothing prints, and the run still answers 2
    // with "Nothing to Print.".
    SviReport report(kToday, 0);
    report.setCentre(9);
    KeptPages output;
    EXPECT_EQ(runTold(report, false, output), 2);
    EXPECT_EQ(output.prints, 0);
    EXPECT_EQ(station.messages().last().text, "Nothing to Print.");
}

}  // namespace
}  // namespace reports_test
