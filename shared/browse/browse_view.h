#pragma once
// The Qt window of a list: tabs, the list with its own scroll bar, the locator entry and
// the buttons. It forwards every event to the browse logic and shows the logic's state.
#include <functional>
#include <memory>
#include <vector>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "runtime/window/procedure_window.h"
#include "shared/browse/browse_logic.h"
#include "shared/widgets/window_resizer.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTabBar;
class QTableWidget;

namespace sh::browse {

class ColumnGroups;

class BrowseView : public rt::ProcedureWindow {
    Q_OBJECT
public:
    // The logic has been opened (BrowseLogic::open) by the caller.
    explicit BrowseView(std::unique_ptr<BrowseLogic> logic, QWidget* parent = nullptr);
    ~BrowseView() override;

    BrowseLogic& logic() { return *logic_; }
    QTableWidget* list() const { return list_; }
    QScrollBar* scrollBar() const { return scrollBar_; }
    QTabBar* tabs() const { return tabs_; }
    QLineEdit* locatorEntry() const { return entry_; }
    QPushButton* button(Button b) const;
    // A button of BrowseDecl::extraButtons, from 0.
    QPushButton* extraButton(int i) const { return extra_.at(std::size_t(i)); }
    // The child list's table (null without one).
    QTableWidget* childList() const { return child_; }
    // The box of BrowseDecl::rowText (null without one).
    QPlainTextEdit* rowText() const { return rowText_; }

    // The rows the list shows at its present height.
    int visibleRows() const;

protected:
    void windowOpened() override;
    void windowActivated() override;
    void windowResized() override;
    void windowClosed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Runs a step of the window (a control of a derived window's own as well), then shows
    // the logic's state; a step that ends the window closes it.
    void act(const std::function<void()>& step);
    // After the state was shown: a derived window brings its own controls up to date.
    virtual void stateShown() {}

private:
    void showState();
    void listKey(QKeyCombination key, const QString& text);
    void scrollAction(int action);
    void popupAt(QPoint global);
    void placeGroups();

    std::unique_ptr<BrowseLogic> logic_;
    QTabBar* tabs_ = nullptr;
    QTableWidget* list_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLineEdit* entry_ = nullptr;
    QPushButton* buttons_[5] = {};
    std::vector<QPushButton*> extra_;
    ColumnGroups* groups_ = nullptr;
    QTableWidget* child_ = nullptr;
    QPlainTextEdit* rowText_ = nullptr;
    bool busy_ = false;
    bool activatedMeanwhile_ = false;
    bool showing_ = false;
    ResizerState resizer_;
};

}  // namespace sh::browse
