#pragma once
// The monthly sheets window in Qt: the list window with the generation range, prescribed
// sessions, progress bar, patient-name filter and coverage choice above the list. Every
// control forwards to MonthlySheets and shows its values back.
#include <memory>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "matriz/sessions/monthly_sheets.h"
#include "shared/browse/browse_view.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace matriz::sessions {

class MonthlyView : public sh::browse::BrowseView {
    Q_OBJECT
public:
    MonthlyView(std::unique_ptr<sh::browse::BrowseLogic> logic, std::shared_ptr<MonthlySheets> sheets,
                QWidget* parent = nullptr);

    QLineEdit* desde() const { return desde_; }
    QLineEdit* hasta() const { return hasta_; }
    QLineEdit* prescribed() const { return prescribed_; }
    QLineEdit* patient() const { return patient_; }
    QCheckBox* byCoverage() const { return byCoverage_; }

protected:
    void stateShown() override;

private:
    QLineEdit* dateEntry(long MonthlyValues::*value);

    std::shared_ptr<MonthlySheets> sheets_;
    QLineEdit* desde_ = nullptr;
    QLineEdit* hasta_ = nullptr;
    QLineEdit* prescribed_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLineEdit* patient_ = nullptr;
    QCheckBox* byCoverage_ = nullptr;
    QLabel* coveragePrompt_ = nullptr;
    QLineEdit* coverage_ = nullptr;
    QPushButton* coveragePick_ = nullptr;
    QLabel* coverageName_ = nullptr;
};

}  // namespace matriz::sessions
