// WINHISTORICOLABORATORIO: the patient picked among the centre's patients, the period typed,
// and the protocol printed.
#include "factura/admin/lab_history.h"
#include "records/globals.h"
#include "records/pacientes.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/picture.h"

#include <QApplication>
#include <QInputDialog>

namespace factura::admin {

void WINHISTORICOLABORATORIO() {
    GlobalRequest = glo::SelectRecord;
    SELECTALIASPACIENTES();
    GlobalRequest = 0;
    if (GlobalResponse != glo::RequestCompleted) return;
    const rt::Record patient = rt::fileOf(rec::AliasPacientes()).rec();
    for (;;) {
        bool ok = false;
        const QString typed = QInputDialog::getText(QApplication::activeWindow(), "Histórico de Laboratorio",
                                                    "Periodo (mm/aaaa):", QLineEdit::Normal, QString(), &ok);
        if (!ok) return;
        const long period = rt::deformatDate(typed.trimmed().toStdString(), "@d14b");
        if (period == 0) {
            rt::message("Ingrese el Periodo que desea Imprimir...");
            continue;
        }
        const auto& A = rec::AliasPacientes();
        HISTLAB(short(patient.getLong(A.CODIGOMUTUAL)), patient.getDecimal(A.NROAFILIADO).toDouble(),
                std::string(patient.getString(A.LETRA)), rt::date(rt::yearOf(period), rt::monthOf(period), 1));
        return;
    }
}

}  // namespace factura::admin
