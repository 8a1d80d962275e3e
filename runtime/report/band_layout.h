#pragma once
// Fills pages band by band. The report prints its details one record at a time; the
// layout prints the group headers and footers at each break, the page header and footer
// on every page, starts a new page when a band does not fit, and fills in the page
// numbers once the page count is known. finish() hands the pages over as a Document.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/report/band.h"
#include "runtime/report/document.h"
#include "runtime/report/text_lines.h"
#include "runtime/values/decimal.h"

namespace rt::report {

// The text of a field of the current record. A name the source does not know is a fault
// in the report's definition: the source calls unknownField, never answers a blank.
using FieldSource = std::function<std::string(std::string_view field)>;
[[noreturn]] void unknownField(std::string_view field);

class BandLayout {
public:
    // `measure` breaks the growing items' lines; by default as the renderers draw them.
    BandLayout(ReportDefinition definition, FieldSource fields, TextMeasure measure = measureText);

    // Prints the named detail band (the first one when no name is given) for the current
    // record, after the footers and headers of any group whose break value changed.
    // A group footer shows its fields as they were when the group's last detail printed,
    // so that it describes the group it closes, not the record that broke it.
    void printDetail(std::string_view detail = {});
    // Hides or shows every item of that name from the next band printed on.
    void setHidden(std::string_view item, bool hidden);
    // Closes the page; the next band starts a new one.
    void endPage();

    // Pages started so far, the open one included.
    int pagesStarted() const { return document_ ? document_->pageCount() : static_cast<int>(pages_.size()); }
    bool finished() const { return finished_; }

    // Prints the last group footers and the report end (when any detail was printed),
    // closes the last page and fills in the page numbers. Later calls return the same
    // pages; nothing prints after it.
    Document finish();

private:
    struct PendingPageText {
        int page;
        std::size_t item;
        PageText text;
    };

    // The lines of each growing item, from `first` on, `count` of them (all: -1).
    struct Rows {
        std::map<const BandItem*, std::vector<std::string>> lines;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    void place(const Band& band, const FieldSource& fields);
    void emitBand(const Band& band, Unit x, Unit y, const FieldSource& fields, const Rows* rows = nullptr);
    std::string textOf(const BandItem& item, const FieldSource& fields) const;
    Decimal amountOf(const BandItem& item) const;
    void addToTotals();
    void resetTotals(const Band& band);
    void printFooters(std::size_t fromGroup);
    void openPage();
    void closePage();
    bool isHidden(const BandItem& item) const;
    Unit bodyTop() const;
    Unit bodyBottom() const;

    ReportDefinition def_;
    FieldSource fields_;
    std::map<std::string, bool, std::less<>> hidden_;
    std::vector<std::vector<Item>> pages_;
    std::vector<PendingPageText> pageTexts_;
    std::vector<std::optional<std::string>> breakValues_;
    std::map<std::string, std::string, std::less<>> lastDetailFields_;
    std::map<const BandItem*, std::string> lastDetailReads_;
    std::map<const BandItem*, Decimal> totals_;
    TextMeasure measure_;
    bool footers_ = false;  // printing group footers: fields as the group's last detail had them
    bool pageOpen_ = false;
    bool anyDetail_ = false;
    bool finished_ = false;
    Unit cursor_ = 0;
    std::optional<Document> document_;
};

}  // namespace rt::report
