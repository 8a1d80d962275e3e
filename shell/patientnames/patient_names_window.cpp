// The storage headers come before Qt's, whose "slots" keyword would rename a member.
#include "records/fac_cue.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "shared/browse/procedures.h"
#include "shared/files/checkopen.h"
#include "shell/patientnames/patient_names.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "runtime/window/procedure_window.h"

namespace sh {

namespace {

// Started from the menu it opens beside the other windows, so the menu stays live.
class PatientNamesWindow : public rt::ProcedureWindow {
public:
    PatientNamesWindow() {
        setWindowTitle(QStringLiteral("Actualización Nombres en cuerpo facturación"));
        auto* layout = new QHBoxLayout(this);
        auto* start = new QPushButton(QStringLiteral("Iniciar Actualización"), this);
        auto* leave = new QPushButton(QStringLiteral("Salir"), this);
        layout->addWidget(start);
        layout->addWidget(leave);
        connect(start, &QPushButton::clicked, this, [this] {
            if (!fillPatientNames().finished) close();
        });
        connect(leave, &QPushButton::clicked, this, &QWidget::close);
    }

protected:
    void windowClosed() override { open_.release(); }

private:
    // Both files stay open while the window is, and are let go on every way out.
    OpenFiles open_{&rt::fileOf(rec::FacCue()), &rt::fileOf(rec::Pacientes())};
};

}  // namespace

void ACTNOMBRESFACTURACION() { browse::runWindow(new PatientNamesWindow); }

}  // namespace sh
