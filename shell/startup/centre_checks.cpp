/*
 * Reads from the data what start-up needs once the centre is chosen: the highest update number in
 * the Actual log, the centre's Parametros row, and a warning text when the authorisation has
 * lapsed. showAuthorisationWarning only displays the text that authorisationWarning returned.
 */
#include "shell/startup/centre_checks.h"

#include "records/actual.h"
#include "records/parametros.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/picture.h"

namespace sh {

long installedUpdateNumber() {
    const auto& A = rec::Actual();
    rt::FileCursor log(rt::fileOf(A));
    long installed = 0;
    log.setOrder();
    while (log.next() == 0) {
        long nro = static_cast<long>(log.rec().getLong(A.NRO));
        // With >=, a log holding 3, 7, 5 yields 7, and negative numbers never bring the result
        // below 0.
        if (nro >= installed) installed = nro;
    }
    return installed;
}

std::optional<std::string> authorisationWarning(long expiry, long today) {
    // Dates are compared as plain numbers: an expiry of 100 against today 101 warns, and 101
    // against 101 does not.
    if (expiry == 0 || expiry >= today) return std::nullopt;
    return "Se ha detectado que la fecha de VENCIMIENTO DE HABILITACIÓN del Centro ha expirado el: " +
           rt::format(expiry, "@d17") + "|Solicitamos por favor corroborar la documentación pertinente." + "||" +
           std::string(57, ' ') + "Muchas Gracias";
}

void showAuthorisationWarning(const std::string& text) {
    rt::beep();
    rt::message(text, "ATENCIÓN !!!", rt::Icon::Exclamation, rt::ButtonOk);
}

CentreOptions readCentreOptions(short cuenta, const std::filesystem::path& dataFolder) {
    const auto& P = rec::Parametros();
    rt::FileCursor options(rt::fileOf(P));
    options.rec().clear();
    options.rec().set(P.CODIGO, 1.0);
    options.rec().set(P.CENTRO, cuenta);
    CentreOptions out;
    out.wallpaper = dataFolder / "Cascada.jpg";
    // A failed lookup still returns the default wallpaper, with found left false.
    if (options.get(P.KeyCodigo) != 0) return out;
    out.found = true;
    out.accountingPath = options.rec().getString(P.PATHCONTABLE);
    std::string picture = options.rec().getString(P.PATHFONDO);
    if (!picture.empty()) out.wallpaper = picture;
    out.showTips = options.rec().getReal(P.MOSTRARTIPS) == 1.0;
    return out;
}

}  // namespace sh
