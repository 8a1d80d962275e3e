// The Annex IV of acute-dialysis and consultation invoices: the practice each line names,
// the affiliates each of the two counts, the zone-price caption, and a line whose patient is
// gone printing blank, never the patient of the line before.
#include <gtest/gtest.h>

#include "factura/reports/acute_annex.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/pacientes_agudos.h"
#include "report_support.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"

namespace reports_test {
namespace {

using namespace factura::reports;

// kToday and kPeriod are passed into every AcuteAnnex below, as the report's date argument and as
// the period inside its selection.
const long kToday = rt::date(2026, 12, 13);
const long kPeriod = rt::date(2026, 11, 1);

// acutePractice picks the practice text from the modality, the code, the phlebotomy flag and the
// kind. Kind 3 gives "Traslados" whatever the rest. Phlebotomy 1 gives the catheter text, and the
// code picks ADULTOS or PEDIATRICOS. Otherwise the modality names the practice, and "-PEDIATRICO"
// is added only when the code is that modality's own. So "HDVCE.PP" is pediatric under modality 2
// but plain under modality 1. Trailing blanks in the code are ignored. Modality 7 gives an empty
// text.
TEST(AcuteAnnexRules, PracticeByModalityCodePhlebotomyAndKind) {
    struct Case {
        long modality;
        const char* code;
        long phlebotomy, kind;
        const char* practice;
    };
    const Case cases[] = {
        {1, "HDA", 0, 0, "Hemodiálisis Aguda"},
        {1, "HDA.PP", 0, 0, "Hemodiálisis Aguda-PEDIATRICO"},
        {1, "HDA.PP   ", 0, 0, "Hemodiálisis Aguda-PEDIATRICO"},
        {1, "HDVCE.PP", 0, 0, "Hemodiálisis Aguda"},  // another modality's code
        {2, "HDVCE.PP", 0, 0, "Hemodiálisis Venovenosa Continua Extendida-PEDIATRICO"},
        {3, "", 0, 0, "Hemodiafiltración Continua Venovenosa"},
        {4, "HDFVC.PP", 0, 0, "Hemofiltración Venovenosa Continua-PEDIATRICO"},
        {5, "UFCV", 0, 0, "Ultrafiltración Continua Venovenosa"},
        {6, "DPCAA.PP", 0, 0, "Dialisis Peritoneal Continua Ambulatoria-PEDIATRICO"},
        {7, "HDA", 0, 0, ""},
        {1, "FT", 1, 0, "Flebotomia Transcutánea con colocación de cateter - ADULTOS"},
        {4, "FT.PP", 1, 0, "Flebotomia Transcutánea con colocación de cateter - PEDIATRICOS"},
        {4, "FT.PP", 0, 0, "Hemofiltración Venovenosa Continua"},
        {1, "FT", 1, 3, "Traslados"},
        {2, "", 0, 3, "Traslados"},
    };
    // The loop has no SCOPED_TRACE, so the streamed arguments are what name the failing row.
    for (const Case& c : cases)
        EXPECT_EQ(acutePractice(c.modality, c.code, c.phlebotomy, c.kind), c.practice)
            << c.modality << " " << c.code << " " << c.phlebotomy << " " << c.kind;
    // The caption switches on the zone-price flag alone, and the ZonePriceCaption test expects it
    // on every block.
    EXPECT_EQ(acuteAmountCaption(false), "Importe Facturado:");
    EXPECT_EQ(acuteAmountCaption(true), "Importe Módulo - Incluye 30% adicional ZP:");
}

// SetUp creates centre 7 and coverage 52, which every acutePatient and addLine below refer to.
class AcuteAnnexTest : public ReportFolder {
protected:
    void SetUp() override {
        open.take(file(rec::PacientesAgudos()));
        centre(7, "CENTRO DEL OESTE");
        coverage(52, "OBRA SOCIAL PROVINCIAL");
    }
    // The record is cleared first, so no field of the previous patient carries over. All patients
    // share one birth date, address and postcode. That is why the address line below is counted
    // per block and not per patient. ASSERT_EQ inside this void helper returns only from the
    // helper.
    void acutePatient(long long affiliate, const std::string& name, long modality, long phlebotomy, long sex) {
        const auto& A = rec::PacientesAgudos();
        auto& f = file(A);
        f.rec().clear();
        f.rec().set(A.CODIGOMUTUAL, 52);
        f.rec().set(A.NROAFILIADO, affiliate);
        f.rec().set(A.CODIGOCENTRO, 7);
        f.rec().set(A.NOMBRE, name);
        f.rec().set(A.SEXO, sex);
        f.rec().set(A.FECHANACIMIENTO, rt::date(1960, 3, 2));
        f.rec().set(A.DIRECCION, "BELGRANO 44");
        f.rec().set(A.CODPOSTAL, 5500);
        f.rec().set(A.TIPODIALISIS, modality);
        f.rec().set(A.FLEBOTOMIA, phlebotomy);
        ASSERT_EQ(f.add(), 0);
    }
    // Centre 7 must already exist from SetUp, because get by KeyCodigo has to succeed before put
    // rewrites it with PRECIOALTERNATIVO set.
    void zonePrice() {
        const auto& C = rec::Centros();
        auto& f = file(C);
        f.rec().clear();
        f.rec().set(C.CODIGOCENTRO, 7);
        ASSERT_EQ(f.get(C.KeyCodigo), 0);
        f.rec().set(C.PRECIOALTERNATIVO, 1);
        ASSERT_EQ(f.put(), 0);
    }
    // Two episodes, each its module line and its transport line.
    void acuteInvoice() {
        // ARCE has modality 1 with no phlebotomy and sex 1. BENITEZ has modality 4 with phlebotomy
        // and sex 2. The flags choose the practice text of each kind-0 line.
        acutePatient(801, "ARCE LUIS", 1, 0, 1);
        acutePatient(802, "BENITEZ ROSA", 4, 1, 2);
        // Each episode has a kind-0 module line and a kind-3 transport line. Their amounts add up
        // as 5000.10 + 120.25 + 7000 + 80.5 = 12200.85.
        addLine({.code = 90001, .name = "ARCE LUIS", .affiliate = 801, .coverage = 52, .kind = 0, .amount = 5000.10,
                 .mark = "HDA.PP", .sessions = 3, .presentation = 90});
        addLine({.code = 90001, .name = "ARCE LUIS", .affiliate = 801, .coverage = 52, .kind = 3, .amount = 120.25,
                 .mark = "TR", .sessions = 3, .presentation = 90});
        addLine({.code = 90001, .name = "BENITEZ ROSA", .affiliate = 802, .coverage = 52, .kind = 0, .amount = 7000,
                 .mark = "FT.PP", .sessions = 1, .presentation = 90});
        addLine({.code = 90001, .name = "BENITEZ ROSA", .affiliate = 802, .coverage = 52, .kind = 3, .amount = 80.5,
                 .mark = "TR", .sessions = 1, .presentation = 90});
        // These two lines are decoys: one is on invoice 90002 and one is at centre 8. The test
        // expects neither name to print.
        addLine({.code = 90002, .name = "OTRA FACTURA", .affiliate = 801, .coverage = 52, .amount = 999,
                 .presentation = 90});
        addLine({.code = 90001, .name = "CENTRO AJENO", .affiliate = 801, .coverage = 52, .amount = 999,
                 .presentation = 90, .centre = 8});
        headerFor(90001, 7, 52);
        // Invoice 90002 gets a header too, so its line is left out by the invoice code and not by
        // a missing header.
        headerFor(90002, 7, 52);
    }
};

TEST_F(AcuteAnnexTest, AcuteInvoiceOfTwoEpisodes) {
    acuteInvoice();
    // The selection holds invoice 90001, the period, coverage 52 and 90, the value the invoice's
    // lines carry as presentation.
    AcuteAnnex report(kAnexo4Agudos, {90001, kPeriod, 52, 90}, kToday);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("anexo4_agudos.txt", rt::report::textDump(pages));
    // The transport lines count toward the total but, as the next line checks, not toward the
    // affiliates.
    EXPECT_EQ(report.total().toString(), "12200.85");
    EXPECT_EQ(report.affiliates(), 2) << "only the module lines count";
    const std::string all = texts(pages);
    EXPECT_EQ(count(all, "Traslados"), 2);
    EXPECT_EQ(count(all, "Hemodiálisis Aguda-PEDIATRICO"), 1);
    EXPECT_EQ(count(all, "Flebotomia Transcutánea con colocación de cateter - PEDIATRICOS"), 1);
    // There are four blocks, one per line of invoice 90001 at centre 7, and each prints its
    // patient's address with the postcode's locality.
    EXPECT_EQ(count(all, "BELGRANO 44 - 5500-MENDOZA (MENDOZA)"), 4);
    EXPECT_EQ(count(all, "Importe Facturado:"), 4);
    EXPECT_EQ(count(all, "OTRA FACTURA") + count(all, "CENTRO AJENO"), 0);
    // The PDF shows the total with a thousands separator, "12,200.85", while Decimal::toString
    // gives "12200.85".
    const std::string pdf = pdfText(pages, station.folder() / "agudos.pdf");
    for (const char* expected : {"AGUDOS", "BENITEZ ROSA", "Total facturado:", "12,200.85"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
}

// Affiliate 802 has two lines. Consultations still count 3 affiliates, one per block, where the
// acute annex counts only module lines. The total is 1500 + 1500 + 750.5 = 3750.50.
TEST_F(AcuteAnnexTest, ConsultationsCountEveryBlockAndDescribeNone) {
    acutePatient(801, "ARCE LUIS", 1, 0, 1);
    acutePatient(802, "BENITEZ ROSA", 2, 0, 2);
    for (const auto& [affiliate, name, amount] : {std::tuple{801LL, "ARCE LUIS", 1500.0},
                                                  std::tuple{802LL, "BENITEZ ROSA", 1500.0},
                                                  std::tuple{802LL, "BENITEZ ROSA", 750.5}})
        addLine({.code = 91001, .name = name, .affiliate = affiliate, .coverage = 52, .amount = amount,
                 .sessions = 1, .presentation = 91});
    headerFor(91001, 7, 52);
    AcuteAnnex report(kAnexo4Consultas, {91001, kPeriod, 52, 91}, kToday);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    expectGolden("anexo4_consultas.txt", rt::report::textDump(pages));
    EXPECT_EQ(report.affiliates(), 3);
    EXPECT_EQ(report.total().toString(), "3750.50");
    const std::string all = texts(pages);
    EXPECT_EQ(count(all, "Consultas:"), 3);
    EXPECT_EQ(count(all, "Sesiones:"), 0);
    EXPECT_EQ(count(all, "Hemodiálisis"), 0) << "no practice line";
    // The consultation heading appears once per page, so its count follows the page count and not
    // the blocks.
    EXPECT_EQ(count(all, "CONSULTAS MÉDICAS"), pages.pageCount());
}

// zonePrice runs before the invoice is built. All four blocks, transport lines included, must then
// show the ZP caption and none the plain one.
TEST_F(AcuteAnnexTest, ZonePriceCaptionOnEveryBlock) {
    zonePrice();
    acuteInvoice();
    AcuteAnnex report(kAnexo4Agudos, {90001, kPeriod, 52, 90}, kToday);
    report.setCentre(7);
    const std::string all = texts(previewed(report, station.messages()));
    EXPECT_EQ(count(all, "Importe Módulo - Incluye 30% adicional ZP:"), 4);
    EXPECT_EQ(count(all, "Importe Facturado:"), 0);
}

// Affiliate 805 has no PacientesAgudos record. Its block must show its own name and amount and
// leave the patient fields blank. The practice, sex and address therefore each appear once, from
// ARCE's line only. The line still counts as an affiliate and adds 200 to the total of 300.
TEST_F(AcuteAnnexTest, LineWithoutItsPatientPrintsItsOwnValuesOnly) {
    acutePatient(801, "ARCE LUIS", 1, 0, 1);
    addLine({.code = 90003, .name = "ARCE LUIS", .affiliate = 801, .coverage = 52, .amount = 100, .mark = "HDA",
             .presentation = 90});
    addLine({.code = 90003, .name = "ZARATE EVA", .affiliate = 805, .coverage = 52, .amount = 200, .mark = "HDA",
             .presentation = 90});
    headerFor(90003, 7, 52);
    AcuteAnnex report(kAnexo4Agudos, {90003, kPeriod, 52, 90}, kToday);
    report.setCentre(7);
    const std::string all = texts(previewed(report, station.messages()));
    EXPECT_EQ(count(all, "ZARATE EVA"), 1);
    EXPECT_EQ(count(all, "Hemodiálisis Aguda"), 1) << "the practice of the line before is not repeated";
    EXPECT_EQ(count(all, "Masculino"), 1);
    EXPECT_EQ(count(all, "BELGRANO 44"), 1);
    EXPECT_EQ(report.affiliates(), 2);
    EXPECT_EQ(report.total().toString(), "300.00");
}

}  // namespace
}  // namespace reports_test
