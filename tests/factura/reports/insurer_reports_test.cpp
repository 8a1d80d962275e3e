// The invoice reports of coverages 58 and 588, of 7305 (with 5001 and 5002) and of 7307 and
// 7314: their pages over small invoices as golden listings with their totals, and the label,
// code and part rules as tables.
#include <gtest/gtest.h>

#include "factura/reports/iosep_reports.h"
#include "factura/reports/report_7305.h"
#include "factura/reports/report_7307.h"
#include "records/centros.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/modulos.h"
#include "records/pac_unicos.h"
#include "records/parametros.h"
#include "report_support.h"
#include "runtime/report/text_dump.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"
#include "runtime/storage/storage.h"

namespace reports_test {
namespace {

using namespace factura::reports;

const long kToday = rt::date(2026, 12, 13);
const long kPeriod = rt::date(2026, 11, 1);

// The 7305 label, title and dialysis-type rules as tables, checked without any report or file.
TEST(InsurerRules, AmountLabelsOfCoverage7305) {
    struct Case {
        const char* treatment;
        const char* label;
    };
    // "A" and "B " both give the haemodialysis label, so the trailing blank of "B " does not
    // change the match. Codes 1 to 5 each have their own label, and 7, the empty code and "C" all
    // fall back to the generic amount label.
    const Case cases[] = {
        {"A", "Hemodiálisis"},
        {"B ", "Hemodiálisis"},
        {"1", "Colocación de Cateter y Entrenamiento Mensual:"},
        {"2", "Tratamiento Mensual:"},
        {"3", "ReColocación de Cateter:"},
        {"4", "Tratamiento Mensual-DPA:"},
        {"5", "Acceso Vascular Definitivo Funcional :"},
        // A code of no label reads the design text, never the label of the line before.
        {"7", "Importe facturado:"},
        {"", "Importe facturado:"},
        {"C", "Importe facturado:"},
    };
    // The treatment code is streamed into the failure so that a broken row names itself.
    for (const Case& c : cases) EXPECT_EQ(amountLabel7305(c.treatment), c.label) << c.treatment;
    // Kind 2 titles the dialysis listing and kind 4 the transport one. Kind 0 has no title and
    // dialysis type 6 no text, so an unknown number yields an empty string rather than a failure.
    EXPECT_EQ(title7305(2), "PACIENTES EN DIÁLISIS");
    EXPECT_EQ(title7305(4), "PACIENTES EN DIÁLISIS - TRASLADOS");
    EXPECT_EQ(title7305(0), "");
    EXPECT_EQ(dialysisType7305(3), "HEMO-ACETATO");
    EXPECT_EQ(dialysisType7305(6), "");
}

// prints7305 decides, for each report kind, whether a line of a given concept and status goes on
// the page.
TEST(InsurerRules, LinesEachKindOf7305Prints) {
    struct Case {
        int kind;
        long lineConcept, status;
        bool prints;
    };
    // Reading the rows: kind 0 prints any line. Kind 1 prints concept 1 at status 1 and not at 2.
    // Kind 2 prints concept 1 at status 2 but not concept 2. Kind 3 prints concept 2 at status 1,
    // not at 2. Kind 4 prints concept 2 at status 2 and concept 22 at statuses 1 and 7, but not
    // concept 1. Kinds 5 and 9 print none of the rows tried.
    const Case cases[] = {
        {0, 9, 9, true},  {1, 1, 1, true},  {1, 1, 2, false}, {2, 1, 2, true},  {2, 2, 2, false},
        {3, 2, 1, true},  {3, 2, 2, false}, {4, 2, 2, true},  {4, 22, 1, true}, {4, 22, 7, true},
        {4, 1, 2, false}, {5, 1, 1, false}, {9, 2, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prints7305(c.kind, c.lineConcept, c.status), c.prints) << c.kind << ":" << c.lineConcept << "/" << c.status;
}

// dialysisType7307 builds a short text from the dialysis type and the acute and HIV+ flags, and
// treatment7307 names the treatment of a line.
TEST(InsurerRules, DialysisTypeAndTreatmentOf7307) {
    struct Case {
        long type;
        bool acute, hiv;
        const char* text;
    };
    // Types 2 and 6 join their marks with bare slashes, as in "HD/AGUDO/HIV+", while types 3 and 4
    // use " / ". Type 9 gives no text at all, marks included.
    const Case cases[] = {
        {2, false, false, "HD"},
        {2, true, true, "HD/AGUDO/HIV+"},
        {3, true, false, "HEMO-ACETATO / AGUDO"},
        {3, true, true, "HEMO-ACETATO / AGUDO"},  // 20 characters: no room for the mark
        {6, false, true, "HDF/HIV+"},
        {4, true, false, "DPI / AGUDO"},
        {9, false, false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(dialysisType7307(c.type, c.acute, c.hiv), c.text) << c.type;
    // The first argument picks the text, as 14 does here. A second argument of 30 gives "Ad. HIV+"
    // even with 1 as the first, and 7 with 0 gives nothing.
    EXPECT_EQ(treatment7307(14, 0), "Control Mensual Módulo 3 (Cambio Set de Transferencia)");
    EXPECT_EQ(treatment7307(1, 30), "Ad. HIV+") << "whatever its module kind";
    EXPECT_EQ(treatment7307(7, 0), "");
}

// The invoice report of coverage 58: centre 7, the "ORIGINAL" complement, two patients of that
// coverage and a module for BRAVO ANA only, shared by every test below.
class InsurerTest : public ReportFolder {
protected:
    void SetUp() override {
        centre(7, "CENTRO DEL OESTE");
        complement(1, "ORIGINAL");
        coverage(58, "INSTITUTO PROVINCIAL", 1);
        patient({.affiliate = 501, .name = "BRAVO ANA", .coverage = 58, .sex = 2, .birth = kToday - 40});
        // CASTRO PEDRO is given reasons text so that the first test can show it stays off the
        // listing.
        patient({.affiliate = 502, .name = "CASTRO PEDRO", .coverage = 58, .birth = rt::date(1996, 12, 1),
                 .transplantable = 2, .reasons = "NEGATIVA DEL PACIENTE"});
        // The module's 18 km and bono 4455 are what the listings print for BRAVO ANA: the bono in
        // the invoice report and the kilometres in the transport one.
        module({.affiliate = 501, .coverage = 58, .km = 18, .bono = "4455"});
    }
    // Writes the parameters row of centre 7 with the digital-signature flag, doctor and
    // registration number. The invoice report prints these as its signature, "DRA. LUISA PAZ" and
    // "M.P.: 3344".
    void signer() {
        const auto& P = rec::Parametros();
        auto& f = file(P);
        f.rec().clear();
        f.rec().set(P.CODIGO, 1.0);
        f.rec().set(P.CENTRO, 7);
        f.rec().set(P.FIRMADIGITAL, 1.0);
        f.rec().set(P.NOMBREMEDICO, "DRA. LUISA PAZ");
        f.rec().set(P.MATRICULA, 3344.0);
        // An ASSERT inside a void helper only returns from the helper, so a failed add lets the
        // calling test carry on and fail at its own checks.
        ASSERT_EQ(f.add(), 0);
    }
};

// The institute's report over five lines of invoice 83001: two dialysis lines, a transport line, a
// zero-amount line for CASTRO PEDRO and a kind-7 line.
TEST_F(InsurerTest, InvoiceReportOfTheInstitute) {
    signer();
    // 1200.005 plus the 300 below makes 1500.005, which the dialysis total shows as 1500.01, so
    // this half cent tests the rounding.
    addLine({.code = 83001, .name = "BRAVO ANA", .affiliate = 501, .coverage = 58, .kind = 0, .amount = 1200.005,
             .clave = "270101"});
    addLine({.code = 83001, .name = "BRAVO ANA", .affiliate = 501, .coverage = 58, .kind = 0, .amount = 300});
    addLine({.code = 83001, .name = "BRAVO ANA", .affiliate = 501, .coverage = 58, .kind = 3, .amount = 150.5,
             .clave = "270110"});
    addLine({.code = 83001, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 58, .kind = 4, .amount = 0,
             .clave = "270110"});
    // Kind 7 stays off the totals: 1500.01 + 150.50 gives the 1650.51 general total, with this 40
    // left out.
    addLine({.code = 83001, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 58, .kind = 7, .amount = 40});
    headerFor(83001, 7, 58);
    // The last argument is false for this invoice report and true for the transport one below,
    // whose page carries "TRASLADOS".
    IosepReport report(83001, kPeriod, kToday, false);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    // The whole text dump is compared with a stored listing, so any change of layout, text or
    // order shows up here.
    expectGolden("iosep.txt", rt::report::textDump(pages));
    const auto& t = report.totals();
    EXPECT_EQ(t.blocks, 2) << "one per dialysis line";
    EXPECT_EQ(t.dialysis.toString(), "1500.01");
    EXPECT_EQ(t.transport.toString(), "150.50");
    // 1500.01 of dialysis plus 150.50 of transport.
    EXPECT_EQ(t.general.toString(), "1650.51") << "dialysis and transport, the kind-7 line left out";
    const std::string all = texts(pages);
    for (const char* expected : {"40", "Días", "4455", "DRA. LUISA PAZ", "M.P.: 3344", "ORIGINAL"})
        EXPECT_GE(count(all, expected), 1) << expected;
    EXPECT_EQ(count(all, "Motivos: NEGATIVA DEL PACIENTE"), 0) << "his lines print no patient block";
    // The centre's phone and fax line appears exactly once in the listing.
    EXPECT_EQ(count(all, "261-4200000     Fax: 261-4200001"), 1);
    const std::string pdf = pdfText(pages, station.folder() / "iosep.pdf");
    // The PDF renders amounts with a thousands separator, unlike the text dump's 1650.51.
    EXPECT_NE(pdf.find("1,650.51"), std::string::npos) << pdf;
}

// Of the five lines of invoice 83002, only two reach the transport variant of the report.
TEST_F(InsurerTest, TransportReportTakesPositiveLinesOfItsCode) {
    addLine({.code = 83002, .name = "BRAVO ANA", .affiliate = 501, .coverage = 58, .kind = 3, .amount = 150,
             .clave = "270110"});
    addLine({.code = 83002, .name = "BRAVO ANA", .affiliate = 501, .coverage = 58, .kind = 3, .amount = 90,
             .clave = "270111"});
    addLine({.code = 83002, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 58, .kind = 3, .amount = 0,
             .clave = "270110"});
    // The zero and the -20 lines must drop out. The expected 850.00 can only be 150 + 700, so the
    // 90 line on clave 270111 is not in the total either, while the kind-0 line is.
    addLine({.code = 83002, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 58, .kind = 3, .amount = -20,
             .clave = "270110"});
    addLine({.code = 83002, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 58, .kind = 0, .amount = 700,
             .clave = "270110"});
    headerFor(83002, 7, 58);
    IosepReport report(83002, kPeriod, kToday, true);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    const std::string all = texts(pages);
    EXPECT_EQ(report.totals().blocks, 2);
    EXPECT_EQ(report.totals().transport.toString(), "850.00");
    EXPECT_EQ(count(all, "TRASLADOS"), 1);
    // The 18 km of BRAVO ANA's module shows once, though she has two lines here.
    EXPECT_EQ(count(all, "   18"), 1) << "BRAVO ANA's declared kilometres";
    EXPECT_EQ(count(all, "      0"), 0) << "a line of no amount or a credit is not printed";
}

// Its only line is of kind 7, which the report leaves out, so there is no page and the report says
// so.
TEST_F(InsurerTest, AnInvoiceOfNoPrintedLinePrintsNothing) {
    addLine({.code = 83003, .name = "BRAVO ANA", .affiliate = 501, .coverage = 58, .kind = 7, .amount = 10});
    headerFor(83003, 7, 58);
    IosepReport report(83003, kPeriod, kToday, false);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    EXPECT_TRUE(pages.empty()) << texts(pages);
    EXPECT_EQ(station.messages().last().text, "Nothing to Preview.");
}

// Both the finished run and the cancelled one must close what they opened. The used count of the
// modules file is checked to be back at 0 after each.
TEST_F(InsurerTest, EveryWayOutLetsTheFilesGo) {
    addLine({.code = 83006, .name = "BRAVO ANA", .affiliate = 501, .coverage = 58, .kind = 0, .amount = 10});
    headerFor(83006, 7, 58);
    const auto& modules = file(rec::Modulos());  // opened by the reports only
    {
        IosepReport report(83006, kPeriod, kToday, false);
        report.setCentre(7);
        EXPECT_FALSE(previewed(report, station.messages()).empty());
    }
    EXPECT_EQ(modules.used, 0) << "after a whole run";
    {
        IosepReport report(83006, kPeriod, kToday, false);
        // The answer is queued before the run, so the first question the run asks is cancelled;
        // GlobalResponse 2 is what that leaves behind.
        station.messages().answer(rt::ButtonCancel);  // at the preview question
        runInvoiceReport(report);
        EXPECT_EQ(GlobalResponse, 2);
    }
    EXPECT_EQ(modules.used, 0) << "after a cancel at the question";
}

// A presentation of 3 titles the report from the complement row of that number when there is one.
// Otherwise it titles it from the number, 3 giving "2° Complemento".
TEST_F(InsurerTest, PresentationTitleByComplementRowOrNumber) {
    struct Case {
        bool row;
        const char* title;
    };
    // The case without a row runs first, because the row added for the second case stays in the
    // folder for the rest of the test.
    for (const Case c : {Case{false, "2° Complemento"}, Case{true, "SEGUNDO COMPLEMENTO"}}) {
        if (c.row) complement(3, "SEGUNDO COMPLEMENTO");
        // Each case bills its own invoice code, so the second run does not pick up the first
        // case's line.
        const long code = c.row ? 83005 : 83004;
        addLine({.code = code, .name = "BRAVO ANA", .affiliate = 501, .coverage = 58, .kind = 0, .amount = 10,
                 .presentation = 3});
        headerFor(code, 7, 58);
        IosepReport report(code, kPeriod, kToday, false);
        report.setCentre(7);
        EXPECT_EQ(count(texts(previewed(report, station.messages())), c.title), 1) << c.title;
    }
}

// The 7305 report: three patients, and five lines on invoice 84001 with its header. The loop below
// fills in each line's coverage and code.
class Report7305Test : public ReportFolder {
protected:
    void SetUp() override {
        centre(7, "CENTRO DEL OESTE");
        complement(1, "ORIGINAL");
        coverage(7305, "OBRA SOCIAL PROVINCIAL", 2);
        coverage(5002, "MYS", 2);
        patient({.affiliate = 501, .name = "BRAVO ANA", .coverage = 7305, .sex = 2, .dialysisType = 2,
                 .locality = "GODOY CRUZ"});
        patient({.affiliate = 502, .name = "CASTRO PEDRO", .coverage = 7305, .dialysisType = 1});
        patient({.affiliate = 503, .name = "DIAZ EMA", .coverage = 7305, .dialysisType = 3});
        // The (aux1, lineClass) pairs are (1,2), (2,2), (1,2), (22,1) and (1,1). The dialysis
        // total of 1600 is the two (1,2) lines, 900 + 700. The transport total of 180 is the (2,2)
        // and (22,1) lines, 120 + 60, as kinds 2 and 4 of the prints7305 table allow.
        const LineSpec lines[] = {
            {.name = "BRAVO ANA", .affiliate = 501, .kind = 0, .amount = 900, .clave = "275002", .mark = "2",
             .aux1 = 1, .lineClass = 2, .text2 = "AUT-77"},
            {.name = "BRAVO ANA", .affiliate = 501, .kind = 3, .amount = 120, .clave = "270110", .aux1 = 2,
             .lineClass = 2, .aux9 = 24.5},
            {.name = "CASTRO PEDRO", .affiliate = 502, .kind = 0, .amount = 700, .mark = "7", .aux1 = 1,
             .lineClass = 2},
            {.name = "CASTRO PEDRO", .affiliate = 502, .kind = 3, .amount = 60, .aux1 = 22, .lineClass = 1,
             .aux9 = 10},
            {.name = "DIAZ EMA", .affiliate = 503, .kind = 5, .amount = 300, .aux1 = 1, .lineClass = 1,
             .patientKind = 3},
        };
        // Each spec is taken by value, so code and coverage are set on a copy rather than written
        // into each spec.
        for (LineSpec l : lines) {
            l.code = 84001;
            l.coverage = 7305;
            addLine(l);
        }
        headerFor(84001, 7, 7305);
    }
};

TEST_F(Report7305Test, DialysisOfPatientsInDialysis) {
    // The number 300001234 is printed as "0003-00001234", and kind 2 picks the dialysis title and
    // lines.
    Report7305 report({84001, kPeriod, 7305, 1}, 300001234, 2, kToday);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("report_7305.txt", rt::report::textDump(pages));
    EXPECT_EQ(report.total().toString(), "1600.00");
    const std::string all = texts(pages);
    EXPECT_EQ(count(all, "PACIENTES EN DIÁLISIS"), 1);
    EXPECT_EQ(count(all, "   3"), 1) << "every patient of the invoice counts, printed or not";
    // BRAVO ANA's mark "2" gives "Tratamiento Mensual:" and CASTRO PEDRO's mark "7" the generic
    // label, as the amountLabel7305 table has it.
    EXPECT_EQ(count(all, "Tratamiento Mensual:"), 1);
    EXPECT_EQ(count(all, "Importe facturado:"), 1) << "code 7 after code 2 reads its own label";
    EXPECT_EQ(count(all, "DIAZ EMA"), 0);
    // Kilometres belong to the transport kind only.
    EXPECT_EQ(count(all, "Cant. Kms.:"), 0);
    EXPECT_EQ(count(all, "0003-00001234"), 1);
    EXPECT_EQ(count(all, "CALLE 501 / 5500-GODOY CRUZ(MENDOZA)"), 1);
    const std::string pdf = pdfText(pages, station.folder() / "report_7305.pdf");
    // Again the PDF carries the separator that the text dump lacks.
    EXPECT_NE(pdf.find("1,600.00"), std::string::npos) << pdf;
}

// The report must count patients on its own and leave the shared PacUnicos file as it found it.
TEST_F(Report7305Test, PatientsAreCountedWithoutTouchingTheSharedCounter) {
    // A billing run on another station is counting its patients in the shared file.
    const auto& U = rec::PacUnicos();
    auto& counter = file(U);
    counter.rec().clear();
    counter.rec().set(U.TIPO, 1);
    counter.rec().set(U.CODIGOMUTUAL, 7305);
    counter.rec().set(U.NROAFILIADO, 501);
    counter.rec().set(U.CODIGOCENTRO, 7);
    ASSERT_EQ(counter.add(), 0);
    // A number of 0 is given here, since only the patient count is looked at.
    Report7305 report({84001, kPeriod, 7305, 1}, 0, 2, kToday);
    report.setCentre(7);
    EXPECT_EQ(count(texts(previewed(report, station.messages())), "   3"), 1) << "the run's own three patients";
    EXPECT_EQ(counter.records(), 1u) << "the other run's row stays, and none is added";
}

// Kind 4 lists BRAVO ANA's 120 line and CASTRO PEDRO's 60 line. Each shows its kilometres from
// aux9, 24.5 and 10, printed to two places.
TEST_F(Report7305Test, TransportOfPatientsInDialysisShowsKilometres) {
    Report7305 report({84001, kPeriod, 7305, 1}, 300001235, 4, kToday);
    report.setCentre(7);
    const std::string all = texts(previewed(report, station.messages()));
    EXPECT_EQ(report.total().toString(), "180.00") << "the patient in dialysis and every line of concept 22";
    EXPECT_EQ(count(all, "Cant. Kms.:"), 2);
    EXPECT_EQ(count(all, "   24.50"), 1);
    EXPECT_EQ(count(all, "   10.00"), 1);
}

// With coverage 5002 and kind 0, both lines print, with the affiliate number and letter joined as
// "601-B". The total is 50 + 25.
TEST_F(Report7305Test, EveryLineForCoverage5002WithTheLetter) {
    patient({.affiliate = 601, .name = "ESTRADA JUAN", .coverage = 5002});
    addLine({.code = 84002, .name = "ESTRADA JUAN", .affiliate = 601, .coverage = 5002, .kind = 5, .amount = 50,
             .letter = "B"});
    addLine({.code = 84002, .name = "ESTRADA JUAN", .affiliate = 601, .coverage = 5002, .kind = 3, .amount = 25,
             .aux9 = 9, .letter = "B"});
    headerFor(84002, 7, 5002);
    Report7305 report({84002, kPeriod, 5002, 1}, 0, 0, kToday);
    report.setCentre(7);
    const std::string all = texts(previewed(report, station.messages()));
    EXPECT_EQ(count(all, "601-B"), 2);
    EXPECT_EQ(count(all, "Diálisis Agudas"), 1) << "the kind-5 line's mark does not stay on the next line";
    EXPECT_EQ(count(all, "Cant. Kms.:"), 0) << "no kilometres outside coverage 7305";
    EXPECT_EQ(report.total().toString(), "75.00");
}

// printReports7305 calls the report callback once per ticked report, dialysis first, with the
// invoice header's voucher number for that kind.
TEST_F(Report7305Test, TheWindowPrintsTheTickedReportsInOrder) {
    const auto& H = rec::FactCab();
    auto& h = file(H);
    h.rec().clear();
    h.rec().set(H.CODIGO, 84001);
    ASSERT_EQ(h.get(H.KeyCodigoRelation), 0);
    // "000300001234" reaches the kind-2 call as 300001234, and the transport voucher reaches kind
    // 4 as 300001299.
    h.rec().set(H.NROCOMPROBANTE, "000300001234");
    h.rec().set(H.NROCOMPTRASLADOS, "000300001299");
    struct Case {
        bool dialysis, transport;
        const char* calls;
        bool closes;
    };
    // With nothing ticked there is no call, the window stays open and the clerk is asked to
    // choose; that message is checked after the loop.
    const Case cases[] = {{true, true, "2:300001234 4:300001299 ", true},
                          {false, true, "4:300001299 ", true},
                          {false, false, "", false}};
    for (const Case& c : cases) {
        std::string calls;
        // The number arrives as a double and is cast to a whole number only to build the call
        // string.
        const bool closes = printReports7305({c.dialysis, c.transport}, [&](const InvoiceArgs& a, double v, int kind) {
            EXPECT_EQ(a.code, 84001);
            calls += std::to_string(kind) + ":" + std::to_string(static_cast<long long>(v)) + " ";
        });
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(calls, c.calls);
    }
    EXPECT_EQ(station.messages().last().text, "Seleccione el reporte desea imprimir...muchas gracias");
}

// The 7307 report is split into parts by the patients' modules: part 2 holds the taxed patients
// and part 1 the rest, over four lines on invoice 85001.
class Report7307Test : public ReportFolder {
protected:
    void SetUp() override {
        centre(7, "CENTRO DEL OESTE");
        complement(1, "ORIGINAL");
        coverage(7307, "OBRA SOCIAL DE LA PROVINCIA", 2);
        patient({.affiliate = 501, .name = "BRAVO ANA", .coverage = 7307, .sex = 2, .dialysisType = 2});
        patient({.affiliate = 502, .name = "CASTRO PEDRO", .coverage = 7307, .dialysisType = 1});
        patient({.affiliate = 503, .name = "DIAZ EMA", .coverage = 7307, .dialysisType = 2});  // no module: untaxed
        module({.affiliate = 501, .coverage = 7307, .taxed = true});
        module({.affiliate = 502, .coverage = 7307});
        // Part 2 gets BRAVO ANA's 1000 and 200, 1200 over two blocks. Part 1 gets CASTRO PEDRO's
        // 800 and DIAZ EMA's 500, 1300.
        const LineSpec lines[] = {
            {.name = "BRAVO ANA", .affiliate = 501, .kind = 0, .dialysisKind = 1, .amount = 1000, .clave = "276011",
             .vat = "1", .text2 = "ORDEN-1234567890123456789 LUN MIE VIE"},
            {.name = "BRAVO ANA", .affiliate = 501, .kind = 30, .dialysisKind = 1, .amount = 200, .vat = "1"},
            {.name = "CASTRO PEDRO", .affiliate = 502, .kind = 0, .dialysisKind = 14, .amount = 800},
            {.name = "DIAZ EMA", .affiliate = 503, .kind = 0, .dialysisKind = 1, .amount = 500},
        };
        for (LineSpec l : lines) {
            l.code = 85001;
            l.coverage = 7307;
            addLine(l);
        }
        headerFor(85001, 7, 7307);
    }
    // Builds the report for one part of the fixture invoice; InvoiceArgs carries the part beside
    // the code, period and coverage.
    Report7307 report(int part) {
        InvoiceArgs args{85001, kPeriod, 7307, 1};
        args.part = part;
        return Report7307(args, kToday);
    }
};

TEST_F(Report7307Test, TaxedPatientsInPartTwo) {
    Report7307 taxed = report(2);
    taxed.setCentre(7);
    const auto pages = previewed(taxed, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("report_7307.txt", rt::report::textDump(pages));
    EXPECT_EQ(taxed.blocks(), 2) << "lines, so one patient counts twice";
    // BRAVO ANA's 1000 + 200.
    EXPECT_EQ(taxed.total().toString(), "1200.00");
    const std::string all = texts(pages);
    // The text2 of the first line appears both cut to its first 20 characters,
    // "ORDEN-12345678901234", and in full.
    for (const char* expected : {"PACIENTES GRAVADOS", "HD/HIV+", "Ad. HIV+", "Tratamiento Mensual", "(Posee IVA)",
                                 "ORDEN-12345678901234", "ORDEN-1234567890123456789 LUN MIE VIE"})
        EXPECT_GE(count(all, expected), 1) << expected;
    // CASTRO PEDRO's module is untaxed, so part 2 leaves him out.
    EXPECT_EQ(count(all, "CASTRO PEDRO"), 0);
    const std::string pdf = pdfText(pages, station.folder() / "report_7307.pdf");
    EXPECT_NE(pdf.find("1,200.00"), std::string::npos) << pdf;
}

TEST_F(Report7307Test, UntaxedPatientsAndThoseWithoutAModuleInPartOne) {
    Report7307 untaxed = report(1);
    untaxed.setCentre(7);
    const std::string all = texts(previewed(untaxed, station.messages()));
    EXPECT_EQ(untaxed.blocks(), 2);
    // CASTRO PEDRO's 800 + DIAZ EMA's 500.
    EXPECT_EQ(untaxed.total().toString(), "1300.00");
    EXPECT_EQ(count(all, "PACIENTES NO GRAVADOS"), 1);
    EXPECT_EQ(count(all, "Control Mensual Módulo 3 (Cambio Set de Transferencia)"), 1);
    EXPECT_EQ(count(all, "BRAVO ANA"), 0);
    // Part 3 matches no patient.
    Report7307 none = report(3);
    none.setCentre(7);
    EXPECT_TRUE(previewed(none, station.messages()).empty()) << "another part prints nothing";
}

}  // namespace
}  // namespace reports_test
