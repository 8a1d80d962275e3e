/*
 * Supplies the test doubles for master windows. FormPlay plays a user on a FormLogic: after each
 * button, settle closes the window if the form asks to close and allows it. FormSession opens a
 * FormLogic from a declaration and, if it opens, hands it to FormPlay. Scripts pops queued scripts
 * in order and runs each in a fresh session, cancelling when none is queued. MasterWindows resets
 * the global request flags, builds list declarations whose form callback runs those scripts, and
 * reads or adds records through files held open only during each call. onFirstWindow polls with a
 * timer so it can act on a procedure's window from inside that procedure's event loop.
 */
#include "masters_support.h"

#include "runtime/errors.h"
#include "shared/files/checkopen.h"

// Qt after the storage headers: its "slots" keyword would clash with them.
#include <QPointer>
#include <QTimer>

#include "runtime/window/procedure_window.h"
#include "support/qt_environment.h"

namespace masters_test {

// ---- FormPlay, FormSession, Scripts -----------------------------------------------------

void FormPlay::opened(sh::browse::FormLogic& form) {
    // form_ must be set before settle, which dereferences it. A form that already wants to close
    // at opening is closed at once.
    form_ = &form;
    opened_ = true;
    settle();
}

void FormPlay::leave() {
    // Called from the session's destructor. It does nothing if the window never opened, already
    // closed, or refuses to close.
    if (opened_ && !closed_ && form_->mayClose()) form_->closed();
}

void FormPlay::settle() {
    // When mayClose refuses, the window stays open with closed_ false. Tests read that as "Aceptar
    // was refused".
    if (!form_->wantsClose() || closed_) return;
    if (form_->mayClose()) {
        form_->closed();
        closed_ = true;
    }
}

// ok() and cancel() need an opened window, because form_ is null until opened() runs.
void FormPlay::ok() {
    form_->accept();
    settle();
}

void FormPlay::cancel() {
    form_->cancel();
    settle();
}

FormSession::FormSession(const sh::browse::FormDecl& decl) : logic_(decl) {
    // When open() fails, opened() is never called. windowOpened() stays false and the script is
    // not run.
    if (!logic_.open()) return;
    logic_.windowOpened();
    opened(logic_);
}

void Scripts::run(const sh::browse::FormDecl& decl) {
    ++calls_;
    FormScript script = [](FormSession& s) { s.cancel(); };
    if (!queue_.empty()) {
        // First in, first out: the front is taken and erased.
        script = queue_.front();
        queue_.erase(queue_.begin());
    }
    FormSession session(decl);
    // The script is skipped if the window did not open or closed at once on opening. calls_ has
    // already counted the call either way.
    if (session.windowOpened() && !session.windowClosed()) script(session);
}

// ---- MasterWindows ----------------------------------------------------------------------

MasterWindows::MasterWindows() : form(sh::browse::FormDecl{}) {
    // Cleared so that a request or response left by an earlier test does not steer this one.
    GlobalRequest = 0;
    GlobalResponse = 0;
    VCRRequest = 0;
}

const sh::browse::BrowseDecl& MasterWindows::scripted(const sh::browse::BrowseDecl& listDecl,
                                                      const sh::browse::FormDecl& formDecl) {
    form = formDecl;
    // The lambda below reads `form` when the list calls it, not when it is made. Changes to `form`
    // made afterwards therefore take effect.
    form.memory = {};  // every test is a fresh run of the program
    scriptedList_ = listDecl;
    scriptedList_.form = [this] { scripts_.run(form); };
    return scriptedList_;
}

std::unique_ptr<sh::browse::BrowseLogic> MasterWindows::open(const sh::browse::BrowseDecl& decl, long request,
                                                             int page) {
    // Set before the BrowseLogic is built and opened, so its opening sees this request.
    GlobalRequest = request;
    auto b = std::make_unique<sh::browse::BrowseLogic>(decl);
    b->setPageSize(page);
    b->open();
    b->windowOpened();
    return b;
}

void MasterWindows::add(const rt::FileDef& file, const std::function<void(rt::Record&)>& fill) {
    rt::DataFile& f = st.file(file);
    // The file is held open only while the record is added. ASSERT_EQ ends just this helper and
    // names the file.
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    c.rec().clear();
    fill(c.rec());
    ASSERT_EQ(c.add(), 0) << file.name();
}

Strings MasterWindows::column(const rt::FileDef& file, rt::Key key, rt::Fld field) {
    rt::DataFile& f = st.file(file);
    sh::OpenFiles held{&f};
    Strings out;
    rt::FileCursor c(f);
    // Starts at the beginning of `key` and reads every record until next() returns nonzero.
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
    // A current row of 0 means none is highlighted. Otherwise it is a 1-based index into the rows.
    if (b.current() == 0) return "";
    return b.rows().at(b.current() - 1).record.getString(field);
}

Strings MasterWindows::titles() {
    Strings out;
    for (const auto& m : st.messages().shown()) out.push_back(m.title);
    return out;
}

// ---- Windows ----------------------------------------------------------------------------

void application() { testing_support::application("matriz_tests"); }

void onFirstWindow(const std::function<void()>& procedure, const std::function<void(rt::ProcedureWindow&)>& act) {
    application();
    // A QPointer notices when the timer has been deleted through deleteLater, so the cleanup below
    // does not delete it twice.
    QPointer<QTimer> timer = new QTimer;
    timer->setInterval(5);
    QTimer* t = timer;
    // Every 5 ms the timer looks for the first top-level ProcedureWindow that has opened and not
    // closed. It stops and schedules its own deletion before acting, so the action runs once.
    QObject::connect(t, &QTimer::timeout, [t, &act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<rt::ProcedureWindow*>(w);
                found && found->hasOpened() && !found->hasClosed()) {
                t->stop();
                t->deleteLater();
                act(*found);
                return;
            }
    });
    timer->start();
    // The timer fires inside the event loop that the procedure runs while its window is open.
    procedure();
    // A procedure that opened no window leaves no timer behind.
    if (timer) delete timer.data();
}

std::string captionOf(const std::function<void()>& procedure) {
    std::string caption;
    onFirstWindow(procedure, [&](rt::ProcedureWindow& w) {
        caption = w.windowTitle().toStdString();
        w.close();
    });
    return caption;
}

}  // namespace masters_test
