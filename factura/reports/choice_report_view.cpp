// The choice window's view: a prompt, the four boxes and the two buttons; the decisions
// are ChoiceReport's.
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "factura/reports/choice_report.h"
#include "records/globals.h"

namespace factura::reports {

void WINCHOICEREPORT(long coverage) {
    GlobalRequest = 0;
    GlobalResponse = 0;
    ChoiceReport logic(coverage);

    QDialog window;
    window.setWindowTitle(QString::fromUtf8("Reportes de Facturación"));
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLabel(QString::fromUtf8("Ud. desesa Efectuar la impresión de los siguientes reportes:")));
    std::array<QCheckBox*, 4> boxes{};
    for (Choice c : kChoices) {
        auto* box = new QCheckBox(QString::fromUtf8(choiceText(c)));
        if (c == Choice::Declaracion) box->setToolTip(QString::fromUtf8("Declaración Jurada de Pacientes Profe"));
        box->setChecked(logic.ticked(c));
        box->setVisible(logic.visible(c));
        QObject::connect(box, &QCheckBox::toggled, [&logic, c](bool on) { logic.tick(c, on); });
        column->addWidget(box);
        boxes[static_cast<std::size_t>(c)] = box;
    }
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton("Cancelar");
    auto* print = new QPushButton("Imprimir");
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(print);
    column->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, [&] {
        logic.cancelar();
        window.reject();
    });
    QObject::connect(print, &QPushButton::clicked, [&] {
        if (logic.imprimir()) window.accept();
    });
    if (boxes[0]) boxes[0]->setFocus();
    window.exec();
    GlobalResponse = 2;
}

}  // namespace factura::reports
