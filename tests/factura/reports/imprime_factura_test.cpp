// The generic invoice report over a small invoice: its pages as the golden listing, the
// totals by line kind and coverage group, distinct patients, lines of other invoices and
// centres left out, totals that do not depend on the order of the lines, the empty
// invoice, and the PDF read back.
#include <gtest/gtest.h>

#include <algorithm>

#include "factura/reports/imprime_factura.h"
#include "report_support.h"
#include "runtime/messages/buttons.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"

namespace reports_test {
namespace {

using factura::reports::ImprimeFactura;

const long kToday = rt::date(2026, 12, 13);
const long kPeriod = rt::date(2026, 11, 1);

// Patient 103 has sex 0 and transplantable 0, which covers the case where a patient's sex is not
// set.
class ImprimeFacturaTest : public ReportFolder {
protected:
    void SetUp() override {
        centre(7, "CENTRO DEL OESTE");
        coverage(27, "OBRA SOCIAL DEL OESTE");
        coverage(7310, "OBRA SOCIAL DEL ESTE");
        complement(1, "ORIGINAL");
        patient({.affiliate = 101, .name = "GOMEZ ANA", .coverage = 27, .sex = 2, .birth = rt::date(1960, 5, 2),
                 .etiology = 4, .locality = "GODOY CRUZ"});
        patient({.affiliate = 102, .name = "ALVAREZ JUAN", .coverage = 27, .sex = 1, .birth = rt::date(1948, 1, 9),
                 .transplantable = 2, .reasons = "EDAD AVANZADA"});
        patient({.affiliate = 103, .name = "PEREZ LUIS", .coverage = 27, .sex = 0, .transplantable = 0});
    }

    // Invoice 70001 holds four lines of centre 7, one for each of kinds 0, 3, 17 and 46. The last
    // two lines must stay out of the report.
    void generalInvoice() {
        addLine({.code = 70001, .name = "GOMEZ ANA", .affiliate = 101, .coverage = 27, .kind = 0, .amount = 1000.5});
        addLine({.code = 70001, .name = "GOMEZ ANA", .affiliate = 101, .coverage = 27, .kind = 3, .amount = 250.25,
                 .clave = "12.5"});
        addLine({.code = 70001, .name = "ALVAREZ JUAN", .affiliate = 102, .coverage = 27, .kind = 17,
                 .dialysisKind = 1, .amount = 300, .vat = "1"});
        // The mark PED is expected to print as PEDIATRICO after the ambulance label.
        addLine({.code = 70001, .name = "PEREZ LUIS", .affiliate = 103, .coverage = 27, .kind = 46, .amount = 120,
                 .mark = "PED"});
        // Another invoice, and a line of another centre under the same code: neither prints.
        addLine({.code = 70002, .name = "GOMEZ ANA", .affiliate = 101, .coverage = 27, .amount = 999});
        addLine({.code = 70001, .name = "OTRO CENTRO", .affiliate = 900, .coverage = 27, .amount = 555, .centre = 8});
        headerFor(70001, 7, 27);
        // Invoice 70002 gets its own header, so its line is dropped by code and not because a
        // header is missing.
        headerFor(70002, 7, 27);
    }

