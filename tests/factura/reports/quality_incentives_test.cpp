// The quality-incentive report: each standard's edge (65 % not enough for access, 50 and
// 70 % enough for the others), the 90-day rule, three standards for a positive verdict,
// no division when nothing is declared, and the listing as the golden text.
#include <gtest/gtest.h>

#include "factura/reports/quality_incentives.h"
#include "records/globals.h"
#include "records/pacientes.h"
#include "records/provlab.h"
#include "report_support.h"
#include "runtime/messages/buttons.h"
#include "runtime/report/text_dump.h"
#include "runtime/storage/lock_file.h"
#include "runtime/values/date.h"
#include "runtime/values/time.h"

namespace reports_test {
namespace {

using namespace factura::reports;

const long kMar = rt::date(2024, 3, 1);

TEST(QualityStandards, SharesAndTheVerdictFollowTheStandardsEdges) {
    const struct {
        const char* why;
        IncentiveCounts c;
        int met;
    } cases[] = {
        {"access at exactly 65 % is not enough", {20, 13, 0, 0, 0, 0}, 0},
        {"access one above", {20, 14, 0, 0, 0, 0}, 1},
        {"C20 at exactly 50 %", {10, 0, 5, 0, 0, 0}, 1},
        {"albumin and hemoglobin at exactly 70 %", {10, 0, 0, 7, 7, 0}, 2},
        {"69 % of albumin", {100, 0, 0, 69, 0, 0}, 0},
        {"three of four", {10, 7, 5, 7, 6, 0}, 3},
        {"nothing declared", {0, 0, 0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(standardsMet(c.c), c.met) << c.why;
        EXPECT_EQ(verdict(c.c), c.met >= 3 ? "POSITIVO" : "NEGATIVO") << c.why;
    }
    EXPECT_EQ(share(7, 10), rt::Decimal::fromUnits(7000, 2));
    EXPECT_EQ(share(2, 3), rt::Decimal::fromUnits(6667, 2));
    EXPECT_EQ(share(5, 0), rt::Decimal::fromUnits(0, 2)) << "no divisor, no division";
    EXPECT_EQ(accessLabel(5), "Acceso Peritoneal");
    EXPECT_EQ(accessLabel(9), "");
}

class QualityReportTest : public ReportFolder {
protected:
    void SetUp() override {
        GLO::Cuenta = 7;
        centre(7, "CENTRO DEL OESTE");
        PatientSpec p;
        p.affiliate = 1001;
        p.name = "LOPEZ ANA";
        p.coverage = 27;
        patient(p);
        // 91 days of a native fistula, C20, albumin and hemoglobin at their edges.
        result(7, 27, 1001, kMar, 1000, 350, 1, kMar - 91, 7);
        // 90 days do not count; 3.49 and 9.99 do not either; no such patient: blank name.
        result(7, 27, 1002, kMar, 999, 349, 2, kMar - 90, 0);
        // A definitive kind without its date raises the notice; a catheter never counts.
        result(7, 27, 1003, kMar, 1100, 400, 5, 0, 7);
        result(7, 27, 1004, kMar, 1100, 400, 3, kMar - 400, 7);
        // Never listed: another centre, coverage or month.
        result(8, 27, 1005, kMar, 1100, 400, 1, kMar - 400, 7);
        result(7, 40, 1006, kMar, 1100, 400, 1, kMar - 400, 7);
        result(7, 27, 1007, rt::date(2024, 4, 1), 1100, 400, 1, kMar - 400, 7);
    }
    void result(long centre, long cov, long long affiliate, long period, long hemoglobin, long albumin, long kind,
                long since, double c20) {
        const auto& P = rec::ProvLab();
        auto& f = file(P);
        sh::OpenFiles open{&f};
        f.rec().clear();
        f.rec().set(P.CODIGOCENTRO, centre);
        f.rec().set(P.CODIGOMUTUAL, cov);
        f.rec().set(P.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(P.PERIODO, period);
        f.rec().set(P.HEMOGLOBINA, rt::Decimal::fromUnits(hemoglobin, 2));
        f.rec().set(P.ALBUMINA, rt::Decimal::fromUnits(albumin, 2));
        f.rec().set(P.ACCESOVASCULAR, kind);
        f.rec().set(P.FECHAACCESOVASCULAR, since);
        f.rec().set(P.LISTAESPERA, c20);
        ASSERT_EQ(f.add(), 0);
    }
};

TEST_F(QualityReportTest, TheDeclaredResultsOfThisCentreAndMonthAreCounted) {
    QualityIncentives report(kMar, rt::date(2024, 4, 2), rt::clockTime(10, 30));
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    const std::string dump = rt::report::textDump(pages);
    expectGolden("quality_incentives.txt", dump);
    const IncentiveCounts& c = report.counts();
    EXPECT_EQ(c.declared, 4);
    EXPECT_EQ(c.access, 1);
    EXPECT_EQ(c.missingDates, 1);
    EXPECT_EQ(c.c20, 3);
    EXPECT_EQ(c.albumin, 3);
    EXPECT_EQ(c.hemoglobin, 3);
    // 25 % access, 75 % each of the rest: three standards met.
    EXPECT_NE(dump.find("\"POSITIVO\""), std::string::npos);
    EXPECT_NE(dump.find("EXISTEN REGISTROS DE INCENTIVOS CON FAV DECLARADAS PERO SIN FECHA DE INICIO"), std::string::npos);
    EXPECT_NE(dump.find("\"LOPEZ ANA\""), std::string::npos);
}

// Another station holds the declared results: no listing, no preview, no notice.
TEST_F(QualityReportTest, FilesHeldByAnotherStationEndTheRunAtOnce) {
    rt::LockFile otherStation(station.folder() / ".locks" / (rec::ProvLab().decl().table + ".lock"));
    ASSERT_TRUE(otherStation.lock(true));
    station.messages().answer(rt::ButtonYes);  // to the preview question
    GlobalResponse = 0;
    REPORTEINCENTIVOS(kMar);
    EXPECT_EQ(station.messages().last().text, "Error al loguear tablas ...ABORTANDO");
    EXPECT_EQ(station.messages().beeps(), 1);
    EXPECT_EQ(GlobalResponse, 2);
    otherStation.unlock();
}

}  // namespace
}  // namespace reports_test
