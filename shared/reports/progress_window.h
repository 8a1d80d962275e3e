#pragma once
// The progress window of a report run: a bar, the user line, the percentage line and a
// "Cancel" button. Its timer, its keys and its button only call the run.
#include <QDialog>
#include <QTimer>

#include "shared/reports/report_run.h"

class QLabel;
class QProgressBar;

namespace sh {

class ProgressWindow : public QDialog, public ProgressView {
    Q_OBJECT
public:
    explicit ProgressWindow(ReportRun& run, QWidget* parent = nullptr);

    void showPercent(int percent, const std::string& line) override;
    void close() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    ReportRun& run_;
    QTimer timer_;
    QProgressBar* bar_ = nullptr;
    QLabel* percentLine_ = nullptr;
    bool opened_ = false;
    bool closing_ = false;
};

}  // namespace sh
