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

namespace codetables_test {

using Strings = std::vector<std::string>;

// The user's part in one form window: typing into the record, pressing its buttons.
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

// A station with the link rules' world at hand. A list window made by scripted() calls
// `form` (a copy of the table's form declaration) and runs the next queued script in it;
// with no script queued the user cancels.
class MasterWindows : public ::testing::Test {
protected:
    MasterWindows();

    // A working copy of a list declaration whose form runs the scripts on a copy of
    // `formDecl` (`form`); it lasts until the next call.
    const sh::browse::BrowseDecl& scripted(const sh::browse::BrowseDecl& list, const sh::browse::FormDecl& formDecl);
    std::unique_ptr<sh::browse::BrowseLogic> open(const sh::browse::BrowseDecl& decl, long request = 0,
                                                  int page = 5);

    void nextForm(FormScript s) { scripts_.push_back(std::move(s)); }
    int formCalls() const { return formCalls_; }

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
    std::vector<FormScript> scripts_;
    int formCalls_ = 0;
};

}  // namespace codetables_test
