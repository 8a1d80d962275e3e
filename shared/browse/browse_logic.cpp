#include "shared/browse/browse_logic.h"

#include <algorithm>

#include "companions/global/globals.h"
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
    QuickScan(rt::DataFile& f, bool on) : file_(on ? &f : nullptr) {
        if (file_) file_->send("QUICKSCAN=on");
    }
    ~QuickScan() {
        if (file_) file_->send("QUICKSCAN=off");
    }

private:
    rt::DataFile* file_;
};

std::string firstChar(std::string_view text) { return std::string(rt::cut(text, 1)); }

bool sameLetter(std::string_view a, std::string_view b) {
    return !a.empty() && rt::upper(firstChar(a)) == rt::upper(firstChar(b));
}

}  // namespace

BrowseLogic::BrowseLogic(const BrowseDecl& decl)
    : decl_(decl), file_(rt::fileOf(*decl.file)), cur_(file_), locators_(decl.orders.size()) {}

BrowseLogic::~BrowseLogic() {
    if (filesOpened_) {
        // The caller finds the highlighted record (a cleared one for an empty list).
        file_.rec() = cur_.rec();
        files_.release();
    }
    GlobalResponse = response_ == 0 ? 2 : response_;
}

template <class F>
void BrowseLogic::guard(F&& step) {
    if (closing_) return;
    try {
        step();
    } catch (const rt::EndWindow&) {
        closing_ = true;
    }
}

void BrowseLogic::open() {
    request_ = GlobalRequest;
    workRequest_ = request_;
    response_ = 2;
    GlobalRequest = 0;
    GlobalResponse = 0;
    files_.take(file_);
    for (const auto* other : decl_.otherFiles) files_.take(rt::fileOf(*other));
    filesOpened_ = true;
    // A select browse may open positioned on the caller's record.
    cur_.rec() = file_.rec();
    guard([&] {
        if (decl_.onOpen) decl_.onOpen(*this);
    });
}

const Order& BrowseLogic::currentOrder() const { return decl_.orders.at(std::max(order_, 1) - 1); }

const std::string& BrowseLogic::locatorText() const { return locators_.at(std::max(order_, 1) - 1).text; }

bool BrowseLogic::visible(Button b) const {
    switch (b) {
    case Button::Insert:
    case Button::Change:
    case Button::Delete: return decl_.shape == Shape::Abm;
    case Button::Select: return request_ == glo::SelectRecord && (decl_.shape == Shape::Select || decl_.hasSelectButton);
    case Button::Exit: return true;
    }
    return false;
}

bool BrowseLogic::enabled(Button b) const {
    switch (b) {
    case Button::Insert: return decl_.shape == Shape::Abm;
    case Button::Change:
    case Button::Delete: return decl_.shape == Shape::Abm && !rows_.empty();
    case Button::Select: return visible(Button::Select);
    case Button::Exit: return true;
    }
    return false;
}

// ---- window events ----------------------------------------------------------------------

void BrowseLogic::initialize() {
    initialized_ = true;
    refreshWindow();
}

void BrowseLogic::windowOpened() {
    guard([&] {
        if (!initialized_) initialize();
    });
}

void BrowseLogic::gotFocus() {
    guard([&] {
        forced_ = true;
        if (!initialized_) initialize();
        else refreshWindow();
    });
}

void BrowseLogic::resized(int pageSize) {
    guard([&] {
        setPageSize(pageSize);
        forced_ = true;
        if (initialized_) refreshWindow();
    });
}

void BrowseLogic::tabChosen(int order) {
    guard([&] {
        tab_ = order;
        if (initialized_) refreshWindow();
    });
}

void BrowseLogic::filterChanged() {
    guard([&] {
        filterDirty_ = true;
        if (initialized_) refreshWindow();
    });
}

void BrowseLogic::refreshWindow() {
    chooseOrder();
    forced_ = false;
}

