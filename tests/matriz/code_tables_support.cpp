/*
 * Plays the user's part in list and form windows without a display. FormSession opens a FormLogic,
 * reports the window as opened and then settles. ok() and cancel() each end by settling, which
 * closes the window only when the logic wants to close and also allows it. MasterWindows zeroes
 * the global request variables. It builds a working copy of a list whose form callback takes the
 * queued scripts in order, one per form opening, and runs each on the fixture's `form` copy. Its
 * other helpers add records directly and read back columns, page rows, the highlighted row and
 * message titles.
 */
#include "code_tables_support.h"

#include "runtime/errors.h"
#include "shared/files/checkopen.h"

namespace codetables_test {

// ---- FormSession ------------------------------------------------------------------------

FormSession::FormSession(const sh::browse::FormDecl& decl) : logic_(decl) {
    // When open() fails, opened_ stays false: the destructor then does nothing, and scripted()
    // drops its script without running it.
    if (!logic_.open()) return;
    opened_ = true;
    logic_.windowOpened();
    settle();
}

// closed_ keeps a window that settle() already closed from being closed a second time here.
FormSession::~FormSession() {
    // A script that leaves the window open: the user closes it with the close box.
    if (opened_ && !closed_ && logic_.mayClose()) logic_.closed();
}

void FormSession::settle() {
    // If mayClose() refuses, the window stays open and closed_ stays false, so wantsClose() is
    // checked again after the next ok() or cancel().
    if (!logic_.wantsClose() || closed_) return;
    if (logic_.mayClose()) {
        logic_.closed();
        closed_ = true;
    }
}

void FormSession::ok() {
    logic_.accept();
    settle();
}

void FormSession::cancel() {
    logic_.cancel();
    settle();
}

// ---- MasterWindows ----------------------------------------------------------------------

MasterWindows::MasterWindows() : form(sh::browse::FormDecl{}) {
    GlobalRequest = 0;
    GlobalResponse = 0;
    VCRRequest = 0;
}

const sh::browse::BrowseDecl& MasterWindows::scripted(const sh::browse::BrowseDecl& listDecl,
                                                      const sh::browse::FormDecl& formDecl) {
    form = formDecl;
    form.memory = {};  // every test is a fresh run of the program
    scriptedList_ = listDecl;
    scriptedList_.form = [this] {
        ++formCalls_;
        // With nothing queued, the form opening still happens and the user simply cancels, so a
        // test may press a button without scripting its form.
        FormScript script = [](FormSession& s) { s.cancel(); };
        if (!scripts_.empty()) {
            script = scripts_.front();
            // Scripts are taken from the front, so nextForm calls run in the order they were
            // queued, one for each form the list opens.
            scripts_.erase(scripts_.begin());
        }
        FormSession session(form);
        // A form that fails to open, or closes at once (a refused request), still uses up its
        // script, but the script is not run.
        if (session.windowOpened() && !session.windowClosed()) script(session);
    };
    return scriptedList_;
}

std::unique_ptr<sh::browse::BrowseLogic> MasterWindows::open(const sh::browse::BrowseDecl& decl, long request,
                                                             int page) {
    // GlobalRequest is set before the list is built and opened, so the list opens under the
    // requested mode (0 for browsing, SelectRecord for a lookup).
    GlobalRequest = request;
    auto b = std::make_unique<sh::browse::BrowseLogic>(decl);
    b->setPageSize(page);
    b->open();
    b->windowOpened();
    return b;
}

void MasterWindows::add(const rt::FileDef& file, const std::function<void(rt::Record&)>& fill) {
    rt::DataFile& f = st.file(file);
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    // Clearing first means any field that `fill` leaves unset starts empty instead of keeping the
    // cursor's previous values.
    c.rec().clear();
    fill(c.rec());
    // A fatal gtest assertion inside a helper only returns from add(); the calling test goes on
    // running, with the failure recorded.
    ASSERT_EQ(c.add(), 0) << file.name();
}

Strings MasterWindows::column(const rt::FileDef& file, rt::Key key, rt::Fld field) {
    rt::DataFile& f = st.file(file);
    sh::OpenFiles held{&f};
    Strings out;
    rt::FileCursor c(f);
    c.set(key);
    while (c.next() == 0) out.push_back(c.rec().getString(field));
    return out;
}

Strings MasterWindows::shown(const sh::browse::BrowseLogic& b, rt::Fld field) {
    Strings out;
    for (const auto& r : b.rows()) out.push_back(r.record.getString(field));
    return out;
}

std::string MasterWindows::highlighted(const sh::browse::BrowseLogic& b, rt::Fld field) {
    // current() counts rows from 1, and 0 means no row is highlighted; for 0 this gives an empty
    // string.
    if (b.current() == 0) return "";
    // at() throws if current() is past the rows on the page.
    return b.rows().at(b.current() - 1).record.getString(field);
}

Strings MasterWindows::titles() {
    Strings out;
    for (const auto& m : st.messages().shown()) out.push_back(m.title);
    return out;
}

}  // namespace codetables_test
