/*
 * Builds the exchange file's two notices on top of rt::NoticeWindow: a timed one-text notice whose
 * colour and width depend on whether the invoice was billed, and EmulationTotals, which hides the
 * window's own label and lays out its own lines for the copy's path and the OP total. Both entry
 * functions reset the request globals before the modal exec and again after it, so the caller
 * always finds a cancelled request.
 */
#include "factura/run/emulation_notices.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "records/globals.h"
#include "runtime/values/picture.h"
#include "runtime/window/notice_window.h"

namespace factura {

namespace {

// The colour fills both the background and the 6-pixel outset border, so the frame is a raised
// edge of the same colour; labels get a transparent background so the panel shows through.
QString panelStyle(const char* colour) {
    return QString("QDialog { background: %1; border: 6px outset %1; } "
                   "QLabel { color: white; font-family: Arial; font-weight: bold; background: transparent; border: none; }")
        .arg(colour);
}

// Each line sets only its font size; colour, weight and family come from the panel's QLabel rule.
// Labels let mouse events pass through to the window beneath.
QLabel* line(const QString& s, int points, QWidget* parent) {
    auto* l = new QLabel(s, parent);
    l->setStyleSheet(QString("font-size: %1pt;").arg(points));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// A notice takes the request globals for itself and answers "cancelled".
void answerCancelled() {
    GlobalRequest = 0;
    GlobalResponse = glo::RequestCancelled;
}

}  // namespace

void showEmulationNotice(const std::string& notice, bool billed) {
    // Reset on both sides of exec, so nothing set while the notice is shown reaches the caller.
    answerCancelled();
    rt::NoticeWindow w(notice, 300);
    // The appended QLabel rule raises the single text to 14pt over the panel's style.
    w.setStyleSheet(panelStyle(billed ? "rgb(0,128,0)" : "rgb(0,0,255)") + " QLabel { font-size: 14pt; }");
    w.setMinimumWidth(billed ? 800 : 660);
    w.setMinimumHeight(130);
    w.exec();
    answerCancelled();
}

void showEmulationTotals(double total, const std::string& copyPath) {
    answerCancelled();
    EmulationTotals(total, copyPath).exec();
    answerCancelled();
}

// A notice without timer whose one text gives way to the window's own lines.
EmulationTotals::EmulationTotals(double total, const std::string& copyPath, QWidget* parent)
    : rt::NoticeWindow("", 0, parent) {
    setStyleSheet(panelStyle("rgb(0,128,64)"));
    // At this point the only QLabel child is the base window's own, made from the empty text;
    // hiding it leaves the layout to the lines added below.
    findChild<QLabel*>()->hide();
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->setContentsMargins(30, 24, 30, 24);
    layout->addWidget(line("Se ha generado un archivo de PRE-EMULACIÓN DE FACTURACIÓN  !!", 16, this));
    layout->addWidget(line("Su ubicación física es:", 12, this));
    // Only the first 120 characters of the path are shown, and path() returns this cut text.
    path_ = line(QString::fromStdString(copyPath.substr(0, 120)), 12, this);
    layout->addWidget(path_);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet("color: black; background: black; border: none; min-height: 1px; max-height: 1px;");
    layout->addWidget(rule);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(line("TOTAL OPs PRE-EMULADAS:", 18, this));
    // The total passes through the runtime's picture formatting and then loses its padding.
    total_ = line(QString::fromStdString(rt::format(total, "@n_5")).trimmed(), 18, this);
    row->addWidget(total_);
    row->addStretch();
    layout->addLayout(row);
    setMinimumWidth(800);
}

QString EmulationTotals::path() const { return path_->text(); }
QString EmulationTotals::total() const { return total_->text(); }

}  // namespace factura
