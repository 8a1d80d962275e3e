#pragma once
// The logic of a form window, without a display: opening by request (the numbered insert,
// the delete that never opens the window), saving, the close check, the history key and
// lookups. The form edits the file's record buffer, where its caller left the record;
// the Qt view (form_view.h) binds its entries to that buffer.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/storage/data_file.h"
#include "runtime/storage/storage.h"
#include "shared/browse/form_declaration.h"
#include "shared/files/checkopen.h"

namespace sh::browse {

// A drop list's entries read from a file; nullopt after warning 35.
std::optional<std::vector<std::string>> readChoices(const FileChoices& from);

class FormLogic {
public:
    explicit FormLogic(const FormDecl& decl);
    // The return: deletes an unfinished numbered insert if the window did not, closes the
    // files it opened and answers in GlobalResponse.
    ~FormLogic();
    FormLogic(const FormLogic&) = delete;
    FormLogic& operator=(const FormLogic&) = delete;

    const FormDecl& decl() const { return decl_; }
    rt::DataFile& file() { return file_; }
    rt::Record& record() { return file_.rec(); }
    const rt::Record& record() const { return file_.rec(); }

    // Takes the request, opens the files, numbers an insert, runs a delete. False when the
    // form returns without opening its window.
    bool open();
    // The window is open: the refusal of a read-only form, the form's opening code and
    // the descriptions of looked-up fields.
    void windowOpened();
    // "Aceptar", once the entries have taken their values.
    void accept();
    // "Cancelar".
    void cancel();
    // The close check, on every request to close; false keeps the window open.
    bool mayClose();
    // The window closes for real.
    void closed();

    // Ctrl+' in an entry.
    void restoreHistory(int field);
    // A control took a value from the user (an entry after its text was stored): its
    // lookup, then the field's own step.
    void fieldAccepted(int field);
    // An entry of a looked-up field took its value / its lookup button was pressed.
    void lookupAccepted(int field);
    void lookupButton(int field);
    // The description beside a looked-up field; nullopt when hidden.
    std::optional<std::string> description(int field) const;

    // Where the window opens (false: where it is), and where it was put or moved.
    bool placement(int& x, int& y) const;
    void placed(int x, int y);
    void moved(int x, int y);

    long request() const { return request_; }
    long response() const { return response_; }
    std::string caption() const;
    // The control drawn for a field: its declared kind, but a memo for an entry of a text
    // longer than a line holds.
    Control control(int field) const;
    bool fieldEnabled(int field) const;
    // Declared hidden, hidden by its rule, or on a hidden tab.
    bool fieldVisible(int field) const;
    bool tabVisible(int tab) const;
    // The place of a field's control (the field named by its handle).
    int index(rt::Fld f) const;

    // The controls' values: what each shows of the record, and what the user's choice
    // writes into it.
    int radioChosen(int field) const;  // the choice the field holds; -1: none
    void radioClicked(int field, int choice);
    bool checked(int field) const;
    void checkClicked(int field, bool on);
    // A drop list's entries (fixed, or read as the window opened).
    const std::vector<Choice>& choices(int field) const;
    int dropChosen(int field) const;  // -1: blank or not in the list
    // A drop list accepted with `text`: false (the focus stays) when it is not an entry.
    bool dropAccepted(int field, const std::string& text);
    std::string memoText(int field) const;
    // Cut to the picture's width; false when it had to be cut.
    bool memoEdited(int field, const std::string& text);
    std::string pictureName(int field) const;
    std::string shownText(int field) const;  // of a Text line
    // The prompt shown (a form relabels a field as its record asks).
    const std::string& prompt(int field) const { return prompts_.at(field); }
    void setPrompt(rt::Fld f, std::string text) { prompts_.at(index(f)) = std::move(text); }
    // A child list's rows (null before the window opened); they follow the record.
    ChildRows* childRows(int field) { return children_.at(field).get(); }
    void childButton(int field, int button);
    void childPopup(int field, int item);
    void followRecord();
    // The record differs from the record as opened.
    bool changed() const;
    // The logic asks the window to close.
    bool wantsClose() const { return wantsClose_; }
    // The entry to give the focus to, once (-1: none).
    int takeFocus();
    void setFocus(int field) { focus_ = field; }
    void setFocus(rt::Fld f) { focus_ = index(f); }
    // Closes the window with this answer (a hook giving up, for instance).
    void end(long response);

    // What a form's own code keeps while the window is open (one per form call).
    void keep(std::shared_ptr<void> held) { held_ = std::move(held); }
    template <class T>
    T* held() const {
        return static_cast<T*>(held_.get());
    }

private:
    template <class F>
    void guard(F&& step);
    bool number();
    void remove();
    void complete();
    bool duplicates(rt::Key key);
    void updateDescription(int field);
    void stay();
    bool loadChoices();

    const FormDecl& decl_;
    rt::DataFile& file_;
    OpenFiles files_;
    bool filesOpened_ = false;
    long request_ = 0;
    long response_ = 2;
    rt::Record opened_;   // the record as opened
    bool added_ = false;  // a numbered insert added its record
    long long addedAt_ = 0;
    bool windowOpen_ = false;
    bool closed_ = false;
    bool wantsClose_ = false;
    int focus_ = -1;
    std::vector<std::optional<std::string>> descriptions_;
    std::vector<std::vector<Choice>> loaded_;  // drop lists' entries read from files
    std::vector<std::unique_ptr<ChildRows>> children_;
    std::vector<std::string> prompts_;
    std::shared_ptr<void> held_;
};

}  // namespace sh::browse
