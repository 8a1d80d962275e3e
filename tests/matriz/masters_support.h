#pragma once
// For the tests of the master windows: a form session that plays the user's part in a form
// without a display, and a station whose list windows call scripted forms.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/globals.h"
#include "runtime/storage/storage.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"
#include "support/station.h"

namespace masters_test {

using Strings = std::vector<std::string>;

// The buttons of a form window as the user presses them: a window that asks to close
// after a button is closed when it may.
class FormPlay {
public:
    bool windowOpened() const { return opened_; }
    bool windowClosed() const { return closed_; }

    void ok();
    void cancel();

protected:
    FormPlay() = default;
    ~FormPlay() = default;
    // Once the window has opened on `form`.
    void opened(sh::browse::FormLogic& form);
    // A script that leaves the window open: the user closes it with the close box.
    void leave();

private:
    void settle();

    sh::browse::FormLogic* form_ = nullptr;
    bool opened_ = false;
    bool closed_ = false;
};

// The user's part in one form window: typing into the record, pressing its buttons. A
// window left open is closed with its close box when the session ends.
class FormSession : public FormPlay {
public:
    explicit FormSession(const sh::browse::FormDecl& decl);
    ~FormSession() { leave(); }

    sh::browse::FormLogic& logic() { return logic_; }
    rt::Record& record() { return logic_.record(); }

private:
    sh::browse::FormLogic logic_;
};

using FormScript = std::function<void(FormSession&)>;

// Runs the next queued script in a form session; with none queued the user cancels.
class Scripts {
public:
    void push(FormScript s) { queue_.push_back(std::move(s)); }
    void run(const sh::browse::FormDecl& decl);
    int calls() const { return calls_; }

private:
    std::vector<FormScript> queue_;
    int calls_ = 0;
};

// A station with the link rules' world at hand. A list window made by scripted() calls
// `form` (a copy of the table's form declaration) and runs the next queued script in it;
// with no script queued the user cancels.
class MasterWindows : public ::testing::Test {
protected:
    MasterWindows();

    // A working copy of a list declaration whose form runs the scripts on a copy of
    // `formDecl` (`form`); it lasts until the next call.
    const sh::browse::BrowseDecl& scripted(const sh::browse::BrowseDecl& list, const sh::browse::FormDecl& formDecl);
    std::unique_ptr<sh::browse::BrowseLogic> open(const sh::browse::BrowseDecl& decl, long request = 0, int page = 5);

    void nextForm(FormScript s) { scripts_.push(std::move(s)); }
    int formCalls() const { return scripts_.calls(); }

    // Adds a record as stored data would bring it; `fill` sets its fields.
    void add(const rt::FileDef& file, const std::function<void(rt::Record&)>& fill);
    // The values of one field of every record, in the key's order.
    Strings column(const rt::FileDef& file, rt::Key key, rt::Fld field);
    // The values of one field of the rows on the page / of the highlighted row.
    static Strings shown(const sh::browse::BrowseLogic& b, rt::Fld field);
    static std::string highlighted(const sh::browse::BrowseLogic& b, rt::Fld field);
    Strings titles();  // of the messages shown

    testing_support::Station st;
    sh::browse::FormDecl form;  // what the scripted list's form runs

private:
    sh::browse::BrowseDecl scriptedList_;
    Scripts scripts_;
};

}  // namespace masters_test

namespace rt {
class ProcedureWindow;
}

namespace masters_test {

// The offscreen application, made once.
void application();
// Runs the procedure and, from inside its event loop, acts on the first of its windows
// that opens (the action closes it).
void onFirstWindow(const std::function<void()>& procedure, const std::function<void(rt::ProcedureWindow&)>& act);
// The caption of the first window the procedure opens, which is then closed.
std::string captionOf(const std::function<void()>& procedure);

}  // namespace masters_test
