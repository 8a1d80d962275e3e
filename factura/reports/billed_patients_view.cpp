// The prompt "Pacientes Facturados": the two periods, the coverage with its picker, and
// "Imprimir"; the checks and the report are billed_patients.cpp's.
#include "factura/reports/billed_patients.h"
#include "matriz/insurers/coverages.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "runtime/window/procedure_window.h"
#include "shared/files/checkopen.h"
// Qt after the storage headers.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace factura::reports {

namespace {
QString text(const std::string& s) { return QString::fromUtf8(s.c_str()); }

// The coverage's name, empty when the code is not in Mutuales.
std::string nameOf(long code) {
    const auto& M = rec::Mutuales();
    rt::FileCursor c(rt::fileOf(M));
    c.rec().clear();
    c.rec().set(M.CODIGO, code);
    if (code == 0 || c.get(M.KeyCodigoMutual) != 0) return {};
    return std::string(rt::clip(c.rec().getString(M.NOMBRE)));
}

// The picker: the picked code, or 0.
long pick(long start) {
    const auto& M = rec::Mutuales();
    rt::fileOf(M).rec().set(M.CODIGO, start);
    GlobalRequest = glo::SelectRecord;
    matriz::ABMMUTUALES();
    GlobalRequest = 0;
    return GlobalResponse == glo::RequestCompleted ? long(rt::fileOf(M).rec().getLong(M.CODIGO)) : 0;
}
}  // namespace

void WINPTESFACTURADOS() {
    GlobalResponse = 0;
    sh::OpenFiles open{&rt::fileOf(rec::Mutuales())};
    rt::ProcedureWindow window;
    window.setWindowTitle(text("Pacientes Facturados"));
    auto* grid = new QGridLayout(&window);
    auto* from = new QLineEdit;
    auto* to = new QLineEdit;
    auto* coverage = new QLineEdit;
    from->setInputMask("99/9999");
    to->setInputMask("99/9999");
    coverage->setMaxLength(4);
    auto* lookup = new QPushButton("...");
    lookup->setFixedWidth(32);
    auto* name = new QLabel;
    name->hide();
    grid->addWidget(new QLabel(text("Reporte Pacientes facturados Desde periodo:")), 0, 0);
    grid->addWidget(from, 0, 1);
    grid->addWidget(new QLabel(text("Hasta Periodo:")), 1, 0);
    grid->addWidget(to, 1, 1);
    grid->addWidget(new QLabel(text("Cobertura:")), 2, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(coverage);
    row->addWidget(lookup);
    row->addWidget(name, 1);
    grid->addLayout(row, 2, 1);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(text("Imprimir"));
    auto* exit = new QPushButton(text("Salir"));
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(exit);
    grid->addLayout(buttons, 3, 0, 1, 2);

    const auto show = [=](long code) {
        coverage->setText(code ? QString::number(code) : QString());
        name->setText(text(nameOf(code)));
        name->setVisible(code != 0);
    };
    QObject::connect(coverage, &QLineEdit::editingFinished, [=] {
        const long code = coverage->text().trimmed().toLong();
        if (code != 0 && nameOf(code).empty()) {
            const long picked = pick(code);
            if (picked == 0) {
                coverage->setFocus();
                return;
            }
            show(picked);
        } else {
            show(code);
        }
    });
    QObject::connect(lookup, &QPushButton::clicked, [=] { show(pick(coverage->text().trimmed().toLong())); });
    QObject::connect(exit, &QPushButton::clicked, [&window] { window.close(); });
    QObject::connect(print, &QPushButton::clicked, [&, from, to, coverage] {
        BilledRange range;
        range.from = rt::deformatDate(from->text().toStdString(), "@d14b");
        range.to = rt::deformatDate(to->text().toStdString(), "@d14b");
        range.coverage = coverage->text().trimmed().toInt();
        switch (checkRange(range)) {
        case RangeField::From: from->setFocus(); return;
        case RangeField::To: to->setFocus(); return;
        case RangeField::None: break;
        }
        if (range.coverage == 0 && !confirmAllCoverages()) return;
        REPPACTESFACPER(range.coverage, range.from, range.to);
        window.close();
    });
    from->setFocus();
    window.run();
    if (GlobalResponse == 0) GlobalResponse = 2;
}

}  // namespace factura::reports
