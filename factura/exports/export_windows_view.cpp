// The disk export windows: the mail folder's clean-up, the archive's path, the generate
// button with its progress, and for acute invoices the medium and the mail client. What the
// buttons do is export_windows.cpp's.
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "factura/admin/file_dialog.h"
#include "factura/exports/export_windows.h"
#include "records/globals.h"
#include "runtime/window/procedure_window.h"

namespace factura::exports {

namespace {

// Builds and runs the disk export window for invoice, acute and consultation exports; the three
// public procedures at the end differ only in the kind they pass. diskWindow reads the highlighted
// header's values once and computes the archive path shown. It then lays out the clean-up button,
// the path, a hidden step label, the generate button, the progress bar and the exit button, and
// for acute exports a medium choice and a mail client row. The generate button wraps the bar and
// step label in WindowNotices and hands them to generateDiskExport or generateAcuteDiskExport,
// which do the work synchronously inside the click.
enum class Kind { Invoice, Acute, Consultations };

QFrame* separator() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    return line;
}

// Labels go through UTF-8, so accented text such as "Exportación" reaches Qt intact.
QString text(const std::string& s) { return QString::fromUtf8(s.c_str()); }

// The billing window's notices, and the bar advancing by one a row, from 100 back to 0.
struct WindowNotices : ExportNotices {
    // WindowNotices is built on the stack for each click and lives only while that export runs;
    // the widgets it points to belong to the window.
    WindowNotices(QProgressBar* bar, QLabel* stepText) : bar(bar), stepText(stepText) {}
    // Notices are forwarded to billingNotices(), so the billing window's notice windows, or a
    // test's replacement, still show.
    void notice(const std::string& t) override { billingNotices().notice(t); }
    void finished() override {
        // The end is told over a full bar, not over where the rows left it.
        bar->setValue(100);
        // The export runs inside the click handler, so no events are processed until it returns;
        // repaint() draws the change immediately.
        bar->repaint();
        billingNotices().finished();
    }
    void row() override {
        // The bar wraps instead of saturating. A value of 57 becomes 58, 99 becomes 100, and the
        // next row after 100 sends it to 0.
        bar->setValue(bar->value() >= 100 ? 0 : bar->value() + 1);
        bar->repaint();
    }
    void step(const std::string& t) override {
        stepText->setText(text(t));
        stepText->show();
        stepText->repaint();
    }
    QProgressBar* bar;
    QLabel* stepText;
};

void diskWindow(Kind kind) {
    // GlobalResponse is 0 while the window is open and is set to 2 once run() returns.
    GlobalResponse = 0;
    // The values are read once when the window opens. Every click of generate exports this same
    // invoice, and the label keeps this path.
    const ExportArgs args = argsFromHighlightedHeader();
    const auto path = kind == Kind::Invoice ? diskArchivePath(args)
                                            : acuteDiskArchivePath(args, kind == Kind::Consultations);
    auto* window = new rt::ProcedureWindow;
    window->setWindowTitle(text("  Exportación de Archivos"));
    window->setMinimumWidth(560);
    auto* column = new QVBoxLayout(window);
    column->addWidget(separator());
    auto* clean = new QPushButton(text("Eliminar Archivos de Exportación de Facturación"));
    column->addWidget(clean);
    QLabel* pathLabel = new QLabel(text(path.string()));
    QFont bold = pathLabel->font();
    bold.setBold(true);
    pathLabel->setFont(bold);
    // medium stays null except for acute exports. The generate handler tests it before touching
    // the radio buttons.
    QButtonGroup* medium = nullptr;
    if (kind == Kind::Invoice) {
        column->addWidget(new QLabel(
            text("Este Proceso elimina TODOS los archivos de exportación de facturación contenidos")));
        column->addWidget(new QLabel(text("dentro de la carpeta MAILS.")));
        column->addWidget(separator());
        column->addWidget(new QLabel(text("Este proceso arma el archivo de exportación de datos en la siguiente dirección:")));
    } else {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(text("Medio de Exportación:")));
        if (kind == Kind::Acute) {
            medium = new QButtonGroup(window);
            auto* diskette = new QRadioButton(text(" Diskete"));
            auto* file = new QRadioButton(text(" Archivo"));
            medium->addButton(diskette, 1);
            medium->addButton(file, 2);
            // "Archivo" (id 2) starts checked, which matches the path label being visible at
            // first.
            file->setChecked(true);
            row->addWidget(diskette);
            row->addWidget(file);
        }
        row->addStretch();
        column->addLayout(row);
        column->addWidget(new QLabel(text("Se creará un  archivo de exportación en la siguiente dirección:")));
    }
    column->addWidget(pathLabel);
    auto* step = new QLabel;
    step->hide();
    column->addWidget(step);
    column->addWidget(separator());
    auto* generate = new QPushButton(text("Generar archivo de Exportación"));
    column->addWidget(generate);
    auto* progress = new QProgressBar;
    progress->setRange(0, 100);
    progress->setValue(0);
    column->addWidget(progress);
    auto* exit = new QPushButton(text("   Salir"));
    column->addWidget(exit);

