/*
 * Builds the frame's caption from three reads: the last row of the update log, the centre record
 * for the current account, and the data folder in force. currentCaption reads all of them afresh
 * on each call.
 */
#include "shell/frame/caption.h"

#include "records/actual.h"
#include "records/centros.h"
#include "records/globals.h"
#include "records/parametros.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace sh {

LastUpdate lastUpdate() {
    const auto& A = rec::Actual();
    rt::FileCursor log(rt::fileOf(A));
    LastUpdate last;
    log.setOrder();
    // Each row read overwrites the previous one, so the whole log is walked on every call.
    while (log.next() == 0)
        last = {static_cast<long>(log.rec().getLong(A.NRO)), static_cast<long>(log.rec().getLong(A.FECHA))};
    return last;
}

std::optional<CentreRow> readCentre(short cuenta) {
    const auto& C = rec::Centros();
    rt::FileCursor centres(rt::fileOf(C));
    centres.rec().clear();
    centres.rec().set(C.CODIGOCENTRO, cuenta);
    // Any read error, not only a missing code, yields nullopt.
    if (centres.get(C.KeyCodigo) != 0) return std::nullopt;
    return CentreRow{centres.rec().getString(C.NOMBREEST), static_cast<long>(centres.rec().getLong(C.VTOAUTORIZACION))};
}

std::string captionText(short cuenta, std::string_view centreName, const LastUpdate& update,
                        std::string_view dataFolder) {
    // Name and folder are clipped; the update number is printed as is, so an empty log shows 0.
    return "SISTEMA TARVIO CENTROS //  CUENTA: " + std::to_string(cuenta) + " (" + std::string(rt::clip(centreName)) +
           ") // Act.: " + std::to_string(update.nro) + " - " + rt::format(update.fecha, "@d17") +
           " // Path: " + std::string(rt::clip(dataFolder));
}

std::optional<std::string> currentCaption() {
    LastUpdate update = lastUpdate();
    auto centre = readCentre(GLO::Cuenta);
    if (!centre) return std::nullopt;
    return captionText(GLO::Cuenta, centre->name, update, GLO::PathArchivos);
}

}  // namespace sh
