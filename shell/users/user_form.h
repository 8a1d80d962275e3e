#pragma once
// UPDATEUSUARIOS without a display: the user form of the browse/form pattern (number,
// name), its password entry, the rights list over Door_ with its marking buttons, and
// the rights brought in line with the marks once the user is saved.
//
// Passwords: User_ keeps only EncryptPassword_'s salted hash. The entry never shows a
// stored password: it starts blank; left blank, the stored hash stays; a typed value
// replaces it; clearing removes it. The typed text lives only in this form.
#include <memory>
#include <string>

#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"

namespace sh::users {

enum class MarkButton { Mark, Unmark, Invert, Previous, MarkAll, UnmarkAll, InvertAll, Next };

class UserForm {
public:
    // Fields of the form, in the order of FormDecl::fields.
    static constexpr int kNumberField = 0;
    static constexpr int kNameField = 1;

    UserForm();
    // The return: closes the rights list first, so that GlobalResponse is the form's.
    ~UserForm();
    UserForm(const UserForm&) = delete;
    UserForm& operator=(const UserForm&) = delete;

    // Takes the request, numbers an insert, runs a delete, sets the marks for the user.
    // False when the form returns without opening its window.
    bool open();
    // The window is open: the form's opening and the rights list's first page.
    void windowOpened(int listRows);

    browse::FormLogic& form() { return *form_; }
    const browse::FormLogic& form() const { return *form_; }
    // The rights list; null until the window opened.
    browse::BrowseLogic* rights() { return rights_.get(); }

    // The password entry as typed (kPasswordChars at most, all of them kept).
    void typePassword(const std::string& text);
    const std::string& typedPassword() const { return typed_; }
    // Removing a stored password: offered on a change of a user who has one.
    bool canClearPassword() const;
    void clearPassword(bool clear) { clear_ = clear; }
    bool clearingPassword() const { return clear_; }

    void press(MarkButton b);
    void accept();
    void cancel();
    bool mayClose();
    // The window closes for real; a saved user gets its rights.
    void closed();
    bool wantsClose() const { return form_->wantsClose(); }

private:
    bool beforeSave();
    void reloadRights();
    void afterRights();

    browse::FormDecl decl_;
    browse::BrowseDecl rightsDecl_;
    std::unique_ptr<browse::FormLogic> form_;
    std::unique_ptr<browse::BrowseLogic> rights_;
    std::string storedPassword_;  // the hash as the form opened, kept by a blank entry
    std::string typed_;
    std::string hashedFor_;  // the text `hash_` was made from
    std::string hash_;
    bool clear_ = false;
    bool windowOpen_ = false;
    bool closed_ = false;
};

}  // namespace sh::users
