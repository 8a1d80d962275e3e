// The storage headers come before Qt's, whose "slots" keyword would rename a member.
#include "records/fac_cue.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "shell/patientnames/patient_names.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace sh {

void ACTNOMBRESFACTURACION() {
    // Both files stay open while the window is, and are let go on every way out.
    OpenFiles open{&rt::fileOf(rec::FacCue()), &rt::fileOf(rec::Pacientes())};
    QDialog window;
    window.setWindowTitle(QStringLiteral("Actualización Nombres en cuerpo facturación"));
    auto* layout = new QHBoxLayout(&window);
    auto* start = new QPushButton(QStringLiteral("Iniciar Actualización"), &window);
    auto* leave = new QPushButton(QStringLiteral("Salir"), &window);
    layout->addWidget(start);
    layout->addWidget(leave);
    QObject::connect(start, &QPushButton::clicked, &window, [&window] {
        if (!fillPatientNames().finished) window.reject();
    });
    QObject::connect(leave, &QPushButton::clicked, &window, &QDialog::reject);
    window.exec();
}

}  // namespace sh
