#pragma once
// The complement marking on the screen: the list window over PacComplementos with the
// period and complement-number entries, the repeat-sessions check and the progress bar
// above the list. Every control forwards to ComplementMarking and shows its values back.
#include <memory>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "factura/invoices/complement_marking.h"
#include "factura/run/billing_dialogs.h"
#include "shared/browse/browse_view.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;

namespace factura::invoices {

class ComplementMarkingView : public sh::browse::BrowseView {
    Q_OBJECT
public:
    ComplementMarkingView(std::unique_ptr<sh::browse::BrowseLogic> logic, std::shared_ptr<ComplementMarking> marking,
                          QWidget* parent = nullptr);

    QLineEdit* periodEntry() const { return period_; }
    QLineEdit* numberEntry() const { return number_; }
    QCheckBox* sameSessions() const { return sameSessions_; }
    QProgressBar* progress() const { return progress_; }

protected:
    void stateShown() override;

private:
    std::shared_ptr<ComplementMarking> marking_;
    QLineEdit* period_ = nullptr;
    QLineEdit* number_ = nullptr;
    QCheckBox* sameSessions_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

// The billing window's run windows on the screen, the complement marking among them.
class FacturaDialogs : public BillingDialogs {
public:
    void CARGACOMPLEMENTOS(RunVariables& vars, long period, int coverage, int number) override;
};

RunWindows& facturaDialogs();

}  // namespace factura::invoices
