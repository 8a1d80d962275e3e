// The session sheets and transport statements: one block per sheet on a page of its own,
// only the requested kind, only the current centre, the count per block; goldens of the
// pages and a PDF read back.
#include <QImage>

#include "../help_texts_support.h"
#include "../masters_support.h"
#include "matriz/sessions/sheet_printout.h"
#include "matriz/sessions/signature_files.h"
#include "printout_fixture.h"
#include "runtime/report/render.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"

namespace sessions_test {
namespace {

namespace sp = matriz::sessions::sheet_printout;
using helptexts_test::expectGolden;
using helptexts_test::pdfText;
using helptexts_test::previewed;

// Shares PrintoutStation's data and turns requests into previewed documents.
class SheetPrintoutTest : public PrintoutStation {
protected:
    // The report previews with its own layout and reports to the station's messages, which
    // NothingToPrintSaysSo reads.
    rt::report::Document print(const sp::Request& request) {
        sp::SheetPrintout report(request);
        return previewed(report, report.layout(), st.messages());
    }
    // range spans the March to April 2026 periods. oneSheet passes only kMar26, yet sheet 8's
    // April day still prints.
    static sp::Request range(int kind, bool transport = false) { return sp::range(kMar26, kApr26, kind, transport); }
    static sp::Request oneSheet(long sheet, int kind, bool transport = false) {
        return sp::oneSheet(kMar26, kind, sheet, transport);
    }
};

TEST_F(SheetPrintoutTest, OriginalSheetsOfTheCentreOneBlockPerSheetOnItsOwnPage) {
    const auto pages = print(range(1));
    // Sheet 7's thirteen kind-1 days fill page 0 and sheet 8, same name, gets page 1. Sheet 9 is
    // left out because it belongs to centre 2.
    ASSERT_EQ(pages.pageCount(), 2) << "13 sessions fit one page; the namesake's sheet takes the next";
    const auto first = pageTexts(pages, 0);
    EXPECT_EQ(count(first, "PEREZ JUAN"), 1);
    EXPECT_EQ(count(first, sp::kOriginalTitle), 1);
    // The match is exact, so "13" is counted once as the last item and once as the session count.
    EXPECT_EQ(count(first, "13"), 2) << "item 13 and the count";
    EXPECT_EQ(count(first, "Cantidad Sesiones"), 1);
    const auto second = pageTexts(pages, 1);
    EXPECT_EQ(count(second, "PEREZ JUAN"), 1) << "the namesake: a block of its own";
    // Here the item and count texts carry a leading space, and " 2" must match that exactly.
    EXPECT_EQ(count(second, " 2"), 2) << "item 2 and the count";
    for (int p = 0; p < pages.pageCount(); ++p)
        EXPECT_EQ(count(pageTexts(pages, p), "LOPEZ ANA"), 0) << "another centre's sheet";
    expectGolden("sessions_sheet_original.txt", rt::report::textDump(pages));
}

TEST_F(SheetPrintoutTest, KindsTransportAndOneSheetSelectTheirRows) {
    struct Case {
        const char* what;
        sp::Request request;
        int pages;
        std::vector<std::string> dates;  // of the rows printed, in order
    };
    // Only sheet 7 has a kind-2 day, and only its days 2 and 4 carry transport, since sheet 8's
    // days have transport 0. Sheet 8 over every period prints 03/03 and 01/04. The unnumbered 5
    // March row appears in no case.
    const Case cases[] = {
        {"complementary", range(2), 1, {"31/03/2026"}},
        {"transport over the range", range(1, true), 1, {"02/03/2026", "04/03/2026"}},
        {"one sheet, every period", oneSheet(8, 1), 1, {"03/03/2026", "01/04/2026"}},
        {"one sheet's transport", oneSheet(7, 1, true), 1, {"02/03/2026", "04/03/2026"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pages = print(c.request);
        ASSERT_EQ(pages.pageCount(), c.pages);
        EXPECT_EQ(dates(pages), c.dates);
    }
    const auto complementary = print(range(2));
    EXPECT_EQ(count(pageTexts(complementary, 0), sp::kComplementaryTitle), 1);
    // The complementary block numbers its single row from 1 and counts 1, so " 1" appears twice.
    EXPECT_EQ(count(pageTexts(complementary, 0), " 1"), 2) << "numbered from 1 again, count 1";
    expectGolden("sessions_sheet_complementary.txt", rt::report::textDump(complementary));
    expectGolden("sessions_transport_one_sheet.txt", rt::report::textDump(print(oneSheet(7, 1, true))));
}

TEST_F(SheetPrintoutTest, NothingToPrintSaysSo) {
    // Kind 3 has no rows, sheet 99 does not exist, and sheet 9 belongs to centre 2; each leaves an
    // empty document and the same message.
    for (const sp::Request& r : {range(3), oneSheet(99, 1), oneSheet(9, 1)}) {
        EXPECT_TRUE(print(r).empty());
        EXPECT_EQ(st.messages().last().text, "Nothing to Preview.");
    }
}

TEST_F(SheetPrintoutTest, SignaturesPrintOnlyFromTheDataFolder) {
    // Collects picture file names from page 0 only.
    const auto pictures = [&](const rt::report::Document& doc) {
        std::vector<std::string> out;
        for (const auto& item : doc.pages().at(0).items())
            if (const auto* p = std::get_if<rt::report::PictureItem>(&item)) out.push_back(p->file);
        return out;
    };
    const auto managed = pictures(print(oneSheet(7, 1)));
    // There are 13 pictures, as many as sheet 7's kind-1 days.
    ASSERT_EQ(managed.size(), 13u);
    EXPECT_EQ(managed.front(), matriz::sessions::signaturePicture(managedSignature).string());
    EXPECT_FALSE(managed.front().empty());
    // Sheet 8 stores /etc/hostname, so each of its pictures must come out with an empty file name.
    for (const auto& file : pictures(print(oneSheet(8, 1)))) EXPECT_EQ(file, "") << "a path outside the data folder";
}

TEST_F(SheetPrintoutTest, ThePdfReadsBackAndAPageRenders) {
    masters_test::application();
    const auto pages = print(range(1));
    // pdfText writes the document to planilla.pdf in the data folder and returns the text read
    // back from it.
    const std::string text = pdfText(pages, st.folder() / "planilla.pdf");
    EXPECT_NE(text.find("PROTOCOLO DE HEMODIALISIS CRÓNICA / DPCA"), std::string::npos) << text;
    EXPECT_NE(text.find("Cantidad Sesiones"), std::string::npos);
    EXPECT_NE(text.find("CENTRO DEL VALLE"), std::string::npos);
    const QImage image = rt::report::pageImage(pages, 0, 60);
    EXPECT_FALSE(image.isNull());
    // The PNG copies are written only when SESSIONS_PNG_DIR is set, for looking at the pages by
    // eye.
    if (const char* out = std::getenv("SESSIONS_PNG_DIR")) {
        image.save(QString::fromStdString(std::string(out) + "/sheet_original.png"));
        rt::report::pageImage(print(oneSheet(7, 1, true)), 0, 60)
            .save(QString::fromStdString(std::string(out) + "/transport.png"));
    }
}

}  // namespace
}  // namespace sessions_test
