#pragma once
// The run every report shares: the preview question, the records read a batch per timer
// tick behind a progress window, cancelling with the offer of the pages made so far,
// then the preview, the printing or the "nothing to show" notice: a run never ends
// without one of them. The decisions live here, without a display; the progress window
// only forwards its timer, its Cancel button and Escape, which is the same button.
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/messages/message_service.h"
#include "runtime/report/band_layout.h"
#include "runtime/report/document.h"
#include "shared/reports/display_strings.h"

namespace sh {

// What the report supplies: its files, its driving records and the printing of each.
class ReportSource {
public:
    virtual ~ReportSource() = default;
    // Opens the report's files; called once the preview question was answered.
    virtual void open() {}
    // The progress base, taken once before the reading starts.
    virtual long recordCount() = 0;
    // "QUICKSCAN=on" before the scan of the driving file, "QUICKSCAN=off" after it.
    virtual void quickScan(bool on) = 0;
    // The first call sets the report's view and reads its first record, later calls
    // the next one. False at the end, or when a record cannot be read.
    virtual bool readNext() = 0;
    // Prints the bands of the record just read.
    virtual void printRecord() = 0;
    // Closes the files open() opened.
    virtual void close() {}
};

// Where the pages go: the preview window and the printer.
class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    // Shows the pages. Returns 1 when the user chose to print them, with `copies` set to
    // the copies wanted; any other value otherwise.
    virtual int preview(const rt::report::Document& pages, int& copies) = 0;
    // Prints the pages in `copies` copies.
    virtual void print(const rt::report::Document& pages, int copies) = 0;
};

// The progress window as the run sees it.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    // Called only when the whole-number percentage changed.
    virtual void showPercent(int percent, const std::string& line) = 0;
    virtual void close() = 0;
};

struct ReportRunOptions {
    int batch = 25;  // records per timer tick
    rt::Icon previewIcon = rt::Icon::Exclamation;  // the preview question
    rt::Icon cancelIcon = rt::Icon::Exclamation;   // the cancel and partial-preview questions
    rt::Icon noticeIcon = rt::Icon::Information;   // nothing to preview or to print
    bool percentLine = true;  // the line under the bar; some reports hide it
    // Set when the caller already chose whether to preview: the question is not asked.
    std::optional<bool> preview{};
};

class ReportRun {
public:
    ReportRun(ReportSource& source, rt::report::BandLayout& layout, ReportOutput& output, rt::MessageService& messages,
              DisplayStrings texts, ReportRunOptions options = {});

    // Asks whether to preview. Cancel ends the run there, with no file opened: false.
    // Otherwise opens the report's files, takes the progress base, sends QUICKSCAN=on.
    bool start();

    bool previewing() const { return previewing_; }
    std::string windowTitle() const;
    const std::string& userText() const { return texts_.ProgWinUsrText; }
    // The percentage in three places followed by ProgWinPctText: "  7% Completed".
    std::string percentLine() const;
    int percent() const { return percent_; }
    long recordsRead() const { return read_; }
    int batch() const { return batch_; }
    bool showsPercentLine() const { return options_.percentLine; }
    bool readingEnded() const { return ended_; }

    // The progress window reports itself here; it is closed when the reading ends.
    void setView(ProgressView* view) { view_ = view; }
    // The progress window opened: read the first record.
    void windowOpened();
    // One timer tick: print and read up to a batch of records.
    void tick();
    // The Cancel button; Escape and the window's close box press it too.
    void cancel();

    // After the reading: the preview, the printing or the notice; closes the report's
    // files and makes the folder current when the run started current again. Returns the
    // report's response: 1 completed (or printed from the preview), 2 otherwise.
    int finish();

private:
    int ask(rt::Icon icon, const std::string& title, const std::string& text, int buttons, int defaultButton);
    void notice(const std::string& title, const std::string& text);
    void endReading(bool completed);
    void countRead();

    ReportSource& source_;
    rt::report::BandLayout& layout_;
    ReportOutput& output_;
    rt::MessageService& messages_;
    DisplayStrings texts_;
    ReportRunOptions options_;
    ProgressView* view_ = nullptr;
    std::filesystem::path startFolder_;

    bool started_ = false;
    bool previewing_ = false;
    bool have_ = false;  // a record is read and waits to be printed
    bool ended_ = false;
    bool completed_ = false;  // the records ran out after at least one, or a partial preview
    bool finished_ = false;
    int batch_ = 25;
    int copies_ = 1;
    long base_ = 0;
    long read_ = 0;
    int percent_ = 0;
    int response_ = 2;
};

}  // namespace sh