void BrowseLogic::chooseOrder() {
    const int previous = order_;
    order_ = std::clamp(tab_, 1, int(decl_.orders.size()));
    const bool changed = order_ != previous;
    const Order& o = currentOrder();
    if (changed && o.locator.kind != LocatorKind::None) {
        locators_[order_ - 1] = {};
        writeLocator();
    }
    if (changed || forced_ || filterDirty_) {
        rereadRecord(false);
        resetView();
        const bool fromStart = (previous == 0 && request_ != glo::SelectRecord) || filterDirty_;
        filterDirty_ = false;
        if (fromStart) {
            rows_.clear();
            current_ = 0;
            reloadPage(Reload::None);
        } else {
            // The highlighted record (or, at the first display of a lookup, the caller's
            // values) stays in view.
            positionList(Locate::ByValue);
        }
    }
    if (!rows_.empty()) recordFromRow();
}

// ---- reading ----------------------------------------------------------------------------

void BrowseLogic::rereadRecord(bool watch) {
    if (rows_.empty()) return;
    current_ = std::clamp(current_, 1, int(rows_.size()));
    if (watch) {
        file_.watch();
        if (file_.reget(rows_[current_ - 1].position) == 0) cur_.rec() = file_.rec();
        else file_.rec() = cur_.rec();  // gone meanwhile: the form gets the row as shown
    } else {
        cur_.reget(rows_[current_ - 1].position);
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
    const Order& o = currentOrder();
    if (o.key.valid()) cur_.set(o.key);
    else cur_.setOrder();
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

Row BrowseLogic::rowFromRecord(const std::string& position) const {
    Row row{{}, {}, position, cur_.rec()};
    row.cells.reserve(decl_.columns.size());
    for (const auto& c : decl_.columns) {
        if (c.text) row.cells.push_back(c.text(cur_.rec()));
        else if (c.field.valid()) row.cells.push_back(shownText(cur_.rec(), c.field, c.picture));
        else row.cells.emplace_back();
        row.icons.push_back(c.icon ? c.icon(cur_.rec()) : std::string());
    }
    return row;
}

int BrowseLogic::readRows(int count, bool forward) {
    std::string restartedAt;
    bool skipFirst = false;
    if (!rows_.empty()) {
        restartedAt = forward ? rows_.back().position : rows_.front().position;
        restart(restartedAt);
        skipFirst = true;
    }
    // One round trip for what this read needs.
    cur_.setReadAhead(count + (skipFirst ? 1 : 0));
    const int page = pageSize_;
    while (count > 0) {
        const int rc = forward ? cur_.next() : cur_.previous();
        if (rc == rt::RecordNotAvailable) break;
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
        if (decl_.filter && !decl_.filter(cur_.rec())) continue;
        if (addRows_) {
            if (int(rows_.size()) >= page) {
                if (forward) rows_.erase(rows_.begin());
                else rows_.pop_back();
            }
            if (forward) rows_.push_back(rowFromRecord(position));
            else rows_.insert(rows_.begin(), rowFromRecord(position));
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
    if (!remembered_.empty() && int(rows_.size()) < pageSize_) {
        // Near the end of the order the page is completed with the rows before it.
        if (rows_.empty()) resetView();
        readRows(pageSize_ - int(rows_.size()), backward);
    }
    if (!rows_.empty()) {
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
}

void BrowseLogic::positionList(Locate how) {
    const Order& o = currentOrder();
    int rc = 0;
    if (o.key.valid()) {
        if (how == Locate::AtEdited) rc = cur_.reset(o.key, file_.position(o.key));
        else cur_.setFromRecord(o.key);
    } else {
        if (how == Locate::AtEdited) rc = cur_.reset(file_.position());
        else if (file_.pointer() != 0) cur_.setOrder(file_.pointer());
        else cur_.setOrder();
    }
    if (rc) STANDARDWARNING(36);
    rows_.clear();
    current_ = 0;
    // One record, not listed: is there any at or after the point?
    remembered_.clear();
    addRows_ = false;
    const int missing = readRows(1, true);
    reloadPage(missing == 0 ? Reload::Located : Reload::FromLast);
}

void BrowseLogic::recordFromRow() {
    if (rows_.empty()) return;
    current_ = std::clamp(current_, 1, int(rows_.size()));
    cur_.rec() = rows_[current_ - 1].record;
}

// ---- scrolling --------------------------------------------------------------------------

void BrowseLogic::scroll(Scroll s) {
    guard([&] {
        if (rows_.empty()) return;
        move(s);
    });
}

void BrowseLogic::move(Scroll s) {
    lastScroll_ = s;
    const int count = int(rows_.size());
    bool ranOut = false;
    switch (s) {
    case Scroll::LineUp:
        if (current_ > 1) {
            --current_;
        } else {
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
    if (int(rows_.size()) < pageSize_) thumb_ = 0;
    else if (ranOut) thumb_ = towardsStart ? 0 : 100;
    else thumb_ = 50;
}

void BrowseLogic::thumbDropped(int position) {
    guard([&] {
        if (rows_.empty()) return;
        if (position <= 1) move(Scroll::First);
        else if (position >= 100) move(Scroll::Last);
        else if (decl_.scrollStop && decl_.scrollStop(cur_.rec(), position)) positionList(Locate::ByValue);
    });
}

void BrowseLogic::rowChosen(int row) {
    guard([&] {
        if (rows_.empty()) return;
        current_ = row;
        recordFromRow();
    });
}

// ---- keys and locators ------------------------------------------------------------------

void BrowseLogic::key(ListKey k, const std::string& typed) {
    guard([&] {
        const bool abm = decl_.shape == Shape::Abm;
        if (rows_.empty()) {
            if (k == ListKey::Insert && abm) press(Button::Insert);
            return;
        }
        switch (k) {
        case ListKey::DoubleClick:
            if (request_ == glo::SelectRecord) {
                press(Button::Select);
                return;
            }
            if (abm) press(Button::Change);
            break;
        case ListKey::Insert:
            if (abm) press(Button::Insert);
            break;
        case ListKey::Delete:
            if (abm) press(Button::Delete);
            break;
        case ListKey::CtrlEnter:
            if (abm) press(Button::Change);
            break;
        case ListKey::Enter:
            if (enabled(Button::Select)) press(Button::Select);
            return;
        case ListKey::Backspace:
        case ListKey::Space:
        case ListKey::Character:
            switch (currentOrder().locator.kind) {
            case LocatorKind::Typed:
            case LocatorKind::Entry: typedLocator(k, typed); break;
            case LocatorKind::Step:
                if (k == ListKey::Character || k == ListKey::Space) stepLocator(k == ListKey::Space ? " " : typed);
                break;
            case LocatorKind::None: break;
            }
            break;
        }
        if (!closing_) recordFromRow();
    });
}

void BrowseLogic::writeLocator() {
    const Order& o = currentOrder();
    if (!o.locator.field.valid()) return;
    rt::Record& r = cur_.rec();
    r.set(o.locator.field, locators_[order_ - 1].text);
    // The key's later parts start from their lowest value.
    if (o.key.valid()) {
        bool after = false;
        for (const auto& part : file_.decl().key(o.key).parts) {
            if (after) r.set(rt::Fld{part.slot, 1}, std::string_view());
            if (part.slot == o.locator.field.slot) after = true;
        }
    }
}

void BrowseLogic::typedLocator(ListKey k, const std::string& typed) {
    LocatorState& l = locators_[order_ - 1];
    const std::string kept(rt::cut(l.text, std::size_t(std::min(l.length, kLocatorChars))));
    std::string added;
    switch (k) {
    case ListKey::Backspace:
        if (l.length == 0) return;
        --l.length;
        l.text = std::string(rt::cut(l.text, std::size_t(std::min(l.length, kLocatorChars))));
        break;
    case ListKey::Space: added = " "; break;
    case ListKey::Character:
        if (typed.empty()) return;
        added = firstChar(typed);
        break;
    default: return;
    }
    if (!added.empty()) {
        // Beyond the locator's width a key raises the length but leaves the text.
        l.text = rt::charCount(kept) < std::size_t(kLocatorChars) ? kept + added : kept;
        l.length = std::min(l.length + 1, 255);
    }
    writeLocator();
    positionList(Locate::ByValue);
}

void BrowseLogic::stepLocator(const std::string& typed) {
    const Order& o = currentOrder();
    if (typed.empty() || !o.locator.field.valid()) return;
    const std::string letter = firstChar(typed);
    if (sameLetter(cur_.rec().getString(o.locator.field), letter)) move(Scroll::LineDown);
    if (!sameLetter(cur_.rec().getString(o.locator.field), letter)) {
        cur_.rec().set(o.locator.field, letter);
        positionList(Locate::ByValue);
    }
}

void BrowseLogic::locatorEntryAccepted(const std::string& text) {
    guard([&] {
        const Order& o = currentOrder();
        if (!o.locator.field.valid()) return;
        rt::Record& r = cur_.rec();
        r.set(o.locator.field, text);
        if (isEmptyValue(r, o.locator.field)) {
            recordFromRow();
            return;
        }
        const std::string value = isNumeric(r, o.locator.field) ? r.getString(o.locator.field) : std::string(text);
        positionList(Locate::ByValue);
        LocatorState& l = locators_[order_ - 1];
        l.text = std::string(rt::cut(value, kLocatorChars));
        l.length = int(rt::charCount(rt::clip(value)));
    });
}

// ---- popup, buttons, edit loop ----------------------------------------------------------

std::string BrowseLogic::popupText() const {
    auto item = [](const std::string& label, bool on) { return on ? label : "~" + label; };
    const bool rows = !rows_.empty();
    const bool pick = request_ == glo::SelectRecord && rows;
    const Labels& l = decl_.labels;
    if (decl_.shape == Shape::Select) return item(l.select, pick);
    std::string text = l.insert + "|" + item(l.change, rows) + "|" + item(l.erase, rows);
    if (decl_.hasSelectButton) text += "|-|" + item(l.select, pick);
    return text;
}

void BrowseLogic::popupChosen(int item) {
    if (item <= 0) return;
    if (decl_.shape == Shape::Select) {
        if (item == 1 && request_ == glo::SelectRecord && !rows_.empty()) press(Button::Select);
        return;
    }
    switch (item) {
    case 1: press(Button::Insert); break;
    case 2:
        if (!rows_.empty()) press(Button::Change);
        break;
    case 3:
        if (!rows_.empty()) press(Button::Delete);
        break;
    case 4:
        if (decl_.hasSelectButton && request_ == glo::SelectRecord && !rows_.empty()) press(Button::Select);
        break;
    default: break;
    }
}

void BrowseLogic::press(Button b) {
    guard([&] {
        if (!enabled(b)) return;
        syncWindow();
        switch (b) {
        case Button::Insert:
            file_.rec().clear();
            runEdit(glo::InsertRecord);
            break;
        case Button::Change: runEdit(glo::ChangeRecord); break;
        case Button::Delete: runEdit(glo::DeleteRecord); break;
        case Button::Select:
            if (decl_.beforeSelect && !decl_.beforeSelect(*this)) return;
            close(glo::RequestCompleted);
            break;
        case Button::Exit: close(glo::RequestCancelled); break;
        }
    });
}

void BrowseLogic::close(long response) {
    response_ = response;
    closing_ = true;
}

void BrowseLogic::runEdit(long request) {
    workRequest_ = request;
    if (decl_.rights && !decl_.rights(request)) {
        workRequest_ = request_;
        return;
    }
    editLoop();
    const bool completed = response_ == glo::RequestCompleted;
    if (completed && (workRequest_ == glo::InsertRecord || workRequest_ == glo::ChangeRecord)) {
        // The saved record becomes the first row (within the last page near the end).
        positionList(Locate::AtEdited);
    } else {
        if (completed && workRequest_ == glo::DeleteRecord && current_ >= 1 && current_ <= int(rows_.size()))
            rows_.erase(rows_.begin() + (current_ - 1));
        reloadPage(Reload::None);
    }
    workRequest_ = request_;
    response_ = glo::RequestCancelled;
    refreshWindow();
}

void BrowseLogic::editLoop() {
    for (;;) {
        GlobalRequest = workRequest_;
        VCRRequest = 0;
        if (decl_.form) decl_.form();
        else GlobalResponse = glo::RequestCancelled;
        response_ = GlobalResponse;
        const long wish = VCRRequest;
        VCRRequest = 0;
        if (wish == 0) break;
        if (wish == 2000 || (wish == 2008 && workRequest_ == glo::InsertRecord)) {
            file_.rec().clear();
            workRequest_ = glo::InsertRecord;
            continue;
        }
        positionList(Locate::AtEdited);
        switch (wish) {
        case 2004: move(Scroll::Last); break;
        case 2005: move(Scroll::First); break;
        case 2006: move(Scroll::PageDown); break;
        case 2007: move(Scroll::PageUp); break;
        case 2008: move(Scroll::LineDown); break;
        case 2009: move(Scroll::LineUp); break;
        default: break;
        }
        syncWindow();
    }
    resetView();
}

}  // namespace sh::browse
