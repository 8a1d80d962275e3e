/*
 * Runs one report as a series of state flags. start() asks the preview question, or takes the
 * answer from the options, then opens the source. windowOpened() reads the first record, and each
 * tick() prints and reads up to a batch of records. cancel() or running out of records calls
 * endReading(). finish() then previews, prints or shows a notice, closes the source and puts the
 * starting folder back. Once finish() has run, later calls return the stored response without
 * doing anything again.
 */
#include "shared/reports/report_run.h"

#include <fmt/format.h>
#include <algorithm>
#include <system_error>

namespace sh {

// The batch is kept at least 1. With 0, tick() would never print or read, and the run could never
// end by itself.
ReportRun::ReportRun(ReportSource& source, rt::report::BandLayout& layout, ReportOutput& output,
                     rt::MessageService& messages, DisplayStrings texts, ReportRunOptions options)
    : source_(source),
      layout_(layout),
      output_(output),
      messages_(messages),
      texts_(std::move(texts)),
      options_(options),
      batch_(std::max(options.batch, 1)) {}

// Returns the button pressed. Note that the message service takes the text before the title.
int ReportRun::ask(rt::Icon icon, const std::string& title, const std::string& text, int buttons, int defaultButton) {
    return messages_.message(text, title, icon, buttons, defaultButton);
}

void ReportRun::notice(const std::string& title, const std::string& text) {
    messages_.message(text, title, options_.noticeIcon, rt::ButtonOk, rt::ButtonOk);
}

bool ReportRun::start() {
    std::error_code ec;
    // The folder is kept so that finish() can make it current again. On error the path stays
    // empty, and finish() skips restoring it.
    startFolder_ = std::filesystem::current_path(ec);
    // When the options already hold a choice, it becomes Yes or No without a dialog. Any other
    // button, such as Cancel, ends the run below.
    const int answer = options_.preview ? (*options_.preview ? rt::ButtonYes : rt::ButtonNo)
                                        : ask(options_.previewIcon, texts_.AskPrvwDialogTitle, texts_.AskPrvwDialogText,
                                              rt::ButtonYes | rt::ButtonNo | rt::ButtonCancel, rt::ButtonYes);
    if (answer != rt::ButtonYes && answer != rt::ButtonNo) {
        // Setting both flags makes windowOpened(), tick() and cancel() do nothing. finish() then
        // returns 2 without previewing, printing or closing a source that was never opened.
        ended_ = finished_ = true;
        return false;
    }
    previewing_ = answer == rt::ButtonYes;
    started_ = true;
    source_.open();
    // The base is counted before QUICKSCAN is switched on. It is the divisor for every later
    // percentage.
    base_ = source_.recordCount();
    source_.quickScan(true);
    return true;
}

std::string ReportRun::windowTitle() const { return previewing_ ? texts_.ProgWinTitlePrvw : texts_.ProgWinTitlePrnt; }

std::string ReportRun::percentLine() const { return fmt::format("{:>3}{}", percent_, texts_.ProgWinPctText); }

void ReportRun::countRead() {
    ++read_;
    if (percent_ >= 100) return;
    // A base counted before other stations added records must not take the bar past 100.
    const int now = base_ > 0 ? static_cast<int>(std::min<long>(read_ * 100 / base_, 100)) : 0;
    // The view is told only when the whole number changes, as ProgressView expects.
    if (now == percent_) return;
    percent_ = now;
    if (view_) view_->showPercent(percent_, percentLine());
}

void ReportRun::windowOpened() {
    // read_ > 0 stops a second open notice from reading the first record again.
    if (!started_ || ended_ || read_ > 0) return;
    have_ = source_.readNext();
    if (!have_) {
        endReading(false);
        return;
    }
    countRead();
    copies_ = 1;  // the report prints one copy unless the preview asks for more
}

void ReportRun::tick() {
    if (!started_ || ended_) return;
    // Each pass prints the record already read, then reads the next one. A record is counted only
    // when one was actually read.
    for (int i = 0; i < batch_ && have_; ++i) {
        source_.printRecord();
        have_ = source_.readNext();
        if (have_) countRead();
    }
    // The run is complete only if at least one record was read.
    if (!have_) endReading(read_ > 0);
}

void ReportRun::cancel() {
    if (!started_ || ended_) return;
    // The default button is No, so pressing Enter keeps the report running.
    if (ask(options_.cancelIcon, texts_.CancelAreYouSureTitle, texts_.CancelAreYouSureText, rt::ButtonYes | rt::ButtonNo, rt::ButtonNo) !=
        rt::ButtonYes)
        return;
    // From here on the reading goes one record per tick. If the user then chooses Ignore, the run
    // continues at that pace.
    batch_ = 1;
    // The partial offer is made only when previewing and once the layout has started a page.
    if (previewing_ && layout_.pagesStarted() > 0) {
        const int answer = ask(options_.cancelIcon, texts_.CancelPrvwPartialTitle, texts_.CancelPrvwPartialText,
                               rt::ButtonYes | rt::ButtonNo | rt::ButtonIgnore, rt::ButtonNo);
        if (answer == rt::ButtonIgnore) return;
        if (answer == rt::ButtonYes) {
            endReading(true);  // the pages made so far are previewed
            return;
        }
    }
    // This covers printing directly, previewing with no page started, or answering No. The reading
    // ends as incomplete.
    endReading(false);
}

void ReportRun::endReading(bool completed) {
    ended_ = true;
    completed_ = completed;
    have_ = false;
    // This switches off the QUICKSCAN that start() switched on.
    source_.quickScan(false);
    if (view_) view_->close();
}

int ReportRun::finish() {
    if (finished_) return response_;
    finished_ = true;
    if (!ended_) endReading(false);
    // The starting value is 1 or 2 from completed_. Previewing can replace it: preview 1 prints
    // with at least one copy, 0 becomes 2, and any other value is returned as it is.
    response_ = completed_ ? 1 : 2;

    // Whatever way the reading ended, the run ends with the preview, the printing, or the
    // notice that there is nothing to show: never silently.
    if (previewing_) {
        // An incomplete preview does not collect the layout's pages. The empty document then leads
        // to the nothing-to-preview notice.
        const rt::report::Document pages = completed_ ? layout_.finish() : rt::report::Document{};
        if (!pages.empty()) {
            int copies = copies_;
            const int answer = output_.preview(pages, copies);
            if (answer == 1) output_.print(pages, std::max(copies, 1));
            response_ = answer == 0 ? 2 : answer;
        } else {
            notice(texts_.NothingToPrvwTitle, texts_.NothingToPrvwText);
        }
    } else {
        // Printing directly, the pages made before a cancel have gone to the printer.
        const rt::report::Document pages = layout_.finish();
        if (!pages.empty())
            output_.print(pages, copies_);
        else
            notice(texts_.NothingToPrntTitle, texts_.NothingToPrntText);
    }

    source_.close();
    std::error_code ec;
    // The folder is changed back only when it was recorded and differs now. Errors are ignored.
    if (!startFolder_.empty() && std::filesystem::current_path(ec) != startFolder_)
        std::filesystem::current_path(startFolder_, ec);
    return response_;
}

}  // namespace sh
