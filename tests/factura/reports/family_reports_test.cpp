// The family of reports by line: the obligatory and voluntary lines of an invoice and the
// lines by billing code, declared three times over one run. Their totals by concept and
// code, labels that never carry over from the line before, and the header text.
#include <gtest/gtest.h>

#include "factura/reports/family_reports.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "report_support.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"

namespace reports_test {
namespace {

using namespace factura::reports;

// Fixed dates keep the golden listings and the printed run date the same on every run.
const long kToday = rt::date(2026, 12, 13);
const long kPeriod = rt::date(2026, 11, 1);

TEST(FamilyRules, KindLabelAndTotalByBillingCode) {
    struct Case {
        long code, coverage;
        bool supplement;
        const char* label;
        const char* total;
    };
    // Codes 270310, 270319, 270110 and 270116 count as transport, and 270320 is labelled TRASLADOS
    // AMB. but also totals as transport. 270117 and 275002 count as dialysis, and 270401 as
    // COVID-19. Only the supplement with coverage 7301 relabels 275002 as the module with the
    // ambulance additional; 7302 keeps DIÁLISIS.
    const Case cases[] = {
        {270310, 43, false, "TRASLADOS", "transport"},     {270319, 43, false, "TRASLADOS", "transport"},
        {270110, 43, false, "TRASLADOS", "transport"},     {270116, 60, false, "TRASLADOS", "transport"},
        {270117, 60, false, "DIÁLISIS", "dialysis"},       {270320, 43, false, "TRASLADOS AMB.", "transport"},
        {270401, 43, false, "COVID-19", "covid"},          {275002, 43, false, "DIÁLISIS", "dialysis"},
        {275002, 7301, true, "Módulo con adicional de Ambulancia", "dialysis"},
        {275002, 7302, true, "DIÁLISIS", "dialysis"},
    };
    for (const Case& c : cases) {
        const CodeRule r = codeRule(c.code, c.coverage, c.supplement);
        EXPECT_EQ(r.label, c.label) << c.code << "/" << c.coverage;
        EXPECT_EQ(r.total, c.total) << c.code << "/" << c.coverage;
    }
}

// Registers patients ARCE LUIS and BENITEZ ROSA under coverage 52, with coverage 43 available for
// the by-code lines.
class FamilyTest : public ReportFolder {
protected:
    void SetUp() override {
        centre(7, "CENTRO DEL OESTE");
        coverage(52, "OBRA SOCIAL PROVINCIAL");
        coverage(43, "OBRA SOCIAL DEL SUR");
        complement(1, "ORIGINAL");
        patient({.affiliate = 901, .name = "ARCE LUIS", .coverage = 52, .sex = 1});
        patient({.affiliate = 902, .name = "BENITEZ ROSA", .coverage = 52, .sex = 2});
    }
    // Writes a line, then sets OTRONUMAUX1 to the concept on the FacCue record that write left
    // current and puts it again; the coverage defaults to 52.
    void conceptLine(long code, long affiliate, const std::string& name, long lineKind, long concepto, double amount,
                     const std::string& clave, long coverage = 52) {
        addLine({.code = code, .name = name, .affiliate = affiliate, .coverage = coverage, .kind = lineKind,
                 .amount = amount, .clave = clave});
        auto& f = file(rec::FacCue());
        f.rec().set(rec::FacCue().OTRONUMAUX1, concepto);
        ASSERT_EQ(f.put(), 0);
    }
    // Invoice 60001 has six obligatory lines (kind 1) with concepts 1, 4, 2, 25, 7 and 2, and one
    // voluntary line (kind 2) of 400.
    void aprossInvoice() {
        conceptLine(60001, 901, "ARCE LUIS", 1, 1, 1000, "275002");
        conceptLine(60001, 901, "ARCE LUIS", 1, 4, 300, "275009");
        conceptLine(60001, 902, "BENITEZ ROSA", 1, 2, 200, "270310");
        conceptLine(60001, 902, "BENITEZ ROSA", 1, 25, 50, "270401");
        conceptLine(60001, 902, "BENITEZ ROSA", 1, 7, 10, "275099");
        conceptLine(60001, 902, "BENITEZ ROSA", 1, 2, 80, "270320");  // ambulance: in neither report
        conceptLine(60001, 901, "ARCE LUIS", 2, 1, 400, "270401");
        headerFor(60001, 7, 52);
    }
};

TEST_F(FamilyTest, ObligatoryLinesByConcept) {
    aprossInvoice();
    // kImpFacObl takes only the kind 1 lines of the invoice.
    FamilyReport report(kImpFacObl, 60001, kPeriod, kToday);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("impfacobl.txt", rt::report::textDump(pages));
    const auto& t = report.totals();
    EXPECT_EQ(t.dialysis.toString(), "1000.00");
    EXPECT_EQ(t.catheter.toString(), "300.00");
    EXPECT_EQ(t.transport.toString(), "200.00");
    EXPECT_EQ(t.covid.toString(), "50.00");
    // 1560 = 1000 + 300 + 200 + 50 + 10. The 10 on the concept 7 line has no total of its own, and
    // the 80 on the 270320 line is in none.
    EXPECT_EQ(t.general.toString(), "1560.00") << "a concept of no kind counts only in the general total";
    const std::string all = texts(pages);
    // The catheter line must show its caption once, after the dialysis line, and DIÁLISIS must
    // appear once.
    EXPECT_EQ(count(all, "(Colocación Cateter LUMEN)"), 1) << "the catheter after the dialysis line";
    EXPECT_EQ(count(all, "DIÁLISIS"), 1);
    EXPECT_EQ(count(all, "OBLIGATORIOS"), pages.pageCount()) << "on every page";
    // The voluntary line's 400.00 must appear nowhere in the obligatory report.
    EXPECT_EQ(count(all, "400.00"), 0) << "a voluntary line";
    const std::string pdf = pdfText(pages, station.folder() / "obligatorios.pdf");
    // The PDF must carry the heading, a patient, the general caption and 1560 with a thousands
    // comma.
    for (const char* expected : {"OBLIGATORIOS", "BENITEZ ROSA", "Total General:", "1,560.00"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
}

TEST_F(FamilyTest, VoluntaryLinesOnly) {
    aprossInvoice();
    FamilyReport report(kImpFacVol, 60001, kPeriod, kToday);
    report.setCentre(7);
    const std::string all = texts(previewed(report, station.messages()));
    // Only the kind 2 line of 400 is taken. Its concept 1 puts it under dialysis, although its
    // clave 270401 is the COVID-19 code in codeRule.
    EXPECT_EQ(report.totals().general.toString(), "400.00");
    EXPECT_EQ(report.totals().dialysis.toString(), "400.00");
    EXPECT_GE(count(all, "VOLUNTARIOS"), 1);
    EXPECT_EQ(count(all, "DIÁLISIS"), 1) << "concept 1 wins over the COVID-19 code";
}

// The members' own closing captions, the voucher in its picture, the run date on every page
// and, in the voluntary lines' block, no locality row.
TEST_F(FamilyTest, ClosingCaptionsVoucherAndRunDateOfEachMember) {
    aprossInvoice();
    {
        // Gives header 60001 a voluntary voucher number. The voluntary member prints it as
        // 0003-00000777, while the other members print the invoice code as 0000-00060001.
        const auto& H = rec::FactCab();
        auto& f = file(H);
        f.rec().clear();
        f.rec().set(H.CODIGO, 60001);
        ASSERT_EQ(f.get(H.KeyCodigoRelation), 0);
        f.rec().set(H.NROCOMPVOLUNTARIOS, "000300000777");
        ASSERT_EQ(f.put(), 0);
    }
    // The closing captions shared by the obligatory and voluntary members.
    const std::vector<const char*> aprossTotals = {
        "Total Afiliados:", "Total Facturado por Diálisis:", "Total Facturado por Traslados:",
        "Total Diálisis Agudos:", "Total Colocación Cateter Doble Lumen:", "Total Diálisis COVID-19:"};
    const struct {
        const FamilyDecl* decl;
        const char* voucher;
        std::vector<const char*> captions;
        const char* general;
        bool locality;
    } cases[] = {
        {&kImpFacObl, "0000-00060001", aprossTotals, "Total General:", true},
        {&kImpFacVol, "0003-00000777", aprossTotals, "Total Facturado:", false},
        {&kImpFacOblSf, "0000-00060001",
         {"Total Afiliados:", "Total Facturado por Diálisis:", "Total Facturado por Traslados:",
          "Total Facturado Covid-19:"},
         "Total General:", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decl->procedure);
        FamilyReport report(*c.decl, 60001, kPeriod, kToday);
        report.setCentre(7);
        const auto pages = previewed(report, station.messages());
        ASSERT_FALSE(pages.empty());
        const std::string all = texts(pages);
        // The newline after each caption makes the match exact, so that Total Facturado: does not
        // also count Total Facturado por Diálisis:.
        for (const char* caption : c.captions) EXPECT_EQ(count(all, std::string(caption) + "\n"), 1) << caption;
        EXPECT_EQ(count(all, std::string(c.general) + "\n"), 1);
        // For members not ruled by code, none of these three captions may show; Total Facturado
        // Covid-19: belongs only to the by-code member's list.
        for (const char* gone : {"Total Agudos:", "Total Colocación Cateter:\n", "Total Facturado Covid-19:"})
            if (c.decl->rules != FamilyDecl::Rules::ByCode) {
                EXPECT_EQ(count(all, gone), 0) << gone;
            }
        // The voucher must sit on its own line on every page.
        EXPECT_EQ(count(all, std::string("\n") + c.voucher + "\n"), pages.pageCount());
        // kToday prints as 13/12/2026 under Impreso: on every page.
        EXPECT_EQ(count(all, "\nImpreso:\n13/12/2026\n"), pages.pageCount()) << all;
        // The locality row shows in both obligatory members and not in the voluntary one.
        EXPECT_EQ(count(all, "\nLoc:\n") > 0, c.locality);
    }
}

TEST_F(FamilyTest, ByBillingCodeWithTheHeaderTextGoneForTheWholeReport) {
    // ZARATE EVA is a patient of coverage 7301, so her lines make the by-code report drop the
    // OBLIGATORIOS heading.
    patient({.affiliate = 903, .name = "ZARATE EVA", .coverage = 7301});
    // Concept 0 on every line leaves the totals to the billing code.
    conceptLine(61001, 901, "ARCE LUIS", 1, 0, 1000, "275002", 43);
    conceptLine(61001, 902, "BENITEZ ROSA", 1, 0, 80, "270320", 43);
    conceptLine(61001, 902, "BENITEZ ROSA", 1, 0, 50, "270401", 43);
    conceptLine(61001, 903, "ZARATE EVA", 1, 0, 200, "270110", 7301);  // last by name
    conceptLine(61001, 903, "ZARATE EVA", 2, 0, 999, "275002", 7301);   // voluntary: not taken
    headerFor(61001, 7, 43);
    FamilyReport report(kImpFacOblSf, 61001, kPeriod, kToday);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    const auto& t = report.totals();
    EXPECT_EQ(t.dialysis.toString(), "1000.00");
    // 280 = 80 from 270320 + 200 from 270110.
    EXPECT_EQ(t.transport.toString(), "280.00") << "the ambulance code counts as transport here";
    EXPECT_EQ(t.covid.toString(), "50.00");
    // 1330 = 1000 + 280 + 50. The voluntary line of 999 is not taken.
    EXPECT_EQ(t.general.toString(), "1330.00");
    const std::string all = texts(pages);
    EXPECT_EQ(count(all, "OBLIGATORIOS"), 0) << "a line of 7301 anywhere hides it from the first page";
    EXPECT_EQ(count(all, "TRASLADOS AMB."), 1);
}

}  // namespace
}  // namespace reports_test

namespace reports_test {
namespace {

using namespace factura::reports;

// A hidden line has no label at all, so value_or("-") tells it apart from the empty label that
// dialysis kind 9 gives.
TEST(FamilyRules, KindLabelAndTotalByLineKind) {
    struct Case {
        long lineKind, dialysisKind, code, sessions;
        const char* mark;
        const char* label;  // "-": hidden
        const char* total;
    };
    // Code 275003 sets the label whatever the dialysis kind; otherwise kind 0 is labelled by
    // dialysis kind. Line kinds 3, 5, 10 and 45 each go to a total of their own. Kind 21 leads
    // with the session count and reads HD-C19 under a C19 mark. Kinds 11 and 99 are hidden and
    // count in no total.
    const Case cases[] = {
        {0, 2, 275003, 13, "", "DPCA - TRATAMIENTO MENSUAL", "dialysis"},  // the code wins over the kind
        {0, 2, 999999, 13, "", "MÓDULO HD", "dialysis"},
        {0, 9, 999999, 13, "", "", "dialysis"},
        {0, 6, 0, 13, "", "MÓDULO HEMODIAFILTRACIÓN", "dialysis"},
        {3, 2, 0, 13, "", "TRASLADOS COMUNES", "transport"},
        {5, 2, 0, 13, "", "Colocación de Cateter", "placement"},
        {10, 2, 0, 13, "", "TRASLADO EN AMBULANCIA", "ambulance"},
        {21, 2, 0, 8, "C19", "8 Sesiones HD-C19", "other"},
        {21, 2, 0, 8, "", "8 Sesiones Crónico Internado", "other"},
        {45, 2, 0, 1, "", "Cateter para hemodiálisis (Provisión / Incersión) ", "provision"},
        {11, 2, 0, 1, "", "-", ""},
        {99, 2, 0, 1, "", "-", ""},
    };
    for (const Case& c : cases) {
        const KindRule r = kindRule(c.lineKind, c.dialysisKind, c.code, c.sessions, c.mark);
        EXPECT_EQ(r.label.value_or("-"), c.label) << c.lineKind << "/" << c.code;
        EXPECT_EQ(r.total, c.total) << c.lineKind;
    }
}

class ByKindTest : public ReportFolder {
protected:
    // Registers patients MOLINA IRMA and NIETO RAUL under coverage 5702 for the certificate of
    // services.
    void SetUp() override {
        centre(7, "CENTRO DEL OESTE");
        coverage(5702, "MINISTERIO DE SALUD");
        complement(1, "ORIGINAL");
        patient({.affiliate = 951, .name = "MOLINA IRMA", .coverage = 5702});
        patient({.affiliate = 952, .name = "NIETO RAUL", .coverage = 5702});
    }
};

TEST_F(ByKindTest, CertificateOfServicesWithItsFundRow) {
    // MOLINA IRMA has a module of 900 with clave 275003, then a kind 3 transport line of 120 with
    // clave 18.
    addLine({.code = 62001, .name = "MOLINA IRMA", .affiliate = 951, .coverage = 5702, .kind = 0, .amount = 900,
             .clave = "275003"});
    addLine({.code = 62001, .name = "MOLINA IRMA", .affiliate = 951, .coverage = 5702, .kind = 3, .amount = 120,
             .clave = "18"});
    // NIETO RAUL's module of 0 still counts him as an affiliate.
    addLine({.code = 62001, .name = "NIETO RAUL", .affiliate = 952, .coverage = 5702, .kind = 0, .amount = 0});
    // A kind 11 line under the name FONDO prints as the FONDO AMBULANCIA row, although kindRule
    // hides kind 11.
    addLine({.code = 62001, .name = "FONDO", .affiliate = 951, .coverage = 5702, .kind = 11, .amount = 35});
    addLine({.code = 62001, .name = "NIETO RAUL", .affiliate = 952, .coverage = 5702, .kind = 45, .amount = 60});
    headerFor(62001, 7, 5702);
    FamilyReport report(kAnexo4Salta, 62001, kPeriod, kToday);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("anexo4_salta.txt", rt::report::textDump(pages));
    const auto& t = report.totals();
    EXPECT_EQ(t.dialysis.toString(), "900.00");
    EXPECT_EQ(t.transport.toString(), "120.00");
    EXPECT_EQ(t.provision.toString(), "60.00");
    // 1115 = 900 + 120 + 0 + 35 + 60.
    EXPECT_EQ(t.general.toString(), "1115.00") << "the fund row counts in the general total only";
    const std::string all = texts(pages);
    EXPECT_NE(all.find("CERTIFICACIÓN DE SERVICIOS"), std::string::npos);
    EXPECT_NE(all.find("Certificado Nro.:"), std::string::npos);
    EXPECT_EQ(count(all, "FONDO AMBULANCIA"), 1);
    EXPECT_EQ(count(all, "Distancia Declarada:"), 1);
    EXPECT_EQ(count(all, "DPCA - TRATAMIENTO MENSUAL"), 1);
    // Two affiliates, MOLINA IRMA and NIETO RAUL; FONDO is not a patient.
    EXPECT_NE(all.find("Total Afiliados:\n   2\n"), std::string::npos) << "the fund is no patient; the 0 line counts";
    EXPECT_EQ(count(all, "\n0000-00062001\n"), pages.pageCount());
    EXPECT_EQ(count(all, "\nImpreso:\n13/12/2026\n"), pages.pageCount());
}

}  // namespace
}  // namespace reports_test

namespace reports_test {
namespace {

using namespace factura::reports;

TEST(FamilyRules, CertificateCaptionsAndTotalsByLineKind) {
    struct Case {
        long lineKind, dialysisType, sessions;
        const char* mark;
        const char* label;  // "-": hidden
        const char* total;
    };
    // Kind 0 is labelled by dialysis type, and a C19 mark turns it into COVID-19. Kind 14 gives
    // DPCA-COVID-19 or DPA. Kinds 5 and 10 have a label but no total. Kind 13 totals as acute, 20
    // as vascular, and 21 as inpatient with two spaces after 5. Kind 25 joins dialysis, and kind
    // 11 is hidden.
    const Case cases[] = {
        {0, 2, 13, "", "HEMODIÁLISIS", "dialysis"},     {0, 1, 13, "C19", "COVID-19", "dialysis"},
        {0, 9, 13, "", "", "dialysis"},                  {14, 1, 13, "C19", "DPCA-COVID-19", "dialysis"},
        {14, 5, 13, "", "DPA", "dialysis"},              {3, 2, 13, "", "TRASLADOS COMUNES", "transport"},
        {5, 2, 1, "", "Colocación de Cateter", ""},      {10, 2, 1, "", "TRASLADO EN AMBULANCIA", ""},
        {13, 2, 4, "C19-A", "HD AGUDO-COVID-19", "acute"}, {13, 2, 4, "", "HEMODIÁLISIS AGUDAS", "acute"},
        {20, 2, 1, "", "Acceso Vascular Transitorio", "vascular"},
        {21, 2, 5, "", "5  Sesiones Crónico Internado", "inpatient"},
        {25, 2, 3, "", "3 Sesiones COVID-19", "dialysis"}, {11, 2, 1, "", "-", ""},
    };
    for (const Case& c : cases) {
        const KindRule r = certificateRule(c.lineKind, c.dialysisType, c.sessions, c.mark);
        EXPECT_EQ(r.label.value_or("-"), c.label) << c.lineKind << "/" << c.mark;
        EXPECT_EQ(r.total, c.total) << c.lineKind;
    }
    // Option 20 has its own heading text; option 7 has none.
    EXPECT_EQ(billingOptionText(20), "ACC.VASCULAR TRANSITORIO / CRÓNICOS INTERNADOS");
    EXPECT_EQ(billingOptionText(7), "");
}

class CertificateTest : public ReportFolder {
protected:
    void SetUp() override {
        centre(7, "CENTRO DEL OESTE");
        coverage(5701, "MINISTERIO DE SALUD PUBLICA");
        complement(1, "ORIGINAL");
        // Registers OJEDA MARTA with dialysis type 2 under coverage 5701.
        patient({.affiliate = 971, .name = "OJEDA MARTA", .coverage = 5701, .dialysisType = 2});
    }
};

TEST_F(CertificateTest, ADialysisLineAndTheFundRowOfAnotherAffiliate) {
    addLine({.code = 63001, .name = "OJEDA MARTA", .affiliate = 971, .coverage = 5701, .kind = 0, .amount = 700});
    // PRIETO JUAN, who is not registered as a patient, carries the fund row of 40.
    addLine({.code = 63001, .name = "PRIETO JUAN", .affiliate = 972, .coverage = 5701, .kind = 11, .amount = 40});
    // A credit of -100 for OJEDA MARTA.
    addLine({.code = 63001, .name = "OJEDA MARTA", .affiliate = 971, .coverage = 5701, .kind = 0, .amount = -100});
    headerFor(63001, 7, 5701);
    // Option 20 is passed last, so its heading text must show once.
    FamilyReport report(kAnexo4SaltaMsp, 63001, kPeriod, kToday, 20);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("anexo4_salta_msp.txt", rt::report::textDump(pages));
    EXPECT_EQ(report.totals().dialysis.toString(), "600.00") << "a credit line prints not but joins its kind";
    // Dialysis is 700 - 100 = 600, while the general total is 700 + 40 = 740, which leaves out the
    // credit that does not print.
    EXPECT_EQ(report.totals().general.toString(), "740.00") << "what prints";
    const std::string all = texts(pages);
    EXPECT_NE(all.find("Total Afiliados:\n   1\n"), std::string::npos) << "the fund row is no patient";
    EXPECT_EQ(count(all, "FONDO AMBULANCIA"), 1);
    EXPECT_EQ(count(all, "ACC.VASCULAR TRANSITORIO / CRÓNICOS INTERNADOS"), 1);
    // Only one HEMODIÁLISIS label appears, because the credit line does not print its own.
    EXPECT_EQ(count(all, "HEMODIÁLISIS"), 1);
    // The certificate number follows its caption on a line of its own, on every page.
    EXPECT_EQ(count(all, "\nCertificado Nro.:\n0000-00063001\n"), pages.pageCount());
    EXPECT_EQ(count(all, "\nImpreso:\n13/12/2026\n"), pages.pageCount());
}

}  // namespace
}  // namespace reports_test
