// The declared-transport control: which rows the list shows by centre and billed month,
// and the difference report of one coverage and pair of periods, its pages as the golden
// listing, with another centre's rows left out.
#include <gtest/gtest.h>

#include "factura/reports/transport_control.h"
#include "records/centros.h"
#include "records/conductores.h"
#include "records/control_traslados.h"
#include "report_support.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"

namespace reports_test {
namespace {

using namespace factura::reports;

// kNov and kOct are the current and earlier periods of the matching rows. The other rows differ
// from these only where a test needs them to.
const long kNov = rt::date(2026, 11, 1), kOct = rt::date(2026, 10, 1);

class TransportControlTest : public ReportFolder {
protected:
    // Centre 7 must exist before its record can be read back by KeyCodigo and given CONDUCTOR 3.
    // Conductor 3's DESCRIPCION is the heading the PDF test expects.
    void SetUp() override {
        open.take(file(rec::ControlTraslados()));
        open.take(file(rec::Conductores()));
        centre(7, "CENTRO DEL OESTE");
        auto& c = file(rec::Centros());
        c.rec().clear();
        c.rec().set(rec::Centros().CODIGOCENTRO, 7);
        // get must find the record that centre() wrote, so that put rewrites that record instead
        // of adding a second one.
        ASSERT_EQ(c.get(rec::Centros().KeyCodigo), 0);
        c.rec().set(rec::Centros().CONDUCTOR, 3);
        ASSERT_EQ(c.put(), 0);
        auto& k = file(rec::Conductores());
        k.rec().clear();
        k.rec().set(rec::Conductores().CODIGO, 3);
        k.rec().set(rec::Conductores().DESCRIPCION, "ASOCIACION DE CENTROS DEL OESTE");
        ASSERT_EQ(k.add(), 0);
        coverage(40, "OBRA SOCIAL DEL NORTE");
        // The first two rows are centre 7, coverage 40, Nov/Oct. Each of the last three breaks
        // exactly one key: centre 8, coverage 41, or periods Oct/Sep. Their names let the report
        // test prove each filter on its own.
        row(7, 40, 1001, "LOPEZ ANA", kNov, kOct, 12, 15, 1200.5, 1500);
        row(7, 40, 1002, "ABRIL JOSE", kNov, kOct, 30, 30, 3000, 3100.25);
        row(8, 40, 1003, "DE OTRO CENTRO", kNov, kOct, 5, 9, 10, 20);
        row(7, 41, 1004, "OTRA COBERTURA", kNov, kOct, 5, 9, 10, 20);
        row(7, 40, 1005, "OTROS PERIODOS", kOct, rt::date(2026, 9, 1), 5, 9, 10, 20);
    }
    // Adds one ControlTraslados row. Every row shares one CUIL. The amounts become two-decimal
    // Decimals, so 3100.25 is stored exactly as written.
    void row(long centre, long cov, long affiliate, const std::string& name, long current, long earlier, long kmBefore,
             long kmNow, double before, double now) {
        const auto& C = rec::ControlTraslados();
        auto& f = file(C);
        f.rec().clear();
        f.rec().set(C.CODIGOCENTRO, centre);
        f.rec().set(C.CODIGOMUTUAL, cov);
        f.rec().set(C.NROAFILIADO, affiliate);
        f.rec().set(C.CUIL, "27111222333");
        f.rec().set(C.NOMBRE, name);
        f.rec().set(C.PERIODOACTUAL, current);
        f.rec().set(C.PERIODOANTERIOR, earlier);
        f.rec().set(C.KMSANTERIORES, kmBefore);
        f.rec().set(C.KMSACTUALES, kmNow);
        f.rec().set(C.IMPORTEANTERIOR, rt::Decimal::fromDouble(before, 2));
        f.rec().set(C.IMPORTENUEVO, rt::Decimal::fromDouble(now, 2));
        ASSERT_EQ(f.add(), 0);
    }
};

TEST_F(TransportControlTest, TheListShowsTheCentresRowsOfTheBilledMonth) {
    const auto& C = rec::ControlTraslados();
    // One centre-7 November record is checked against every case. Only the filter arguments change
    // between cases.
    rt::Record r(C.decl());
    r.clear();
    r.set(C.CODIGOCENTRO, 7);
    r.set(C.PERIODOACTUAL, kNov);
    struct Case {
        long centre, period;
        bool listed;
    };
    // Period 0 lists the row, so no month filter applies. 17 November lists it because only the
    // billed month counts. October does not. Centre 8 never lists a centre-7 row, not even with
    // period 0.
    const Case cases[] = {{7, 0, true},   {7, kNov, true},  {7, rt::date(2026, 11, 17), true},
                          {7, kOct, false}, {8, 0, false},  {8, kNov, false}};
    for (const Case& c : cases) EXPECT_EQ(listedRow(r, c.centre, c.period), c.listed) << c.centre << " " << c.period;
}

TEST_F(TransportControlTest, TheDifferenceReportOfOneCoverageAndPairOfPeriods) {
    // Coverage 40, current November, earlier October. With centre 7 set, only LOPEZ ANA and ABRIL
    // JOSE qualify.
    TransportDifferences report(40, kNov, kOct);
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    const std::string dump = rt::report::textDump(pages);
    expectGolden("transport_differences.txt", dump);
    // The PDF carries the centre's conductor description and the earlier period as "10/2026". It
    // also shows ABRIL JOSE's new amount with a thousands separator: 3100.25 becomes "3,100.25".
    const std::string pdf = pdfText(pages, station.folder() / "traslados.pdf");
    for (const char* expected : {"ASOCIACION DE CENTROS DEL OESTE", "10/2026", "LOPEZ ANA", "3,100.25"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
    EXPECT_NE(dump.find("LOPEZ ANA"), std::string::npos);
    EXPECT_NE(dump.find("ABRIL JOSE"), std::string::npos);
    // Each absent name matches the listed rows on everything except one of centre, coverage or
    // periods.
    for (const char* absent : {"DE OTRO CENTRO", "OTRA COBERTURA", "OTROS PERIODOS"})
        EXPECT_EQ(dump.find(absent), std::string::npos) << absent;
}

TEST_F(TransportControlTest, AnEmptyListPrintsNothing) {
    // Coverage 0 with periods 0 matches no row. previewed then yields no pages, and the station's
    // last message is the notice.
    TransportDifferences report(0, 0, 0);
    report.setCentre(7);
    EXPECT_TRUE(previewed(report, station.messages()).empty());
    EXPECT_EQ(station.messages().last().text, "Nothing to Preview.");
}

}  // namespace
}  // namespace reports_test
