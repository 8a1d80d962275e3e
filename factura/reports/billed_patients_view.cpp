// The prompt "Pacientes Facturados": the two periods, the coverage with its picker, and
// "Imprimir"; the checks and the report are billed_patients.cpp's.
#include "factura/reports/billed_patients.h"
#include "factura/reports/quality_incentives.h"
#include "factura/reports/transport_report.h"
#include "matriz/insurers/coverages.h"
#include "records/fac_cue.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/provlab.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "runtime/window/procedure_window.h"
#include "shared/files/checkopen.h"
#include "shared/files/data_subfolder.h"
// Qt after the storage headers.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QCheckBox>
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
    // Code 0 returns empty without a lookup; a code not found by KeyCodigoMutual also gives empty.
    if (code == 0 || c.get(M.KeyCodigoMutual) != 0) return {};
    return std::string(rt::clip(c.rec().getString(M.NOMBRE)));
}

// The picker: the picked code, or 0.
long pick(long start) {
    const auto& M = rec::Mutuales();
    // The picker starts positioned at `start`. GlobalRequest is set to SelectRecord so ABMMUTUALES
    // acts as a picker, and is reset afterwards.
    rt::fileOf(M).rec().set(M.CODIGO, start);
    GlobalRequest = glo::SelectRecord;
    matriz::ABMMUTUALES();
    GlobalRequest = 0;
    // Only a completed selection yields a code; a cancelled picker gives 0.
    return GlobalResponse == glo::RequestCompleted ? long(rt::fileOf(M).rec().getLong(M.CODIGO)) : 0;
}

// "Imprimir" and "Salir" in a row at `row` of the prompt; "Salir" closes it.
QPushButton* printAndExit(rt::ProcedureWindow& window, QGridLayout* grid, int row) {
    // The buttons sit right-aligned across both grid columns; only "Salir" is wired here, and the
    // caller connects "Imprimir".
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(text("Imprimir"));
    auto* exit = new QPushButton(text("Salir"));
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(exit);
    grid->addLayout(buttons, row, 0, 1, 2);
    QObject::connect(exit, &QPushButton::clicked, &window, &QWidget::close);
    return print;
}

// The coverage entry, its picker button and its name, as both prompts have them.
struct CoverageRow {
    // The widgets go into the grid, whose window then owns them. The lambdas capture `this`, so
    // the row is created through the window's keep by both prompts.
    QLineEdit* code = new QLineEdit;
    QPushButton* lookup = new QPushButton("...");
    QLabel* name = new QLabel;

    explicit CoverageRow(QGridLayout* grid, int row) {
        code->setMaxLength(4);
        lookup->setFixedWidth(32);
        auto* line = new QHBoxLayout;
        line->addWidget(code);
        line->addWidget(lookup);
        line->addWidget(name, 1);
        grid->addWidget(new QLabel(QString::fromUtf8("Cobertura:")), row, 0);
        grid->addLayout(line, row, 1);
        name->hide();
        // A blank or known code is shown as typed. An unknown non-zero code opens the picker from
        // it; if that is cancelled, the typed text stays and focus returns to the entry.
        QObject::connect(code, &QLineEdit::editingFinished, [this] {
            const long typed = code->text().trimmed().toLong();
            if (typed != 0 && nameOf(typed).empty()) {
                const long picked = pick(typed);
                if (picked == 0) {
                    code->setFocus();
                    return;
                }
                show(picked);
            } else {
                show(typed);
            }
        });
        // The picker starts from the current code; cancelling it gives 0, which clears the entry.
        QObject::connect(lookup, &QPushButton::clicked, [this] { show(pick(value())); });
    }
    long value() const { return code->text().trimmed().toLong(); }
    // 0 leaves the entry empty and hides the name label.
    void show(long c) {
        code->setText(c ? QString::number(c) : QString());
        name->setText(text(nameOf(c)));
        name->setVisible(c != 0);
    }
};
}  // namespace

