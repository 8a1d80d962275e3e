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

namespace rt::report {

// The text of a field of the current record.
using FieldSource = std::function<std::string(std::string_view field)>;

class BandLayout {
public:
    BandLayout(ReportDefinition definition, FieldSource fields);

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
    int pagesStarted() const {
        return document_ ? document_->pageCount() : static_cast<int>(pages_.size());
    }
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

    void place(const Band& band, const FieldSource& fields);
    void emitBand(const Band& band, Unit x, Unit y, const FieldSource& fields);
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
    bool pageOpen_ = false;
    bool anyDetail_ = false;
    bool finished_ = false;
    Unit cursor_ = 0;
    std::optional<Document> document_;
};

}  // namespace rt::report
