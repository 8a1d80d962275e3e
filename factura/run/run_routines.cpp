/*
 * Gives a billing run its ways out and two clean-up routines. Each way out rolls back the
 * innermost open work of the current storage and leaves by throwing: either rt::EndWindow, or
 * rt::RunFailure carrying the error that stood before the rollback. failedStep shows its message
 * and hands over to endRun. endRun ends quietly with a beep when rc is 0; otherwise it sets rc and
 * goes through ERRORTRANSACCION. BORRAPACUNICOS empties the PacUnicos scratch file and
 * ULTIMAACTUALIZACION reads the last Actual update number, and both clear the runtime error before
 * they return.
 */
#include "factura/run/run_routines.h"

#include <string>

#include "records/actual.h"
#include "records/pac_unicos.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/window/end_window.h"
#include "shared/files/checkopen.h"

namespace factura {

namespace {
// Undoes the work open now: the innermost unit of work, or the transaction; the units
// outside it are rolled back by their owners on the way out.
void rollBack() {
    // The rollback may change the runtime's error, so it is kept and restored to let the caller
    // still report the failed step's own error.
    const rt::ErrorState kept = rt::currentError();
    rt::Storage::current().rollbackInnermost();
    rt::restoreError(kept);
}
}  // namespace

void ERRORTRANSACCION(std::string_view file, std::string_view operation) {
    if (rt::errorCode() == 0) return;
    // Captured before rollBack so that the thrown RunFailure carries the error of the failed step.
    const rt::ErrorState kept = rt::currentError();
    rollBack();
    rt::beep();
    throw rt::RunFailure(std::string(file), std::string(operation), kept);
}

void ABORTATRANSACCION() {
    rollBack();
    throw rt::EndWindow();
}

void failedStep(std::string_view text, int rc, std::string_view file, std::string_view operation) {
    const rt::ErrorState kept = rt::currentError();
    rt::message(std::string(text) + (rc != 0 ? std::to_string(rc) : std::string()));
    rt::restoreError(kept);
    endRun(rc, file, operation);
}

void endRun(int rc, std::string_view file, std::string_view operation) {
    const rt::ErrorState kept = rt::currentError();
    if (rc == 0) {
        rollBack();
        rt::beep();
        throw rt::EndWindow();
    }
    // When the error already set is rc, it is kept whole with its details; otherwise only the
    // number rc is set. Either way ERRORTRANSACCION finds an error and throws.
    if (kept.code == rc)
        rt::restoreError(kept);
    else
        rt::setError(rc);
    ERRORTRANSACCION(file, operation);
    throw rt::EndWindow();  // not reached: the error is set
}

void BORRAPACUNICOS() {
    auto& scratch = rt::fileOf(rec::PacUnicos());
    sh::OpenFiles open{&scratch};
    scratch.setOrder();
    while (scratch.next() == 0)
        if (scratch.erase() != 0) ERRORTRANSACCION(scratch.name(), "delete");
    // The read that ends the loop returns nonzero, so the error is cleared and the caller does not
    // meet it as a failure.
    rt::clearError();
}

long ULTIMAACTUALIZACION() {
    const auto& ACT = rec::Actual();
    sh::OpenFiles open{&rt::fileOf(ACT)};
    rt::FileCursor updates(rt::fileOf(ACT));
    long last = 0;
    // Each record overwrites last, so the value left is the NRO of the final record in file order,
    // or 0 on an empty file.
    for (updates.setOrder(); updates.next() == 0;) last = long(updates.rec().getLong(ACT.NRO));
    rt::clearError();
    return last;
}

}  // namespace factura
