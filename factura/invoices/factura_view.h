#pragma once
// The billing window as the clerk sees it: the filter area, the invoice-header list, the
// action buttons, the invoice-line list with its total. It forwards every event to
// FacturaLogic and shows the logic's state.
#include <array>
#include <memory>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "factura/invoices/factura_logic.h"
#include "runtime/window/procedure_window.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace factura::invoices {

class FacturaView : public rt::ProcedureWindow {
    Q_OBJECT
public:
    // The logic has been opened (FacturaLogic::open) by the caller.
    explicit FacturaView(std::unique_ptr<FacturaLogic> logic, QWidget* parent = nullptr);
    ~FacturaView() override;

    FacturaLogic& logic() { return *logic_; }
    QTableWidget* headerList() const { return headerPane_.table; }
    QTableWidget* lineList() const { return linePane_.table; }
    QPushButton* button(HeaderButton b) const { return buttons_.at(std::size_t(b)); }
    QPushButton* changeButton() const { return change_; }
    QPushButton* lineDeleteButton() const { return lineDelete_; }
    QLineEdit* periodEntry() const { return period_; }
    QLineEdit* coverageEntry() const { return coverage_; }
    QComboBox* presentationList() const { return presentation_; }
    QLabel* totalText() const { return total_; }

protected:
    void windowOpened() override;
    void windowActivated() override;
    void windowResized() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One of the two lists: its table, scroll bar and logic.
    struct Pane {
        QTableWidget* table = nullptr;
        QScrollBar* bar = nullptr;
        sh::browse::BrowseLogic* logic = nullptr;
    };
    QWidget* makePane(Pane& pane, const sh::browse::BrowseDecl& decl);
    void act(const std::function<void()>& step);
    void showState();
    void pickPeriod();
    int openingWidth() const;

    std::unique_ptr<FacturaLogic> logic_;
    Pane headerPane_, linePane_;
    std::array<QPushButton*, kHeaderButtons> buttons_{};
    QPushButton* change_ = nullptr;
    QPushButton* lineDelete_ = nullptr;
    QLineEdit* period_ = nullptr;
    QLineEdit* coverage_ = nullptr;
    QLabel* coverageName_ = nullptr;
    QButtonGroup* state_ = nullptr;
    QComboBox* presentation_ = nullptr;
    QLabel* centreCaption_ = nullptr;
    QLabel* centreName_ = nullptr;
    QLabel* invoiceDate_ = nullptr;
    QLabel* information_ = nullptr;
    QLabel* total_ = nullptr;
    QCheckBox* webExport_ = nullptr;
    bool busy_ = false;
    bool showing_ = false;
};

// FACTURA: the billing window, opened only for a user holding its door.
void FACTURA();

}  // namespace factura::invoices
