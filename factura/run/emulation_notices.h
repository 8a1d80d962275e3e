#pragma once
// The exchange file's notices on the screen: white bold text on a coloured panel inside a
// raised frame, closed by a click (left, double or right) or, for the first two, by their
// 3-second timer.
#include <string>

#include "runtime/window/notice_window.h"

class QLabel;

namespace factura {

// "FACTURA GENERADA - ..." on green, "PROCESO FINALIZADO ..." on blue. Like every notice,
// they leave GlobalRequest 0 and GlobalResponse 2 (cancelled).
void showEmulationNotice(const std::string& text, bool billed);
void showEmulationTotals(double total, const std::string& copyPath);

// TOTALPACEMULADOS: where the copy lies and how many OPs it holds, on sea green.
class EmulationTotals : public rt::NoticeWindow {
    Q_OBJECT
public:
    EmulationTotals(double total, const std::string& copyPath, QWidget* parent = nullptr);
    QString path() const;
    QString total() const;

private:
    QLabel* path_ = nullptr;
    QLabel* total_ = nullptr;
};

}  // namespace factura
