// The windows of the recovery and of the patient transfer: the ticks, the paths and the
// buttons. What the buttons do is data_recovery.cpp's and patient_transfer.cpp's.
#include "companions/global/logon.h"
#include "factura/admin/admin_doors.h"
#include "factura/admin/file_dialog.h"
#include "factura/admin/lab_history.h"
#include "factura/exports/data_recovery.h"
#include "factura/exports/patient_transfer.h"
#include "records/globals.h"
#include "records/pacientes.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/procedure_window.h"
#include "shared/browse/procedures.h"
// Qt after the storage headers.
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace factura::exports {

namespace {

QString text(const std::string& s) { return QString::fromUtf8(s.c_str()); }

QString upperPath(const std::string& s) { return text(s).toUpper(); }

// A path entry with its browse button.
QLineEdit* pathRow(QVBoxLayout* column, const char* prompt, const std::function<QString(const QString&)>& browse) {
    column->addWidget(new QLabel(text(prompt)));
    auto* row = new QHBoxLayout;
    auto* entry = new QLineEdit;
    entry->setMaxLength(150);
    auto* button = new QPushButton("...");
    button->setFixedWidth(32);
    row->addWidget(entry);
    row->addWidget(button);
    column->addLayout(row);
    QObject::connect(button, &QPushButton::clicked, [entry, browse] {
        const QString chosen = browse(entry->text());
        if (!chosen.isEmpty()) entry->setText(chosen);
    });
    return entry;
}

// Moving patient data in or out of the centre is the administrator's.
bool administrator() {
    if (ChkPass_(factura::admin::kAdminDoor, 0) != 0) return true;
    GlobalResponse = 2;
    return false;
}

QString chooseFile(const char* title, const QString& start) {
    (void)title;
    const std::string chosen = factura::admin::chooseFileDialog("All Files|*.*", start.toStdString());
    return chosen.empty() ? QString() : upperPath(chosen);
}

}  // namespace

void RECUPERAINFO() {
    GlobalResponse = 0;
    if (!administrator()) return;
    // Inside the frame the window outlives this call: everything its buttons use is its own.
    auto* window = new rt::ProcedureWindow;
    window->setWindowTitle(text("Recuperación Información desde archivo de Exportación  "));
    // Made at its least width: the frame opens a window at the size it was made with, and
    // the wrapped prompts would otherwise ask for less than the buttons need.
    window->setMinimumWidth(640);
    window->resize(640, 0);
    auto* column = new QVBoxLayout(window);
    for (const char* line :
         {"Este proceso generalmente se utiliza para recuperar información por pérdida general o parcial de la "
          "información del sistema por algún evento especial,",
          "por ejemplo ataque de virus, y sin posesión de copias de seguridad",
          "Por favor chequee los items que desea re-incorporar al sistema desde algún archivo de exportación de "
          "facturación (generalmente desde el último generado)"}) {
        auto* label = new QLabel(text(line));
        label->setWordWrap(true);
        column->addWidget(label);
    }
    auto* grid = new QGridLayout;
    std::array<QCheckBox*, kRecoveryTicks> ticks{};
    for (int i = 0; i < kRecoveryTicks; ++i) {
        ticks[i] = new QCheckBox(text(recoveryTickCaption(RecoveryTick(i))));
        grid->addWidget(ticks[i], i / 3, i % 3);
    }
    column->addLayout(grid);
    auto* marks = new QHBoxLayout;
    auto* all = new QPushButton(text("Marcar Todos"));
    auto* none = new QPushButton(text("Desmarcar Todos"));
    marks->addWidget(all);
    marks->addWidget(none);
    marks->addStretch();
    column->addLayout(marks);
    QLineEdit* archive = pathRow(column, "Ubicación Archivo de Exportación:",
                                 [](const QString& start) { return chooseFile("Seleccione Archivo", start); });
    QLineEdit* target = pathRow(column, "Recuperar En:", [window](const QString& start) {
        const QString chosen = QFileDialog::getExistingDirectory(window, text("Seleccione Carpeta"), start);
        return chosen.isEmpty() ? QString() : chosen.toUpper();
    });
    target->setText(text(std::string(rt::clip(GLO::PathArchivos))));
    auto* step = new QLabel;
    column->addWidget(step);
    auto* bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setValue(0);
    column->addWidget(bar);
    auto* buttons = new QHBoxLayout;
    auto* process = new QPushButton(text("Procesar Información"));
    auto* exit = new QPushButton(text("Salir"));
    buttons->addStretch();
    buttons->addWidget(process);
    buttons->addWidget(exit);
    column->addLayout(buttons);

    QObject::connect(all, &QPushButton::clicked, [ticks] {
        for (auto* t : ticks) t->setChecked(true);
    });
    QObject::connect(none, &QPushButton::clicked, [ticks] {
        for (auto* t : ticks) t->setChecked(false);
    });
    QObject::connect(exit, &QPushButton::clicked, [window] { window->close(); });
    QObject::connect(process, &QPushButton::clicked, [window, ticks, step, bar, archive, target] {
        std::array<bool, kRecoveryTicks> chosen{};
        for (int i = 0; i < kRecoveryTicks; ++i) chosen[i] = ticks[i]->isChecked();
        RecoveryProgress progress;
        progress.step = [step](const std::string& t) {
            step->setText(text(t));
            step->repaint();
        };
        progress.row = [bar] {
            bar->setValue(bar->value() >= 100 ? 0 : bar->value() + 1);
            bar->repaint();
        };
        const auto trimmed = [](QLineEdit* e) { return std::filesystem::path(e->text().trimmed().toStdString()); };
        if (recoverFromArchive(trimmed(archive), trimmed(target), chosen, progress).closes) window->close();
    });
    sh::browse::runWindow(window);
    GlobalResponse = 2;
}

void TRANSPACNUEVOCTRO() {
    GlobalResponse = 0;
    if (!administrator()) return;
    auto* window = new rt::ProcedureWindow;
    window->setWindowTitle(text("Exportación datos de pacientes voluntaria (EDV)"));
    auto* column = new QVBoxLayout(window);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(text("Paciente:")));
    auto* number = new QLineEdit;
    number->setMaxLength(17);
    number->setValidator(nullptr);
    auto* lookup = new QPushButton("...");
    lookup->setFixedWidth(32);
    auto* name = new QLabel;
    row->addWidget(number);
    row->addWidget(lookup);
    row->addWidget(name, 1);
    column->addLayout(row);
    column->addWidget(new QLabel(text("Aparte de los datos Generales del paciente Ud. desea transferir:")));
    auto* grid = new QGridLayout;
    auto* history = new QCheckBox(text(" Historia Clínica"));
    auto* psychological = new QCheckBox(text(" Informe Psicológico"));
    auto* environmental = new QCheckBox(text(" Informe Ambiental"));
    auto* survey = new QCheckBox(text(" Relevamiento Condiciones Grales"));
    auto* echography = new QCheckBox(text(" Informe Ecografía"));
    auto* laboratory = new QCheckBox(text(" Laboratorio"));
    grid->addWidget(history, 0, 0);
    grid->addWidget(psychological, 0, 1);
    grid->addWidget(environmental, 0, 2);
    grid->addWidget(survey, 1, 0);
    grid->addWidget(echography, 1, 1);
    grid->addWidget(laboratory, 1, 2);
    column->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* transfer = new QPushButton(text("Transferir"));
    auto* exit = new QPushButton(text("Salir"));
    buttons->addStretch();
    buttons->addWidget(transfer);
    buttons->addWidget(exit);
    column->addLayout(buttons);

    // The chosen patient: a patient of this centre picked in the list.
    auto chosen = std::make_shared<Identity>();
    const auto pick = [chosen, number, name] {
        GlobalRequest = glo::SelectRecord;
        factura::admin::SELECTALIASPACIENTES();
        GlobalRequest = 0;
        if (GlobalResponse != glo::RequestCompleted) {
            *chosen = Identity{};
            number->clear();
            name->hide();
            return;
        }
        const auto& A = rec::AliasPacientes();
        const rt::Record& r = rt::fileOf(A).rec();
        chosen->coverage = r.getLong(A.CODIGOMUTUAL);
        chosen->affiliate = r.getDecimal(A.NROAFILIADO);
        chosen->letter = std::string(r.getString(A.LETRA));
        chosen->centre = GLO::Cuenta;
        number->setText(text(chosen->affiliate.toString()));
        name->setText(text(std::string(rt::clip(r.getString(A.NOMBRE)))));
        name->show();
    };
    QObject::connect(lookup, &QPushButton::clicked, pick);
    QObject::connect(number, &QLineEdit::editingFinished, [chosen, number, name, pick] {
        if (number->text().trimmed().isEmpty()) {
            *chosen = Identity{};
            name->hide();
        } else if (number->text().trimmed().toStdString() != chosen->affiliate.toString()) {
            pick();
        }
    });
    QObject::connect(exit, &QPushButton::clicked, [window] { window->close(); });
    const auto ticked = [history, psychological, environmental, laboratory, survey, echography] {
        TransferChoice c;
        c.history = history->isChecked();
        c.psychological = psychological->isChecked();
        c.environmental = environmental->isChecked();
        c.laboratory = laboratory->isChecked();
        c.survey = survey->isChecked();
        c.echography = echography->isChecked();
        return c;
    };
    QObject::connect(transfer, &QPushButton::clicked, [chosen, number, ticked] {
        if (chosen->affiliate.isZero()) number->setFocus();
        (void)exportTransfer(*chosen, ticked());
    });
    const std::filesystem::path data = std::string(rt::clip(GLO::PathArchivos));
    sh::ensureFolder(data, transferArchiveFolder());
    sh::ensureFolder(data, transferWorkFolder());
    number->setFocus();
    sh::browse::runWindow(window);
    GlobalResponse = 2;
}

