// The progress window only forwards: its timer reads the batches, Escape asks to cancel,
// and it closes itself when the reading ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "runtime/messages/scripted_messages.h"
#include "shared/reports/progress_window.h"

using namespace rt::report;

namespace {

// Other tests of this program may have made the application already.
QApplication& app() {
    // Qt allows only one application object, so an existing one is reused.
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance())) return *existing;
    // The statics keep argc and argv alive for the whole life of the application object, as
    // QApplication requires; the object is never deleted, so it outlives every test.
    static int argc = 1;
    static char name[] = "shared_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// A source of `count` records: readNext moves `read` forward until it reaches count, and
// recordCount gives the total used for the percentage.
struct Source : sh::ReportSource {
    long count = 0, read = 0;
    BandLayout* layout = nullptr;
    std::function<void(long)> onPrint;
    long recordCount() override { return count; }
    void quickScan(bool) override {}
    // `++read` is at least 1 here, so the expression is true exactly while records remain.
    bool readNext() override { return read < count && ++read; }
    void printRecord() override {
        layout->printDetail();
        // onPrint gets the number of the record just read, which lets a test act at a chosen
        // record.
        if (onPrint) onPrint(read);
    }
};

struct Output : sh::ReportOutput {
    std::vector<int> previewed;
    // Records the page count of each preview. Returning 2 means the preview is only looked at, so
    // print is never reached.
    int preview(const Document& doc, int&) override {
        previewed.push_back(doc.pageCount());
        return 2;
    }
    void print(const Document&, int) override {}
};

ReportDefinition oneLinePerRecord() {
    ReportDefinition d;
    // One 10 mm detail band per record; a page holds 27 of them.
    d.details = {Band{"detail", mm(10), {BandItem::label({0, 0, mm(20), mm(5)}, "x")}}};
    return d;
}

}  // namespace

TEST(ProgressWindowTest, TicksUntilTheRecordsRunOutThenCloses) {
    app();
    Source source;
    source.count = 120;
    // The field lookup returns empty text, since the band only has a fixed label.
    BandLayout layout(oneLinePerRecord(), [](std::string_view) { return std::string(); });
    source.layout = &layout;
    Output output;
    rt::ScriptedMessages messages;
    // This Yes answers the preview question asked by start(), so the run previews.
    messages.answer(rt::ButtonYes);
    // NOSUCH.INI does not exist, so every text is its default and the preview title is "Generating
    // Report".
    sh::ReportRun run(source, layout, output, messages, sh::loadDisplayStrings("NOSUCH.INI", "", "T", "Q"));
    ASSERT_TRUE(run.start());
    sh::ProgressWindow window(run);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Generating Report"));
    // If the run never ends, rejecting after 10 s ends exec() so the checks below fail instead of
    // the test hanging.
    QTimer::singleShot(10000, &window, &QDialog::reject);  // a stuck run fails, not hangs
    // exec() runs the event loop. The window's timer reads batches until reading ends, and then
    // the window closes itself.
    window.exec();
    EXPECT_TRUE(run.readingEnded());
    EXPECT_EQ(run.recordsRead(), 120);
    run.finish();
    // 120 lines at 27 a page: four full pages hold 108, and the remaining 12 make a fifth page.
    EXPECT_EQ(output.previewed, (std::vector<int>{5}));
}

// Escape is the Cancel button: its question, and every answer with the Cancel button's
// outcome, down to the whole report after Ignore.
TEST(ProgressWindowTest, EscapeIsTheCancelButton) {
    app();
    // `whole` marks answers that let the run go on to the end; `previewed` marks answers that lead
    // to a preview.
    struct Case {
        const char* name;
        std::vector<int> answers;
        bool whole;         // the whole report was read and previewed
        bool previewed;
    };
    const Case cases[] = {
        {"not sure: the run goes on", {rt::ButtonNo}, true, true},
        {"sure, then ignore: the whole report", {rt::ButtonYes, rt::ButtonIgnore}, true, true},
        {"sure, then the pages made so far", {rt::ButtonYes, rt::ButtonYes}, false, true},
        {"sure, no pages: said so", {rt::ButtonYes, rt::ButtonNo}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Source source;
        source.count = 300;
        BandLayout layout(oneLinePerRecord(), [](std::string_view) { return std::string(); });
        source.layout = &layout;
        Output output;
        rt::ScriptedMessages messages;
        // Only the preview answer is queued before start(). The case's answers are queued at
        // record 30, so the cancel questions use them.
        messages.answer(rt::ButtonYes);  // preview
        sh::ReportRun run(source, layout, output, messages, sh::loadDisplayStrings("NOSUCH.INI", "", "T", "Q"));
        ASSERT_TRUE(run.start());
        sh::ProgressWindow window(run);
        // At record 30 the answers are queued and an Escape key press is posted. The event loop
        // delivers it after this print returns, and it then asks the cancel question.
        source.onPrint = [&](long n) {
            if (n != 30) return;
            for (int a : c.answers) messages.answer(a);
            QApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        };
        QTimer::singleShot(10000, &window, &QDialog::reject);
        window.exec();
        ASSERT_TRUE(run.readingEnded());
        // No and Ignore let reading go on to all 300 records; the other two answers stop it early.
        EXPECT_EQ(run.recordsRead() == 300, c.whole);
        run.finish();
        // Message 0 is the preview question and message 1 is the cancel question that Escape
        // asked.
        ASSERT_GE(messages.shown().size(), 2u);
        EXPECT_EQ(messages.shown()[1].text, "Are you sure you want to CANCEL this Report?");
        if (c.whole) {
            // 300 lines: eleven full pages hold 297, and the last 3 make page twelve.
            EXPECT_EQ(output.previewed, (std::vector<int>{12}));  // 300 lines, 27 a page
        }
        EXPECT_EQ(output.previewed.size(), c.previewed ? 1u : 0u);
        if (!c.previewed) {
            // Refusing the partial preview leads to no preview and the "Nothing to Preview."
            // notice as the last message.
            EXPECT_EQ(messages.last().text, "Nothing to Preview.");
        }
    }
}

// With percentLine off, the label showing "% Completed" is hidden. The window is shown first
// because isVisible() is false for every child of a hidden window.
TEST(ProgressWindowTest, AReportMayHideThePercentageLine) {
    app();
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        Source source;
        BandLayout layout(oneLinePerRecord(), [](std::string_view) { return std::string(); });
        source.layout = &layout;
        Output output;
        rt::ScriptedMessages messages;
        messages.answer(rt::ButtonYes);
        sh::ReportRunOptions options;
        options.percentLine = shown;
        sh::ReportRun run(source, layout, output, messages, sh::loadDisplayStrings("NOSUCH.INI", "", "T", "Q"),
                          options);
        ASSERT_TRUE(run.start());
        sh::ProgressWindow window(run);
        window.show();
        int percentLines = 0;
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("% Completed")) && label->isVisible()) ++percentLines;
        EXPECT_EQ(percentLines, shown ? 1 : 0);
        // The window is hidden before finish() so the next case starts without it.
        window.hide();
        run.finish();
    }
}
