/*
 * Exercises BandLayout, which takes a ReportDefinition and a FieldSource, is fed one printDetail
 * call per record, and returns the paged Document from finish. Rows acts as the field source by
 * reading whichever row its current index points at. Each test therefore moves current before
 * every printDetail. Each test also leaves current on a valid row before finish, because finish
 * still reads fields for the bands it prints at the close. texts flattens one page of the result
 * into its strings through textDump, and smallPages supplies the page frame most tests share.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/report/band_layout.h"
#include "runtime/report/text_dump.h"

using namespace rt::report;

namespace {

// A report over rows of fields; the layout reads the current row.
struct Rows {
    // One map per record, from field name to text.
    std::vector<std::map<std::string, std::string>> rows;
    // Index of the row the layout sees; rows.at throws if it points past the end, so tests park it
    // on the last row before finish.
    std::size_t current = 0;
    FieldSource source() {
        // Captures this, so the Rows object must outlive any layout that holds the returned
        // source.
        return [this](std::string_view f) {
            auto& row = rows.at(current);
            auto it = row.find(std::string(f));
            // A field missing from the row goes to unknownField; the misspelled-field test expects
            // std::invalid_argument to reach printDetail from here.
            if (it == row.end()) unknownField(f);
            return it->second;
        };
    }
};

Band band(std::string name, Unit height, std::vector<BandItem> items) {
    return Band{std::move(name), height, std::move(items)};
}

// The texts of one page, in the order the dump lists them.
std::vector<std::string> texts(const Document& doc, int page) {
    std::vector<std::string> out;
    // Wraps the single page in a Document of its own with the same setup, so the dump lists only
    // that page's items.
    std::string dump = textDump(Document(doc.setup(), {doc.pages().at(page)}));
    // Each text is taken as whatever follows `: "` up to the next `"` and newline; a text holding
    // that pair itself would be cut short.
    for (std::size_t pos = 0; (pos = dump.find(": \"", pos)) != std::string::npos;) {
        std::size_t end = dump.find("\"\n", pos);
        // Skips the three characters of `: "` so only the text is kept.
        out.push_back(dump.substr(pos + 3, end - pos - 3));
        pos = end;
    }
    return out;
}

// Body 100 mm high between a 10 mm header and a 10 mm footer.
ReportDefinition smallPages() {
    // A 10 mm top margin and a 167 mm bottom margin leave y from 10 to 130 mm. The header takes
    // 10–20, the footer 120–130, and details get the 100 mm from 20 to 120.
    ReportDefinition d;
    d.page.top = mm(10);
    d.page.bottom = mm(297 - 130);
    d.pageHeader = band("header", mm(10), {BandItem::value({0, 0, mm(50), mm(5)}, "header")});
    // The callback receives the page number and the page count, which is only known once finish
    // has laid out every page.
    d.pageFooter = band("footer", mm(10), {BandItem::pageNumber({0, 0, mm(50), mm(5)}, [](int n, int m) {
                            return "Página " + std::to_string(n) + " de " + std::to_string(m);
                        })});
    return d;
}

}  // namespace

TEST(BandLayoutTest, BreaksPagesWhenABandDoesNotFitAndNumbersPageNOfM) {
    ReportDefinition d = smallPages();
    d.details = {band("detail", mm(30), {BandItem::value({0, 0, mm(50), mm(5)}, "name")})};
    Rows rows{{{{"name", "uno"}, {"header", "H1"}},
               {{"name", "dos"}, {"header", "H2"}},
               {{"name", "tres"}, {"header", "H3"}},
               {{"name", "cuatro"}, {"header", "H4"}}}};
    BandLayout layout(d, rows.source());
    // Each printDetail reads the row current at that call; three 30 mm bands reach 90 mm of the
    // 100 mm body, and a fourth would reach 120 mm, so it opens page 2.
    for (rows.current = 0; rows.current < rows.rows.size(); ++rows.current) layout.printDetail();
    // The loop ends with current at 4, past the last row; finish still reads fields, so current is
    // set back to the last row.
    rows.current = 3;
    Document doc = layout.finish();

    ASSERT_EQ(doc.pageCount(), 2);
    // Three 30 mm bands fill the 100 mm body; the fourth opens page 2, whose header
    // reads the record that was current when the page started.
    EXPECT_EQ(texts(doc, 0), (std::vector<std::string>{"H1", "uno", "dos", "tres", "Página 1 de 2"}));
    EXPECT_EQ(texts(doc, 1), (std::vector<std::string>{"H4", "cuatro", "Página 2 de 2"}));
    // Item 0 of page 2 is the header text, so item 1 is the first detail's.
    const auto& second = std::get<TextItem>(doc.pages()[1].items()[1]);
    EXPECT_EQ(second.box.y, mm(20)) << "the first band of a page sits right under the header";
    const auto& footer = std::get<TextItem>(doc.pages()[1].items().back());
    EXPECT_EQ(footer.box.y, mm(120)) << "the footer sits at the bottom margin on every page";
}

TEST(BandLayoutTest, GroupsPrintHeadersAndFootersAtEachBreak) {
    ReportDefinition d = smallPages();
    // With a 10 mm bottom margin the body is 297 − 10 − 10 − 10 − 10 = 257 mm, far more than the
    // 60 mm of 5 mm bands this test prints.
    d.page.bottom = mm(10);  // room enough for one page
    // An empty header band still takes its 10 mm but adds no text to the expected list.
    d.pageHeader = band("header", mm(10), {});
    // Groups are listed outermost first: a change of city breaks both groups, while a change of
    // kind breaks only the inner one.
    d.groups = {
        Group{"city", band("cityHead", mm(5), {BandItem::value({0, 0, 0, 0}, "city")}),
              band("cityFoot", mm(5), {BandItem::value({0, 0, 0, 0}, "cityCount")})},
        Group{"kind", band("kindHead", mm(5), {BandItem::value({0, 0, 0, 0}, "kind")}), {}},
    };
    d.details = {band("detail", mm(5), {BandItem::value({0, 0, 0, 0}, "name")})};
    d.reportEnd = band("end", mm(5), {BandItem::value({0, 0, 0, 0}, "total")});
    Rows rows{{
        {{"city", "Salta"}, {"kind", "A"}, {"name", "n1"}, {"cityCount", "1"}, {"total", "1"}},
        {{"city", "Salta"}, {"kind", "A"}, {"name", "n2"}, {"cityCount", "2"}, {"total", "2"}},
        {{"city", "Salta"}, {"kind", "B"}, {"name", "n3"}, {"cityCount", "3"}, {"total", "3"}},
        // Same kind as the row before, but a new city breaks the inner group too.
        {{"city", "Jujuy"}, {"kind", "B"}, {"name", "n4"}, {"cityCount", "1"}, {"total", "4"}},
    }};
    BandLayout layout(d, rows.source());
    for (rows.current = 0; rows.current < rows.rows.size(); ++rows.current) layout.printDetail();
    rows.current = 3;
    Document doc = layout.finish();
    ASSERT_EQ(doc.pageCount(), 1);
    // Footers print before the new record's headers and read the record from before the break.
    // Salta's footer therefore shows row 2's count of 3, and the report end reads the last row's
    // total of 4.
    EXPECT_EQ(texts(doc, 0), (std::vector<std::string>{"Salta", "A", "n1", "n2", "B", "n3",
                                                       "3",  // Salta's footer: its last detail's count, not Jujuy's
                                                       "Jujuy", "B", "n4", "1", "4", "Página 1 de 1"}));
}

TEST(BandLayoutTest, AGroupMayStartEachOfItsValuesOnANewPage) {
    ReportDefinition d = smallPages();
    d.groups = {Group{"sheet", band("sheetHead", mm(5), {BandItem::value({0, 0, 0, 0}, "sheet")}),
                      band("sheetFoot", mm(5), {BandItem::label({0, 0, 0, 0}, "fin")}), true}};
    d.details = {band("detail", mm(5), {BandItem::value({0, 0, 0, 0}, "name")})};
    Rows rows{{
        {{"sheet", "1"}, {"name", "a"}, {"header", "H1"}},
        {{"sheet", "1"}, {"name", "b"}, {"header", "H1"}},
        {{"sheet", "2"}, {"name", "c"}, {"header", "H2"}},
    }};
    BandLayout layout(d, rows.source());
    // The change from sheet 1 to 2 at row 2 closes page 1 after the sheet footer, so page 2's
    // header reads row 2's header field, H2.
    for (rows.current = 0; rows.current < rows.rows.size(); ++rows.current) layout.printDetail();
    rows.current = 2;
    Document doc = layout.finish();
    ASSERT_EQ(doc.pageCount(), 2) << "the first value opens the first page, no blank page before it";
    // The closing footer stays with its group; the new page's header reads the new value.
    EXPECT_EQ(texts(doc, 0), (std::vector<std::string>{"H1", "1", "a", "b", "fin", "Página 1 de 2"}));
    EXPECT_EQ(texts(doc, 1), (std::vector<std::string>{"H2", "2", "c", "fin", "Página 2 de 2"}));
}

TEST(BandLayoutTest, NothingPrintedGivesNoPages) {
    ReportDefinition d = smallPages();
    d.details = {band("detail", mm(5), {})};
    d.reportEnd = band("end", mm(5), {BandItem::label({0, 0, 0, 0}, "fin")});
    // A source that returns empty text for any field; it is never asked, as nothing calls
    // printDetail.
    BandLayout layout(d, [](std::string_view) { return std::string(); });
    // No page exists until some band is printed.
    EXPECT_EQ(layout.pagesStarted(), 0);
    // With no detail printed, finish prints neither the report end nor any page, rather than a
    // page holding only "fin".
    EXPECT_TRUE(layout.finish().empty());
}

TEST(BandLayoutTest, AFieldTheSourceDoesNotKnowIsAnErrorNeverABlank) {
    ReportDefinition d = smallPages();
    // "nmae" is not a key of the row, so the first printDetail must throw instead of printing a
    // blank.
    d.details = {band("detail", mm(5), {BandItem::value({0, 0, mm(20), mm(5)}, "nmae")})};
    Rows rows{{{{"name", "Ana"}}}};
    BandLayout layout(d, rows.source());
    EXPECT_THROW(layout.printDetail(), std::invalid_argument);
}

TEST(BandLayoutTest, HiddenItemsAndForcedPageEnds) {
    ReportDefinition d = smallPages();
    d.details = {band("detail", mm(5),
                      {BandItem::value({0, 0, mm(20), mm(5)}, "name"),
                       BandItem::label({mm(30), 0, 0, 0}, "badge").named("badge").hiddenAtStart()})};
    Rows rows{{{{"name", "a"}, {"header", "H"}}, {{"name", "b"}, {"header", "H"}}, {{"name", "c"}, {"header", "H"}}}};
    BandLayout layout(d, rows.source());
    rows.current = 0;
    layout.printDetail();
    // Hidden state applies to bands printed afterwards: row 0 printed without the badge, row 1
    // will print with it.
    layout.setHidden("badge", false);
    rows.current = 1;
    layout.printDetail();
    // Forces a page break although the body still has room; the next band opens page 2.
    layout.endPage();
    layout.setHidden("badge", true);
    rows.current = 2;
    // Prints the detail band chosen by its name; an unknown band name throws
    // std::invalid_argument.
    layout.printDetail("detail");
    EXPECT_THROW(layout.printDetail("nosuch"), std::invalid_argument);
    Document doc = layout.finish();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(texts(doc, 0), (std::vector<std::string>{"H", "a", "b", "badge", "Página 1 de 2"}));
    EXPECT_EQ(texts(doc, 1), (std::vector<std::string>{"H", "c", "Página 2 de 2"}));
    EXPECT_TRUE(layout.finished());
    // Once finished, the layout refuses further bands with std::logic_error.
    EXPECT_THROW(layout.printDetail(), std::logic_error);
}
