// The page of a list window: how the browse reads its rows, locates, refreshes in place
// and scrolls.
#include "shared/browse/browse_logic.h"

#include <algorithm>

#include "runtime/errors.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/end_window.h"
#include "runtime/window/wait_cursor.h"
#include "shared/browse/field_text.h"
#include "shared/warnings/standard_warning.h"

namespace sh::browse {

namespace {

// Sends the quick-scan option around a read of several rows, where the browse asks for it.
class QuickScan {
public:
    // Sends QUICKSCAN=on when built and QUICKSCAN=off when destroyed, only if asked, so the option
    // covers the reads of the enclosing scope.
    QuickScan(rt::DataFile& f, bool on) : file_(on ? &f : nullptr) {
        if (file_) (void)file_->send("QUICKSCAN=on");  // a hint: always accepted
    }
    ~QuickScan() {
        if (file_) (void)file_->send("QUICKSCAN=off");
    }

private:
    rt::DataFile* file_;
};

// A list whose records all hold some fields at one value reads only that range.
void applyRange(const BrowseDecl& decl, rt::FileCursor& cursor) {
    // Without a range hook the cursor's range is left as it is; the hook fills a fresh record with
    // values and returns the fields that must hold them.
    if (!decl.range) return;
    rt::Record values(cursor.rec().decl());
    const std::vector<rt::Fld> fields = decl.range(values);
    cursor.setRange(fields, values);
}

}  // namespace

// ---- reading ----------------------------------------------------------------------------

void BrowseLogic::rereadRecord(bool watch) {
    if (rows_.empty()) return;
    current_ = std::clamp(current_, 1, int(rows_.size()));
    if (watch) {
        // With watch, the file's buffer rereads the row under watch and the browse's record takes
        // the fresh copy.
        file_.watch();
        if (file_.reget(rows_[current_ - 1].position) == 0)
            cur_.rec() = file_.rec();
        else
            file_.rec() = cur_.rec();  // gone meanwhile: the form gets the row as shown
    } else {
        (void)cur_.reget(rows_[current_ - 1].position);  // gone meanwhile: the row stays as shown
    }
}

void BrowseLogic::syncWindow() {
    if (rows_.empty()) {
        file_.rec() = cur_.rec();
        return;
    }
    rereadRecord(true);
}

void BrowseLogic::resetView() {
    applyRange(decl_, cur_);
    const Order& o = currentOrder();
    if (o.key.valid())
        cur_.set(o.key);
    else
        cur_.setOrder();
}

void BrowseLogic::restart(const std::string& position) {
    const Order& o = currentOrder();
    const int rc = o.key.valid() ? cur_.reset(o.key, position) : cur_.reset(position);
    if (rc) STANDARDWARNING(36);
}

std::string BrowseLogic::positionOfRead() const {
    const Order& o = currentOrder();
    return o.key.valid() ? cur_.position(o.key) : cur_.position();
}

std::string BrowseLogic::highlighted(rt::Fld f) const {
    if (current_ < 1 || current_ > int(rows_.size())) return {};
    return std::string(rt::clip(rows_[std::size_t(current_ - 1)].record.getString(f)));
}

std::string BrowseLogic::rowText() const {
    if (!decl_.rowText) return {};
    if (!decl_.rowText->text) return highlighted(decl_.rowText->field);
    if (current_ < 1 || current_ > int(rows_.size())) return {};
    return decl_.rowText->text(rows_[std::size_t(current_ - 1)].record);
}

// Each column takes its text hook, else the field's text in its picture, else an empty cell; icons
// and colours get one entry per column.
Row BrowseLogic::rowFromRecord(const std::string& position) const {
    Row row{{}, {}, position, cur_.rec()};
    row.cells.reserve(decl_.columns.size());
    for (const auto& c : decl_.columns) {
        if (c.text)
            row.cells.push_back(c.text(cur_.rec()));
        else if (c.field.valid())
            row.cells.push_back(shownText(cur_.rec(), c.field, c.picture));
        else
            row.cells.emplace_back();
        row.icons.push_back(c.icon ? c.icon(cur_.rec()) : std::string());
        row.colours.push_back(c.colour ? c.colour(cur_.rec()) : std::string());
    }
    return row;
}

int BrowseLogic::readRows(int count, bool forward) {
    if (decl_.beforeRows) decl_.beforeRows();
    std::string restartedAt;
    bool skipFirst = false;
    // A page with rows continues from its edge row, the last going forward or the first going
    // back; the restart lands on it again, so the first record is skipped when it is still that
    // row.
    if (!rows_.empty()) {
        restartedAt = forward ? rows_.back().position : rows_.front().position;
        restart(restartedAt);
        skipFirst = true;
    }
    // One round trip for what this read needs.
    cur_.setReadAhead(count + (skipFirst ? 1 : 0));
    // Example: a full page of 10 read one row forward asks for 2 records.
    const int page = pageSize_;
    while (count > 0) {
        const int rc = forward ? cur_.next() : cur_.previous();
        if (rc == rt::RecordNotAvailable) break;
        // Any error but running out warns and ends the window through EndWindow.
        if (rc) {
            STANDARDWARNING(35, decl_.file->name());
            addRows_ = true;
            throw rt::EndWindow{};
        }
        ++rowsRead_;
        const std::string position = positionOfRead();
        if (skipFirst) {
            skipFirst = false;
            if (position == restartedAt) continue;
        }
        // Rejected records are counted in rowsRead_ but not against count.
        if (decl_.filter && !decl_.filter(cur_.rec())) continue;
        // With addRows_ off, as in positionList's probe, only the record's position is remembered.
        if (addRows_) {
            if (int(rows_.size()) >= page) {
                if (forward)
                    rows_.erase(rows_.begin());
                else
                    rows_.pop_back();
            }
            if (forward)
                rows_.push_back(rowFromRecord(position));
            else
                rows_.insert(rows_.begin(), rowFromRecord(position));
        } else {
            remembered_ = position;
        }
        --count;
    }
    addRows_ = true;
    rowsLeft_ = count;
    return count;
}

void BrowseLogic::reloadPage(Reload mode) {
    rt::WaitCursor wait;
    QuickScan scan(file_, decl_.quickScan);
    // Located starts at the probe's remembered record; a page with rows rereads itself from its
    // first row, remembering the highlighted row, or the last when current_ lies outside the page;
    // an empty page reads from a freshly set view.
    if (mode == Reload::Located) {
        restart(remembered_);
    } else if (!rows_.empty()) {
        const int at = current_ >= 1 && current_ <= int(rows_.size()) ? current_ : int(rows_.size());
        remembered_ = rows_[at - 1].position;
        restart(rows_.front().position);
    } else {
        remembered_.clear();
        resetView();
    }
    const bool backward = mode == Reload::FromLast;
    rows_.clear();
    current_ = 0;
    readRows(pageSize_, !backward);
    // Example: 3 of 10 rows after the remembered row: the second read adds the 7 before them going
    // back, and the remembered row stays highlighted.
    if (!remembered_.empty() && int(rows_.size()) < pageSize_) {
        // Near the end of the order the page is completed with the rows before it.
        if (rows_.empty()) resetView();
        readRows(pageSize_ - int(rows_.size()), backward);
    }
    if (!rows_.empty()) {
        // The remembered row is highlighted where the page holds it, else the last row; without
        // one, the first row, or the last after a backward read.
        if (!remembered_.empty()) {
            current_ = int(rows_.size());
            for (std::size_t i = 0; i < rows_.size(); ++i)
                if (rows_[i].position == remembered_) {
                    current_ = int(i) + 1;
                    break;
                }
        } else {
            current_ = backward ? int(rows_.size()) : 1;
        }
        recordFromRow();
    } else {
        cur_.rec().clear();
        current_ = 0;
    }
    ++fills_;
    if (decl_.onFill) decl_.onFill(*this);
}

void BrowseLogic::positionList(Locate how) {
    applyRange(decl_, cur_);
    const Order& o = currentOrder();
    int rc = 0;
    // AtEdited locates at the record the file's buffer holds; ByValue locates at the values in the
    // browse's record, or, without a key, at the buffer's record pointer when non-zero.
    if (o.key.valid()) {
        if (how == Locate::AtEdited)
            rc = cur_.reset(o.key, file_.position(o.key));
        else
            cur_.setFromRecord(o.key);
    } else {
        if (how == Locate::AtEdited)
            rc = cur_.reset(file_.position());
        else if (file_.pointer() != 0)
            cur_.setOrder(file_.pointer());
        else
            cur_.setOrder();
    }
    if (rc) STANDARDWARNING(36);
    rows_.clear();
    current_ = 0;
    // One record, not listed: is there any at or after the point?
    remembered_.clear();
    addRows_ = false;
    // The probe reads one record without listing it: if one lies at or after the point, the page
    // is read from it; if none, the last page is shown with its last row highlighted.
    const int missing = readRows(1, true);
    reloadPage(missing == 0 ? Reload::Located : Reload::FromLast);
}

void BrowseLogic::recordFromRow() {
    if (rows_.empty()) return;
    current_ = std::clamp(current_, 1, int(rows_.size()));
    cur_.rec() = rows_[current_ - 1].record;
}

// ---- scrolling ----------------------------------------------------------------------

void BrowseLogic::move(Scroll s) {
    lastScroll_ = s;
    const int count = int(rows_.size());
    bool ranOut = false;
    switch (s) {
    case Scroll::LineUp:
        if (current_ > 1) {
            --current_;
        } else {
            // At the top row one record is read back, a full page drops its last row and row 1
            // holds the new record; ranOut when none was found.
            ranOut = readRows(1, false) > 0;
            current_ = 1;
        }
        break;
    case Scroll::LineDown:
        if (current_ < count) {
            ++current_;
        } else {
            ranOut = readRows(1, true) > 0;
            current_ = int(rows_.size());
        }
        break;
    case Scroll::PageUp:
    case Scroll::PageDown: {
        const bool down = s == Scroll::PageDown;
        QuickScan scan(file_, decl_.quickScan);
        // A page is read on from the edge, keeping current_ on its row number; a short read moves
        // it by the rows missing. Example: current_ 3 with 6 missing gives row 9.
        const int left = readRows(pageSize_, down);
        ranOut = left > 0;
        if (ranOut) current_ = std::clamp(down ? current_ + left : current_ - left, 1, int(rows_.size()));
        break;
    }
    case Scroll::First:
    case Scroll::Last: {
        QuickScan scan(file_, decl_.quickScan);
        rows_.clear();
        resetView();
        ranOut = readRows(pageSize_, s == Scroll::First) > 0;
        current_ = s == Scroll::First ? 1 : int(rows_.size());
        break;
    }
    }
    afterMove(ranOut);
}

void BrowseLogic::afterMove(bool ranOut) {
    const Order& o = currentOrder();
    if (o.locator.kind != LocatorKind::None) {
        locators_[order_ - 1] = {};
        writeLocator();
    }
    recordFromRow();
    const bool towardsStart = lastScroll_ == Scroll::LineUp || lastScroll_ == Scroll::PageUp;
    // 0 on a short page; after running out, 0 towards the start (LineUp, PageUp) and 100
    // otherwise; else 50. Example: a PageDown short of a page gives 100.
    if (int(rows_.size()) < pageSize_)
        thumb_ = 0;
    else if (ranOut)
        thumb_ = towardsStart ? 0 : 100;
    else
        thumb_ = 50;
}

}  // namespace sh::browse
