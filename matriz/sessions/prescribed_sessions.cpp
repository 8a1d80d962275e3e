/*
 * Keeps the month's prescribed session count in the current centre's parameters row, which is
 * found by code 1 and the centre GLO::Cuenta through KeyCodigo. readPrescribed and writePrescribed
 * each hold the parameters file open only for their own call, and confirmPrescribed only asks the
 * user about a value already in hand.
 */
#include "matriz/sessions/prescribed_sessions.h"

#include <string>

#include "matriz/sessions/sheet_messages.h"
#include "records/globals.h"
#include "records/parametros.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/unit_of_work.h"
#include "shared/files/checkopen.h"

namespace matriz::sessions {

namespace {

// The centre's parameters row is the one of code 1.
void keyOfCentre(rt::Record& r) {
    const auto& PAR = rec::Parametros();
    // The record is cleared first so that no field from an earlier read ends up in the key or in a
    // newly added row.
    r.clear();
    r.set(PAR.CODIGO, 1.0);
    r.set(PAR.CENTRO, GLO::Cuenta);
}

}  // namespace

int readPrescribed() {
    const auto& PAR = rec::Parametros();
    auto& file = rt::fileOf(PAR);
    sh::OpenFiles held{&file};
    rt::FileCursor row(file);
    keyOfCentre(row.rec());
    // A missing row gives 0, the same as a row holding 0, so callers cannot tell the two apart.
    if (row.get(PAR.KeyCodigo) != 0) return 0;
    return int(row.rec().getLong(PAR.SESIONESPRESCRIPTAS));
}

bool writePrescribed(int prescribed) {
    const auto& PAR = rec::Parametros();
    auto& file = rt::fileOf(PAR);
    sh::OpenFiles held{&file};
    rt::UnitOfWork unit;
    int rc = unit.start(1.0, {&file});
    if (rc == 0) {
        rt::FileCursor row(file);
        keyOfCentre(row.rec());
        const bool found = row.get(PAR.KeyCodigo) == 0;
        // The key is set again before an add, so the new row carries code 1 and this centre
        // whatever the failed get left in the buffer.
        if (!found) keyOfCentre(row.rec());
        // The field is one byte.
        row.rec().set(PAR.SESIONESPRESCRIPTAS, prescribed & 0xFF);
        // An existing row is updated and a missing one is added; the commit runs only after a
        // successful write.
        rc = found ? row.put() : row.add();
        if (rc == 0) rc = unit.commit();
    }
    if (rc == 0) return true;
    // The error is captured before the rollback so that the message reports the step that failed.
    const rt::ErrorState e = rt::currentError();
    unit.rollback();
    rt::beep();
    rt::message(kPrescribedWriteFailed + e.text + " (" + std::to_string(e.code) + ")");
    return false;
}

bool confirmPrescribed(int prescribed) {
    // 0 means that no prescription was entered, so nothing is asked.
    if (prescribed == 0) {
        tell(kNoPrescribed);
        return false;
    }
    return askYes(
        "Las sesiones prescriptas para el mes vigente son:" + std::to_string(prescribed) + "||Está Ud. de Acuerdo ?",
        "ATENCIÓN !!");
}

}  // namespace matriz::sessions