// GlobalResponse starts at 0. If nothing set it by the time the window closes, it becomes 2.
void WINPTESFACTURADOS() {
    GlobalResponse = 0;
    auto* window = new rt::ProcedureWindow;
    window->keep<sh::OpenFiles>().take(rt::fileOf(rec::Mutuales()));
    window->setWindowTitle(text("Pacientes Facturados"));
    // The report folder is made sure of as the prompt opens, before any run.
    sh::ensureFolder(std::string(rt::clip(GLO::PathArchivos)), reportFolder());
    auto* grid = new QGridLayout(window);
    auto* from = new QLineEdit;
    auto* to = new QLineEdit;
    // Month and year only; checkRange treats a period that reads as 0 as not given.
    from->setInputMask("99/9999");
    to->setInputMask("99/9999");
    grid->addWidget(new QLabel(text("Reporte Pacientes facturados Desde periodo:")), 0, 0);
    grid->addWidget(from, 0, 1);
    grid->addWidget(new QLabel(text("Hasta Periodo:")), 1, 0);
    grid->addWidget(to, 1, 1);
    auto* coverage = &window->keep<CoverageRow>(grid, 2);
    QPushButton* print = printAndExit(*window, grid, 3);
    QObject::connect(print, &QPushButton::clicked, window, [window, from, to, coverage] {
        BilledRange range;
        range.from = rt::deformatDate(from->text().toStdString(), "@d14b");
        range.to = rt::deformatDate(to->text().toStdString(), "@d14b");
        range.coverage = int(coverage->value());
        // The field to correct gets the focus and the prompt stays open.
        switch (checkRange(range)) {
        case RangeField::From: from->setFocus(); return;
        case RangeField::To: to->setFocus(); return;
        case RangeField::None: break;
        }
        // Running without a coverage needs the confirmation; declining leaves the prompt open.
        if (range.coverage == 0 && !confirmAllCoverages()) return;
        REPPACTESFACPER(range.coverage, range.from, range.to);
        // The prompt closes after the run, whatever REPPACTESFACPER reported.
        window->close();
    });
    from->setFocus();
    window->run();
    if (GlobalResponse == 0) GlobalResponse = 2;
}

