/*
 * Turns a list window's events into changes of its page, locator, highlighted record and answer.
 * Each event handler runs its work through guard, so once close or a thrown EndWindow sets
 * closing_, later steps are skipped. Display events lead to refreshWindow and chooseOrder, which
 * pick the order from the tab and either read the page from the start or locate it at the browse's
 * record. Keys, popup items and buttons end in press, which runs the form in an edit loop or
 * closes. The request arrives in GlobalRequest at open, and the destructor answers in
 * GlobalResponse.
 */
#include "shared/browse/browse_logic.h"

#include <algorithm>

#include "records/globals.h"
#include "runtime/errors.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/end_window.h"
#include "shared/browse/field_text.h"
#include "shared/warnings/standard_warning.h"

namespace sh::browse {

namespace {

std::string firstChar(std::string_view text) { return std::string(rt::cut(text, 1)); }

bool sameLetter(std::string_view a, std::string_view b) {
    return !a.empty() && rt::upper(firstChar(a)) == rt::upper(firstChar(b));
}

}  // namespace

// One locator state per declared order, indexed by order number less one; cur_ reads the list
// apart from the file's own buffer.
BrowseLogic::BrowseLogic(const BrowseDecl& decl)
    : decl_(decl), file_(rt::fileOf(*decl.file)), cur_(file_), locators_(decl.orders.size()) {
    if (decl.childList && decl.childList->rows) child_ = decl.childList->rows();
}

// decl_ is bound to the object the pointer holds; moving the pointer into owned_ afterwards keeps
// that object, unmoved, alive with this logic.
BrowseLogic::BrowseLogic(std::unique_ptr<const BrowseDecl> decl) : BrowseLogic(*decl) { owned_ = std::move(decl); }

void BrowseLogic::followRow() {
    guard([&] {
        if (!child_) return;
        // The child rereads its rows only after a page reload since its last follow;
        // followedFills_ starting at -1 makes the first follow reread.
        const bool reread = followedFills_ != fills_;
        followedFills_ = fills_;
        // On an empty page the browse's own record is followed.
        if (current_ > 0)
            child_->follow(rows_.at(current_ - 1).record, reread);
        else
            child_->follow(cur_.rec(), reread);
    });
}

BrowseLogic::~BrowseLogic() {
    if (filesOpened_) {
        // The caller finds the highlighted record (a cleared one for an empty list).
        file_.rec() = cur_.rec();
        files_.release();
    }
    // A response still 0 is answered as 2, the value open() gives response_.
    GlobalResponse = response_ == 0 ? 2 : response_;
}

void BrowseLogic::open() {
    // Both globals are zeroed once the request is taken, so the hooks run below see them at 0.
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
        // offers and shows are asked with 1, 2 and 3 for insert, change and delete; without the
        // hooks all three stay true.
        if (decl_.offers)
            for (int i = 0; i < 3; ++i) offered_[i] = decl_.offers(i + 1);
        if (decl_.shows)
            for (int i = 0; i < 3; ++i) showsButton_[i] = decl_.shows(i + 1);
        if (decl_.onOpen) decl_.onOpen(*this);
    });
}

// Before the first display order_ is 0 and the first order stands in; at() throws for a
// declaration without orders.
const Order& BrowseLogic::currentOrder() const { return decl_.orders.at(std::max(order_, 1) - 1); }

const std::string& BrowseLogic::locatorText() const { return locators_.at(std::max(order_, 1) - 1).text; }

// Insert, change and delete show only on an Abm list; select shows only for a select request, on a
// Select list or one with a select button.
bool BrowseLogic::visible(Button b) const {
    switch (b) {
    case Button::Insert: return decl_.shape == Shape::Abm && showsButton_[0];
    case Button::Change: return decl_.shape == Shape::Abm && showsButton_[1];
    case Button::Delete: return decl_.shape == Shape::Abm && decl_.hasDeleteButton && showsButton_[2];
    case Button::Select:
        return request_ == glo::SelectRecord && (decl_.shape == Shape::Select || decl_.hasSelectButton);
    case Button::Exit: return true;
    }
    return false;
}

