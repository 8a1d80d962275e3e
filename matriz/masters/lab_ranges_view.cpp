/*
 * Builds the fixed ranges window as a frameless grid of labels: a title, a rule, four headings,
 * another rule, then one row for each staticRows entry. windowOpened starts a single-shot timer
 * that closes the window.
 */
#include "matriz/masters/lab_ranges_view.h"

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "shared/browse/procedures.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

namespace matriz {

namespace lab_ranges {

namespace {
// A horizontal rule that the grid stretches across all four columns.
QFrame* line(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    return f;
}
}  // namespace

StaticRangesWindow::StaticRangesWindow(int closeAfterMs, QWidget* parent)
    : rt::ProcedureWindow(parent), closeAfterMs_(closeAfterMs) {
    setWindowFlag(Qt::FramelessWindowHint);
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(new QLabel("RANGO DE RESULTADOS CONSIDERADO:", this), row++, 0, 1, 4);
    grid->addWidget(line(this), row++, 0, 1, 4);
    const char* heads[] = {"ESTUDIO", "MÍNIMO", "MÁXIMO", "UNIDAD DE MEDIDA"};
    for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(heads[c], this), row, c);
    ++row;
    grid->addWidget(line(this), row++, 0, 1, 4);
    for (const auto& r : staticRows()) {
        const char* texts[] = {r.study, r.minimum, r.maximum, r.unit};
        // The texts are UTF-8 and hold accented letters, as in "UREA POST-DIÁLISIS".
        for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(QString::fromUtf8(texts[c]), this), row, c);
        ++row;
    }
}

void StaticRangesWindow::windowOpened() {
    // The first tick closes it.
    QTimer::singleShot(closeAfterMs_, this, [this] {
        if (!hasClosed()) close();
    });
}

}  // namespace lab_ranges

// The window uses the default delay, kStaticWindowMs.
void WINRANGOLABORATORIO() { sh::browse::runWindow(new lab_ranges::StaticRangesWindow()); }

}  // namespace matriz
