/*
 * Plays the user's side of form and list windows for the master-table tests, with no display.
 * FormSession opens a FormLogic in its constructor and then settles. Settling closes the form only
 * when the logic asks to close and mayClose agrees. ok and cancel press a button and then settle
 * again, and the destructor acts as the close box. Scripts hands each form call the next queued
 * FormSession script, in first-in-first-out order. MasterWindows adds and reads records through
 * the test station. onFirstWindow polls the procedure's event loop for its first ProcedureWindow.
 */
#include "professionals_support.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "runtime/window/procedure_window.h"
#include "shared/files/checkopen.h"

namespace masters_test {

// When open() fails, opened_ stays false and nothing else runs. The settle() at the end lets a
// form that asks to close as soon as it opens end here, as a failed counter write does.
FormSession::FormSession(const sh::browse::FormDecl& decl) : logic_(decl) {
    if (!logic_.open()) return;
    opened_ = true;
    logic_.windowOpened();
    settle();
}

// Closes the window only if it opened, is still open and mayClose agrees. A refused close leaves
// the logic untouched.
FormSession::~FormSession() {
    if (opened_ && !closed_ && logic_.mayClose()) logic_.closed();
}

// When mayClose refuses, closed_ stays false and the form stays open, which is how a refused
// "Aceptar" shows to the test.
void FormSession::settle() {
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

// calls_ counts every form call, including ones that run the default cancel. Scripts leave the
// queue front first. A script runs only on a window that opened and was not already closed by the
// constructor's settle.
void Scripts::run(const sh::browse::FormDecl& decl) {
    ++calls_;
    FormScript script = [](FormSession& s) { s.cancel(); };
    if (!queue_.empty()) {
        script = queue_.front();
        queue_.erase(queue_.begin());
    }
    FormSession session(decl);
    if (session.windowOpened() && !session.windowClosed()) script(session);
}

// These globals outlive a test, so each fixture starts from zero rather than from the last test's
// request or response.
MasterWindows::MasterWindows() {
    GlobalRequest = 0;
    GlobalResponse = 0;
    VCRRequest = 0;
}

// The request is stored before the browse is built. The page size is set before open() so the
// first page already uses it.
std::unique_ptr<sh::browse::BrowseLogic> MasterWindows::open(const sh::browse::BrowseDecl& list, long request,
                                                             int page) {
    GlobalRequest = request;
    auto b = std::make_unique<sh::browse::BrowseLogic>(list);
    b->setPageSize(page);
    b->open();
    b->windowOpened();
    return b;
}

// held keeps the file open for this scope. The record is cleared first so fields that fill leaves
// alone are empty. ASSERT_EQ returns from this function only, and it names the file on failure.
void MasterWindows::add(const rt::FileDef& file, const std::function<void(rt::Record&)>& fill) {
    rt::DataFile& f = st.file(file);
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    c.rec().clear();
    fill(c.rec());
    ASSERT_EQ(c.add(), 0) << file.name();
}

// Positioning on the key and calling next() until it returns nonzero yields every record once, in
// that key's order.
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

// current() counts rows from 1, and 0 means no row is highlighted, which yields an empty string.
std::string MasterWindows::highlighted(const sh::browse::BrowseLogic& b, rt::Fld field) {
    if (b.current() == 0) return "";
    return b.rows().at(b.current() - 1).record.getString(field);
}

// Static, because QApplication keeps a reference to argc and argv for as long as it lives.
void application() {
    static int argc = 1;
    static char name[] = "matriz_tests";
    static char* argv[] = {name, nullptr};
    // Offscreen is forced only when the variable is unset, so an environment that names a platform
    // keeps it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Another test of this program may have made it already; never destroyed.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    new QApplication(argc, argv);
}

void onFirstWindow(const std::function<void()>& procedure, const std::function<void(rt::ProcedureWindow&)>& act) {
    application();
    // The QPointer becomes null once deleteLater runs, so the cleanup below can tell whether the
    // timer still exists. The timer fires every 5 ms from inside the procedure's event loop.
    QPointer<QTimer> timer = new QTimer;
    timer->setInterval(5);
    QTimer* t = timer;
    QObject::connect(t, &QTimer::timeout, [t, &act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<rt::ProcedureWindow*>(w); found && found->hasOpened() && !found->hasClosed()) {
                // The timer is stopped and queued for deletion before act runs, so closing the
                // window inside act cannot trigger a second pass.
                t->stop();
                t->deleteLater();
                act(*found);
                return;
            }
    });
    timer->start();
    procedure();
    // A procedure that opened no window leaves no timer behind.
    if (timer) delete timer.data();
}

// Stays empty when the procedure opens no window.
std::string captionOf(const std::function<void()>& procedure) {
    std::string caption;
    onFirstWindow(procedure, [&](rt::ProcedureWindow& w) {
        caption = w.windowTitle().toStdString();
        w.close();
    });
    return caption;
}

}  // namespace masters_test
