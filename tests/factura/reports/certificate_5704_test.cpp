// The certificate of services of coverage 5704: captions naming the module or the additional,
// blocks for those lines only, and the all-concepts total that takes ambulance lines but not
// transport ones.
#include <gtest/gtest.h>

#include "factura/reports/anexo4.h"
#include "report_support.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"

namespace reports_test {
namespace {

using namespace factura::reports;

// Fixed dates keep the golden listing and the printed dates the same on every run.
const long kToday = rt::date(2026, 12, 13);
const long kPeriod = rt::date(2026, 11, 1);

// certificateCaption returns nothing for a line without a block; otherwise it returns a caption
// and whether the line is an additional.
TEST(Certificate5704Rules, CaptionByLineKindDialysisKindAndCode) {
    struct Case {
        long kind, dialysisKind, sessions;
        const char* mark;
        const char* caption;  // "-": no block
        bool additional;
    };
    // Kind 0 is the module, captioned by dialysis kind: 1 DPCA, 2 Hemodiálisis, 5 DPA, 6
    // Hemodiafiltración, and 9 none. A mark beginning with C19, trailing blanks trimmed, replaces
    // the colon with a dash and the mark, but only for kinds 2 and 5 here; "XC19" does not count.
    // Kinds 20, 21 and 30 are additionals, with 21 and 30 led by the session count. Kinds 3, 10
    // and 7 get no block.
    const Case cases[] = {
        {0, 1, 13, "", "Importe Módulo (DPCA):", false},
        {0, 2, 13, "HD", "Importe Módulo (Hemodiálisis):", false},
        {0, 2, 13, "C19  ", "Importe Módulo (Hemodiálisis)-C19", false},
        {0, 5, 13, "C19-X", "Importe Módulo (DPA)-C19-X", false},
        {0, 6, 13, "C19", "Importe Módulo (Hemodiafiltración):", false},
        {0, 9, 13, "C19", "Importe Módulo:", false},
        {0, 1, 13, "XC19", "Importe Módulo (DPCA):", false},
        {20, 2, 1, "", "Acceso Vascular Transitorio:", true},
        {21, 2, 8, "", "8 Sesiones Crónico Internado:", true},
        {21, 2, 8, "C19", "8 Sesiones Crónico Internado-C19", true},
        {30, 2, 4, "", "4 Sesiones Serología Positiva:", true},
        {3, 2, 13, "", "-", false},
        {10, 2, 13, "", "-", false},
        {7, 2, 13, "", "-", false},
    };
    for (const Case& c : cases) {
        const auto r = certificateCaption(c.kind, c.dialysisKind, c.sessions, c.mark);
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.dialysisKind) + "/" + c.mark);
        // "-" marks a case that must return nothing.
        if (std::string(c.caption) == "-") {
            EXPECT_FALSE(r);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->caption, c.caption);
        EXPECT_EQ(r->additional, c.additional);
    }
}

// Coverage 5704 has billing type 7. CASTRO PEDRO is the only patient with transplantable 2 and
// reasons.
class Certificate5704Test : public ReportFolder {
protected:
    void SetUp() override {
        centre(7, "CENTRO DEL OESTE");
        complement(1, "ORIGINAL");
        coverage(5704, "OBRA SOCIAL DEL NORTE", 7);
        patient({.affiliate = 701, .name = "BRAVO ANA", .coverage = 5704, .sex = 2});
        patient({.affiliate = 702, .name = "CASTRO PEDRO", .coverage = 5704, .sex = 1, .transplantable = 2,
                 .reasons = "CARDIOPATIA"});
    }
};

TEST_F(Certificate5704Test, BlocksForModulesAndAdditionalsOnly) {
    // BRAVO ANA has a C19 module of 1000, an 8-session additional of 300, and a kind 3 line of
    // 200.
    addLine({.code = 57001, .name = "BRAVO ANA", .affiliate = 701, .coverage = 5704, .kind = 0, .amount = 1000,
             .mark = "C19"});
    addLine({.code = 57001, .name = "BRAVO ANA", .affiliate = 701, .coverage = 5704, .kind = 21, .amount = 300,
             .sessions = 8});
    addLine({.code = 57001, .name = "BRAVO ANA", .affiliate = 701, .coverage = 5704, .kind = 3, .amount = 200,
             .clave = "12"});
    // CASTRO PEDRO has a kind 10 line of 500 and a kind 20 additional of 150.
    addLine({.code = 57001, .name = "CASTRO PEDRO", .affiliate = 702, .coverage = 5704, .kind = 10, .amount = 500});
    addLine({.code = 57001, .name = "CASTRO PEDRO", .affiliate = 702, .coverage = 5704, .kind = 20, .amount = 150});
    // The header total of 2150 is the sum of all five lines, and "12" becomes the certificate
    // number.
    ASSERT_EQ(header(57001, 7, 5704, 2150, "12"), 0);
    Anexo45704 report({57001, kPeriod, 5704, 1}, kToday);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("certificate_5704.txt", rt::report::textDump(pages));
    const auto& t = report.totals();
    // Three lines get a block: the module and the two additionals.
    EXPECT_EQ(t.benefits, 3);
    EXPECT_EQ(t.modules.toString(), "1000.00");
    // 450 = 300 + 150.
    EXPECT_EQ(t.additional.toString(), "450.00");
    // 1950 = 1000 + 300 + 150 + 500; the 200 on the kind 3 line is left out.
    EXPECT_EQ(t.grand.toString(), "1950.00") << "the ambulance line counts, the transport line does not";
    const std::string all = texts(pages);
    EXPECT_EQ(count(all, "Importe Módulo (Hemodiálisis)-C19"), 1);
    EXPECT_EQ(count(all, "8 Sesiones Crónico Internado:"), 1);
    EXPECT_EQ(count(all, "Acceso Vascular Transitorio:"), 1);
    EXPECT_EQ(count(all, "Total Adicionales (AVT/CI):"), 1);
    // "12" is padded as 0000-00000012 and appears on every page.
    EXPECT_EQ(count(all, "Certificado Nro.: 0000-00000012"), pages.pageCount());
    EXPECT_EQ(count(all, "Motivos por el cual el paciente no puede transplantarse:"), 1)
        << "only under the patient who cannot be transplanted";
    EXPECT_EQ(count(all, "Paciente con diálisis"), 0) << "no transport rows in the certificate";
}

}  // namespace
}  // namespace reports_test
