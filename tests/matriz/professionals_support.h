#pragma once
// For the tests of the professionals, local units and laboratory ranges: a form session
// that plays the user's part without a display, a station whose list windows call
// scripted forms, and offscreen windows.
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

// The user's part in one form window: typing into the record, pressing its buttons. A
// window left open is closed with its close box when the session ends.
class FormSession {
public:
    explicit FormSession(const sh::browse::FormDecl& decl);
    ~FormSession();

    sh::browse::FormLogic& logic() { return logic_; }
    rt::Record& record() { return logic_.record(); }
    bool windowOpened() const { return opened_; }
    bool windowClosed() const { return closed_; }

    void ok();
    void cancel();

private:
    void settle();

    sh::browse::FormLogic logic_;
    bool opened_ = false;
    bool closed_ = false;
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

class MasterWindows : public ::testing::Test {
protected:
    MasterWindows();

    std::unique_ptr<sh::browse::BrowseLogic> open(const sh::browse::BrowseDecl& list, long request = 0, int page = 8);
    // Adds a record as stored data would bring it; `fill` sets its fields.
    void add(const rt::FileDef& file, const std::function<void(rt::Record&)>& fill);
    // The values of one field of every record, in the key's order.
    Strings column(const rt::FileDef& file, rt::Key key, rt::Fld field);
    // The values of one field of the rows on the page / of the highlighted row.
    static Strings shown(const sh::browse::BrowseLogic& b, rt::Fld field);
    static std::string highlighted(const sh::browse::BrowseLogic& b, rt::Fld field);

    testing_support::Station st;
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
