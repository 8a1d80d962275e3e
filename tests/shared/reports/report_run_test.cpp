/*
 * Tests ReportRun without a window, calling its steps by hand. make() rebuilds the source, output,
 * view, scripted messages and run, and begin() queues the preview answer, calls start() and then
 * windowOpened(). Each tick() reads a batch (25 records in these cases) and prints a detail band
 * for each record. cancel() asks the cancel questions using the queued answers, and finish()
 * previews or prints the document through Output and returns a response. The Source logs open,
 * quick-scan and close events, so tests check their order, and Output's answer to a preview
 * decides whether it is printed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "runtime/messages/scripted_messages.h"
#include "shared/reports/report_run.h"
#include "support/temp_folder.h"

using namespace rt::report;
using sh::ReportRun;

namespace {

// A report over `count` numbered records; `base` is what it counted before reading.
struct Source : sh::ReportSource {
    long count = 0;
    // The total that recordCount() reports before reading; the percentage is records read against
    // this number.
    long base = 0;
    long next = 0;     // the record readNext() hands out next
    long current = 0;  // the record read last
    std::vector<std::string> events;
    std::vector<long> printed;
    BandLayout* layout = nullptr;
    std::function<void()> onPrint;

    void open() override { events.push_back("open"); }
    long recordCount() override { return base; }
    void quickScan(bool on) override { events.push_back(on ? "QUICKSCAN=on" : "QUICKSCAN=off"); }
    // Hands out records 1 to count in turn and keeps the last number in `current`, which the
    // layout's value lookup shows.
    bool readNext() override {
        if (next >= count) return false;
        current = ++next;
        return true;
    }
    void printRecord() override {
        printed.push_back(current);
        layout->printDetail();
        if (onPrint) onPrint();
    }
    void close() override { events.push_back("close"); }
};

struct Output : sh::ReportOutput {
    int answer = 2;
    int copiesChosen = 1;
    std::vector<int> previewed;               // pages of each preview
    std::vector<std::pair<int, int>> prints;  // pages and copies of each print
    // The run always offers 1 copy. The stub replaces it with the chosen count and returns
    // `answer`, where 1 means print and 2 means only look.
    int preview(const Document& doc, int& copies) override {
        previewed.push_back(doc.pageCount());
        EXPECT_EQ(copies, 1);
        copies = copiesChosen;
        return answer;
    }
    void print(const Document& doc, int copies) override { prints.emplace_back(doc.pageCount(), copies); }
};

struct View : sh::ProgressView {
    std::vector<int> shown;
    std::string line;
    bool closed = false;
    // Logs every percentage drawn, so a test can see when a redraw is skipped.
    void showPercent(int percent, const std::string& l) override {
        shown.push_back(percent);
        line = l;
    }
    void close() override { closed = true; }
};

// 10 mm details on a page whose body holds 27 of them.
ReportDefinition numbered() {
    ReportDefinition d;
    // The value named "n" is filled from source.current by the lookup made in make().
    d.details = {Band{"detail", mm(10), {BandItem::value({0, 0, mm(50), mm(5)}, "n")}}};
    return d;
}

class ReportRunTest : public ::testing::Test {
protected:
    // A fresh run; each case of a table starts from here.
    void make(long count, long base, sh::ReportRunOptions options = {}) {
        // Every member is replaced, including messages with its queued answers and history, so
        // each case of a table starts clean.
        source = Source{};
        output = Output{};
        view = View{};
        messages = rt::ScriptedMessages{};
        source.count = count;
        source.base = base;
        // The lookup captures `this` and reads source.current at print time, so each detail shows
        // its own record number.
        layout.emplace(numbered(), [this](std::string_view) { return std::to_string(source.current); });
        source.layout = &*layout;
        sh::DisplayStrings texts =
            sh::loadDisplayStrings("NOSUCH.INI", "", "Vista Previa", "Desea una vista previa del reporte ?");
        // The run takes the source, layout, output and messages built above and the default texts,
        // with the preview question's title and text given here.
        run.emplace(source, *layout, output, messages, texts, options);
        run->setView(&view);
    }
    // Answers the preview question and opens the window.
    void begin(int previewAnswer) {
        messages.answer(previewAnswer);
        ASSERT_TRUE(run->start());
        // Stands in for the progress window appearing; ticks may follow.
        run->windowOpened();
    }
    const rt::RecordedMessage& shown(std::size_t i) { return messages.shown().at(i); }

    Source source;
    std::optional<BandLayout> layout;
    Output output;
    View view;
    rt::ScriptedMessages messages;
    std::optional<ReportRun> run;
};

}  // namespace

TEST_F(ReportRunTest, CancelAtThePreviewQuestionOpensNothing) {
    make(10, 10);
    // Cancel at the preview question makes start() return false. finish() then returns 2 without
    // opening the source, so no event is logged.
    messages.answer(rt::ButtonCancel);
    EXPECT_FALSE(run->start());
    EXPECT_EQ(run->finish(), 2);
    EXPECT_TRUE(source.events.empty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(shown(0).title, "Vista Previa");
    EXPECT_EQ(shown(0).text, "Desea una vista previa del reporte ?");
    EXPECT_EQ(shown(0).icon, rt::Icon::Exclamation);
    EXPECT_EQ(shown(0).buttons, rt::ButtonYes | rt::ButtonNo | rt::ButtonCancel);
    EXPECT_EQ(shown(0).defaultButton, rt::ButtonYes);
}

TEST_F(ReportRunTest, ReadsABatchPerTickThenPreviewsAndPrintsTheCopiesChosen) {
    make(60, 60);
    output.answer = 1;
    output.copiesChosen = 3;
    begin(rt::ButtonYes);
    EXPECT_EQ(run->windowTitle(), "Generating Report");
    EXPECT_EQ(source.events, (std::vector<std::string>{"open", "QUICKSCAN=on"}));

    // 60 records at 25 a tick: 25, then 50, then the last 10; the third tick ends reading.
    const std::size_t afterTick[] = {25, 50, 60};
    for (std::size_t expected : afterTick) {
        EXPECT_FALSE(run->readingEnded());
        run->tick();
        EXPECT_EQ(source.printed.size(), expected);
    }
    EXPECT_TRUE(run->readingEnded());
    EXPECT_TRUE(view.closed);
    // Quick scanning is turned off as soon as reading ends, but the source is closed only in
    // finish().
    EXPECT_EQ(source.events.back(), "QUICKSCAN=off");
    EXPECT_EQ(view.line, "100% Completed");

    EXPECT_EQ(run->finish(), 1);
    EXPECT_EQ(output.previewed, (std::vector<int>{3}));  // 27 + 27 + 6 details
    // Answer 1 prints the 3 previewed pages with the 3 copies chosen.
    EXPECT_EQ(output.prints, (std::vector<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(source.events.back(), "close");
    // Only the preview question was shown.
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_F(ReportRunTest, PercentIsRedrawnOnlyWhenItChangesAndNeverPasses100) {
    struct Case {
        long records, base;
        std::vector<int> shown;
    };
    // Percent is read times 100 over base, cut down to a whole number. For 6 of 12: 8, 16, 25, 33,
    // 41, 50. For 5 of 2: 50, then 100, and records 3 to 5 stay capped at 100 with no redraw.
    const Case cases[] = {
        {6, 12, {8, 16, 25, 33, 41, 50}},
        {8, 200, {1, 2, 3, 4}},  // 0, 1, 1, 2, 2, 3, 3, 4: only changes are drawn
        {5, 2, {50, 100}},       // records added after the count
        {3, 0, {}},              // nothing counted: the bar stays at 0
    };
    for (const Case& c : cases) {
        make(c.records, c.base);
        begin(rt::ButtonYes);
        while (!run->readingEnded()) run->tick();
        EXPECT_EQ(view.shown, c.shown) << c.records << "/" << c.base;
        // Even when more records are read than were counted, percent() stays at or below 100.
        EXPECT_LE(run->percent(), 100);
    }
}

TEST_F(ReportRunTest, CancelMidRunOffersThePartialPreview) {
    make(100, 100);
    begin(rt::ButtonYes);
    // One tick reads 25 of the 100 records.
    run->tick();
    messages.answer(rt::ButtonYes);  // sure
    messages.answer(rt::ButtonYes);  // preview what is made
    // The sure question has Yes and No with No as default. The partial question adds Ignore, also
    // with No as default. Both Yes answers end reading at 25 records.
    run->cancel();
    EXPECT_TRUE(run->readingEnded());
    EXPECT_EQ(source.events.back(), "QUICKSCAN=off");

    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(shown(1).title, "Question");
    EXPECT_EQ(shown(1).icon, rt::Icon::Exclamation);
    EXPECT_EQ(shown(2).icon, rt::Icon::Exclamation);
    EXPECT_EQ(shown(1).text, "Are you sure you want to CANCEL this Report?");
    EXPECT_EQ(shown(1).buttons, rt::ButtonYes | rt::ButtonNo);
    EXPECT_EQ(shown(1).defaultButton, rt::ButtonNo);
    EXPECT_EQ(shown(2).text, "Report Cancellation Requested!||Preview Report generated so far?");
    EXPECT_EQ(shown(2).buttons, rt::ButtonYes | rt::ButtonNo | rt::ButtonIgnore);
    EXPECT_EQ(shown(2).defaultButton, rt::ButtonNo);

    output.answer = 2;  // looked at, not printed
    EXPECT_EQ(run->finish(), 2);
    // The 25 records fit on one page, so the partial preview has a single page.
    EXPECT_EQ(source.printed.size(), 25u);
    EXPECT_EQ(output.previewed, (std::vector<int>{1}));
    EXPECT_TRUE(output.prints.empty());
}

TEST_F(ReportRunTest, CancelAnswersDecideWhetherTheRunGoesOn) {
    struct Case {
        const char* name;
        std::vector<int> answers;
        std::size_t printedByNextTick;  // after the 25 of the first tick
        int pagesPreviewed;             // 0: no preview
        bool notice;                    // "Nothing to Preview."
    };
    // No goes on at 25 a tick to all 100 records (3 full pages of 27 and 19 more lines, so 4
    // pages). Ignore also reaches the end but reads one record a tick, giving 26 after the next
    // tick. Yes stops at 25 records on 1 page. No stops at 25 with no preview.
    const Case cases[] = {
        {"not sure: goes on at 25", {rt::ButtonNo}, 50, 4, false},
        // Cancel, sure, then Ignore: the whole report, one record a tick.
        {"ignore: goes on at 1 a tick", {rt::ButtonYes, rt::ButtonIgnore}, 26, 4, false},
        {"partial preview", {rt::ButtonYes, rt::ButtonYes}, 25, 1, false},
        // The clerk refused the pages made: the run says that nothing is shown.
        {"no partial preview", {rt::ButtonYes, rt::ButtonNo}, 25, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(100, 100);
        begin(rt::ButtonYes);
        run->tick();
        for (int a : c.answers) messages.answer(a);
        run->cancel();
        run->tick();
        EXPECT_EQ(source.printed.size(), c.printedByNextTick);
        while (!run->readingEnded()) run->tick();
        run->finish();
        EXPECT_EQ(output.previewed, c.pagesPreviewed ? std::vector<int>{c.pagesPreviewed} : std::vector<int>{});
        // One preview question, one message per queued answer, and the notice when nothing is
        // previewed.
        ASSERT_EQ(messages.shown().size(), 1 + c.answers.size() + (c.notice ? 1 : 0));
        if (c.notice) {
            EXPECT_EQ(messages.last().text, "Nothing to Preview.");
        }
    }
}

TEST_F(ReportRunTest, NoRecordsGiveTheNothingNotice) {
    struct Case {
        int answer;
        const char* text;
    };
    // With zero records, reading ends during begin() and the view closes. finish() returns 2, and
    // the notice's text depends on whether preview or print was chosen.
    for (const Case& c : {Case{rt::ButtonYes, "Nothing to Preview."}, Case{rt::ButtonNo, "Nothing to Print."}}) {
        make(0, 0);
        begin(c.answer);
        EXPECT_TRUE(run->readingEnded());
        EXPECT_TRUE(view.closed);
        EXPECT_EQ(run->finish(), 2);
        ASSERT_EQ(messages.shown().size(), 2u);
        EXPECT_EQ(shown(1).title, "NOTE...");
        EXPECT_EQ(shown(1).text, c.text);
        EXPECT_EQ(shown(1).icon, rt::Icon::Information);
        EXPECT_EQ(shown(1).buttons, rt::ButtonOk);
        EXPECT_TRUE(output.previewed.empty());
        EXPECT_TRUE(output.prints.empty());
        // Even with no records the source is opened and closed, and quick scanning is turned on
        // and off.
        EXPECT_EQ(source.events, (std::vector<std::string>{"open", "QUICKSCAN=on", "QUICKSCAN=off", "close"}));
    }
}

// Each report family gives the icons of its preview question, of its cancel questions and
// of its notice apart.
TEST_F(ReportRunTest, EachMessageTakesTheIconTheReportGivesIt) {
    // The defaults seen above are Exclamation for the preview and cancel questions and Information
    // for the notice; each can be set apart through the options.
    sh::ReportRunOptions options;
    options.previewIcon = rt::Icon::Question;
    options.cancelIcon = rt::Icon::None;
    options.noticeIcon = rt::Icon::Exclamation;
    make(100, 100, options);
    begin(rt::ButtonYes);
    run->tick();
    messages.answer(rt::ButtonYes);  // sure
    messages.answer(rt::ButtonNo);   // no partial preview: the notice
    run->cancel();
    run->finish();
    std::vector<std::pair<std::string, rt::Icon>> shownIcons;
    for (const auto& m : messages.shown()) shownIcons.emplace_back(m.text, m.icon);
    EXPECT_EQ(shownIcons, (std::vector<std::pair<std::string, rt::Icon>>{
                              {"Desea una vista previa del reporte ?", rt::Icon::Question},
                              {"Are you sure you want to CANCEL this Report?", rt::Icon::None},
                              {"Report Cancellation Requested!||Preview Report generated so far?", rt::Icon::None},
                              {"Nothing to Preview.", rt::Icon::Exclamation},
                          }));
}

TEST_F(ReportRunTest, PrintingDirectly) {
    struct Case {
        const char* name;
        int cancelAfterTicks;  // -1: never
        std::vector<std::pair<int, int>> prints;
        int response;
        bool notice;  // "Nothing to Print."
    };
    // 40 records: run to the end, 27 + 13 lines make 2 pages printed once, and the response is 1.
    // A cancel after one tick prints the 25 records read on 1 page and returns 2. A cancel before
    // any tick reads nothing, prints nothing and gives the notice.
    const Case cases[] = {
        {"to the end", -1, {{2, 1}}, 1, false},
        {"cancel prints what was made", 1, {{1, 1}}, 2, false},
        {"cancel before the first tick: nothing made, said so", 0, {}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(40, 40);
        // No at the preview question prints directly, and the window title changes to match.
        begin(rt::ButtonNo);
        EXPECT_EQ(run->windowTitle(), "Printing Report");
        for (int t = 0; t < c.cancelAfterTicks; ++t) run->tick();
        if (c.cancelAfterTicks >= 0) {
            messages.answer(rt::ButtonYes);  // no partial question when printing
            run->cancel();
        }
        while (!run->readingEnded()) run->tick();
        EXPECT_EQ(run->finish(), c.response);
        EXPECT_TRUE(output.previewed.empty());
        EXPECT_EQ(output.prints, c.prints);
        // The preview question, plus the sure question if cancelled, plus the notice when nothing
        // was printed.
        EXPECT_EQ(messages.shown().size(), 1u + (c.cancelAfterTicks >= 0 ? 1 : 0) + (c.notice ? 1 : 0));
        if (c.notice) {
            EXPECT_EQ(messages.last().text, "Nothing to Print.");
        }
    }
}

// The source changes the current folder while printing, yet after finish() the folder at the start
// of the run is current again.
TEST_F(ReportRunTest, TheStartingFolderIsCurrentAgainAfterTheRun) {
    testing_support::TempFolder elsewhere;
    const auto start = std::filesystem::current_path();
    make(3, 3);
    source.onPrint = [&] { std::filesystem::current_path(elsewhere.path()); };
    begin(rt::ButtonYes);
    run->tick();
    run->finish();
    EXPECT_EQ(std::filesystem::current_path(), start);
}
