// The peritoneal protocol: one page for the sheet in hand and the current centre, the
// service month and the moment the printing started; nothing for another centre.
#include <QImage>

#include "../help_texts_support.h"
#include "../masters_support.h"
#include "matriz/sessions/dpca_protocol.h"
#include "printout_fixture.h"
#include "records/pac_sesiones.h"
#include "runtime/report/render.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/time.h"

namespace sessions_test {
namespace {

namespace dpca = matriz::sessions::dpca;
using helptexts_test::expectGolden;
using helptexts_test::pdfText;
using helptexts_test::previewed;

// Fixture built on PrintoutStation: inHand loads a sheet into the PacSesiones buffer, and print
// builds the protocol for March 2026 with a fixed start moment, so the page texts and the golden
// dump do not change between runs.
class DpcaProtocolTest : public PrintoutStation {
protected:
    // The sheet list leaves the highlighted sheet in the buffer.
    void inHand(long sheet) {
        const auto& PAC5 = rec::PacSesiones();
        rt::DataFile& f = st.file(PAC5);
        sh::OpenFiles held{&f};
        f.rec().set(PAC5.CODIGO, sheet);
        // The read must find the sheet, so only sheets present in the station's data can be put in
        // hand; the tests use 7 and 9.
        ASSERT_EQ(f.get(PAC5.KeyCodigo), 0);
    }
    rt::report::Document print(short coverage, short centre) {
        // The period date gives the "03/2026" the test looks for, and setStart gives "31/03/2026"
        // and "09:05".
        dpca::DpcaProtocol report(coverage, centre, rt::date(2026, 3, 1));
        report.setStart(rt::date(2026, 3, 31), rt::clockTime(9, 5));
        // previewed returns an empty document when nothing prints, and leaves the station's
        // message behind.
        return previewed(report, report.layout(), st.messages());
    }
};

TEST_F(DpcaProtocolTest, OnePageForTheSheetInHand) {
    inHand(7);
    const auto pages = print(10, 1);
    ASSERT_EQ(pages.pageCount(), 1);
    const auto t = pageTexts(pages, 0);
    // Each text must appear exactly once on the single page; coverage 10 must resolve to the
    // provincial name.
    for (const char* expected : {dpca::kTitle, "CENTRO DEL VALLE", "OBRA SOCIAL PROVINCIAL", "03/2026", "PEREZ JUAN",
                                 "31/03/2026", "09:05"})
        EXPECT_EQ(count(t, expected), 1) << expected;
    expectGolden("sessions_dpca_protocol.txt", rt::report::textDump(pages));

    masters_test::application();
    EXPECT_NE(pdfText(pages, st.folder() / "dpca.pdf").find("PROTOCOLO DE DPCA"), std::string::npos);
    // The PNG is written only when the variable is set, at scale 60, and nothing is asserted about
    // it.
    if (const char* out = std::getenv("SESSIONS_PNG_DIR"))
        rt::report::pageImage(pages, 0, 60).save(QString::fromStdString(std::string(out) + "/dpca.png"));
}

// Centre 2 yields no page at all. Coverage 99 on the current centre still yields a page, but with
// no coverage name on it.
TEST_F(DpcaProtocolTest, AnotherCentreOrAMissingCoveragePrintsNoneOrBlank) {
    inHand(9);
    EXPECT_TRUE(print(10, 2).empty()) << "centre 2 is not the current centre";
    EXPECT_EQ(st.messages().last().text, "Nothing to Preview.");
    const auto pages = print(99, 1);
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(count(pageTexts(pages, 0), "OBRA SOCIAL PROVINCIAL"), 0);
}

}  // namespace
}  // namespace sessions_test
