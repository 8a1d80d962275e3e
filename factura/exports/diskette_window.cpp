// The diskette format window "Formateo": the drive, "Continuar" and "Salir". What
// "Continuar" does is diskette_format.cpp's.
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "factura/exports/diskette_format.h"
#include "factura/exports/export_windows.h"
#include "records/globals.h"
#include "runtime/window/procedure_window.h"

namespace factura::exports {

// GlobalResponse is 0 while the window is built and run, and 2 once run returns.
void WINDISKETE() {
    GlobalResponse = 0;
    auto* window = new rt::ProcedureWindow;
    window->setWindowTitle("Formateo");
    auto* column = new QVBoxLayout(window);
    column->addWidget(new QLabel("Unidad que desea formatear:"));
    auto* drives = new QButtonGroup(window);
    auto* row = new QHBoxLayout;
    // Each radio button's group id is its option number, 1 for A and 2 for B, which is the option
    // formatDiskette expects.
    for (int option : {1, 2}) {
        auto* drive = new QRadioButton(option == 1 ? "A" : "B");
        drives->addButton(drive, option);
        row->addWidget(drive);
    }
    // A starts checked and the group is exclusive by default, so checkedId hands formatDiskette 1
    // or 2, never -1.
    drives->button(1)->setChecked(true);
    row->addStretch();
    column->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* go = new QPushButton("Continuar");
    auto* leave = new QPushButton(window->style()->standardIcon(QStyle::SP_DialogCloseButton), "Salir");
    buttons->addWidget(go);
    buttons->addWidget(leave);
    column->addLayout(buttons);
    // Continuar leaves the window open, so several diskettes can be formatted in one visit; only
    // Salir closes it.
    QObject::connect(go, &QPushButton::clicked, [drives] { formatDiskette(drives->checkedId()); });
    QObject::connect(leave, &QPushButton::clicked, window, &QWidget::close);
    window->run();
    GlobalResponse = 2;
}

}  // namespace factura::exports
