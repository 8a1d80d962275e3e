// The notice viewer's reading of the notice in slices, its warnings, and the notice report.
#include <gtest/gtest.h>

#include "runtime/report/document.h"
#include "shell/updates/notice.h"
#include "shellsvc_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace shellsvc_test;

class NoticeLoading : public ServicesFixture {
protected:
    // The notice copy is the data folder's file named "BPAMI.".
    fs::path notice() const { return dataFolder() / "BPAMI."; }
};

TEST_F(NoticeLoading, ALongNoticeFillsTheListOverSeveralTicks) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "Línea número " + std::to_string(i) + " del aviso del fabricante\r\n";
    text += std::string(300, 'x') + "\r\n";  // wider than the list's 255 characters
    text += "Se\xf1or usuario";              // the maker's code page, without a last line end
    writeFile(notice(), text);
    // The file must be longer than two slices, so the load needs several ticks to finish.
    ASSERT_GT(text.size(), 2 * sh::kNoticeSlice);

    sh::NoticeLoad load(notice());
    ASSERT_TRUE(load.start());
    std::vector<int> percents;
    // The count starts at 1 and grows for each tick that reports more to read; the final percent
    // is taken after the loop ends.
    int ticks = 1;
    while (load.tick()) {
        ++ticks;
        percents.push_back(load.percent());
    }
    percents.push_back(load.percent());

    // There is at least one tick for each whole slice in the file.
    EXPECT_GE(ticks, int(text.size() / sh::kNoticeSlice));
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_LT(percents.front(), 100);
    EXPECT_EQ(percents.back(), 100);
    // The 1000 numbered lines, the cut wide line and the last line with no line end make 1002.
    ASSERT_EQ(load.lines().size(), 1002u);
    EXPECT_EQ(load.lines()[0], "Línea número 0 del aviso del fabricante");
    // The 300-character line is cut to the list's width of 255.
    EXPECT_EQ(load.lines()[1000], std::string(255, 'x'));
    // The last line is kept even though it has no line end, and its code-page character comes out
    // as ñ.
    EXPECT_EQ(load.lines()[1001], "Señor usuario");
    EXPECT_TRUE(load.listEnabled());
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(NoticeLoading, TheProgressLineShowsThePercentInThreeColumns) {
    // Three lines of half a slice: the first tick takes two of them.
    const std::string half(sh::kNoticeSlice / 2, 'a');
    writeFile(notice(), half + "\n" + half + "\n" + half + "\n");
    sh::NoticeLoad load(notice());
    ASSERT_TRUE(load.start());
    ASSERT_TRUE(load.tick());
    // Two of three lines read gives 66.67, shown as 66 and padded to three columns with a leading
    // space.
    EXPECT_EQ(load.percentText(), " 66% Completed");
    EXPECT_FALSE(load.tick());
    EXPECT_EQ(load.percentText(), "100% Completed");
}

TEST_F(NoticeLoading, AFileThatCannotBeReadOrIsEmptyIsWarnedAbout) {
    struct Case {
        bool exists;
        const char* warningText;
    };
    // A missing file and an empty file are both refused by start(); each leaves the list empty and
    // disabled.
    for (const Case c : {Case{false, "Error en carga de archivo.  Error:"},
                         Case{true, "Error en carga de archivo.  El archivo está vacío."}}) {
        fs::remove(notice());
        if (c.exists) writeFile(notice(), "");
        sh::NoticeLoad load(notice());
        EXPECT_FALSE(load.start());
        EXPECT_FALSE(load.listEnabled());
        EXPECT_TRUE(load.lines().empty());
        ASSERT_FALSE(messages().shown().empty());
        // rfind at position 0 checks that the warning begins with the file name and the shared
        // error text.
        EXPECT_EQ(messages().last().text.rfind("BPAMI. Error en carga de archivo.", 0), 0u) << messages().last().text;
        // The tail of the warning differs: the system's error for a missing file, and an "empty"
        // note for an empty one.
        EXPECT_NE(messages().last().text.find(c.warningText), std::string::npos) << messages().last().text;
    }
}

TEST_F(NoticeLoading, CancellingAsksAndKeepsWhatWasRead) {
    std::string text;
    for (int i = 0; i < 8000; ++i) text += "linea " + std::to_string(i) + "\n";
    writeFile(notice(), text);
    sh::NoticeLoad load(notice());
    ASSERT_TRUE(load.start());
    ASSERT_TRUE(load.tick());
    const std::size_t firstSlice = load.lines().size();

    // Answering Cancel to the stop question lets the load carry on, so the next tick still reads.
    messages().answer(rt::ButtonCancel);
    EXPECT_FALSE(load.cancel()) << "Cancel on the question goes on loading";
    EXPECT_EQ(messages().last().text, "¿Está usted seguro que desea detener la carga BPAMI.?");
    ASSERT_TRUE(load.tick());

    messages().answer(rt::ButtonOk);
    // Answering OK stops the load but keeps the lines read so far: more than the first slice and
    // fewer than all 8000.
    EXPECT_TRUE(load.cancel());
    EXPECT_GT(load.lines().size(), firstSlice);
    EXPECT_LT(load.lines().size(), 8000u);
    EXPECT_TRUE(load.listEnabled());
}

TEST(NoticeReport, OneDetailPerLineInListOrder) {
    // The middle line is blank, so it tests how an empty row prints.
    const auto document = sh::noticeReport({"ATENCIÓN", "", "Nueva versión disponible"});
    ASSERT_EQ(document.pageCount(), 1);
    std::vector<std::pair<std::string, int>> texts;
    for (const auto& item : document.pages()[0].items())
        if (auto* t = std::get_if<rt::report::TextItem>(&item)) texts.emplace_back(t->text, t->box.y);
    ASSERT_EQ(texts.size(), 2u) << "the blank line prints as space";
    EXPECT_EQ(texts[0].first, "ATENCIÓN");
    EXPECT_EQ(texts[1].first, "Nueva versión disponible");
    // The blank line still takes a row, so the two texts sit two rows of 4.5 mm apart.
    EXPECT_EQ(texts[1].second - texts[0].second, 2 * rt::report::mm(4.5));

    EXPECT_TRUE(sh::noticeReport({}).empty()) << "an empty list prints no detail";
}

}  // namespace
