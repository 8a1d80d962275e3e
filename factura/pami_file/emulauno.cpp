#include "factura/pami_file/emulauno.h"

#include <system_error>

#include "factura/pami_file/emulation.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/pract_indicadas_op.h"
#include "records/profesionales.h"
#include "records/provlab.h"
#include "records/ugl.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"

namespace factura::pami_file {

EmulationResult EMULAUNO(long invoiceCode, long period, int coverage, const Network& network) {
    namespace fs = std::filesystem;
    sh::OpenFiles open{&rt::fileOf(rec::Centros()),   &rt::fileOf(rec::UGL()),
                       &rt::fileOf(rec::Profesionales()), &rt::fileOf(rec::FacCue()),
                       &rt::fileOf(rec::AliasFacCue()), &rt::fileOf(rec::Pacientes()),
                       &rt::fileOf(rec::PacModul()),    &rt::fileOf(rec::PractIndicadasOP()),
                       &rt::fileOf(rec::AliasPracIndic()), &rt::fileOf(rec::ProvLab())};
    const fs::path folder = rt::Storage::current().dataFolder();
    // The file of the invoice emulated before must not pass for this one's.
    std::error_code gone;
    fs::remove(folder / kExchangeFileName, gone);

    ExchangeFile file(folder);
    auto notWritten = [&file](double ops) {
        rt::message("No se pudo guardar el Archivo de Emulación (DatFact.txt) en la carpeta de datos: " + file.cause() +
                    ".|La factura se conserva: genere el archivo nuevamente con 'Generar SOLO archivo de "
                    "Pre-Emulación'");
        return EmulationResult{Emulated::NotWritten, ops};
    };
    if (!file.opened()) return notWritten(0);
    // The invoice's own data are checked whether or not the installation names its network,
    // so that an invoice the file could never be made of does not stand unnoticed.
    Emulation run(invoiceCode, period, coverage, network, file);
    run.run();
    if (run.dataFailed()) return {Emulated::Failed, run.emulatedOps()};
    // The network is the installation's, not the invoice's: without it the invoice stays.
    if (!network.complete()) {
        rt::message(networkMissing(network));
        return {Emulated::NotWritten, run.emulatedOps()};
    }
    if (run.failed() || !file.publish()) return notWritten(run.emulatedOps());
    return {Emulated::Done, run.emulatedOps()};
}

}  // namespace factura::pami_file
