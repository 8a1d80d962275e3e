#pragma once
// The window of a procedure: its own event handling, opened non-modal inside the frame's
// MDI area when the frame starts the procedure, and modal over its caller otherwise, so
// that the caller waits and takes its answer from the request/response globals and the
// record buffer when the call returns.
#include <functional>
#include <optional>

#include <QWidget>

#include "runtime/window/end_window.h"

class QMdiArea;
class QMdiSubWindow;

namespace rt {

class ProcedureWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProcedureWindow(QWidget* parent = nullptr);
    ~ProcedureWindow() override;

    // Opens the window as its procedure was started: inside the frame (non-modal, returns
    // at once, the window deletes itself when it closes) when startProcedure() is running
    // this procedure, modal otherwise (returns when the window has closed).
    void run();
    // Non-modal inside `area`, or top-level when it is null; deletes itself on close.
    void openInFrame(QMdiArea* area);
    // Modal: returns when the window has closed. The caller keeps ownership.
    void runModal();

    bool isOpen() const { return shown_ && !closed_; }
    bool hasClosed() const { return closed_; }
    // Its opening event has run.
    bool hasOpened() const { return opened_; }
    // The subwindow that holds it in the frame, or null.
    QMdiSubWindow* subWindow() const { return sub_; }

    // Runs `step`; an EndWindow thrown inside closes the window.
    void guarded(const std::function<void()>& step);
    // The storage failure that ended the window's run, if one did.
    const std::optional<RunFailure>& failure() const { return failure_; }

signals:
    void finished();

protected:
    // The procedure's events.
    virtual void windowOpened() {}     // once, right after the window first shows
    virtual void windowActivated() {}  // the window got the focus (back)
    virtual void windowResized() {}
    virtual bool mayClose() { return true; }  // the close check; false keeps it open
    virtual void windowClosed() {}            // it closes for real

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    bool shown_ = false;
    bool opened_ = false;
    bool closed_ = false;
    QMdiSubWindow* sub_ = nullptr;
    std::optional<RunFailure> failure_;
};

// Starts a procedure the way the frame does: the first procedure window it runs opens
// inside `area` (top-level when null) and the call returns without waiting for it.
void startProcedure(QMdiArea* area, const std::function<void()>& procedure);

}  // namespace rt