void REPORTETRASLADOS() {
    GlobalResponse = 0;
    auto* window = new rt::ProcedureWindow;
    auto& open = window->keep<sh::OpenFiles>();
    open.take(rt::fileOf(rec::FacCue()));
    open.take(rt::fileOf(rec::Mutuales()));
    window->setWindowTitle(text("Reporte Traslados"));
    auto* grid = new QGridLayout(window);
    auto* period = new QLineEdit;
    period->setInputMask("99/9999");
    grid->addWidget(new QLabel(text("Periodo:")), 0, 0);
    grid->addWidget(period, 0, 1);
    auto* coverage = &window->keep<CoverageRow>(grid, 1);
    // This prompt starts with coverage 27 shown, which the user can change.
    coverage->show(27);
    auto* effective = new QCheckBox(text("Mostrar solo Traslados Efectivos"));
    auto* compute = new QCheckBox(text("Calcular Importes"));
    grid->addWidget(effective, 2, 0, 1, 2);
    grid->addWidget(compute, 3, 0, 1, 2);
    auto* kmPrompt = new QLabel(text("Km Valor:"));
    auto* kmValue = new QLineEdit;
    kmValue->setToolTip(text("Valor del Km"));
    auto* thresholdPrompt = new QLabel(text("Kms a partir del cual se cobra distancia:"));
    auto* threshold = new QLineEdit;
    threshold->setToolTip(text("Kms a partir de los cuales la mutual paga un monto por kms"));
    grid->addWidget(kmPrompt, 4, 0);
    grid->addWidget(kmValue, 4, 1);
    grid->addWidget(thresholdPrompt, 5, 0);
    grid->addWidget(threshold, 5, 1);
    QPushButton* print = printAndExit(*window, grid, 6);
    // The km value shows only when amounts are computed. The threshold shows when computing or
    // when listing effective transports only.
    const auto showFields = [=] {
        const bool km = compute->isChecked(), limit = km || effective->isChecked();
        kmPrompt->setVisible(km);
        kmValue->setVisible(km);
        thresholdPrompt->setVisible(limit);
        threshold->setVisible(limit);
    };
    showFields();
    // Toggling clears the field it governs, so a hidden value is never carried into the run.
    QObject::connect(effective, &QCheckBox::toggled, [=] {
        threshold->clear();
        showFields();
    });
    QObject::connect(compute, &QCheckBox::toggled, [=] {
        kmValue->clear();
        threshold->clear();
        showFields();
    });
    QObject::connect(print, &QPushButton::clicked, window, [=] {
        // A comma is taken as the decimal mark and the result is rescaled to two places. For
        // example, "12,5" becomes 12.50.
        const auto amount = [](QLineEdit* e) {
            return rt::textToDecimal(e->text().trimmed().replace(',', '.').toStdString()).rescaled(2);
        };
        TransportArgs args;
        args.period = rt::deformatDate(period->text().toStdString(), "@d14b");
        args.coverage = int(coverage->value());
        args.onlyEffective = effective->isChecked();
        args.compute = compute->isChecked();
        args.kmValue = amount(kmValue);
        args.threshold = amount(threshold);
        // As in the other prompt, a failing check focuses its field and the prompt stays open.
        switch (checkTransport(args)) {
        case TransportField::Period: period->setFocus(); return;
        case TransportField::Coverage: coverage->code->setFocus(); return;
        case TransportField::KmValue: kmValue->setFocus(); return;
        case TransportField::Threshold: threshold->setFocus(); return;
        case TransportField::None: break;
        }
        // Unlike the billed-patients prompt, this one stays open after the report, so another
        // period can be run.
        IMPREPORTETRASLADOS(args);
    });
    period->setFocus();
    window->run();
    if (GlobalResponse == 0) GlobalResponse = 2;
}

void INFORMECALIDAD() {
    GlobalResponse = 0;
    auto* window = new rt::ProcedureWindow;
    window->keep<sh::OpenFiles>().take(rt::fileOf(rec::ProvLab()));
    window->setWindowTitle(text("REPORTE INCENTIVOS CALIDAD"));
    auto* grid = new QGridLayout(window);
    grid->addWidget(new QLabel(text("Este proceso reportará los items intervinientes para efectivizar los Incentivos de "
                                    "calidad")),
                    0, 0, 1, 2);
    grid->addWidget(new QLabel(text("Cobertura 27 (PAMI)")), 1, 0, 1, 2);
    auto* period = new QLineEdit;
    period->setInputMask("99/9999");
    grid->addWidget(new QLabel(text("Periodo:")), 2, 0);
    grid->addWidget(period, 2, 1);
    const char* note = "IMPORTANTE: Este control se realiza sobre los informes de incentivos declarados del periodo indicado";
    grid->addWidget(new QLabel(text(note)), 3, 0, 1, 2);
    QPushButton* print = printAndExit(*window, grid, 4);
    QObject::connect(print, &QPushButton::clicked, window, [window, period, note] {
        const long typed = rt::deformatDate(period->text().toStdString(), "@d14b");
        // A period is required; nothing runs without one.
        if (typed == 0) {
            rt::message("Ingrese el periodo que desea procesar ...");
            return;
        }
        rt::message(note);
        // The note is repeated as a message first. The period is taken to the first of its month,
        // so 17/05 becomes 01/05.
        REPORTEINCENTIVOS(rt::date(rt::yearOf(typed), rt::monthOf(typed), 1));
        window->close();
    });
    period->setFocus();
    window->run();
    // As in the other prompts, a response still 0 after the window closes becomes 2.
    if (GlobalResponse == 0) GlobalResponse = 2;
}

}  // namespace factura::reports
