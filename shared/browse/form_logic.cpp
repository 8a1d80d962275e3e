#include "shared/browse/form_logic.h"

#include "records/globals.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/end_window.h"
#include "runtime/window/wait_cursor.h"
#include "shared/browse/field_text.h"
#include "shared/warnings/standard_warning.h"

namespace sh::browse {

namespace {
constexpr int kNumberingTries = 3;

void copyField(rt::Record& to, const rt::Record& from, rt::Fld f) {
    for (int i = 0; i < f.count; ++i) to.setFrom(rt::Fld{f.slot + i, 1}, from, rt::Fld{f.slot + i, 1});
}
}  // namespace

FormLogic::FormLogic(const FormDecl& decl)
    : decl_(decl), file_(rt::fileOf(*decl.file)), opened_(decl.file->decl()), descriptions_(decl.fields.size()) {}

FormLogic::~FormLogic() {
    if (windowOpen_ && !closed_) closed();
    if (filesOpened_) files_.release();
    GlobalResponse = response_ == 0 ? 2 : response_;
}

template <class F>
void FormLogic::guard(F&& step) {
    try {
        step();
    } catch (const rt::EndWindow&) {
        wantsClose_ = true;
    }
}

bool FormLogic::open() {
    request_ = GlobalRequest;
    response_ = glo::RequestCancelled;
    GlobalRequest = 0;
    GlobalResponse = 0;
    files_.take(file_);
    for (const auto* other : decl_.otherFiles) files_.take(rt::fileOf(*other));
    filesOpened_ = true;
    if (decl_.rules.saveKey) decl_.rules.saveKey();
    opened_ = file_.rec();
    if (!decl_.memory.history) {
        decl_.memory.history.emplace(file_.decl());
        decl_.memory.history->clear();
    }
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

bool FormLogic::number() {
    const Numbering& n = *decl_.numbering;
    for (;;) {
        for (int attempt = 0; attempt < kNumberingTries; ++attempt) {
            // The highest code in use, read apart so the buffer keeps the new record.
            rt::FileCursor last(file_);
            last.set(n.key);
            const int rc = last.previous();
            long long code = 1;
            if (rc == 0) code = last.rec().getLong(n.code) + 1;
            else if (rc != rt::RecordNotAvailable) {
                STANDARDWARNING(35, decl_.file->name());
                return false;
            }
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
        if (decl_.onOpen && !decl_.onOpen(*this)) {
            end(glo::RequestCancelled);
            return;
        }
        focus_ = decl_.firstField;
    });
}

void FormLogic::end(long response) {
    response_ = response;
    wantsClose_ = true;
}

bool FormLogic::changed() const { return !(file_.rec() == opened_); }

void FormLogic::stay() {
    focus_ = decl_.firstField;
    VCRRequest = 0;
}

void FormLogic::accept() {
    guard([&] {
        if (decl_.readOnly) {
            if (decl_.keepsHistory) *decl_.memory.history = file_.rec();
            return;
        }
        if (decl_.checks && !decl_.checks(*this)) return;
        complete();
    });
}

bool FormLogic::duplicates(rt::Key key) {
    rt::FileCursor probe(file_);
    probe.rec() = file_.rec();
    if (probe.get(key) != 0) return false;
    return !(added_ && probe.pointer() == addedAt_);
}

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
        if (rc == rt::DuplicateKey && !decl_.uniqueKeys.empty()) {
            for (const auto& k : decl_.uniqueKeys)
                if (duplicates(k.key)) {
                    STANDARDWARNING(24, k.name);
                    break;
                }
        } else {
            STANDARDWARNING(14);
        }
        stay();
        return;
    }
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

void FormLogic::cancel() {
    response_ = glo::RequestCancelled;
    VCRRequest = 0;
    wantsClose_ = true;
}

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
                focus_ = decl_.firstField;
                allow = false;
            }
            return;
        case CloseQuestion::OfferSave: {
            const long answer = STANDARDWARNING(33);
            if (answer == rt::ButtonNo) return;
            allow = false;
            wantsClose_ = false;
            if (answer == rt::ButtonYes) accept();  // a successful save asks to close again
            else focus_ = decl_.firstField;
            return;
        }
        }
    });
    return allow;
}

void FormLogic::closed() {
    if (closed_) return;
    closed_ = true;
    if (request_ == glo::InsertRecord && response_ != glo::RequestCompleted) {
        if (added_) {
            rt::FileCursor added(file_);
            if (added.getPointer(addedAt_) == 0) (void)added.erase();  // the error of the cancel is not shown
            added_ = false;
        }
        if (decl_.abandoned) guard([&] { decl_.abandoned(*this); });
    }
}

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

bool FormLogic::fieldEnabled(int field) const {
    return !(request_ == glo::ChangeRecord && decl_.fields.at(field).lockedOnChange);
}

void FormLogic::restoreHistory(int field) {
    const FormField& f = decl_.fields.at(field);
    if (!decl_.keepsHistory || !f.history || !decl_.memory.history) return;
    copyField(file_.rec(), *decl_.memory.history, f.field);
}

// ---- lookups ----------------------------------------------------------------------------

void FormLogic::updateDescription(int field) {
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
    if (related.get(l.key) == 0) descriptions_[field] = std::string(rt::clip(related.rec().getString(l.description)));
    else descriptions_[field].reset();
}

void FormLogic::lookupAccepted(int field) {
    guard([&] {
        const FormField& f = decl_.fields.at(field);
        if (!f.lookup) return;
        const Lookup& l = *f.lookup;
        rt::DataFile& related = rt::fileOf(*l.file);
        if (!isEmptyValue(file_.rec(), f.field) || l.required) {
            related.rec().setFrom(l.keyField, file_.rec(), f.field);
            bool taken = related.get(l.key) == 0;
            if (!taken) {
                GlobalRequest = glo::SelectRecord;
                if (l.picker) l.picker();
                taken = GlobalResponse == glo::RequestCompleted;
                if (taken) file_.rec().setFrom(f.field, related.rec(), l.keyField);
                else focus_ = field;
            }
            if (taken && l.taken) l.taken(*this);
        }
        if (isEmptyValue(file_.rec(), f.field)) descriptions_[field].reset();
        else updateDescription(field);
    });
}

void FormLogic::lookupButton(int field) {
    guard([&] {
        const FormField& f = decl_.fields.at(field);
        if (!f.lookup) return;
        const Lookup& l = *f.lookup;
        rt::DataFile& related = rt::fileOf(*l.file);
        related.rec().setFrom(l.keyField, file_.rec(), f.field);
        GlobalRequest = glo::SelectRecord;
        if (l.picker) l.picker();
        const bool picked = GlobalResponse == glo::RequestCompleted;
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
