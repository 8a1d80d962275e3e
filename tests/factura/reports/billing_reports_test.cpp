// "Reportes de Facturación": which reports an invoice prints, by the first report the
// billing window names, the coverage, its billing type and the choices ticked.
#include <gtest/gtest.h>

#include <vector>

#include "factura/reports/billing_reports.h"
#include "factura/reports/choice_report.h"
#include "records/mutuales.h"
#include "report_support.h"
#include "runtime/messages/buttons.h"

namespace reports_test {
namespace {

using namespace factura::reports;

// Runs printInvoiceReports against a table of fakes that each record their own call, so a test
// sees which reports an invoice prints and in what order.
class BillingReportsTest : public ReportFolder {
protected:
    // The reports called, in order, with "choice" where the window was shown.
    std::string print(const std::string& first, long coverage, const char* ticks = "1111", int option = 0) {
        // Cleared so that each print returns only its own calls.
        calls.clear();
        ReportTable table;
        // Every report name a test may expect gets a fake. Each fake checks the invoice code 1234
        // and appends its name, with ":part" when the part is not 0, so IMPAXO4SUBIND part 2 shows
        // as IMPAXO4SUBIND:2.
        for (const char* name : {"IMPFACOBL", "IMPFACVOL", "IMPAPROSSAMBULANCIA", "IMPRIMEFACTURA", "ANEXO4", "ANEXOV", "ANEXOIII", "REPORTDECJURPACPROFE",
                                 "ANEXO4PROFE", "IMPAXO4SUBIND", "ANEXO4SALTAMSP", "ANEXO4SALTA", "ANEXO45704", "IMPFACOBLSF",
                                 "IMPIOSEP", "IMPIOSEPTRAS", "IMPFACTURA7307"})
            table[name] = [this, n = std::string(name)](const InvoiceArgs& a) {
                EXPECT_EQ(a.code, 1234);
                calls += n + (a.part ? ":" + std::to_string(a.part) : "") + " ";
            };
        // The last argument stands in for the choice window. It notes "choice" and sets the four
        // global flags from ticks, read in order as Anexo IV, Anexo V, Anexo III and the
        // declaration.
        printInvoiceReports(first, {1234, 0, int(coverage), 1, option}, table, [&](long) {
            calls += "choice ";
            IMPRIMEANEXOIV = ticks[0] == '1';
            IMPRIMEANEXOV = ticks[1] == '1';
            IMPRIMEANEXOIII = ticks[2] == '1';
            IMPRIMEDECJURPROFE = ticks[3] == '1';
        });
        return calls;
    }
    // The calls made by the current print, each followed by a space.
    std::string calls;
};

TEST_F(BillingReportsTest, ReportsByCoverageAndBillingType) {
    // Coverages are registered with their billing type as the third argument. The cases' 7304,
    // 5701 and 7301 are not registered here.
    coverage(40, "TIPO SIETE", 7);
    coverage(2728, "PROGRAMA", 7);
    coverage(5502, "TIPO CUATRO", 4);
    coverage(25, "TIPO OCHO", 8);
    coverage(2801, "TIPO NUEVE", 9);
    coverage(9000, "TIPO DOS", 2);
    coverage(7309, "TIPO DOS PROPIO", 2);
    coverage(9100, "TIPO UNO", 1);
    coverage(5704, "CERTIFICADO", 7);
    struct Case {
        const char* first;
        long coverage;
        const char* ticks;
        const char* calls;
    };
    // A first report other than WINCHOICEREPORT prints at once, without the window. Through the
    // window, the Anexo IV tick prints ANEXO4 for 40, 5502 and 7309, ANEXO4PROFE for 2801,
    // ANEXO45704 for 5704, and IMPRIMEFACTURA for 9000 and 9100. Coverage 40 prints no declaration
    // even with its tick set, and with nothing ticked only "choice" is noted.
    const Case cases[] = {
        {"IMPRIMEFACTURA", 7304, "1111", "IMPRIMEFACTURA "},
        {"ANEXO4SALTAMSP", 5701, "1111", "ANEXO4SALTAMSP ANEXOV "},
        {"WINCHOICEREPORT", 40, "1101", "choice ANEXO4 ANEXOV "},
        {"WINCHOICEREPORT", 2728, "0101", "choice ANEXOV REPORTDECJURPACPROFE "},
        {"WINCHOICEREPORT", 5502, "1010", "choice ANEXO4 ANEXOIII "},
        {"WINCHOICEREPORT", 25, "0001", "choice REPORTDECJURPACPROFE "},
        {"WINCHOICEREPORT", 2801, "1111", "choice ANEXO4PROFE ANEXOV REPORTDECJURPACPROFE "},
        {"WINCHOICEREPORT", 9000, "1000", "choice IMPRIMEFACTURA "},
        {"WINCHOICEREPORT", 7309, "1100", "choice ANEXO4 ANEXOV "},
        {"WINCHOICEREPORT", 9100, "1000", "choice IMPRIMEFACTURA "},
        {"WINCHOICEREPORT", 5704, "1100", "choice ANEXO45704 ANEXOV "},
        {"WINCHOICEREPORT", 7301, "0100", "choice ANEXOV "},
        {"WINCHOICEREPORT", 40, "0000", "choice "},
    };
    for (const Case& c : cases) EXPECT_EQ(print(c.first, c.coverage, c.ticks), c.calls) << c.coverage;
}

TEST_F(BillingReportsTest, TheAprossInvoicePrintsEachReportTheClerkAgreesTo) {
    // Three answers are queued and used in order: Yes, No, Yes.
    station.messages().answer(rt::ButtonYes);
    station.messages().answer(rt::ButtonNo);
    station.messages().answer(rt::ButtonYes);
    // The second question, about the voluntary report, is answered No, so IMPFACVOL is skipped
    // while IMPFACOBL and the ambulance report print. No "choice" is noted because the first
    // report is not WINCHOICEREPORT.
    EXPECT_EQ(print("IMPFACOBL", 52), "IMPFACOBL IMPAPROSSAMBULANCIA ");
    // One question is asked per report, so exactly three are shown.
    ASSERT_EQ(station.messages().shown().size(), 3u);
    EXPECT_EQ(station.messages().shown()[1].text,
              "A continuación se imprimirá el |Reporte de Facturación IPAM VOLUNTARIOS|Desea Continuar ?");
}

TEST_F(BillingReportsTest, TheCertificateOfOnePracticeGroupComesAlone) {
    // Option 20, the last field of the arguments, leaves ANEXO4SALTAMSP alone; the same call with
    // option 0 also printed ANEXOV.
    EXPECT_EQ(print("ANEXO4SALTAMSP", 5701, "1111", 20), "ANEXO4SALTAMSP ");
}

TEST_F(BillingReportsTest, SubIndexCoveragesSkipTheWindow) {
    coverage(9200, "SUBINDICES", 2);
    // Looks up coverage 9200's mutual record by code and marks it with REPORTESUBINDICE 1.
    auto& f = file(rec::Mutuales());
    f.rec().clear();
    f.rec().set(rec::Mutuales().CODIGO, 9200);
    ASSERT_EQ(f.get(rec::Mutuales().KeyCodigoMutual), 0);
    f.rec().set(rec::Mutuales().REPORTESUBINDICE, 1);
    ASSERT_EQ(f.put(), 0);
    IMPRIMEANEXOV = 0;
    station.messages().answer(rt::ButtonYes);
    // With that mark the window is skipped, so no "choice" is noted. Part 1 of IMPAXO4SUBIND
    // prints, a question about acute dialysis follows, and a Yes adds part 2.
    EXPECT_EQ(print("WINCHOICEREPORT", 9200), "IMPAXO4SUBIND:1 IMPAXO4SUBIND:2 ");
    EXPECT_EQ(station.messages().last().text,
              "A Continuación se verificará si existen DIALISIS AGUDAS |para reportear...||DESEA CONTINUAR ?");
    station.messages().answer(rt::ButtonNo);
    // A No to the same question leaves part 1 alone.
    EXPECT_EQ(print("WINCHOICEREPORT", 9200), "IMPAXO4SUBIND:1 ") << "the acute part only on Yes";
}

TEST_F(BillingReportsTest, FurtherReportsFollowTheirQuestions) {
    struct Case {
        const char* first;
        long coverage;
        std::vector<int> answers;
        const char* calls;
    };
    // After IMPIOSEP, coverage 58 answers Yes and 588 answers No to the question about
    // IMPIOSEPTRAS. IMPFACTURA7307 asks twice, once for part 1 and once for part 2.
    const Case cases[] = {
        {"IMPIOSEP", 58, {rt::ButtonYes}, "IMPIOSEP IMPIOSEPTRAS "},
        {"IMPIOSEP", 588, {rt::ButtonNo}, "IMPIOSEP "},
        // The taxed part is asked for whatever the answer to the untaxed one.
        {"IMPFACTURA7307", 7307, {rt::ButtonNo, rt::ButtonYes}, "IMPFACTURA7307:2 "},
        {"IMPFACTURA7307", 7314, {rt::ButtonYes, rt::ButtonYes}, "IMPFACTURA7307:1 IMPFACTURA7307:2 "},
    };
    for (const Case& c : cases) {
        for (int a : c.answers) station.messages().answer(a);
        EXPECT_EQ(print(c.first, c.coverage), c.calls) << c.first << " " << c.coverage;
        // No queued answer may be left over, so each case asked exactly as many questions as it
        // had answers.
        EXPECT_EQ(station.messages().pendingAnswers(), 0u);
    }
}

TEST_F(BillingReportsTest, AReportNotHeldIsNamedInWarningSix) {
    // An empty table holds no report, so the named first report cannot be found; the chooser does
    // nothing.
    printInvoiceReports("IMPIOSEP", {1234, 0, 58, 1}, {}, [](long) {});
    ASSERT_FALSE(station.messages().shown().empty());
    // The warning shown must name the report that was not found.
    EXPECT_NE(station.messages().last().text.find("IMPIOSEP"), std::string::npos);
}

}  // namespace
}  // namespace reports_test
