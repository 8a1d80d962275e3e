#pragma once
// The window of a procedure: its own event handling, opened non-modal inside the frame's
// MDI area when the frame starts the procedure, and modal over its caller otherwise, so
// that the caller waits and takes its answer from the request/response globals and the
// record buffer when the call returns.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QWidget>

#include "runtime/window/end_window.h"

class QMdiArea;
class QMdiSubWindow;

namespace rt {

// A window is made with new and handed to run(), which owns it from then on: a procedure
// started by the frame returns while its window stays open, so nothing the window uses may
// live on the procedure's stack. What its controls share goes into keep().
class ProcedureWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProcedureWindow(QWidget* parent = nullptr);

    // Opens the window as its procedure was started and takes it over: inside the frame
    // (non-modal, returns at once, the window deletes itself when it closes) when
    // startProcedure() is running this procedure, modal otherwise (returns when the window
    // has closed, and the window is gone).
    void run();
    // Non-modal inside `area`, or top-level when it is null; deletes itself on close.
    void openInFrame(QMdiArea* area);
    // Modal: returns when the window has closed. The caller keeps ownership.
    void runModal();

    // Makes a T that lives as long as the window: the files its procedure holds open, the
    // values its controls' handlers share. The controls go first when the window is deleted.
    template <class T, class... Args>
    T& keep(Args&&... args) {
        auto kept = std::make_shared<T>(std::forward<Args>(args)...);
        T& made = *kept;
        kept_.push_back(std::move(kept));
        return made;
    }

    bool isOpen() const { return shown_ && !closed_; }
    bool hasClosed() const { return closed_; }
    // Its opening event has run.
    bool hasOpened() const { return opened_; }
    // The subwindow that holds it in the frame, or null.
    QMdiSubWindow* subWindow() const { return sub_; }

    // The size its contents ask for now, and the least they take without being cut.
    QSize wantedSize();
    QSize leastSize() const;
    // Gives its contents `size` (never less than they take): inside the frame its subwindow
    // takes the size around them, within the frame's area.
    void takeSize(QSize size);

    // Runs `step`; an EndWindow thrown inside closes the window.
    void guarded(const std::function<void()>& step);
    // The storage failure that ended the window's run, if one did.
    const std::optional<RunFailure>& failure() const { return failure_; }

signals:
    void finished();

protected:
    // Protected, so that a bare window cannot be made on the stack, where it would die with
    // the procedure that the frame starts and leave an empty subwindow behind.
    ~ProcedureWindow() override;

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
    std::vector<std::shared_ptr<void>> kept_;
};

// Starts a procedure the way the frame does: the first procedure window it runs opens
// inside `area` (top-level when null) and the call returns without waiting for it.
void startProcedure(QMdiArea* area, const std::function<void()>& procedure);

}  // namespace rt
