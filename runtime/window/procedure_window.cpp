#include "runtime/window/procedure_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "runtime/window/screen_room.h"

namespace rt {

namespace {
// Set while the frame starts a procedure: where its first window opens.
struct FrameStart {
    bool pending = false;
    QMdiArea* area = nullptr;
};
FrameStart& frameStart() {
    static FrameStart s;
    return s;
}
}  // namespace

ProcedureWindow::ProcedureWindow(QWidget* parent) : QWidget(parent) {}

ProcedureWindow::~ProcedureWindow() {
    // The controls go before what keep() holds: no handler of theirs may outlive it.
    QList<QPointer<QObject>> children;
    for (QObject* child : this->children()) children.append(child);
    for (const QPointer<QObject>& child : children) delete child.data();
    while (!kept_.empty()) kept_.pop_back();
}

void ProcedureWindow::run() {
    FrameStart& s = frameStart();
    if (s.pending) {
        s.pending = false;
        openInFrame(s.area);
    } else {
        runModal();
        delete this;
    }
}

void ProcedureWindow::openInFrame(QMdiArea* area) {
    setAttribute(Qt::WA_DeleteOnClose);
    if (area) {
        // The area sizes a new subwindow to its contents' bare minimum (a list five rows
        // tall, a form behind scroll bars): the size the window was made with holds inside
        // the frame too, and a window made without one opens at the size it asks for.
        const std::optional<QSize> made = testAttribute(Qt::WA_Resized) ? std::optional(size()) : std::nullopt;
        sub_ = area->addSubWindow(this);
        sub_->setAttribute(Qt::WA_DeleteOnClose);
        // Inside the frame the widget gets no activation of its own: its subwindow does.
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
            if (w && w == sub_ && shown_ && !closed_) guarded([this] { windowActivated(); });
        });
        sub_->show();
        takeSize(made ? made->expandedTo(sizeHint()) : sizeHint());
    } else {
        show();
    }
    keepInside(this);
}

QSize ProcedureWindow::leastSize() const { return minimumSizeHint().expandedTo(minimumSize()); }

QSize ProcedureWindow::wantedSize() {
    // Layouts keep the sizes they were told until their turn comes in the event loop: the
    // fields hidden, the texts filled and the room learnt meanwhile would not count yet.
    for (QWidget* w : findChildren<QWidget*>()) w->updateGeometry();
    for (QLayout* l : findChildren<QLayout*>()) l->invalidate();
    if (layout()) layout()->activate();
    return sizeHint().expandedTo(leastSize());
}

void ProcedureWindow::takeSize(QSize wanted) {
    wanted = wanted.expandedTo(leastSize());
    if (!sub_) {
        resize(wanted);
        keepInside(this);
        return;
    }
    // The subwindow's caption bar and borders are its contents margins.
    const QMargins m = sub_->contentsMargins();
    QSize outer = wanted + QSize(m.left() + m.right(), m.top() + m.bottom());
    if (QMdiArea* area = sub_->mdiArea()) outer = outer.boundedTo(area->viewport()->size());
    sub_->resize(outer);
    keepInside(this);
}

void ProcedureWindow::runModal() {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &ProcedureWindow::finished, &loop, &QEventLoop::quit);
    show();
    keepInside(this);
    if (!closed_) loop.exec();
}

void ProcedureWindow::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const EndWindow& end) {
        if (const auto* failed = dynamic_cast<const RunFailure*>(&end)) failure_ = *failed;
        QTimer::singleShot(0, this, [this] {
            if (!closed_) close();
        });
    }
}

void ProcedureWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_) return;
    shown_ = true;
    // The first event of the window, after it is on the screen.
    QTimer::singleShot(0, this, [this] {
        if (closed_) return;
        opened_ = true;
        guarded([this] { windowOpened(); });
    });
}

void ProcedureWindow::closeEvent(QCloseEvent* e) {
    if (closed_) {
        e->accept();
        return;
    }
    bool allow = true;
    guarded([&] { allow = mayClose(); });
    if (!allow) {
        e->ignore();
        return;
    }
    closed_ = true;
    guarded([this] { windowClosed(); });
    e->accept();
    // A window that ends itself ("Salir") takes its frame subwindow along; closing the
    // subwindow again from its own close is a no-op.
    if (sub_) QMetaObject::invokeMethod(sub_, &QWidget::close, Qt::QueuedConnection);
    emit finished();
}

void ProcedureWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (shown_ && !closed_) guarded([this] { windowResized(); });
}

void ProcedureWindow::keyPressEvent(QKeyEvent* e) {
    // Enter that no control took (an entry passes it on, a memo keeps it) presses the
    // default button, as a dialog's would; a window is no QDialog inside the frame.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !(e->modifiers() & ~Qt::KeypadModifier)) {
        for (auto* b : findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible() && b->isEnabled() && b->window() == window()) {
                b->click();
                return;
            }
    }
    QWidget::keyPressEvent(e);
}

bool ProcedureWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && shown_ && !closed_ && !sub_) guarded([this] { windowActivated(); });
    const bool handled = QWidget::event(e);
    // A line shown or a text grown after the opening makes the window grow: to what its
    // contents ask for, not to their least, which would squeeze the fields beside them. A
    // window of its own has been pushed to its least by its layout already.
    if (e->type() == QEvent::LayoutRequest && shown_ && !closed_) {
        const QSize least = leastSize();
        const QSize wanted = sizeHint();
        if ((least.width() >= width() && wanted.width() > width()) ||
            (least.height() >= height() && wanted.height() > height()))
            takeSize(size().expandedTo(wanted));
    }
    return handled;
}

void startProcedure(QMdiArea* area, const std::function<void()>& procedure) {
    FrameStart& s = frameStart();
    s.pending = true;
    s.area = area;
    procedure();
    s.pending = false;
}

}  // namespace rt
