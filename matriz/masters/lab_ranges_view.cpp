#include "matriz/masters/lab_ranges_view.h"

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "matriz/masters/professionals_view.h"
#include "shared/browse/form_logic.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <memory>

namespace matriz {

namespace lab_ranges {

namespace {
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

namespace {

// The range form, its requirement in a text box.
class RangeView : public sh::browse::FormView {
public:
    explicit RangeView(std::unique_ptr<sh::browse::FormLogic> form) : FormView(std::move(form)) {
        constexpr int kRequirement = 5;
        auto* box = new QPlainTextEdit(this);
        box->setFixedHeight(70);
        replaceEntry(*this, kRequirement, box);
        QLineEdit* entry = this->entry(kRequirement);
        const int width = entry->maxLength();
        box->setPlainText(entry->text());
        connect(box, &QPlainTextEdit::textChanged, this, [box, entry, width] {
            QString text = box->toPlainText();
            if (text.size() > width) {
                text.truncate(width);
                box->setPlainText(text);
                box->moveCursor(QTextCursor::End);
            }
            setValue(entry, text);
        });
        connect(entry, &QLineEdit::textChanged, this, [box](const QString& text) {
            if (box->toPlainText() != text) box->setPlainText(text);
        });
    }
};

}  // namespace

}  // namespace lab_ranges

void UPRANGOSLAB() {
    lab_ranges::rangeForm([](const sh::browse::FormDecl& d) {
        auto logic = std::make_unique<sh::browse::FormLogic>(d);
        if (!logic->open()) return;
        auto* w = new lab_ranges::RangeView(std::move(logic));
        w->run();
        if (!w->testAttribute(Qt::WA_DeleteOnClose)) delete w;
    });
}

void WINRANGOLABORATORIO() {
    auto* w = new lab_ranges::StaticRangesWindow();
    w->run();
    if (!w->testAttribute(Qt::WA_DeleteOnClose)) delete w;
}

}  // namespace matriz
