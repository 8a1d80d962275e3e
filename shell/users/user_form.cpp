/*
 * Drives the user form without a display. The constructor declares the form over User_ and a
 * selectable list over Door_. open and then windowOpened start the form and the list in that
 * order, press turns marking buttons into door_marks calls, beforeSave fills the password field,
 * and closed writes Access_ rows from the marks once a save has completed. The rights list exists
 * only after the window opened, and each press ends in afterRights, so a list that cannot read its
 * doors cancels the form.
 */
#include "shell/users/user_form.h"

#include "companions/global/logon.h"
#include "records/globals.h"
#include "records/users.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/wait_cursor.h"
#include "shell/users/door_marks.h"
#include "shell/users/shell_rules.h"

namespace sh::users {

namespace {

// The single-door and All buttons share an action; Previous and Next fall to Invert here, but
// press never asks actionOf for them.
MarkAction actionOf(MarkButton b) {
    switch (b) {
    case MarkButton::Mark:
    case MarkButton::MarkAll: return MarkAction::Mark;
    case MarkButton::Unmark:
    case MarkButton::UnmarkAll: return MarkAction::Unmark;
    default: return MarkAction::Invert;
    }
}

// The user's NO narrowed to short, the type the door_marks functions take.
short userNumber(const rt::Record& r) { return static_cast<short>(r.getLong(rec::User_().NO)); }

}  // namespace

UserForm::UserForm() {
    using namespace browse;
    const auto& U = rec::User_();
    const auto& D = rec::Door_();

    decl_.file = &U;
    decl_.caption = "Usuarios";
    decl_.insertCaption = "Agregando Usuario";
    decl_.changeCaption = "Modificando Usuario";
    decl_.fields = {
        FormField{.prompt = "&Usuario Nro.:",
                  .field = U.NO,
                  .picture = "@n-6b",
                  .tip = "Número de Usuario  (Requerido)",
                  .history = false},
        FormField{.prompt = "Nombre",
                  .field = U.LNAME,
                  .picture = "@s25",
                  .tip = "Nombre de Usuario (SIN ESPACIOS EN BLANCO)",
                  .history = false},
    };
    decl_.firstField = kNumberField;
    decl_.otherFiles = {&rec::Access_(), &D};
    decl_.numbering = Numbering{U.NoKey, U.NO};
    decl_.uniqueKeys = {U.NoKey, U.LFNameKey, U.LevelNdx};
    // Saves, renumbering and deletes of a user go through shellRules, so the user's Access_ rows
    // follow in the same step.
    decl_.rules = LinkRules{LINKSAVEKEYUSER_, LINKUPDATEUSER_, LINKDELETEUSER_, 0};
    decl_.closeQuestion = CloseQuestion::OfferSave;
    decl_.keepsHistory = false;
    decl_.remembersPlace = false;
    decl_.okText = "&Aceptar";
    decl_.cancelText = "&Cancelar";
    // Each save attempt runs beforeSave, which also writes the password field into the record.
    decl_.checks = [this](FormLogic&) { return beforeSave(); };

    rightsDecl_.file = &D;
    rightsDecl_.shape = Shape::Select;
    rightsDecl_.hasSelectButton = false;
    rightsDecl_.orders = {Order{}};
    rightsDecl_.columns = {
        Column{.header = "Acceso",
               .text = [](const rt::Record& r) { return std::string(r.getLong(rec::Door_().TAGGED) ? "*" : ""); },
               .width = 12,
               .align = Align::Center},
        Column{.header = "Puerta Nro.", .field = D.NO, .picture = "@n-6", .width = 26, .align = Align::Right},
        Column{.header = "Description", .field = D.DESCRIPTION, .picture = "@s50", .width = 120},
    };
    rightsDecl_.statusText = " Access Rights";

    // The form logic is made last, once decl_ holds every setting.
    form_ = std::make_unique<FormLogic>(decl_);
}

UserForm::~UserForm() {
    // A form destroyed while its window is still open is closed here, so a completed save still
    // gets its rights.
    if (windowOpen_ && !closed_) closed();
    rights_.reset();
    form_.reset();
}

bool UserForm::open() {
    if (!form_->open()) return false;
    // The stored hash is read right after open, so a blank entry can write it back unchanged.
    storedPassword_ = form_->record().getString(rec::User_().PASSWORD);
    const long request = form_->request();
    // Only an insert or a change sets the marks; any other request leaves the Door_ marks as they
    // are.
    if ((request == glo::InsertRecord || request == glo::ChangeRecord) && !loadMarks(userNumber(form_->record()))) {
        // An insert's record goes again; the window never opens.
        form_->end(glo::RequestCancelled);
        form_->closed();
        // Marking it closed keeps the destructor and closed() from closing again, and from running
        // rightsInLine for this cancelled form.
        closed_ = true;
        return false;
    }
    return true;
}

void UserForm::windowOpened(int listRows) {
    windowOpen_ = true;
    form_->windowOpened();
    // A form that already wants to close gets no rights list, so rights() stays null.
    if (form_->wantsClose()) return;
    rights_ = std::make_unique<browse::BrowseLogic>(rightsDecl_);
    rights_->setPageSize(listRows);
    rights_->open();
    rights_->windowOpened();
    // Checks at once whether the list failed on its first read.
    afterRights();
}

void UserForm::afterRights() {
    // The doors could not be read: the form closes.
    if (rights_ && rights_->closing() && !form_->wantsClose()) form_->end(glo::RequestCancelled);
}

void UserForm::typePassword(const std::string& text) { typed_ = std::string(rt::cut(text, kPasswordChars)); }

// An insert has no stored hash, so clearing is only offered on a change.
bool UserForm::canClearPassword() const { return form_->request() == glo::ChangeRecord && !storedPassword_.empty(); }

void UserForm::reloadRights() { rights_->gotFocus(); }

void UserForm::press(MarkButton b) {
    if (!rights_ || rights_->closing()) return;
    browse::BrowseLogic& list = *rights_;
    // current() counts rows from 1, with 0 meaning none is selected; e.g. current 3 takes the
    // position of rows()[2].
    const std::string selected = list.current() > 0 ? list.rows().at(list.current() - 1).position : std::string();
    switch (b) {
    case MarkButton::Mark:
    case MarkButton::Unmark:
    case MarkButton::Invert:
        if (selected.empty()) return;
        markDoor(selected, actionOf(b));
        reloadRights();
        // Pressing again marks the next door: a run of doors takes one button.
        list.scroll(browse::Scroll::LineDown);
        break;
    case MarkButton::Previous:
    case MarkButton::Next: {
        if (selected.empty()) return;
        const bool forward = b == MarkButton::Next;
        if (auto found = nearestMark(selected, forward)) {
            // Rereading the found door into the process-wide Door_ record lets the list locate on
            // it when it reloads.
            rereadDoor(*found);
            reloadRights();
        } else {
            rt::message(forward ? "There are no more tags below!" : "There are no more tags above!", "",
                        rt::Icon::Exclamation);
        }
        break;
    }
    case MarkButton::MarkAll:
    case MarkButton::UnmarkAll:
    case MarkButton::InvertAll: {
        // The wait cursor lasts only for this block, while markAll walks every door.
        rt::WaitCursor wait;
        markAll(actionOf(b));
    }
        // markAll uses its own cursor, so the selected door is read back into the shared record to
        // keep the list on it.
        if (!selected.empty()) rereadDoor(selected);
        reloadRights();
        break;
    }
    afterRights();
}

bool UserForm::beforeSave() {
    const auto& U = rec::User_();
    rt::Record& r = form_->record();
    if (r.getLong(U.NO) == 0) {
        // The number is required; a user 0 could never be given a right.
        rt::beep();
        form_->setFocus(U.NO);
        return false;
    }
    // Text that is only blanks counts as empty, so the stored hash is kept or cleared as below.
    if (!rt::clip(typed_).empty()) {
        // One slow hash per typed text, however often the save is tried.
        if (hash_.empty() || typed_ != hashedFor_) {
            hash_ = EncryptPassword_(typed_);
            hashedFor_ = typed_;
        }
        r.set(U.PASSWORD, hash_);
    } else {
        // With the clear box ticked, the password becomes empty; otherwise the hash read at open
        // goes back, so an untouched entry changes nothing.
        r.set(U.PASSWORD, clear_ ? std::string() : storedPassword_);
    }
    return true;
}

void UserForm::accept() { form_->accept(); }

void UserForm::cancel() { form_->cancel(); }

bool UserForm::mayClose() { return form_->mayClose(); }

void UserForm::closed() {
    // A second call, from the destructor or the window, does nothing.
    if (closed_) return;
    closed_ = true;
    form_->closed();
    const long request = form_->request();
    // The rights follow the user once it is saved, under the number it was saved with.
    if (form_->response() == glo::RequestCompleted && (request == glo::InsertRecord || request == glo::ChangeRecord))
        rightsInLine(userNumber(form_->record()));
}

}  // namespace sh::users
