/*
 * Shows the title presentation and then the centre selection. PresentationWindow first stacks the
 * six title letters on the first letter's place in near-black. A timer, started on the first show,
 * then returns them one per tick from last to first in near-white. After the last it shows the
 * full name, lets a click close the dialog and starts a single-shot hold that accepts it.
 * CentreSelectionView wraps an already opened CentreSelection and routes each handled key, click,
 * wheel and window event through act, which runs one logic step at a time, redraws the page and
 * closes the window once the logic is closing.
 */
#include "shell/centres/centre_windows.h"
#include "matriz/centres/centres.h"
#include "shared/browse/procedures.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "runtime/window/key_alerts.h"
#include "shared/browse/form_view.h"
#include "shared/browse/page_list.h"

namespace sh {

namespace centres {

namespace {

// Grey levels for paintLetter, the same value given to red, green and blue.
constexpr int kNearBlack = 4;
constexpr int kNearWhite = 251;
// Width of each letter's cell; the dialog is six cells plus 30 pixels on each side, 96 * 6 + 60 =
// 636 pixels.
constexpr int kLetterWidth = 96;

}  // namespace

// ---- WINPRESENTACION --------------------------------------------------------------------

PresentationWindow::PresentationWindow(PresentationPace pace, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), pace_(pace) {
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 40, 90));
    p.setColor(QPalette::WindowText, QColor(220, 220, 220));
    setPalette(p);
    setFixedSize(kLetterWidth * kLetters + 60, 360);

    QFont big(QStringLiteral("Arial"), 100);
    big.setBold(true);
    // Indexed up to kLetters, so this text needs at least kLetters characters.
    const char* name = "TARVIO";
    for (int i = 0; i < kLetters; ++i) {
        letters_[i] = new QLabel(QString(QChar(name[i])), this);
        letters_[i]->setFont(big);
        letters_[i]->setAlignment(Qt::AlignCenter);
        letters_[i]->setGeometry(30 + i * kLetterWidth, 10, kLetterWidth, 170);
        // Each letter's home position, kept here because the loop below moves every letter away
        // and step moves them back.
        places_[i] = letters_[i]->pos();
    }
    fullName_ = new QLabel(QStringLiteral("Sistema de Gestión para Centros de Diálisis"), this);
    fullName_->setGeometry(30, 185, kLetterWidth * kLetters, 30);
    fullName_->setAlignment(Qt::AlignCenter);
    fullName_->hide();
    const struct {
        const char* text;
        int y;
    } lines[] = {
        {"Tarvio Software", 230}, {"Otros productos:", 262}, {"Sistema Contable", 290}, {"Sistema de Costos", 314}};
    for (const auto& l : lines) {
        auto* label = new QLabel(QString::fromUtf8(l.text), this);
        label->setGeometry(30, l.y, kLetterWidth * kLetters, 24);
        label->setAlignment(Qt::AlignCenter);
    }

    // Letters 2 to 6 start on letter 1, all but invisible.
    for (int i = 0; i < kLetters; ++i) {
        letters_[i]->move(places_[0]);
        paintLetter(i, kNearBlack);
    }
    // The stepper repeats while the hold is single-shot, so after the hold the dialog accepts
    // itself unless a click came first.
    stepper_.setInterval(int(pace_.step.count()));
    connect(&stepper_, &QTimer::timeout, this, &PresentationWindow::step);
    hold_.setSingleShot(true);
    connect(&hold_, &QTimer::timeout, this, &QDialog::accept);
}

void PresentationWindow::paintLetter(int i, int rgb) {
    QPalette p = letters_[i]->palette();
    p.setColor(QPalette::WindowText, QColor(rgb, rgb, rgb));
    letters_[i]->setPalette(p);
}

void PresentationWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The animation starts only on the first show: a later show, once done_ is above 0 or the
    // timer runs, does not restart it.
    if (done_ == 0 && !stepper_.isActive()) stepper_.start();
}

void PresentationWindow::step() {
    // From the last letter to the first, each turns white and goes back to its place.
    const int i = kLetters - 1 - done_;
    paintLetter(i, kNearWhite);
    letters_[i]->move(places_[i]);
    ++done_;
    if (done_ < kLetters) return;
    stepper_.stop();
    fullName_->show();
    armed_ = true;
    hold_.start(int(pace_.hold.count()));
}

// Before armed_ is set, clicks go to QDialog as usual, so the animation cannot be cut short.
void PresentationWindow::mousePressEvent(QMouseEvent* e) {
    if (armed_)
        accept();
    else
        QDialog::mousePressEvent(e);
}

void PresentationWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    if (armed_)
        accept();
    else
        QDialog::mouseDoubleClickEvent(e);
}

// ---- SELECCIONCENTRO --------------------------------------------------------------------

