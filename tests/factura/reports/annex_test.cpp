// Annex IV with the transport declaration and the Annex V transport declaration: their
// pages over small invoices as golden listings, the label, code and zone rules as tables,
// the totals whatever the order of the lines, and every line printed once.
#include <gtest/gtest.h>

#include "factura/reports/anexo4.h"
#include "factura/reports/anexo_v.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "report_support.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"

namespace reports_test {
namespace {

using namespace factura::reports;

// These are the date and period handed to every report built in the fixture tests below.
const long kToday = rt::date(2026, 12, 13);
const long kPeriod = rt::date(2026, 11, 1);

// Mode All takes any affiliate. Without refuses numbers led by 436 or 405 and takes 500. Only
// takes 43000012 but refuses 500 and the bare two-character "43".
TEST(AnnexRules, AffiliatePrefixModes) {
    struct Case {
        AffiliatePrefix mode;
        const char* affiliate;
        bool taken;
    };
    const Case cases[] = {
        {AffiliatePrefix::All, "43600012", true},      {AffiliatePrefix::Without, "43600012", false},
        {AffiliatePrefix::Without, "40500012", false}, {AffiliatePrefix::Without, "50000012", true},
        {AffiliatePrefix::Only, "43000012", true},     {AffiliatePrefix::Only, "50000012", false},
        {AffiliatePrefix::Only, "43", false},
    };
    for (const Case& c : cases) EXPECT_EQ(takesAffiliate(c.mode, c.affiliate), c.taken) << c.affiliate;
}

// moduleLabel26 needs the code to belong to the kind. Kind 1 with "HD" and kind 5 with "ER" give
// empty labels. The extra flag turns an HD module into its extra-sessions label, and "HD.PP"
// without it gets no pediatric mark.
TEST(AnnexRules, ModuleLabelsByCoverageCodeAndKind) {
    struct Case {
        long kind;
        const char* code;
        bool extra;
        const char* label;
    };
    const Case cases[] = {
        {1, "T.M.", false, "DPCA - Tratamiento Mensual"},
        {1, "T.M.PP", false, "DPCA - Tratamiento Mensual"},  // "T.M." is tried first, over its own length
        {1, "E-R.PP", false, "DPCA - Ext/Recolocación Cateter - PEDIATRICO"},
        {5, "CC-EM", false, "DPA - Colocación Cateter y Entrenamiento Mensual"},
        {5, "ER", false, ""},
        {2, "HD", true, "HEMODIÁLISIS - Sesiones Extras:"},
        {2, "HD.PP", false, "HEMODIÁLISIS - Importe Módulo:"},
        {2, "FT", true, "HD(Sesiones Extras) - Flebotomía Transcutánea con colocación de cateter"},
        {6, "HD", false, "HEMODIAFILTRACIÓN - Importe Módulo:"},
        {1, "HD", false, ""},
        {1, "EC", true, "DPCA - Extracción Cateter"},
    };
    for (const Case& c : cases) EXPECT_EQ(moduleLabel26(c.kind, c.code, c.extra), c.label) << c.kind << c.code;
    // moduleLabel25 chooses by kind and a second number. An unknown kind, 9, gives an empty label.
    EXPECT_EQ(moduleLabel25(1, 32), "DPCA - Pediátrico");
    EXPECT_EQ(moduleLabel25(2, 31), "Paciente Pediátrico");
    EXPECT_EQ(moduleLabel25(2, 0), "Hemodiálisis - Tratamiento Mensual");
    EXPECT_EQ(moduleLabel25(9, 0), "");
    // Kind 3 adds the ambulance wording to "Distancia Declarada", and kind 0 leaves it bare.
    EXPECT_EQ(transportKindText(3), "Distancia Declarada - Tipo Traslado: En Ambulancia");
    EXPECT_EQ(transportKindText(0), "Distancia Declarada");
}

// Threshold 20 and value 1.5 play the coverage's settings. In the kind-3 row of type 7, km is the
// clave, 35. The value per km is the coverage value, 1.50, and the km subject to billing are 35 −
// 20 = 15.00. In the kind-3 rows of type 9, km is twice the clave (12 → 24) and equals ksf. Kinds
// 10 and 4 are not subject to billing and get 0 ksf, and kind 10 reads "Amb.".
TEST(AnnexRules, TransportRowsAndTheirGuards) {
    const rt::Decimal threshold = rt::Decimal::fromDouble(20, 2), value = rt::Decimal::fromDouble(1.5, 2);
    struct Case {
        long type, kind;
        const char* clave;
        long sessions;
        double amount;
        const char* km;
        const char* perKm;
        const char* ksf;
        bool subject;
        const char* kindText;
    };
    const Case cases[] = {
        {9, 3, "12", 20, 1248, "24", "4.00", "24", true, "Común"},
        {9, 3, "12", 0, 1248, "24", "0.00", "24", true, "Común"},  // no sessions: no division by zero
        {9, 3, "0", 13, 100, "0", "0.00", "0", true, "Común"},
        {7, 3, "35", 13, 500, "35", "1.50", "15.00", true, "Común"},
        {7, 10, "15", 13, 500, "15", "1.50", "0", false, "Amb."},
        {7, 4, "20", 13, 500, "20", "1.50", "0", false, "Común"},
    };
    for (const Case& c : cases) {
        const TransportRow r = transportRow(c.type, c.kind, c.clave, c.sessions, c.amount, threshold, value);
        // Both sides are normalized, so "24" matches however many decimals transportRow keeps.
        EXPECT_EQ(r.km.normalized().toString(), rt::Decimal::parse(c.km)->normalized().toString()) << c.clave;
        EXPECT_EQ(r.valuePerKm.toString(), c.perKm) << c.clave << "/" << c.sessions;
        EXPECT_EQ(r.ksf.normalized(), rt::Decimal::parse(c.ksf)->normalized()) << c.clave;
        EXPECT_EQ(r.subjectToBilling, c.subject) << c.clave;
        EXPECT_EQ(r.kind, c.kindText);
    }
    // An unknown document type reads "Otro". Dialysis type 0 gives an empty short name.
    EXPECT_EQ(documentTypeText(4), "DNI");
    EXPECT_EQ(documentTypeText(9), "Otro");
    EXPECT_EQ(dialysisTypeShort(6), "HDF");
    EXPECT_EQ(dialysisTypeShort(0), "");
}

// Coverage 7301 has alternative 30, a threshold of 20 and 2.5 per km. Coverage 2728 has
// alternative 30 and neither of the others. Patient 501 is D.P.C.A. (dialysisType 1), which the
// "sin traslado" line depends on.
class AnnexTest : public ReportFolder {
protected:
    void SetUp() override {
        centre(7, "CENTRO DEL OESTE");
        complement(1, "ORIGINAL");
        coverage(7301, "OBRA SOCIAL PROVINCIAL", 7);
        setCoverage(7301, 30, 20, 2.5);
        coverage(2728, "PROGRAMA FEDERAL", 7);
        setCoverage(2728, 30, 0, 0);
        patient({.affiliate = 501, .name = "BRAVO ANA", .coverage = 7301, .sex = 2, .dialysisType = 1});
        patient({.affiliate = 502, .name = "CASTRO PEDRO", .coverage = 7301, .sex = 1});
    }
    // The coverage must already exist, since get by KeyCodigoMutual has to succeed. The threshold
    // and the km value are stored as two-decimal Decimals.
    void setCoverage(long code, double alternative, double threshold, double kmValue) {
        const auto& M = rec::Mutuales();
        auto& f = file(M);
        f.rec().clear();
        f.rec().set(M.CODIGO, code);
        ASSERT_EQ(f.get(M.KeyCodigoMutual), 0);
        f.rec().set(M.VALORSESIONALTERNATIVO, alternative);
        f.rec().set(M.KMSDISTANTES, rt::Decimal::fromDouble(threshold, 2));
        f.rec().set(M.KMVALOR, rt::Decimal::fromDouble(kmValue, 2));
        ASSERT_EQ(f.put(), 0);
    }
    // An invoice of two patients whose last line, by name, is of kind 9.
    void annexInvoice(long code, long cov) {
        // The modules are 1000 and 500, the transport is 200 with clave 35, a kind-7 line is 50
        // and a kind-9 line is 70. ZAPATA LUZ has no patient record.
        addLine({.code = code, .name = "BRAVO ANA", .affiliate = 501, .coverage = cov, .kind = 0, .dialysisKind = 1,
                 .amount = 1000});
        addLine({.code = code, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = cov, .kind = 0, .amount = 500});
        addLine({.code = code, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = cov, .kind = 3, .amount = 200,
                 .clave = "35"});
        addLine({.code = code, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = cov, .kind = 7, .amount = 50});
        addLine({.code = code, .name = "ZAPATA LUZ", .affiliate = 503, .coverage = cov, .kind = 9, .amount = 70});
        headerFor(code, 7, cov);
    }
};

TEST_F(AnnexTest, AnnexFourWithTheZoneSupplement) {
    annexInvoice(80001, 7301);
    Anexo4 report({80001, kPeriod, 7301, 1}, kToday, true, AffiliatePrefix::All);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("anexo4_zone.txt", rt::report::textDump(pages));
    const auto& t = report.totals();
    // The two benefits are the kind-0 lines, and the modules are 1000 + 500 = 1500.
    EXPECT_EQ(t.benefits, 2);
    EXPECT_EQ(t.modules.toString(), "1500.00");
    EXPECT_EQ(t.transport.toString(), "200.00");
    EXPECT_EQ(t.additional.toString(), "500.00") << "50 fixed plus 30 % of the modules";
    // 1500 + 200 + 500 = 2200. The kind-9 line's 70 is not in the grand total.
    EXPECT_EQ(t.grand.toString(), "2200.00") << "the supplement counts though the last line is of kind 9";
    const std::string all = texts(pages);
    // Only BRAVO ANA is D.P.C.A. with no transport line on the invoice, so the note prints once.
    EXPECT_EQ(count(all, "Paciente con diálisis tipo D.P.C.A. - sin traslado"), 1);
    EXPECT_EQ(count(all, "Adicional zona desfavorable:"), 1);
    EXPECT_EQ(count(all, "ZAPATA LUZ"), 0) << "a kind-9 line has no block";
    const std::string pdf = pdfText(pages, station.folder() / "anexo4.pdf");
    for (const char* expected : {"Declaración Jurada de Traslados", "Adicional zona desfavorable:", "2,200.00"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
}

// Coverage 2728 prints the zone notice as text only. The grand total is the single 800 module, and
// the D.P.C.A. patient gets no "sin traslado" note.
TEST_F(AnnexTest, TheProgrammeCoverageNamesTheSupplementWithoutAnAmount) {
    patient({.affiliate = 601, .name = "DIAZ EMA", .coverage = 2728, .dialysisType = 1});
    addLine({.code = 80002, .name = "DIAZ EMA", .affiliate = 601, .coverage = 2728, .kind = 0, .dialysisKind = 1,
             .amount = 800});
    headerFor(80002, 7, 2728);
    Anexo4 report({80002, kPeriod, 2728, 1}, kToday, true, AffiliatePrefix::All);
    report.setCentre(7);
    const std::string all = texts(previewed(report, station.messages()));
    EXPECT_EQ(count(all, "LOS MÓDULOS CONTIENEN % ADICIONAL POR ZONA DESFAVORABLE"), 1);
    EXPECT_EQ(count(all, "sin traslado"), 0) << "not for the programme coverage";
    EXPECT_EQ(report.totals().grand.toString(), "800.00");
}

// Coverage 26's module labels follow the zone price the billing window passes, whatever
// the centre's own zone flag of coverage 5501 says.
TEST_F(AnnexTest, CoverageTwentySixLabelsFollowTheZoneArgument) {
    // A true zone argument must give the ZP captions for both the module and the extra line, and
    // false the plain ones.
    const struct {
        bool zone;
        const char* module;
        const char* extra;
    } cases[] = {
        {true, "Importe Módulo - Incluye 30% adicional ZP:", "Diálisis Extras - Incluye 30% adicional ZP:"},
        {false, "Importe Módulo:", "Diálisis Extras:"},
    };
    coverage(26, "OBRA SOCIAL PROVINCIAL DE ZONA", 7);
    patient({.affiliate = 701, .name = "ESPER ANA", .coverage = 26});
    addLine({.code = 80010, .name = "ESPER ANA", .affiliate = 701, .coverage = 26, .kind = 0, .dialysisKind = 9,
             .amount = 700});
    addLine({.code = 80010, .name = "ESPER ANA", .affiliate = 701, .coverage = 26, .kind = 0, .dialysisKind = 9,
             .amount = 100});
    {
        // This marks the FacCue record currently in the buffer, the 100 line just added, as extra
        // sessions. That line then gets the extra label.
        auto& f = file(rec::FacCue());  // the second line bills extra sessions
        f.rec().set(rec::FacCue().OTROBYTEAUX2, 1);
        ASSERT_EQ(f.put(), 0);
    }
    headerFor(80010, 7, 26);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        {
            // On each pass the centre's ADICIONALZONA is set against c.zone, so the expected
            // captions can only match if they follow the constructor argument.
            const auto& C = rec::Centros();  // coverage 5501's flag says the opposite
            auto& f = file(C);
            f.rec().clear();
            f.rec().set(C.CODIGOCENTRO, 7);
            ASSERT_EQ(f.get(C.KeyCodigo), 0);
            f.rec().set(C.ADICIONALZONA, c.zone ? 0 : 1);
            ASSERT_EQ(f.put(), 0);
        }
        Anexo4 report({80010, kPeriod, 26, 1}, kToday, c.zone, AffiliatePrefix::All);
        report.setCentre(7);
        const std::string all = texts(previewed(report, station.messages()));
        // The surrounding newlines make each caption count only as a whole printed line.
        EXPECT_EQ(count(all, "\n" + std::string(c.module) + "\n"), 1) << all;
        EXPECT_EQ(count(all, "\n" + std::string(c.extra) + "\n"), 1) << all;
    }
}

// The annex has three rows: the 90 practice-code line, the 60 kind-10 line and CASTRO's 200
// transport line, for 350 in all. The common km, 35, come from CASTRO's clave only. The ambulance
// km, 15, come from the kind-10 clave.
TEST_F(AnnexTest, AnnexFiveRowsPrintOnceEach) {
    // A transport line carrying a practice code: one row, with the kilometres it carries apart.
    addLine({.code = 80003, .name = "BRAVO ANA", .affiliate = 501, .coverage = 7301, .kind = 3, .amount = 90,
             .clave = "270111"});
    addLine({.code = 80003, .name = "BRAVO ANA", .affiliate = 501, .coverage = 7301, .kind = 10, .amount = 60,
             .clave = "15"});
    // annexInvoice adds its lines to the same invoice 80003 and writes the header that the two
    // lines above share.
    annexInvoice(80003, 7301);
    AnexoV report({80003, kPeriod, 7301, 1}, kToday, AffiliatePrefix::All);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("anexo5.txt", rt::report::textDump(pages));
    const auto& t = report.totals();
    EXPECT_EQ(t.rows, 3);
    EXPECT_EQ(t.amount.toString(), "350.00");
    EXPECT_EQ(t.common.normalized().toString(), "35");
    EXPECT_EQ(t.ambulance.normalized().toString(), "15");
    // 35 − 20 = 15, with the threshold taken from coverage 7301's setting.
    EXPECT_EQ(t.subject.normalized().toString(), "15") << "the kilometres above the threshold of 20";
    EXPECT_EQ(count(texts(pages), "Total Kms. sujetos a facturación:"), 0) << "hidden by a line of coverage 7301";
    const std::string pdf = pdfText(pages, station.folder() / "anexo5.pdf");
    for (const char* expected : {"Anexo 5", "CASTRO PEDRO", "Amb.", "350.00"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
}

// The declaration names the invoice its transport was billed on: the transport number, or
// the invoice's own where its form asks for none (PAMI); never 0000-00000000 for a
// numbered invoice.
TEST_F(AnnexTest, AnnexFiveNamesTheInvoiceItsTransportWasBilledOn) {
    coverage(5701, "MSP SALTA", 8);
    const struct {
        long coverage;
        const char* number;     // FAC:NROCOMPROBANTE
        const char* transport;  // FAC:NROCOMPTRASLADOS
        const char* caption;
        const char* shown;
    } cases[] = {
        {7301, "000100000123", "000100000124", "Factura Nro:", "0001-00000124"},
        {7301, "000100000125", "", "Factura Nro:", "0001-00000125"},
        {7301, "000100000126", "000000000000", "Factura Nro:", "0001-00000126"},
        {7301, "", "", "Factura Nro:", "0000-00000000"},
        {5701, "000300000007", "000100000127", "Nro.Certificado Centro:", "0003-00000007"},
    };
    // Each case gets its own invoice code from 80100, so no earlier case's line joins the report.
    long code = 80100;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + "/" + c.transport);
        addLine({.code = code, .name = "CASTRO PEDRO", .affiliate = 502, .coverage = c.coverage, .kind = 3,
                 .amount = 200, .clave = "35"});
        headerFor(code, 7, c.coverage);
        // headerFor has just created the header. It is fetched by code and rewritten with the
        // case's numbers before the report is built.
        const auto& F = rec::FactCab();
        auto& h = file(F);
        h.rec().clear();
        h.rec().set(F.CODIGO, code);
        ASSERT_EQ(h.get(F.KeyCodigoRelation), 0);
        h.rec().set(F.NROCOMPROBANTE, c.number);
        h.rec().set(F.NROCOMPTRASLADOS, c.transport);
        ASSERT_EQ(h.put(), 0);
        // The 12-digit number is printed as 4 digits, a dash and 8, so "000100000124" shows as
        // "0001-00000124". For coverage 5701 the invoice's own number and the certificate caption
        // are shown, though a transport number is set.
        AnexoV report({code, kPeriod, int(c.coverage), 1}, kToday, AffiliatePrefix::All);
        report.setCentre(7);
        const std::string all = texts(previewed(report, station.messages()));
        EXPECT_EQ(count(all, "\n" + std::string(c.caption) + "\n"), 1) << all;
        EXPECT_EQ(count(all, "\n" + std::string(c.shown) + "\n"), 1) << all;
        ++code;
    }
}

}  // namespace
}  // namespace reports_test
