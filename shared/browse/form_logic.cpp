/*
 * Runs one call of a declared form window without any display: open() takes GlobalRequest, opens
 * the files, numbers an insert by adding its record at once, or runs a delete that never shows the
 * window. windowOpened(), accept(), mayClose() and closed() are then called by the view in that
 * order, and the destructor answers in GlobalResponse. All editing happens in the data file's
 * record buffer, and opened_ keeps the record as opened so changed() can compare. The view reads
 * the one-shot focus_ and the wantsClose_ flag. Each hook runs inside guard(), so an rt::EndWindow
 * thrown from a hook becomes a close request.
 */
#include "shared/browse/form_logic.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "records/globals.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/end_window.h"
#include "runtime/window/wait_cursor.h"
#include "shared/browse/code_lookup.h"
#include "shared/browse/field_text.h"
#include "shared/warnings/standard_warning.h"

namespace sh::browse {

namespace {
// How many adds number() tries, each with a freshly read highest code, before warning 25 asks
// whether to retry.
constexpr int kNumberingTries = 3;
// Wider than this a text is no longer typed on one line.
constexpr int kLineChars = 255;

// Copies slot by slot as single-slot fields: slot 4 with count 3 copies slots 4, 5 and 6.
void copyField(rt::Record& to, const rt::Record& from, rt::Fld f) {
    for (int i = 0; i < f.count; ++i) to.setFrom(rt::Fld{f.slot + i, 1}, from, rt::Fld{f.slot + i, 1});
}
}  // namespace

// The per-field vectors are sized to decl.fields so that a field's index addresses each of them.
// Prompts are copied so setPrompt() never touches the declaration. opened_ is taken again in
// open(), after saveKey.
FormLogic::FormLogic(const FormDecl& decl)
    : decl_(decl),
      file_(rt::fileOf(*decl.file)),
      opened_(decl.file->decl()),
      descriptions_(decl.fields.size()),
      loaded_(decl.fields.size()),
      children_(decl.fields.size()) {
    for (const auto& f : decl.fields) prompts_.push_back(f.prompt);
    for (std::size_t i = 0; i < decl.fields.size(); ++i)
        if (decl.fields[i].childList && decl.fields[i].childList->rows) children_[i] = decl.fields[i].childList->rows();
}

// closed() still has to run if the window opened but never reported closing, so that an unfinished
// numbered insert is erased. A zero response becomes 2, the member's starting value.
FormLogic::~FormLogic() {
    if (windowOpen_ && !closed_) closed();
    // A child list may answer a call of its own on the way out: the form answers last.
    children_.clear();
    if (filesOpened_) files_.release();
    GlobalResponse = response_ == 0 ? 2 : response_;
}

// Only rt::EndWindow is caught, and it leaves response_ as it was. Any other exception passes
// through.
template <class F>
void FormLogic::guard(F&& step) {
    try {
        step();
    } catch (const rt::EndWindow&) {
        wantsClose_ = true;
    }
}

// The globals are read and then zeroed, so code run by this form starts from no request. response_
// stays RequestCancelled until a save or delete completes.
bool FormLogic::open() {
    request_ = GlobalRequest;
    response_ = glo::RequestCancelled;
    GlobalRequest = 0;
    GlobalResponse = 0;
    if (decl_.dataFile) files_.take(file_);
    for (const auto* other : decl_.otherFiles) files_.take(rt::fileOf(*other));
    filesOpened_ = true;
    if (decl_.rules.saveKey) decl_.rules.saveKey();
    opened_ = file_.rec();
    // The history record lives in the declaration's memory: it is created and cleared once, then
    // kept across calls of the form.
    if (!decl_.memory.history) {
        decl_.memory.history.emplace(file_.decl());
        decl_.memory.history->clear();
    }
    // A read-only form skips numbering and deleting, and windowOpened() shows the refusal and ends
    // the form.
    const bool refused = decl_.readOnly && request_ >= glo::InsertRecord && request_ <= glo::DeleteRecord;
    if (refused) return true;  // the window opens to show the refusal
    switch (request_) {
    case glo::InsertRecord:
        if (decl_.numbering && !number()) {
            response_ = glo::RequestCancelled;
            return false;
        }
        if (decl_.primeInsert) {
            decl_.primeInsert(*this);
            opened_ = file_.rec();
        }
        break;
    case glo::DeleteRecord: remove(); return false;
    default: break;
    }
    return true;
}

// The new code is the highest in key order plus one, or 1 when the file is empty; lowest() only
// raises it, so 41 with a lowest of 100 gives 100. Any other read error warns 35 and fails. A
// failed add reads the highest code again, since another add may have taken it.
bool FormLogic::number() {
    const Numbering& n = *decl_.numbering;
    for (;;) {
        for (int attempt = 0; attempt < kNumberingTries; ++attempt) {
            // The highest code in use, read apart so the buffer keeps the new record.
            rt::FileCursor last(file_);
            last.set(n.key);
            const int rc = last.previous();
            long long code = 1;
            if (rc == 0)
                code = last.rec().getLong(n.code) + 1;
            else if (rc != rt::RecordNotAvailable) {
                STANDARDWARNING(35, decl_.file->name());
                return false;
            }
            if (n.lowest) code = std::max(code, n.lowest());
            // Each try starts from the record as opened. opened_ then takes the code, so the
            // number alone does not count as a change.
            file_.rec() = opened_;
            file_.rec().set(n.code, code);
            opened_ = file_.rec();
            if (file_.add() == 0) {
                added_ = true;
                addedAt_ = file_.pointer();
                return true;
            }
        }
        if (STANDARDWARNING(25) != rt::ButtonRetry) return false;
    }
}

// Asks first (warning 32). On a failed erase, warning 18 offers another try with Yes.
void FormLogic::remove() {
    if (STANDARDWARNING(32) != rt::ButtonOk) return;
    for (;;) {
        int rc;
        {
            rt::WaitCursor wait;
            rc = decl_.rules.erase();
        }
        if (rc == 0) {
            response_ = glo::RequestCompleted;
            return;
        }
        if (STANDARDWARNING(18) != rt::ButtonYes) return;
    }
}

// Descriptions are filled before the child lists open and before onOpen runs. Drop lists are read
// after onOpen, and any failure ends the form cancelled.
void FormLogic::windowOpened() {
    windowOpen_ = true;
    guard([&] {
        if (decl_.readOnly && request_ >= glo::InsertRecord && request_ <= glo::DeleteRecord) {
            STANDARDWARNING(18 + request_);  // 19, 20 or 21: not allowed here
            end(glo::RequestCancelled);
            return;
        }
        for (std::size_t i = 0; i < decl_.fields.size(); ++i)
            if (decl_.fields[i].lookup) updateDescription(int(i));
        for (auto& rows : children_)
            if (rows) rows->opened(*this);
        if (decl_.onOpen && !decl_.onOpen(*this)) {
            end(glo::RequestCancelled);
            return;
        }
        if (!loadChoices()) {
            end(glo::RequestCancelled);
            return;
        }
        followRecord();
        focus_ = decl_.firstField;
    });
}

void FormLogic::end(long response) {
    response_ = response;
    wantsClose_ = true;
}

// Compares the whole buffer, so a change made by a hook counts as much as one typed by the user.
bool FormLogic::changed() const { return !(file_.rec() == opened_); }

// Keeps the window open after a failed save, with the focus on the first field and VCRRequest
// cleared.
void FormLogic::stay() {
    focus_ = decl_.firstField;
    VCRRequest = 0;
}

// A read-only form only keeps the history and never ends itself here. Required fields are checked
// in declaration order, and the first empty one gets its message and the focus.
void FormLogic::accept() {
    guard([&] {
        if (decl_.readOnly) {
            if (decl_.keepsHistory) *decl_.memory.history = file_.rec();
            return;
        }
        for (std::size_t i = 0; i < decl_.fields.size(); ++i) {
            const FormField& f = decl_.fields[i];
            if (f.required.empty() || !isEmptyValue(file_.rec(), f.field)) continue;
            rt::message(f.required);
            focus_ = int(i);
            VCRRequest = 0;
            return;
        }
        if (decl_.checks && !decl_.checks(*this)) return;
        complete();
    });
}

// A record found by `key` with the typed values counts as a duplicate unless it is the record this
// form added when numbering.
bool FormLogic::duplicates(rt::Key key) {
    rt::FileCursor probe(file_);
    probe.rec() = file_.rec();
    if (probe.get(key) != 0) return false;
    return !(added_ && probe.pointer() == addedAt_);
}

// The history keeps the record as saved, even when the save then fails.
void FormLogic::complete() {
    if (decl_.keepsHistory) *decl_.memory.history = file_.rec();
    switch (request_) {
    case glo::InsertRecord: {
        int rc;
        if (added_) {
            // Written over the record added at opening.
            const rt::Record typed = file_.rec();
            const bool there = file_.getPointer(addedAt_) == 0;
            file_.rec() = typed;
            rc = there ? file_.put() : file_.add();
            if (!there && rc == 0) addedAt_ = file_.pointer();
        } else {
            rc = file_.add();
        }
        if (rc == 0) {
            end(glo::RequestCompleted);
            return;
        }
        // Only the first unique key found taken is named. If none is found, no warning is shown.
        if (rc == rt::DuplicateKey && !decl_.uniqueKeys.empty()) {
            for (const rt::Key k : decl_.uniqueKeys)
                if (duplicates(k)) {
                    STANDARDWARNING(24, decl_.file->decl().keyLabel(k));
                    break;
                }
        } else {
            STANDARDWARNING(14);
        }
        stay();
        return;
    }
    // An unchanged record is not written. It ends completed unless VCRRequest is set, for example
    // 0 gives RequestCompleted. rc 1 asks with warning 16: Yes tries again, No ends cancelled.
    case glo::ChangeRecord:
        for (;;) {
            response_ = glo::RequestCancelled;
            const bool differs = changed();
            int rc = 0;
            {
                rt::WaitCursor wait;
                if (differs) rc = decl_.rules.update(decl_.rules.updateFlag);
            }
            if (rc == 0) {
                end(differs || VCRRequest == 0 ? glo::RequestCompleted : glo::RequestCancelled);
                return;
            }
            if (rc == 1) {
                const long answer = STANDARDWARNING(16);
                if (answer == rt::ButtonYes) continue;
                if (answer == rt::ButtonNo) {
                    end(glo::RequestCancelled);
                    return;
                }
            }
            // Cancel, or another station's version now shown: back to the form.
            stay();
            return;
        }
    default: return;
    }
}

// Never asks here; the question about unsaved changes comes from mayClose() when the view tries to
// close.
void FormLogic::cancel() {
    response_ = glo::RequestCancelled;
    VCRRequest = 0;
    wantsClose_ = true;
}

// Asks nothing after a completed save, for a request that is not an insert or change, on a
// read-only form, or when nothing changed.
bool FormLogic::mayClose() {
    bool allow = true;
    guard([&] {
        if (response_ == glo::RequestCompleted) return;
        const bool editing = request_ == glo::InsertRecord || request_ == glo::ChangeRecord;
        if (!editing || decl_.readOnly || !changed()) return;
        switch (decl_.closeQuestion) {
        case CloseQuestion::None: return;
        case CloseQuestion::ConfirmCancel:
            if (STANDARDWARNING(23) != rt::ButtonYes) {
                // "No" keeps the form open as typed: the "Cancelar" that asked is withdrawn.
                focus_ = decl_.firstField;
                allow = false;
                wantsClose_ = false;
            }
            return;
        case CloseQuestion::OfferSave: {
            const long answer = STANDARDWARNING(33);
            // No closes without saving. Yes calls accept(), whose end() sets wantsClose_ again.
            // Cancel keeps the form open.
            if (answer == rt::ButtonNo) return;
            allow = false;
            wantsClose_ = false;
            if (answer == rt::ButtonYes)
                accept();  // a successful save asks to close again
            else
                focus_ = decl_.firstField;
            return;
        }
        }
    });
    return allow;
}

// closed_ makes this run once, whether called by the view or by the destructor.
void FormLogic::closed() {
    if (closed_) return;
    closed_ = true;
    if (request_ == glo::InsertRecord && response_ != glo::RequestCompleted) {
        if (added_) {
            rt::FileCursor added(file_);
            // A separate cursor erases the added record, so the buffer still holds what was typed.
            if (added.getPointer(addedAt_) == 0) (void)added.erase();  // the error of the cancel is not shown
            added_ = false;
        }
        if (decl_.abandoned) guard([&] { decl_.abandoned(*this); });
    }
}

// The focus is handed out once; the next call returns -1 until something sets it again.
int FormLogic::takeFocus() {
    const int f = focus_;
    focus_ = -1;
    return f;
}

std::string FormLogic::caption() const {
    if (decl_.actionCaption && !decl_.readOnly) {
        if (request_ == glo::InsertRecord) return decl_.insertCaption;
        if (request_ == glo::ChangeRecord) return decl_.changeCaption;
    }
    return decl_.caption;
}

// An entry becomes a memo only for a non-numeric field: a picture 300 wide on a text field gives
// Memo, while on a number it stays an Entry.
Control FormLogic::control(int field) const {
    const FormField& f = decl_.fields.at(field);
    if (f.control == Control::Entry && entryWidth(f.picture) > kLineChars && !isNumeric(file_.rec(), f.field))
        return Control::Memo;
    return f.control;
}

// lockedOnChange blocks the field only on a change request; enabledIf decides in every case.
bool FormLogic::fieldEnabled(int field) const {
    const FormField& f = decl_.fields.at(field);
    if (request_ == glo::ChangeRecord && f.lockedOnChange) return false;
    return !f.enabledIf || f.enabledIf(*this);
}

// Tabs are matched by title, so the field is hidden if any hidden tab has the title of its tab.
bool FormLogic::fieldVisible(int field) const {
    const FormField& f = decl_.fields.at(field);
    if (f.hidden || (f.visibleIf && !f.visibleIf(*this))) return false;
    for (int t = 0; t < int(decl_.tabs.size()); ++t)
        if (decl_.tabs[t].title == f.tab && !tabVisible(t)) return false;
    return true;
}

bool FormLogic::tabVisible(int tab) const {
    const Tab& t = decl_.tabs.at(tab);
    return !t.visibleIf || t.visibleIf(*this);
}

int FormLogic::index(rt::Fld f) const { return decl_.indexOf(f); }

// Does nothing unless the form keeps history, the field takes part in it and a history record
// exists.
void FormLogic::restoreHistory(int field) {
    const FormField& f = decl_.fields.at(field);
    if (!decl_.keepsHistory || !f.history || !decl_.memory.history) return;
    copyField(file_.rec(), *decl_.memory.history, f.field);
}

// The lookup runs first, so the field's own step sees the completed key. Child lists follow the
// record last.
void FormLogic::fieldAccepted(int field) {
    if (decl_.fields.at(field).lookup) lookupAccepted(field);
    if (const auto& step = decl_.fields[field].accepted) guard([&] { step(*this); });
    followRecord();
}

// ---- the controls' values ---------------------------------------------------------------

namespace {
std::string valueOf(const rt::Record& r, const FormField& f) { return entryText(r, f.field, f.picture); }
bool store(rt::Record& r, const FormField& f, const std::string& value) {
    return storeText(r, f.field, f.picture, value);
}
// The field holds `value` as the field would store it: "1" and "1.00" are one value of a
// decimal field, "A" and "A  " one of a text.
bool holds(const rt::Record& r, const FormField& f, const std::string& value) {
    rt::Record stored(r);
    return store(stored, f, value) && stored.sameValue(f.field, r, f.field);
}
// The first choice that matches wins; -1 when none does.
int chosenAmong(const std::vector<Choice>& choices, const rt::Record& r, const FormField& f) {
    for (int i = 0; i < int(choices.size()); ++i)
        if (holds(r, f, choices[i].value)) return i;
    return -1;
}
}  // namespace

int FormLogic::radioChosen(int field) const {
    const FormField& f = decl_.fields.at(field);
    return chosenAmong(f.choices, file_.rec(), f);
}

void FormLogic::radioClicked(int field, int choice) {
    const FormField& f = decl_.fields.at(field);
    store(file_.rec(), f, f.choices.at(choice).value);
    fieldAccepted(field);
}

bool FormLogic::checked(int field) const {
    const FormField& f = decl_.fields.at(field);
    return holds(file_.rec(), f, f.on);
}

void FormLogic::checkClicked(int field, bool on) {
    const FormField& f = decl_.fields.at(field);
    store(file_.rec(), f, on ? f.on : f.off);
    fieldAccepted(field);
}

// A loaded list is returned even before loadChoices() ran, when it is still empty.
const std::vector<Choice>& FormLogic::choices(int field) const {
    const FormField& f = decl_.fields.at(field);
    return f.choicesFrom || f.loadChoices ? loaded_.at(field) : f.choices;
}

int FormLogic::dropChosen(int field) const {
    return chosenAmong(choices(field), file_.rec(), decl_.fields.at(field));
}

// Matched against the shown text with padding ignored; the value of the first match is stored.
bool FormLogic::dropAccepted(int field, const std::string& text) {
    const auto& list = choices(field);
    for (const Choice& c : list)
        if (rt::equalPadded(c.text, text)) {
            store(file_.rec(), decl_.fields[field], c.value);
            fieldAccepted(field);
            return true;
        }
    focus_ = field;
    return false;
}

std::string FormLogic::memoText(int field) const { return valueOf(file_.rec(), decl_.fields.at(field)); }

// A width of zero or less means no limit. Width is counted in characters, so a 12-character text
// in a field 10 wide stores the first 10 and returns false.
bool FormLogic::memoEdited(int field, const std::string& text) {
    const FormField& f = decl_.fields.at(field);
    const int width = entryLimit(file_.rec(), f.field, f.picture);
    const bool fits = width <= 0 || rt::charCount(text) <= std::size_t(width);
    store(file_.rec(), f, fits ? text : std::string(rt::cut(text, std::size_t(width))));
    return fits;
}

// textIf wins over everything. Otherwise the field's clipped string, or the fixed text when the
// field is not valid.
std::string FormLogic::pictureName(int field) const {
    const FormField& f = decl_.fields.at(field);
    if (f.textIf) return f.textIf(*this);
    return f.field.valid() ? std::string(rt::clip(file_.rec().getString(f.field))) : f.text;
}

std::string FormLogic::shownText(int field) const {
    const FormField& f = decl_.fields.at(field);
    if (f.textIf) return f.textIf(*this);
    return f.field.valid() ? valueOf(file_.rec(), f) : f.text;
}

// Each read text is both the shown text and the stored value. The first failure stops the loop, so
// later lists stay as they were.
bool FormLogic::loadChoices() {
    for (std::size_t i = 0; i < decl_.fields.size(); ++i) {
        const FormField& f = decl_.fields[i];
        std::vector<std::string> texts;
        if (f.loadChoices) {
            if (!f.loadChoices(texts)) return false;
        } else if (f.choicesFrom) {
            const auto read = readChoices(*f.choicesFrom);
            if (!read) return false;
            texts = *read;
        } else {
            continue;
        }
        loaded_[i].clear();
        for (auto& t : texts) loaded_[i].push_back({t, t});
    }
    return true;
}

// The press is dropped when the button is hidden or disabled, but the child lists still follow the
// record.
void FormLogic::childButton(int field, int button) {
    guard([&] {
        if (ChildRows* rows = children_.at(field).get();
            rows && rows->buttonVisible(button) && rows->buttonEnabled(button))
            rows->press(button, *this);
    });
    followRecord();
}

void FormLogic::childPopup(int field, int item) {
    guard([&] {
        if (ChildRows* rows = children_.at(field).get()) rows->popupChosen(item, *this);
    });
    followRecord();
}

void FormLogic::followRecord() {
    guard([&] {
        for (auto& rows : children_)
            if (rows) rows->follow(file_.rec(), false);
    });
}

// `held` keeps the file open while it is read. The order is the key's, or the file's own order
// when no key is given, up to RecordNotAvailable; any other error warns 35 and gives nullopt.
std::optional<std::vector<std::string>> readChoices(const FileChoices& from) {
    auto& file = rt::fileOf(*from.file);
    OpenFiles held{&file};
    rt::FileCursor c(file);
    if (from.key.valid())
        c.set(from.key);
    else
        c.setOrder();
    std::vector<std::string> texts;
    for (;;) {
        const int rc = c.next();
        if (rc == rt::RecordNotAvailable) break;
        if (rc != 0) {
            STANDARDWARNING(35, from.file->name());
            return std::nullopt;
        }
        texts.emplace_back(rt::clip(c.rec().getString(from.text)));
    }
    if (from.sorted) std::sort(texts.begin(), texts.end());
    return texts;
}

// ---- lookups ----------------------------------------------------------------------------

void FormLogic::updateDescription(int field) {
    // Copying the key into the related file's buffer leaves that buffer holding the record found,
    // or the failed key.
    const FormField& f = decl_.fields.at(field);
    const Lookup& l = *f.lookup;
    if (isEmptyValue(file_.rec(), f.field)) {
        descriptions_[field].reset();
        return;
    }
    if (l.describe) {
        descriptions_[field] = l.describe(file_.rec());
        return;
    }
    rt::DataFile& related = rt::fileOf(*l.file);
    related.rec().setFrom(l.keyField, file_.rec(), f.field);
    if (related.get(l.key) == 0)
        descriptions_[field] = describe(l);
    else
        descriptions_[field].reset();
}

// An empty field skips the search unless the lookup is required. A key not found opens pick(): a
// pick copies the key back, while a cancel keeps the focus on the field. taken() runs after a find
// or a pick.
void FormLogic::lookupAccepted(int field) {
    guard([&] {
        const FormField& f = decl_.fields.at(field);
        if (!f.lookup) return;
        const Lookup& l = *f.lookup;
        rt::DataFile& related = rt::fileOf(*l.file);
        if (!isEmptyValue(file_.rec(), f.field) || l.required) {
            related.rec().setFrom(l.keyField, file_.rec(), f.field);
            const bool found = related.get(l.key) == 0;
            const bool taken = found || pick(l);
            if (!found) {
                if (taken)
                    file_.rec().setFrom(f.field, related.rec(), l.keyField);
                else
                    focus_ = field;
            }
            if (taken && l.taken) l.taken(*this);
        }
        if (isEmptyValue(file_.rec(), f.field))
            descriptions_[field].reset();
        else
            updateDescription(field);
    });
}

// Always opens the picker, starting from the current key. A cancel empties the field only when
// clearOnCancel is set.
void FormLogic::lookupButton(int field) {
    guard([&] {
        const FormField& f = decl_.fields.at(field);
        // A locked field's button changes nothing either (a record's key on a change).
        if (!f.lookup || !fieldEnabled(field)) return;
        const Lookup& l = *f.lookup;
        rt::DataFile& related = rt::fileOf(*l.file);
        related.rec().setFrom(l.keyField, file_.rec(), f.field);
        const bool picked = pick(l);
        if (picked) {
            file_.rec().setFrom(f.field, related.rec(), l.keyField);
            if (l.taken) l.taken(*this);
        }
        if (!picked || isEmptyValue(file_.rec(), f.field)) {
            if (l.clearOnCancel) file_.rec().set(f.field, std::string_view());
            descriptions_[field].reset();
        } else {
            updateDescription(field);
        }
    });
}

std::optional<std::string> FormLogic::description(int field) const { return descriptions_.at(field); }

// ---- window place -----------------------------------------------------------------------

bool FormLogic::placement(int& x, int& y) const {
    if (!decl_.remembersPlace || !decl_.memory.placed) return false;
    x = decl_.memory.x;
    y = decl_.memory.y;
    return true;
}

// Only the first placement is stored; later ones are ignored, and moved() stores moves when
// tracksMoves is set.
void FormLogic::placed(int x, int y) {
    if (!decl_.remembersPlace || decl_.memory.placed) return;
    decl_.memory.placed = true;
    decl_.memory.x = x;
    decl_.memory.y = y;
}

void FormLogic::moved(int x, int y) {
    if (!decl_.tracksMoves) return;
    decl_.memory.placed = true;
    decl_.memory.x = x;
    decl_.memory.y = y;
}

}  // namespace sh::browse

namespace sh::browse {

// A linear search returning the first declared field with that handle; -1 for an invalid or
// undeclared handle.
int FormDecl::indexOf(rt::Fld f) const {
    if (!f.valid()) return -1;
    for (int i = 0; i < int(fields.size()); ++i)
        if (fields[i].field == f) return i;
    return -1;
}

const FormField& FormDecl::operator[](rt::Fld f) const {
    const int i = indexOf(f);
    if (i < 0) throw std::out_of_range("form field not declared");
    return fields[std::size_t(i)];
}

// Reuses the const lookup and turns the found element's address back into its index.
FormField& FormDecl::operator[](rt::Fld f) { return fields[std::size_t(&std::as_const(*this)[f] - fields.data())]; }

}  // namespace sh::browse
