// The federal programme's annex and transport declaration, the earlier transport declaration
// and the annex by sub-index: their pages over small invoices as golden listings, their
// totals, and the rules by line kind, class and module as tables.
#include <gtest/gtest.h>

#include "factura/reports/anexo4_profe.h"
#include "factura/reports/anexo4_subindex.h"
#include "factura/reports/transport_declarations.h"
#include "records/pacientes.h"
#include "records/parametros.h"
#include "report_support.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"

namespace reports_test {
namespace {

using namespace factura::reports;

const long kToday = rt::date(2026, 12, 13);
const long kPeriod = rt::date(2026, 11, 1);

// The Sintra texts are indexed by code, with empty text at both ends (0 and 9). The band table has
// two variants. Variant 0 puts kinds 0 and 6 under modules, 3 and 4 under transport, 5 under the
// coverage additional, and 7 and 8 under the fixed additional. Variant 1 keeps only kinds 9 and
// 10, both as modules.
TEST(FederalRules, SintraTextsAndBandsByLineKind) {
    const char* sintra[] = {"", "C25", "C26", "LE", "BT", "BP", "PI", "PTE", "IND", ""};
    for (long s = 0; s <= 9; ++s) EXPECT_EQ(sintraText(s), sintra[s]) << s;
    struct Case {
        int variant;
        long kind;
        ProfeBand band;
    };
    const Case cases[] = {
        {0, 0, ProfeBand::Module},    {0, 6, ProfeBand::Module},          {0, 3, ProfeBand::Transport},
        {0, 4, ProfeBand::Transport}, {0, 5, ProfeBand::CoverageAdditional}, {0, 7, ProfeBand::FixedAdditional},
        {0, 8, ProfeBand::FixedAdditional}, {0, 9, ProfeBand::None},      {0, 1, ProfeBand::None},
        {1, 9, ProfeBand::Module},    {1, 10, ProfeBand::Module},         {1, 0, ProfeBand::None},
        {1, 3, ProfeBand::None},
    };
    // The variant and kind are streamed into the failure message, so a broken row can be told
    // apart from the others in the table.
    for (const Case& c : cases) EXPECT_EQ(profeBand(c.variant, c.kind), c.band) << c.variant << "/" << c.kind;
}

// A sub-index of 1 is labelled PP and any other number prints as itself; part 2 appends the
// acute-dialysis suffix. The class text is Común or Tránsito (classes 1 and 3) only in part 1, and
// Agudo (class 2) only in part 2; every other pairing gives empty text.
TEST(FederalRules, SubIndexLabelsAndClasses) {
    EXPECT_EQ(subIndexLabel(1, 1), " /PP");
    EXPECT_EQ(subIndexLabel(4, 1), " /4");
    EXPECT_EQ(subIndexLabel(1, 2), " /PP - DIALISIS AGUDAS");
    EXPECT_EQ(subIndexLabel(7, 2), " /7 - DIALISIS AGUDAS");
    struct Case {
        int part;
        long lineClass;
        const char* text;
    };
    const Case cases[] = {{1, 1, "Común"}, {1, 3, "Tránsito"}, {1, 2, ""}, {1, 0, ""},
                          {2, 2, "Agudo"}, {2, 1, ""},         {2, 3, ""}};
    for (const Case& c : cases) EXPECT_EQ(subIndexClass(c.part, c.lineClass), c.text) << c.part << "/" << c.lineClass;
}

// Two centres share the coverage, so a line of centre 8 can sit under an invoice of centre 7. Both
// patients have module rows, which carry the kilometres the declarations print.
class FederalTest : public ReportFolder {
protected:
    // The patients must be written before setReason runs, because it reads back the row that
    // patient() stored.
    void SetUp() override {
        centre(7, "CENTRO DEL OESTE");
        centre(8, "OTRO CENTRO");
        complement(1, "ORIGINAL");
        coverage(2801, "INCLUIR SALUD", 9);
        patient({.affiliate = 501, .name = "BRAVO ANA", .coverage = 2801, .sex = 2, .dialysisType = 1});
        patient({.affiliate = 502, .name = "CASTRO PEDRO", .coverage = 2801, .transplantable = 2,
                 .reasons = "CARDIOPATIA SEVERA"});
        setReason(502, 20);
        // Patient 501's module has extraction and replacement set. Patient 502's has a
        // nearest-centre distance of 25 km, which the earlier declaration prints.
        module({.affiliate = 501, .coverage = 2801, .km = 12.5, .extraction = true, .replacement = true});
        module({.affiliate = 502, .coverage = 2801, .km = 40, .kmNearest = 25, .moduleType = 2});
    }
    // Looks up the patient row by coverage, affiliate and centre 7, then rewrites it with the
    // reason code. The lookup must succeed (0) before put, or there is no row to update.
    void setReason(long long affiliate, long reason) {
        const auto& P = rec::Pacientes();
        auto& f = file(P);
        // The record is cleared first, so the lookup runs on the three key fields alone.
        f.rec().clear();
        f.rec().set(P.CODIGOMUTUAL, 2801);
        f.rec().set(P.NROAFILIADO, affiliate);
        f.rec().set(P.CODIGOCENTRO, 7);
        ASSERT_EQ(f.get(P.KeyMutualAfi), 0);
        f.rec().set(P.MOTIVONOINCUCAI, rt::Decimal(reason));
        ASSERT_EQ(f.put(), 0);
    }
    // Every kind the annex knows, and a line of another centre under the same code.
    void annexInvoice(long code) {
        // The 1000.004 on the kind-0 line checks rounding: added to the kind-6 line's 400 it gives
        // 1400.004, which prints as 1400.00.
        addLine({.code = code, .name = "BRAVO ANA", .affiliate = 501, .coverage = 2801, .kind = 0,
                 .dialysisKind = 1, .amount = 1000.004, .sintra = 3});
        addLine({.code = code, .name = "BRAVO ANA", .affiliate = 501, .coverage = 2801, .kind = 9, .amount = 70,
                 .sintra = 1});
        addLine({.code = code, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 2801, .kind = 3, .amount = 200,
                 .clave = "35.5"});
        addLine({.code = code, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 2801, .kind = 4, .amount = 20});
        addLine({.code = code, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 2801, .kind = 5, .amount = 30});
        addLine({.code = code, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 2801, .kind = 7, .amount = 15});
        // Kinds 9 and 10 carry Sintra codes 1 and 8, which are C25 and IND in the Sintra table;
        // these two are the only status lines the Sintra list prints.
        addLine({.code = code, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 2801, .kind = 10, .amount = 80,
                 .sintra = 8});
        addLine({.code = code, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 2801, .kind = 6, .amount = 400});
        addLine({.code = code, .name = "AJENO LUIS", .affiliate = 900, .coverage = 2801, .kind = 0, .amount = 999,
                 .centre = 8});
        // The header is written after the lines and is keyed by code, centre and coverage, in the
        // same way as the lines.
        headerFor(code, 7, 2801);
    }
};

// Variant 0 of the annex: its totals follow the variant-0 column of profeBand over the lines of
// centre 7.
TEST_F(FederalTest, ProgrammeAnnexPrintsEachKindInItsBlock) {
    annexInvoice(81001);
    InvoiceArgs args{81001, kPeriod, 2801, 1};
    // The voucher "000300001234" is expected back as "0003-00001234", that is, its first four
    // digits, a dash, then the remaining eight.
    args.voucher = "000300001234";
    Anexo4Profe report(args, kToday, 0);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("anexo4_profe.txt", rt::report::textDump(pages));
    const auto& t = report.totals();
    EXPECT_EQ(t.benefits, 2);
    // Kind 0 (1000.004) plus kind 6 (400) gives 1400.004, shown as 1400.00.
    EXPECT_EQ(t.modules.toString(), "1400.00");
    // Kind 3 (200) plus kind 4 (20) gives 220.
    EXPECT_EQ(t.transport.toString(), "220.00");
    // Kind 5 (30) plus kind 7 (15) gives 45.
    EXPECT_EQ(t.additional.toString(), "45.00");
    // The grand total is the sum of the three bands: 1400 + 220 + 45 = 1665.
    EXPECT_EQ(t.grand.toString(), "1665.00") << "the kind 9 and 10 amounts stay out of the annex";
    EXPECT_EQ(report.affiliates(), 2) << "the affiliates are the lines of kind 9 and 10";
    const std::string all = texts(pages);
    for (const char* expected : {"Ext./Recolocación Cateter", "CARDIOPATIA SEVERA", " 35.50", "  0.00",
                                 "Adicional por mayor cobertura:", "Adicional fijo por transporte:", "Pág. Nro:",
                                 "0003-00001234"})
        EXPECT_EQ(count(all, expected), 1) << expected;
    EXPECT_EQ(count(all, "AJENO LUIS"), 0) << "another centre's line";
    EXPECT_EQ(count(all, "Estatus Sintra"), 0);
    // The PDF's amounts carry a thousands separator, so the grand total is searched for as
    // 1,665.00.
    const std::string pdf = pdfText(pages, station.folder() / "anexo4_profe.pdf");
    for (const char* expected : {"Anexo 4 - y Declaración Jurada de Traslados", "1,665.00", "CASTRO PEDRO"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
}

// Variant 1 is the Sintra list: only the kind-9 and kind-10 lines count, as modules.
TEST_F(FederalTest, SintraListPrintsOnlyStatusLines) {
    annexInvoice(81002);
    Anexo4Profe report({81002, kPeriod, 2801, 1}, kToday, 1);
    report.setCentre(7);
    const std::string all = texts(previewed(report, station.messages()));
    EXPECT_EQ(count(all, "Importe Estatus Sintra:"), 2);
    EXPECT_EQ(count(all, "IND"), 1);
    EXPECT_EQ(count(all, "C25"), 1);
    EXPECT_EQ(count(all, "Total Facturado Estatus Sintra"), 1);
    for (const char* hidden : {"Total facturado por transportes:", "Total Adicionales", "Total facturado por todo concepto:",
                               "Kms. declarados", "Total facturado por módulos:"})
        EXPECT_EQ(count(all, hidden), 0) << hidden;
    // 70 from the kind-9 line plus 80 from the kind-10 line gives 150.
    EXPECT_EQ(report.totals().modules.toString(), "150.00");
    EXPECT_EQ(report.totals().benefits, 2);
}

// Three kind-3 lines give three pages. Bravo's kind-4 line and Castro's kind-0 line add none.
TEST_F(FederalTest, ProgrammeDeclarationIsOnePagePerInterUrbanLine) {
    patient({.affiliate = 503, .name = "DIAZ EMA", .coverage = 2801, .sex = 2});
    // A province with no row: the page prints with it blank.
    const auto& P = rec::Pacientes();
    auto& f = file(P);
    f.rec().clear();
    f.rec().set(P.CODIGOMUTUAL, 2801);
    f.rec().set(P.NROAFILIADO, 503);
    f.rec().set(P.CODIGOCENTRO, 7);
    ASSERT_EQ(f.get(P.KeyMutualAfi), 0);
    // Province 99 has no row to look it up in.
    f.rec().set(P.PROVINCIA, 99);
    f.rec().set(P.NRODOC, "30111222");
    ASSERT_EQ(f.put(), 0);
    addLine({.code = 81003, .name = "DIAZ EMA", .affiliate = 503, .coverage = 2801, .kind = 3, .amount = 10});
    addLine({.code = 81003, .name = "BRAVO ANA", .affiliate = 501, .coverage = 2801, .kind = 3, .amount = 10});
    addLine({.code = 81003, .name = "BRAVO ANA", .affiliate = 501, .coverage = 2801, .kind = 4, .amount = 10});
    addLine({.code = 81003, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 2801, .kind = 3, .amount = 10});
    addLine({.code = 81003, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 2801, .kind = 0, .amount = 10});
    headerFor(81003, 7, 2801);
    // The third argument selects the kind (2) that the next test names in its title.
    DeclaracionProfe report(81003, 4444, 2, kToday);  // a coverage with no row keeps the programme's heading
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_EQ(pages.pageCount(), 3);
    expectGolden("declaracion_profe.txt", rt::report::textDump(pages));
    const std::string all = texts(pages);
    EXPECT_EQ(count(all, "PROGRAMA FEDERAL INCLUIR SALUD"), 3);
    // In the order the invoice holds them, not by name.
    EXPECT_LT(all.find("DIAZ EMA"), all.find("BRAVO ANA"));
    EXPECT_LT(all.find("BRAVO ANA"), all.find("CASTRO PEDRO"));
    // Each page prints the patient's module kilometres: 12.50 for Bravo and 40.00 for Castro. Diaz
    // has no module row, so the distance is 0.00.
    EXPECT_EQ(count(all, " 12.50"), 1);
    EXPECT_EQ(count(all, " 40.00"), 1);
    EXPECT_EQ(count(all, "  0.00"), 1) << "no module row: distance 0.00";
    const std::string pdf = pdfText(pages, station.folder() / "declaracion_profe.pdf");
    EXPECT_NE(pdf.find("Firma del Paciente"), std::string::npos) << pdf;
}

// Coverage 2801 has a row, so the page is headed by its name alone and the programme prefix is
// absent.
TEST_F(FederalTest, ProgrammeDeclarationHeadedByTheCoverageForKindTwo) {
    addLine({.code = 81004, .name = "BRAVO ANA", .affiliate = 501, .coverage = 2801, .kind = 3, .amount = 10});
    headerFor(81004, 7, 2801);
    DeclaracionProfe report(81004, 2801, 2, kToday);
    report.setCentre(7);
    const std::string all = texts(previewed(report, station.messages()));
    EXPECT_EQ(count(all, "INCLUIR SALUD"), 1);
    EXPECT_EQ(count(all, "PROGRAMA FEDERAL"), 0);
}

// Complement 3 supplies the text that the presentation-3 lines print, and the presentation-11 line
// reuses it.
TEST_F(FederalTest, EarlierDeclarationCountsRadiusAndKilometres) {
    complement(3, "2° COMPLEMENTO ESPECIAL");
    patient({.affiliate = 504, .name = "ESTRADA JUAN", .coverage = 2801});  // no module row: urban
    addLine({.code = 81005, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 2801, .kind = 3, .amount = 50,
             .clave = "40.6", .presentation = 3});
    addLine({.code = 81005, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = 2801, .kind = 4, .amount = 10,
             .presentation = 3});
    addLine({.code = 81005, .name = "ESTRADA JUAN", .affiliate = 504, .coverage = 2801, .kind = 3, .amount = 30,
             .clave = "20", .presentation = 11});
    addLine({.code = 81005, .name = "BRAVO ANA", .affiliate = 501, .coverage = 2801, .kind = 0, .amount = 900});
    headerFor(81005, 7, 2801);
    // It takes a period date where the programme declaration took a coverage and a kind.
    DeclaracionOld report(81005, kPeriod, kToday);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("declaracion_old.txt", rt::report::textDump(pages));
    const auto& t = report.totals();
    // There are three blocks: Castro's kind-3 and kind-4 lines, and Estrada's kind-3 line. Bravo's
    // kind-0 line makes none.
    EXPECT_EQ(t.blocks, 3) << "lines, so a patient with both kinds counts twice";
    // Estrada has no module row, so his line is the urban one. Castro's two lines are inter-urban.
    EXPECT_EQ(t.urban, 1);
    EXPECT_EQ(t.interUrban, 2);
    // The kilometres are the claves of the two kind-3 lines: 40.6 + 20 = 60.6.
    EXPECT_EQ(t.km.toString(), "60.6");
    const std::string all = texts(pages);
    EXPECT_EQ(count(all, "Paciente domiciliado dentro del radio INTER-URBANO"), 2);
    EXPECT_EQ(count(all, "Paciente domiciliado dentro del radio URBANO"), 1);
    EXPECT_EQ(count(all, "Kms. distantes del domicilio del paciente al Centro más próximo:"), 2);
    EXPECT_EQ(count(all, "   25"), 2) << "the nearest centre's distance";
    EXPECT_EQ(count(all, "2° Complemento"), 1) << "11 keeps the text of the line before";
    EXPECT_EQ(count(all, "  61"), 1) << "the kilometres to bill without decimals";
}

// Every line belongs to invoice 82001 and coverage 9000. aux1 holds the sub-index and lineClass
// selects the part; class 4 belongs to neither part.
class SubIndexTest : public ReportFolder {
protected:
    void SetUp() override {
        centre(7, "CENTRO DEL OESTE");
        complement(1, "ORIGINAL");
        coverage(9000, "OBRA SOCIAL DOS", 2);
        const LineSpec lines[] = {
            // A patient in sub-indices 1 and 4: once in each, once in the run.
            {.name = "BRAVO ANA", .affiliate = 501, .kind = 0, .amount = 1000, .sessions = 12, .aux1 = 4,
             .lineClass = 1, .aux9 = 83.33, .document = "20111222"},
            {.name = "BRAVO ANA", .affiliate = 501, .kind = 3, .amount = 200, .sessions = 12, .aux1 = 4,
             .lineClass = 1},
            {.name = "BRAVO ANA", .affiliate = 501, .kind = 0, .amount = 500, .sessions = 8, .aux1 = 1,
             .lineClass = 1},
            {.name = "CASTRO PEDRO", .affiliate = 502, .kind = 25, .amount = 40, .sessions = 2, .aux1 = 1,
             .lineClass = 3},
            {.name = "CASTRO PEDRO", .affiliate = 502, .kind = 1, .amount = 7, .sessions = 2, .aux1 = 1,
             .lineClass = 3},
            {.name = "DIAZ EMA", .affiliate = 503, .kind = 33, .amount = 60, .sessions = 4, .aux1 = 4,
             .lineClass = 1},
            // Acute lines: part 2 only; the patient in two sub-indices counts in the first.
            {.name = "ESTRADA JUAN", .affiliate = 504, .kind = 5, .amount = 300, .sessions = 3, .aux1 = 4,
             .lineClass = 2},
            {.name = "ESTRADA JUAN", .affiliate = 504, .kind = 5, .amount = 100, .sessions = 1, .aux1 = 1,
             .lineClass = 2},
            {.name = "ESTRADA JUAN", .affiliate = 504, .kind = 3, .amount = 25, .sessions = 1, .aux1 = 1,
             .lineClass = 2},
            {.name = "FUENTES ROSA", .affiliate = 505, .kind = 25, .amount = 90, .sessions = 1, .aux1 = 1,
             .lineClass = 2},
            // Neither part: another class.
            {.name = "GOMEZ LUIS", .affiliate = 506, .kind = 0, .amount = 999, .aux1 = 1, .lineClass = 4},
        };
        // Each spec is copied by value, so the code and coverage can be filled in without touching
        // the table.
        for (LineSpec l : lines) {
            l.code = 82001;
            l.coverage = 9000;
            addLine(l);
        }
        headerFor(82001, 7, 9000);
    }
};

// Part 1 takes classes 1 and 3, which here means Bravo, Castro and Diaz. The sub-index PP is
// listed before sub-index 4.
TEST_F(SubIndexTest, PartOneBySubIndexWithItsPatientsAndSums) {
    InvoiceArgs args{82001, kPeriod, 9000, 1};
    args.part = 1;
    Anexo4SubIndex report(args, kToday);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("anexo4_subindex_1.txt", rt::report::textDump(pages));
    const auto& r = report.run();
    EXPECT_EQ(r.patients, 3);
    // Bravo's first line in the run is his sub-index-1 line with 8 sessions, not the first line in
    // the table, which has 12.
    EXPECT_EQ(r.sessions, 8 + 2 + 4) << "each patient's first line in the run";
    // The dialysis total is made of kinds 0 and 33: 1000 + 500 + 60 = 1560.
    EXPECT_EQ(r.dialysis.toString(), "1560.00");
    EXPECT_EQ(r.transport.toString(), "200.00");
    // The kind-25 line (40) is the Covid-19 amount.
    EXPECT_EQ(r.covid.toString(), "40.00");
    // 1560 + 200 + 40, plus 7 from the kind-1 line, gives 1807.
    EXPECT_EQ(r.general.toString(), "1807.00") << "the sum of the sub-totals, the kind-1 line included";
    const std::string all = texts(pages);
    EXPECT_LT(all.find(" /PP"), all.find(" /4"));
    // Tránsito appears twice, for Castro's two class-3 lines.
    EXPECT_EQ(count(all, "Tránsito"), 2);
    EXPECT_EQ(count(all, "GOMEZ LUIS"), 0);
    EXPECT_EQ(count(all, "ESTRADA JUAN"), 0);
    // Sub-index 1: two patients, 8 + 2 sessions; sub-index 4: two patients, 12 + 4.
    EXPECT_EQ(count(all, "   10"), 1);
    EXPECT_EQ(count(all, "   16"), 1);
    EXPECT_EQ(count(all, "SAN MARTIN 1200 Piso:2 - Localidad: 5500-MENDOZA (MENDOZA)"), 1);
    const std::string pdf = pdfText(pages, station.folder() / "anexo4_subindex.pdf");
    EXPECT_NE(pdf.find("1,807.00"), std::string::npos) << pdf;
}

// Part 2 takes class 2 only, which means Estrada and Fuentes. Estrada appears under sub-indices 4
// and 1 but counts once.
TEST_F(SubIndexTest, PartTwoCountsAPatientInTheFirstSubIndexOnly) {
    InvoiceArgs args{82001, kPeriod, 9000, 1};
    args.part = 2;
    Anexo4SubIndex report(args, kToday);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("anexo4_subindex_2.txt", rt::report::textDump(pages));
    const auto& r = report.run();
    EXPECT_EQ(r.patients, 2);
    // The two kind-5 lines: 300 + 100 = 400.
    EXPECT_EQ(r.dialysis.toString(), "400.00");
    EXPECT_EQ(r.transport.toString(), "25.00");
    EXPECT_TRUE(r.covid.isZero()) << "no Covid-19 amounts in the acute part";
    // 400 + 25, plus Fuentes's kind-25 amount of 90, gives 515. That 90 counts toward the general
    // total even though the Covid total stays zero.
    EXPECT_EQ(r.general.toString(), "515.00");
    const std::string all = texts(pages);
    EXPECT_EQ(count(all, " /PP - DIALISIS AGUDAS"), 1);
    EXPECT_EQ(count(all, " /4 - DIALISIS AGUDAS"), 1);
    // Agudo appears once for each of the four class-2 lines.
    EXPECT_EQ(count(all, "Agudo"), 4);
}

}  // namespace
}  // namespace reports_test
