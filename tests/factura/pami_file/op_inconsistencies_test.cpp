// The inconsistency report of the last OP control: its pages as the golden listing, rows by
// patient name, the register's and the centre's OP lists with their labels hidden when
// empty, a list that starts at the second slot, a list cut at 100 characters, and the
// coverage caption cut at 30; and the same rows without their lists.
#include <gtest/gtest.h>

#include "factura/pami_file/op_inconsistencies.h"
#include "factura/reports/report_support.h"
#include "records/pac_ops.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"
#include "runtime/values/time.h"

namespace {

using namespace factura::pami_file;

// One register slot of a row: its OP number and the date stored beside it, both written at the
// same index n of OPREGISTRO and FECHAREGISTRO.
struct Slot {
    double op;
    long date;
};

class OpInconsistenciesTest : public reports_test::ReportFolder {
protected:
    // Names centre 7 and coverage 27 for the caption, then adds four rows in a non-alphabetical
    // order so that the report's sorting by name shows.
    void SetUp() override {
        open.take(file(rec::Pac_ops()));
        centre(7, "CENTRO DEL OESTE");
        coverage(27, "INSTITUTO NACIONAL DE SERVICIOS SOCIALES PARA JUBILADOS");
        // Neither list has an OP, so this row checks that the lists' labels are left out.
        row(150123456701LL, "ZAPATA ROSA", "NO POSEE ORDEN DE PRESTACIÓN REGISTRADA", {}, {});
        row(150123456702LL, "ABRIL JOSE", "EL PACIENTE POSEE MÁS DE UNA ORDEN DE PRESTACIÓN ",
            {{321, rt::date(2024, 3, 1)}, {654, rt::date(2024, 3, 5)}}, {321, 99});
        // The first slot stays at zero and the OP sits in the second, so the printed list must
        // begin at slot two.
        row(150123456703LL, "MEDINA LUIS", "OP: 777 Fecha: 02/03/2024  NO REGISTRADA EN CENTRO",
            {{0, 0}, {777, rt::date(2024, 3, 2)}}, {});
        // Four ten-digit OPs, each with its date, make a list longer than the 100-character cut.
        row(150123456704LL, "LOPEZ ANA", "EL PACIENTE POSEE MÁS DE UNA ORDEN DE PRESTACIÓN ",
            {{1234567890, rt::date(2024, 3, 11)},
             {1234567891, rt::date(2024, 3, 12)},
             {1234567892, rt::date(2024, 3, 13)},
             {1234567893, rt::date(2024, 3, 14)}},
            {1234567890});
    }
    // Writes one Pac_ops record: registered[n] fills slot n of the register's OP and date arrays,
    // and own[n] fills slot n of the centre's OP array.
    void row(long long affiliate, const char* name, const char* text, const std::vector<Slot>& registered,
             const std::vector<double>& own) {
        const auto& P = rec::Pac_ops();
        auto& f = file(P);
        f.rec().clear();
        f.rec().set(P.NROAFILIADO, affiliate);
        f.rec().set(P.NOMBRE, name);
        f.rec().set(P.OBSERVACIONES, text);
        for (std::size_t n = 0; n < registered.size(); ++n) {
            f.rec().set(P.OPREGISTRO[n], registered[n].op);
            f.rec().set(P.FECHAREGISTRO[n], registered[n].date);
        }
        for (std::size_t n = 0; n < own.size(); ++n) f.rec().set(P.OPCENTRO[n], own[n]);
        // ASSERT_EQ in a void helper only returns from this helper, so SetUp goes on to its next
        // row.
        ASSERT_EQ(f.add(), 0);
    }
    // The period is March 2024 and the coverage is 27; the later date and the 10:35 time are fixed
    // values, so the output does not depend on the clock.
    rt::report::Document run(bool detailed) {
        OpInconsistencies report(rt::date(2024, 3, 1), 27, detailed, rt::date(2024, 4, 2), rt::clockTime(10, 35));
        report.setCentre(7);
        return reports_test::previewed(report, station.messages());
    }
};

TEST_F(OpInconsistenciesTest, TheFindingsWithTheirOrderLists) {
    const auto pages = run(true);
    ASSERT_FALSE(pages.empty());
    const std::string dump = rt::report::textDump(pages);
    reports_test::expectGolden("op_inconsistencies.txt", dump);
    const std::string pdf = reports_test::pdfText(pages, station.folder() / "inconsistencias.pdf");
    // "27-INSTITUTO NACIONAL DE SERVI" is the code, a dash and the cut name, 3 plus 27 characters,
    // which makes the 30-character caption.
    for (const char* expected : {"CENTRO DEL OESTE", "27-INSTITUTO NACIONAL DE SERVI", "03/2024",
                                 "321 / Fecha: 01/03/2024 654 / Fecha: 05/03/2024", "321/ 99/"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
}

TEST_F(OpInconsistenciesTest, WithoutDetailTheSameRowsAndNoLists) {
    const std::string dump = rt::report::textDump(run(false));
    reports_test::expectGolden("op_inconsistencies_sin_detalle.txt", dump);
    EXPECT_EQ(dump.find("Ops. Registradas"), std::string::npos);
    // ABRIL JOSE was added after ZAPATA ROSA but must print first, which shows the rows sorted by
    // name.
    EXPECT_LT(dump.find("ABRIL JOSE"), dump.find("ZAPATA ROSA"));
}

}  // namespace
