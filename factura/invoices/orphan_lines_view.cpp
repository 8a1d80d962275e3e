// The window "CONTROL TABLAS FACTURACIÓN": its text, the two counters and the buttons;
// the clean-up itself is orphan_lines.cpp's.
#include "companions/global/logon.h"
#include "factura/admin/admin_doors.h"
#include "factura/invoices/orphan_lines.h"
#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "runtime/window/procedure_window.h"
// Qt after the storage headers.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace factura::invoices {

namespace {
QString text(const char* s) { return QString::fromUtf8(s); }
// Right-justified in ten characters: 42 shows as eight spaces followed by 42.
QString counter(long n) { return QString::number(n).rightJustified(10, ' '); }
}  // namespace

// Without the administrator's password no window opens and the response is 2. GlobalResponse is
// cleared first so the final check can tell whether the window set it.
void BUSCAHUERFANOS() {
    GlobalResponse = 0;
    // Deleting invoice lines is the administrator's.
    if (ChkPass_(factura::admin::kAdminDoor, 0) == 0) {
        GlobalResponse = 2;
        return;
    }
    auto* window = new rt::ProcedureWindow;
    window->setWindowTitle(text("CONTROL TABLAS FACTURACIÓN"));
    window->setMinimumWidth(520);
    // The layout is set on the window, so the labels and buttons added through it become the
    // window's children.
    auto* column = new QVBoxLayout(window);
    auto* about = new QLabel(text("Este proceso depura las tablas de facturación, eliminando registros huerfanos "
                                  "(inservibles)...  TAREA RECOMENDADA"));
    about->setWordWrap(true);
    column->addWidget(about);
    auto* grid = new QGridLayout;
    auto* read = new QLabel(counter(0));
    auto* deleted = new QLabel(counter(0));
    grid->addWidget(new QLabel(text("Registros Procesados: ")), 0, 0);
    grid->addWidget(read, 0, 1);
    // This counter shows the number of lines deleted, which the window labels as errors found.
    grid->addWidget(new QLabel(text("Errores Encontrados:")), 1, 0);
    grid->addWidget(deleted, 1, 1);
    column->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* process = new QPushButton(text("PROCESAR INFORMACIÓN "));
    auto* exit = new QPushButton(text("SALIR"));
    buttons->addStretch();
    buttons->addWidget(process);
    buttons->addWidget(exit);
    column->addLayout(buttons);
    QObject::connect(exit, &QPushButton::clicked, window, &QWidget::close);
    QObject::connect(process, &QPushButton::clicked, window, [window, read, deleted] {
        // No is the default button; any answer but Yes leaves the counters and the files as they
        // are.
        if (rt::message("Se eliminarán los renglones de facturación cuyo cabezal no existe.||Desea continuar ?", "",
                        rt::Icon::Question, rt::ButtonYes + rt::ButtonNo, rt::ButtonNo) != rt::ButtonYes)
            return;
        // Counters reset so that a second press counts from zero.
        read->setText(counter(0));
        deleted->setText(counter(0));
        window->guarded([&] {
            (void)deleteOrphanLines([&](const OrphanCount& c) {
                read->setText(counter(c.read));
                deleted->setText(counter(c.deleted));
                // repaint draws at once. The clean-up runs inside this click handler, so without
                // it the counters would only change when control returns to the event loop.
                read->repaint();
                deleted->repaint();
            });
        });
    });
    window->run();
    // A response set while the window ran is kept; otherwise the window reports 2.
    if (GlobalResponse == 0) GlobalResponse = 2;
}

}  // namespace factura::invoices