bool BrowseLogic::enabled(Button b) const {
    switch (b) {
    // A hidden button is refused from its keys and popup item too.
    case Button::Insert: return visible(b) && offered_[0];
    case Button::Change: return visible(b) && !rows_.empty() && offered_[1];
    case Button::Delete: return visible(b) && !rows_.empty() && offered_[2];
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
        if (decl_.onShown && !shown_) {
            shown_ = true;
            decl_.onShown(*this);
        }
    });
}

void BrowseLogic::gotFocus() {
    guard([&] {
        // forced_ makes chooseOrder reread the record and relocate the page even when the order is
        // unchanged.
        forced_ = true;
        if (!initialized_)
            initialize();
        else
            refreshWindow();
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

void BrowseLogic::optionChosen(int box, int value) {
    // The value lives in the declaration, reached through its pointer; choosing the value already
    // held reads nothing anew.
    int& kept = *decl_.optionBoxes.at(std::size_t(box)).value;
    if (kept == value) return;
    kept = value;
    filterChanged();
}

void BrowseLogic::refreshWindow() {
    chooseOrder();
    forced_ = false;
}

void BrowseLogic::chooseOrder() {
    const int previous = order_;
    // Example: tab 5 with three declared orders gives order 3; tab 0 gives order 1.
    order_ = std::clamp(tab_, 1, int(decl_.orders.size()));
    const bool changed = order_ != previous;
    const Order& o = currentOrder();
    // A new order starts with an empty locator, written into the record so the key parts after it
    // start from their lowest values.
    if (changed && o.locator.kind != LocatorKind::None) {
        locators_[order_ - 1] = {};
        writeLocator();
    }
    if (changed || forced_ || filterDirty_) {
        rereadRecord(false);
        resetView();
        // Read from the order's start at the first display, unless the caller asked to select, and
        // after a filter change; otherwise located at the browse's record, at a select's first
        // display the caller's.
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

// ---- scrolling --------------------------------------------------------------------------

void BrowseLogic::scroll(Scroll s) {
    guard([&] {
        if (rows_.empty()) return;
        move(s);
    });
}

void BrowseLogic::thumbDropped(int position) {
    guard([&] {
        if (rows_.empty()) return;
        // Positions 1 or less go to the first page and 100 or more to the last; one between is
        // located only when the scrollStop hook sets the record for it and returns true.
        if (position <= 1)
            move(Scroll::First);
        else if (position >= 100)
            move(Scroll::Last);
        else if (decl_.scrollStop && decl_.scrollStop(cur_.rec(), position))
            positionList(Locate::ByValue);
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
            // A declared double-click action replaces the default and finds the reread record in
            // the file's buffer.
            if (decl_.doubleClick) {
                syncWindow();
                decl_.doubleClick(*this);
                break;
            }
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
            // Typed and Entry locators build text from the keys; a Step locator jumps by first
            // letter and ignores Backspace.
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
        // Example: key parts A, B, C with the locator on B: B gets the locator text, C is cleared,
        // A is kept.
        bool after = false;
        for (const auto& part : file_.decl().key(o.key).parts) {
            if (after) r.set(rt::Fld{part.slot, 1}, std::string_view());
            if (part.slot == o.locator.field.slot) after = true;
        }
    }
}

void BrowseLogic::typedLocator(ListKey k, const std::string& typed) {
    LocatorState& l = locators_[order_ - 1];
    // length counts keys and may pass kLocatorChars while text keeps at most that many characters;
    // kept is the text as far as length reaches.
    const std::string kept(rt::cut(l.text, std::size_t(std::min(l.length, kLocatorChars))));
    std::string added;
    switch (k) {
    case ListKey::Backspace:
        if (l.length == 0) return;
        // Example: length 32 with 30 characters shown: two Backspaces bring length to 30 and leave
        // the text, a third cuts it to 29.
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
    // Pressing the highlighted record's first letter steps one row down; when the row then
    // highlighted starts with another letter, the list is located at that letter alone. Example:
    // Ana, Ariel, Beto on Ariel: A moves to Beto, then locates at A.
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
        // An empty entry puts the highlighted row's record back, undoing the value just set, and
        // moves nothing.
        if (isEmptyValue(r, o.locator.field)) {
            recordFromRow();
            return;
        }
        // A numeric field's locator keeps the value as the record stores it, not the typed text;
        // its length is the clipped value's character count.
        const std::string value = isNumeric(r, o.locator.field) ? r.getString(o.locator.field) : std::string(text);
        positionList(Locate::ByValue);
        LocatorState& l = locators_[order_ - 1];
        l.text = std::string(rt::cut(value, kLocatorChars));
        l.length = int(rt::charCount(rt::clip(value)));
    });
}

// ---- popup, buttons, edit loop ----------------------------------------------------------

int BrowseLogic::thumb() const {
    // The thumbAt hook places the thumb only while the scroll bar shows and rows exist; otherwise
    // the value afterMove left stands.
    if (decl_.thumbAt && scrollBarVisible() && !rows_.empty()) return decl_.thumbAt(*this);
    return thumb_;
}

std::string BrowseLogic::popupText() const {
    if (!decl_.popup.empty()) return decl_.popup;
    auto item = [](const std::string& label, bool on) { return on ? label : "~" + label; };
    const bool rows = !rows_.empty();
    const bool pick = request_ == glo::SelectRecord && rows;
    const Labels& l = decl_.labels;
    if (decl_.shape == Shape::Select) return item(l.select, pick);
    std::string text = item(l.insert, enabled(Button::Insert)) + "|" + item(l.change, enabled(Button::Change)) + "|" +
                       item(l.erase, enabled(Button::Delete));
    if (decl_.hasSelectButton) text += "|-|" + item(l.select, pick);
    return text;
}

void BrowseLogic::popupChosen(int item) {
    // Items count from 1 in the built popup's order, select being 4; press checks enabled again,
    // so an item shown off does nothing.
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
        // syncWindow rereads the highlighted record into the file's buffer, where the form and the
        // caller read it.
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

void BrowseLogic::pressExtra(int button) {
    guard([&] {
        const ExtraButton& b = decl_.extraButtons.at(std::size_t(button));
        syncWindow();
        if (b.action) b.action(*this);
    });
}

void BrowseLogic::pressFunctionKey(int number) {
    guard([&] {
        if (rows_.empty()) return;
        // Every declared key with this number and an action runs, each after its own syncWindow.
        for (const FunctionKey& k : decl_.functionKeys)
            if (k.number == number && k.action) {
                syncWindow();
                k.action(*this);
            }
    });
}

void BrowseLogic::close(long response) {
    // closing_ makes guard skip every later step; response_ is what the destructor answers.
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
        // A completed delete drops the row before the page is reread, which keeps the row now at
        // that place or the last one. Example: deleting row 5 of 5 keeps row 4.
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
        if (decl_.form)
            decl_.form();
        else
            GlobalResponse = glo::RequestCancelled;
        response_ = GlobalResponse;
        const long wish = VCRRequest;
        VCRRequest = 0;
        if (wish == 0) break;
        // Wish 2000, or 2008 while inserting, runs the form again on a cleared record.
        if (wish == 2000 || (wish == 2008 && workRequest_ == glo::InsertRecord)) {
            file_.rec().clear();
            workRequest_ = glo::InsertRecord;
            continue;
        }
        // Any other wish first relocates at the edited record so the move starts from it; a code
        // outside the switch only relocates. syncWindow then hands the new row's record to the
        // next round.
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