void IMPPACNUEVO() {
    GlobalResponse = 0;
    if (!administrator()) return;
    auto* window = new rt::ProcedureWindow;
    window->setWindowTitle(text("Importación Datos de Pacientes derivadas de Terceros Centros (IDD)"));
    window->setMinimumWidth(560);
    auto* column = new QVBoxLayout(window);
    QLineEdit* path = pathRow(column, "Ubicación archivo de Importación",
                              [](const QString& start) { return chooseFile("Selección de archivo", start); });
    auto* buttons = new QHBoxLayout;
    auto* import = new QPushButton(text("Importar"));
    auto* exit = new QPushButton(text("Salir"));
    buttons->addStretch();
    buttons->addWidget(import);
    buttons->addWidget(exit);
    column->addLayout(buttons);
    QObject::connect(exit, &QPushButton::clicked, [window] { window->close(); });
    QObject::connect(import, &QPushButton::clicked, [window, path] {
        const auto outcome = importTransfer(path->text().trimmed().toStdString(), askTransferPatient);
        if (outcome.kind == ImportOutcome::Refused && path->text().trimmed().isEmpty()) path->setFocus();
        if (outcome.kind == ImportOutcome::Failed || outcome.kind == ImportOutcome::Cancelled) window->close();
    });
    sh::ensureFolder(std::string(rt::clip(GLO::PathArchivos)), importFolder());
    sh::browse::runWindow(window);
    GlobalResponse = 2;
}

}  // namespace factura::exports