CentreSelectionView::CentreSelectionView(std::unique_ptr<CentreSelection> logic, QWidget* parent)
    : rt::ProcedureWindow(parent), logic_(std::move(logic)) {
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(QStringLiteral("ACCESO AL SISTEMA"), this);
    QFont f(QStringLiteral("Arial"), 20);
    f.setBold(true);
    f.setItalic(true);
    f.setUnderline(true);
    heading_->setFont(f);
    heading_->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading_);

    const auto& columns = logic_->list().decl().columns;
    list_ = new QTableWidget(this);
    list_->setColumnCount(int(columns.size()));
    // Each column is twice the width its declaration gives.
    for (int i = 0; i < int(columns.size()); ++i) list_->setColumnWidth(i, columns[i].width * 2);
    list_->horizontalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    browse::setUpPageList(list_, this);
    list_->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(list_, 1);
    auto* keys = new rt::KeyAlerts(list_, [this](QKeyCombination k, const QString&) {
        // Enter chooses nothing: only a double-click does.
        if (const auto s = browse::scrollForKey(k.key())) act([this, s] { logic_->list().scroll(*s); });
    });
    // The keys passed to the handler above; those for which scrollForKey gives no scroll do
    // nothing there.
    for (auto k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                   Qt::Key_Return, Qt::Key_Enter})
        keys->alert(QKeyCombination(k));

    cancel_ = new QPushButton(QStringLiteral("Cancelar el Ingreso / Salir"), this);
    // Called directly, not through act: cancel is declared never to return.
    connect(cancel_, &QPushButton::clicked, this, [this] { logic_->cancel(); });
    layout->addWidget(cancel_);
    resize(600, 360);
}

CentreSelectionView::~CentreSelectionView() = default;

int CentreSelectionView::visibleRows() const { return browse::visibleRows(list_); }

// A step arriving while another runs, or after the window closed, is dropped. busy_ also stops
// windows that the step itself opens from counting as a lost focus. A closing logic, as after a
// centre is chosen, closes the window through closeSoon.
void CentreSelectionView::act(const std::function<void()>& step) {
    if (busy_ || hasClosed()) return;
    busy_ = true;
    guarded(step);
    busy_ = false;
    showState();
    if (logic_->closing()) browse::closeSoon(this);
}

void CentreSelectionView::showState() { browse::showPage(list_, logic_->list()); }

void CentreSelectionView::windowOpened() {
    // Inside an MDI area, another sub-window becoming active outside a step counts as a lost
    // focus.
    if (auto* sub = subWindow(); sub && sub->mdiArea())
        connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
            if (w != sub && !busy_) lostFocus_ = true;
        });
    act([this] { logic_->windowOpened(visibleRows()); });
    list_->setFocus();
}

void CentreSelectionView::windowActivated() {
    // The list is read again only on coming back after a real loss of focus, not on every
    // activation.
    if (!lostFocus_ || busy_) return;
    lostFocus_ = false;
    act([this] { logic_->gotFocus(visibleRows()); });
}

void CentreSelectionView::windowResized() {
    // Resizes before the window has opened are ignored; the first fill comes from windowOpened.
    if (hasOpened()) act([this] { logic_->resized(visibleRows()); });
}

bool CentreSelectionView::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate && !busy_ && hasOpened()) lostFocus_ = true;
    return rt::ProcedureWindow::event(e);
}

bool CentreSelectionView::eventFilter(QObject* watched, QEvent* event) {
    // The viewport's mouse and wheel events are consumed here, returning true, so the table's own
    // click and scroll handling never runs and the logic alone decides the current row.
    if (watched == list_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            const int row = list_->rowAt(int(m->position().y()));
            // Table rows count from 0 and the logic's from 1: the top row is 1.
            if (row >= 0 && m->button() == Qt::LeftButton) act([this, row] { logic_->list().rowChosen(row + 1); });
            list_->setFocus();
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(event);
            const int row = list_->rowAt(int(m->position().y()));
            if (row >= 0 && m->button() == Qt::LeftButton) act([this, row] { logic_->choose(row + 1); });
            return true;
        }
        case QEvent::Wheel: {
            const auto s = browse::scrollForWheel(*static_cast<QWheelEvent*>(event));
            act([this, s] { logic_->list().scroll(s); });
            return true;
        }
        default: break;
        }
    }
    return rt::ProcedureWindow::eventFilter(watched, event);
}

}  // namespace centres

void WINPRESENTACION(PresentationPace pace) {
    centres::PresentationWindow w(pace);
    w.exec();
}

void runCentreSelection(const SelectionSteps& steps) {
    // An empty presentation step is skipped and the selection opens at once.
    if (steps.presentation) steps.presentation();
    auto logic = std::make_unique<centres::CentreSelection>(steps.centreForm);
    logic->open();
    sh::browse::runWindow(new centres::CentreSelectionView(std::move(logic)));
}

void SELECCIONCENTRO() {
    // The presentation runs with the default pace of 250 ms per letter and a 10 s hold.
    runCentreSelection({[] { WINPRESENTACION(); }, matriz::UPDATECENTROS});
}

}  // namespace sh