    // The centre is set before previewing; this is what drops the centre-8 line that shares the
    // code.
    rt::report::Document run(ImprimeFactura& report) {
        report.setCentre(7);
        return previewed(report, station.messages());
    }
};

TEST_F(ImprimeFacturaTest, GeneralCoverageInvoicePages) {
    generalInvoice();
    ImprimeFactura report({70001, kPeriod, 27, 1}, kToday);
    const auto pages = run(report);
    ASSERT_FALSE(pages.empty());
    expectGolden("imprime_factura_general.txt", rt::report::textDump(pages));

    const auto& t = report.totals();
    EXPECT_EQ(t.dialysis.toString(), "1000.50");
    EXPECT_EQ(t.transport.toString(), "250.25");
    EXPECT_EQ(t.ambulance.toString(), "120.00");
    EXPECT_TRUE(t.other.isZero()) << "a kind-17 line adds to no partial total";
    // Billed is the sum of all four lines, the kind-17 line included: 1000.50 + 250.25 + 300 + 120
    // = 1670.75.
    EXPECT_EQ(t.billed.toString(), "1670.75");

    const std::string all = texts(pages);
    // Gomez has a kind-0 line and a kind-3 line, so the name appears in two blocks even though it
    // is one patient.
    EXPECT_EQ(count(all, "GOMEZ ANA"), 2) << "two blocks, one patient";
    EXPECT_EQ(count(all, "OTRO CENTRO"), 0) << "another centre's line";
    EXPECT_EQ(count(all, "999.00"), 0) << "another invoice's line";
    // Only Alvarez (sex 1) prints as Masculino. Perez, with sex 0, shows no text for sex.
    EXPECT_EQ(count(all, "Masculino"), 1) << "a patient without sex shows none";
    EXPECT_NE(all.find("Traslados en Ambulancia:  - PEDIATRICO"), std::string::npos);
    EXPECT_NE(all.find("Colocación Cateter Doble Lumen:"), std::string::npos);
    EXPECT_NE(all.find("(Posee IVA)"), std::string::npos);
    EXPECT_NE(all.find("  12.50"), std::string::npos) << "declared km of the transport line";
}

// The lines whose claves begin with C19 are the Covid-19 practices.
TEST_F(ImprimeFacturaTest, CovidPracticeOfALabelledCoverage) {
    patient({.affiliate = 201, .name = "RUIZ EVA", .coverage = 7310, .dialysisType = 2});
    addLine({.code = 71001, .name = "RUIZ EVA", .affiliate = 201, .coverage = 7310, .kind = 0, .amount = 400,
             .clave = "C19-1"});
    addLine({.code = 71001, .name = "RUIZ EVA", .affiliate = 201, .coverage = 7310, .kind = 25, .amount = 80,
             .clave = "C19-2"});
    addLine({.code = 71001, .name = "RUIZ EVA", .affiliate = 201, .coverage = 7310, .kind = 0, .amount = 900});
    headerFor(71001, 7, 7310);
    ImprimeFactura report({71001, kPeriod, 7310, 1}, kToday);
    const auto pages = run(report);
    const auto& t = report.totals();
    EXPECT_EQ(t.dialysis.toString(), "900.00") << "a kind-0 C19 line adds to no total";
    EXPECT_EQ(t.covid.toString(), "80.00");
    // Billed includes every line: 400 + 80 + 900 = 1380. This holds even though the 400 on the
    // kind-0 C19 line counts toward no partial total.
    EXPECT_EQ(t.billed.toString(), "1380.00");
    const std::string all = texts(pages);
    // There is one Covid-19 amount line for each of the two C19 lines. The plain kind-0 line
    // prints the HD label.
    EXPECT_EQ(count(all, "Importe Facturado Módulo Covid-19:"), 2);
    EXPECT_EQ(count(all, "Importe Facturado-HD\n"), 1);
}

// The same three lines are billed once in order as 72001 and once reversed as 72002. The totals of
// the second run are compared with those of the first.
TEST_F(ImprimeFacturaTest, TotalsAndLabelsDoNotDependOnTheOrderOfTheLines) {
    patient({.affiliate = 301, .name = "SOSA RITA", .coverage = 7310});
    const LineSpec lines[] = {
        {.code = 72001, .name = "SOSA RITA", .affiliate = 301, .coverage = 7310, .kind = 5, .amount = 33.33},
        {.code = 72001, .name = "SOSA RITA", .affiliate = 301, .coverage = 7310, .kind = 0, .amount = 66.67},
        {.code = 72001, .name = "SOSA RITA", .affiliate = 301, .coverage = 7310, .kind = 55, .amount = 0.1},
    };
    std::string firstAll;
    // Holds the first round's totals, against which the reversed round is checked.
    ImprimeFactura::Totals first{};
    for (int round = 0; round < 2; ++round) {
        const long code = 72001 + round;
        for (int i = 0; i < 3; ++i) {
            // Round 1 reads the specs as 2, 1, 0.
            LineSpec l = lines[round == 0 ? i : 2 - i];
            l.code = code;
            addLine(l);
        }
        headerFor(code, 7, 7310);
        ImprimeFactura report({code, kPeriod, 7310, 1}, kToday);
        const auto pages = run(report);
        const auto& t = report.totals();
        if (round == 0) {
            first = t;
            EXPECT_NE(texts(pages).find("Total Agudos:"), std::string::npos);
            continue;
        }
        EXPECT_EQ(t.other, first.other);
        EXPECT_EQ(t.dialysis, first.dialysis);
        EXPECT_EQ(t.acuteInpatient, first.acuteInpatient);
        // 33.33 + 66.67 + 0.1 gives 100.10.
        EXPECT_EQ(t.billed.toString(), "100.10");
        EXPECT_NE(texts(pages).find("Total Agudos:"), std::string::npos);
    }
}

// Invoice 79999 has neither lines nor a header. The run returns no pages and shows a message
// instead.
TEST_F(ImprimeFacturaTest, AnInvoiceWithoutLinesShowsNothingToPreview) {
    ImprimeFactura report({79999, kPeriod, 27, 1}, kToday);
    EXPECT_TRUE(run(report).empty());
    ASSERT_FALSE(station.messages().shown().empty());
    EXPECT_EQ(station.messages().last().text, "Nothing to Preview.");
}

TEST_F(ImprimeFacturaTest, CancelAtTheQuestionOpensNothing) {
    generalInvoice();
    ImprimeFactura report({70001, kPeriod, 27, 1}, kToday);
    KeptPages output;
    // The answer is queued before the run starts, so the preview question receives Cancel.
    station.messages().answer(rt::ButtonCancel);
    sh::ReportRun r(report, report.layout(), output, station.messages(),
                    sh::loadDisplayStrings("NOSUCH.INI", "", "Vista Previa", "Desea previsualizar el reporte ?"));
    EXPECT_FALSE(r.start());
    // After a refused start, finish returns 2 and no preview is produced.
    EXPECT_EQ(r.finish(), 2);
    EXPECT_EQ(output.previews, 0);
}

TEST_F(ImprimeFacturaTest, ThePdfReadsBack) {
    generalInvoice();
    ImprimeFactura report({70001, kPeriod, 27, 1}, kToday);
    const auto pages = run(report);
    // The PDF is written into the station's folder and its text is read back. Its amounts carry a
    // thousands separator, as in 1,670.75.
    const std::string text = pdfText(pages, station.folder() / "factura.pdf");
    for (const char* expected : {"Anexo 4", "CENTRO DEL OESTE", "GOMEZ ANA",
                                 "Total Facturado:", "1,670.75", "TRASLADOS", "Femenino"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace
}  // namespace reports_test