    QLineEdit* mailClient = nullptr;
    if (kind == Kind::Acute) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(text("Path Outlook: ")));
        // The field starts with defaultMailClient(), which may be blank; a blank path is handled
        // by startMailClient.
        mailClient = new QLineEdit(text(defaultMailClient()));
        mailClient->setMaxLength(100);
        row->addWidget(mailClient);
        auto* browse = new QPushButton("...");
        browse->setFixedWidth(32);
        row->addWidget(browse);
        auto* start = new QPushButton(text("Iniciar Outlook"));
        row->addWidget(start);
        column->addLayout(row);
        QObject::connect(browse, &QPushButton::clicked, [mailClient] {
            const std::string chosen =
                factura::admin::chooseFileDialog("Ejecutables|*.exe", mailClient->text().toStdString());
            if (!chosen.empty()) mailClient->setText(text(chosen));
        });
        QObject::connect(start, &QPushButton::clicked,
                         [mailClient] { startMailClient(mailClient->text().toStdString()); });
        // The medium only shows or hides the path: the archive always goes to "Mails".
        QObject::connect(medium, &QButtonGroup::idClicked, [pathLabel](int id) { pathLabel->setVisible(id == 2); });
    }

    QObject::connect(clean, &QPushButton::clicked, [] { emptyMailsFolder(); });
    QObject::connect(exit, &QPushButton::clicked, window, &QWidget::close);
    // The handler captures copies of the pointers, args and kind.
    QObject::connect(generate, &QPushButton::clicked, window, [=] {
        // Whatever medium was picked, generating switches back to "Archivo" and shows the path,
        // because the archive always goes to "Mails".
        if (medium) {
            medium->button(2)->setChecked(true);
            pathLabel->show();
        }
        generate->setText(text("Generando Archivo"));
        progress->setValue(0);
        // The new button text and the reset bar are painted before the synchronous export blocks
        // the window.
        window->repaint();
        WindowNotices notices(progress, step);
        const bool made = kind == Kind::Invoice
                              ? generateDiskExport(args, notices)
                              : generateAcuteDiskExport(args, kind == Kind::Consultations, notices);
        // The bar is set full after the export returns, whatever the outcome.
        progress->setValue(100);
        generate->setText(text("Archivo Generado"));
        step->setText(text("Proceso Finalizado"));
        // A failed export closes the window. A successful one leaves it open, showing "Archivo
        // Generado".
        if (!made) window->close();
    });
    window->run();
    GlobalResponse = 2;
}

}  // namespace

void WINEXPORTAR() { diskWindow(Kind::Invoice); }
void WINEXPORTARAGUDOS() { diskWindow(Kind::Acute); }
void WINEXPORTARCONSULTAS() { diskWindow(Kind::Consultations); }

}  // namespace factura::exports
