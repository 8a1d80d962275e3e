#pragma once
// The centre selection on screen, with the presentation window shown before it.
#include <chrono>
#include <functional>
#include <memory>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "runtime/window/procedure_window.h"
#include "shell/centres/centre_selection.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;
class QTableWidget;

namespace sh {

// How fast the title animates and how long it then stays without a click.
struct PresentationPace {
    std::chrono::milliseconds step{250};
    std::chrono::milliseconds hold{10000};
};

// WINPRESENTACION: the animated title; returns when it has closed.
void WINPRESENTACION(PresentationPace pace = {});

// What the selection calls besides itself.
struct SelectionSteps {
    std::function<void()> presentation;  // WINPRESENTACION
    std::function<void()> centreForm;    // UPDATECENTROS
};

// SELECCIONCENTRO: sets GLO:Cuenta from the centre double-clicked; its cancel ends the
// program. Modal at start-up, a window of its own when the frame starts it.
void SELECCIONCENTRO();
void runCentreSelection(const SelectionSteps& steps);

namespace centres {

class PresentationWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLetters = 6;

    explicit PresentationWindow(PresentationPace pace, QWidget* parent = nullptr);

    QLabel* letter(int i) const { return letters_[i]; }  // from 0
    QLabel* fullName() const { return fullName_; }
    // The animation is over: a click or the timer closes the window.
    bool armed() const { return armed_; }

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void step();
    void paintLetter(int i, int rgb);

    PresentationPace pace_;
    QLabel* letters_[kLetters] = {};
    QPoint places_[kLetters];
    QLabel* fullName_ = nullptr;
    QTimer stepper_;
    QTimer hold_;
    int done_ = 0;
    bool armed_ = false;
};

class CentreSelectionView : public rt::ProcedureWindow {
    Q_OBJECT
public:
    // The logic has been opened (CentreSelection::open) by the caller.
    explicit CentreSelectionView(std::unique_ptr<CentreSelection> logic, QWidget* parent = nullptr);
    ~CentreSelectionView() override;

    CentreSelection& logic() { return *logic_; }
    QLabel* heading() const { return heading_; }
    QTableWidget* list() const { return list_; }
    QPushButton* cancelButton() const { return cancel_; }
    int visibleRows() const;

protected:
    void windowOpened() override;
    void windowActivated() override;
    void windowResized() override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void act(const std::function<void()>& step);
    void showState();

    std::unique_ptr<CentreSelection> logic_;
    QLabel* heading_ = nullptr;
    QTableWidget* list_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool busy_ = false;
    // Another window took the focus (not a question or form of this one): the list is
    // read again when the focus comes back.
    bool lostFocus_ = false;
};

}  // namespace centres
}  // namespace sh
