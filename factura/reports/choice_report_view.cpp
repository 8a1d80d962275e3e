// The views of the report windows of ticks: the one window of check boxes, and the choice
// window and the coverage-7305 window on it; the decisions are their logic classes'.
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "factura/reports/check_window.h"
#include "factura/reports/choice_report.h"
#include "factura/reports/report_7305.h"
#include "records/globals.h"

namespace factura::reports {

void runCheckWindow(const std::string& caption, const std::string& prompt, const std::vector<CheckBox>& boxes,
                    const std::function<void()>& cancel, const std::function<bool()>& print) {
    // The dialog lives on the stack. Every widget ends up parented to it through the layouts, so
    // all of them go when the function returns.
    QDialog window;
    window.setWindowTitle(QString::fromStdString(caption));
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLabel(QString::fromStdString(prompt)));
    QCheckBox* first = nullptr;
    for (const CheckBox& b : boxes) {
        // Made inside the window: a box shown before it has a parent opens as a window of its own.
        auto* box = new QCheckBox(QString::fromStdString(b.text), &window);
        if (!b.tip.empty()) box->setToolTip(QString::fromStdString(b.tip));
        box->setChecked(b.checked);
        column->addWidget(box);
        if (!b.visible) box->hide();
        // Each change goes straight to the caller's callback; the window keeps no tick state of
        // its own.
        QObject::connect(box, &QCheckBox::toggled, b.toggled);
        if (!first) first = box;
    }
    auto* buttons = new QHBoxLayout;
    auto* cancelButton = new QPushButton("Cancelar");
    auto* printButton = new QPushButton("Imprimir");
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(printButton);
    column->addLayout(buttons);
    // Capturing by reference holds because exec() blocks until the window closes, so `window`,
    // `cancel` and `print` outlive every click.
    QObject::connect(cancelButton, &QPushButton::clicked, [&] {
        cancel();
        window.reject();
    });
    QObject::connect(printButton, &QPushButton::clicked, [&] {
        // When `print` returns false the window stays open, which lets ChoiceReport::imprimir keep
        // it up after its message.
        if (print()) window.accept();
    });
    if (first) first->setFocus();
    window.exec();
}

void WINCHOICEREPORT(long coverage) {
    // Both globals are cleared before the window opens.
    GlobalRequest = 0;
    GlobalResponse = 0;
    ChoiceReport logic(coverage);
    std::vector<CheckBox> boxes;
    for (Choice c : kChoices)
        boxes.push_back({choiceText(c), logic.ticked(c), logic.visible(c), [&logic, c](bool on) { logic.tick(c, on); },
                         c == Choice::Declaracion ? "Declaración Jurada de Pacientes Profe" : ""});
    runCheckWindow("Reportes de Facturación", "Ud. desesa Efectuar la impresión de los siguientes reportes:", boxes,
                   [&] { logic.cancelar(); }, [&] { return logic.imprimir(); });
    // Set to 2 whichever button closed the window.
    GlobalResponse = 2;
}

void WINREPORTES7305() {
    Reportes7305 logic;
    // Both boxes are always visible, and they open with the ticks Reportes7305 starts with;
    // "Cancelar" does nothing beyond closing.
    runCheckWindow("REPORTES FACTURACIÓN", "Ud. desea emitir los siguientes reportes:",
                   {{" Reporte Facturación Pacientes en Diálisis", logic.dialysis, true,
                     [&](bool on) { logic.dialysis = on; }},
                    {" Reporte Traslados Pacientes en Diálisis", logic.transport, true,
                     [&](bool on) { logic.transport = on; }}},
                   [] {},
                   [&] {
                       // printReports7305 decides whether the window may close, and prints through
                       // this callback, which forwards its voucher and kind to IMPFACTURA7305.
                       return printReports7305(logic, [](const InvoiceArgs& a, double voucher, int kind) {
                           IMPFACTURA7305(a.code, a.period, a.coverage, a.presentation, voucher, kind);
                       });
                   });
    GlobalResponse = 2;
}

}  // namespace factura::reports
