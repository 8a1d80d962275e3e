/*
 * Replaces the chamber's OP register with a fresh copy and gives the OP control its lookups.
 * updateRegister loads the [pamops] settings, downloads the file over HTTPS into a work folder
 * named after the process, and checks it through a second declaration of the register's table.
 * Only after that check does it rename the copy over the data folder's register, and only while
 * that register is closed and unused. Every exit after the work folder is made removes it.
 * registerFile and patientOrders are the lookups the control uses: the first points PAMIOPS at the
 * register, the second reads one patient's orders.
 */
#include "factura/pami_file/op_register.h"

#include <cmath>
#include <system_error>
#include <unistd.h>

#include "records/pamiops.h"
#include "records/pract_indicadas_op.h"
#include "runtime/errors.h"
#include "runtime/ini/installation_settings.h"
#include "runtime/net/transfer.h"
#include "runtime/storage/storage.h"

namespace factura::pami_file {

namespace fs = std::filesystem;

namespace {

// A second declaration over the register's table, for the copy being checked: the working
// PAMIOPS keeps pointing at the register in use.
const rec::PamiOpsFile& copyDeclaration() {
    // Built once on first use and shared by every check, so each check re-points this same
    // declaration at the new copy.
    static const rec::PamiOpsFile file("PAMIOPSDESCARGA");
    return file;
}

RegisterUpdate fault(RegisterFault f, std::string detail) { return RegisterUpdate{f, std::move(detail)}; }

bool startsWithHttps(const std::string& url) { return url.rfind("https://", 0) == 0; }

// A row no register holds: an OP that is not a positive whole number, no centre, a name
// that is not text.
bool soundRow(const rt::Record& r) {
    const auto& P = rec::PAMIOPS();
    const double op = r.getReal(P.OP);
    // An OP of 12.5, 0 or an infinite value fails. So does a centre of 0 or less, or a negative
    // date. A date of 0 passes.
    return std::isfinite(op) && op >= 1 && op == std::floor(op) && r.getLong(P.CODCENTRO) > 0 &&
           r.getLong(P.FECHA) >= 0;
}

}  // namespace


rt::DataFile& registerFile() {
    rt::DataFile& f = rt::fileOf(rec::PAMIOPS());
    // The file is re-pointed only while it is closed, so a register already open elsewhere keeps
    // its current path.
    if (!f.isOpen()) f.setStandalone(rt::Storage::current().dataFolder() / kRegisterFileName);
    return f;
}

std::vector<rt::Record> patientOrders(const rt::Record& from, rt::Fld coverage, rt::Fld affiliate, rt::Fld letter,
                                      rt::Fld centre) {
    const auto& PRA = rec::PractIndicadasOP();
    rt::FileCursor orders(rt::fileOf(PRA));
    orders.rec().clear();
    orders.rec().setFrom(PRA.CODIGOMUTUAL, from, coverage);
    orders.rec().setFrom(PRA.NROAFILIADO, from, affiliate);
    orders.rec().setFrom(PRA.LETRA, from, letter);
    orders.rec().setFrom(PRA.CODIGOCENTRO, from, centre);
    // The range made from the four identity fields copied from `from` stops the cursor after this
    // patient's last order. setFromRecord then places the cursor on the first of them.
    orders.setRange({PRA.CODIGOMUTUAL, PRA.NROAFILIADO, PRA.LETRA, PRA.CODIGOCENTRO}, orders.rec());
    orders.setFromRecord(PRA.KeyPaciente);
    std::vector<rt::Record> out;
    while (orders.next() == 0) out.push_back(orders.rec());
    return out;
}

RegisterUpdate checkRegisterCopy(const fs::path& copy) {
    std::error_code ec;
    const auto size = fs::file_size(copy, ec);
    // A size that cannot be read and a size of 0 both count as a Size fault.
    if (ec || size == 0) return fault(RegisterFault::Size, "el listado recibido está vacío");
    // kRegisterMaxBytes is 512 shifted left by 20, that is 536870912 bytes.
    if (size > kRegisterMaxBytes) return fault(RegisterFault::Size, "el archivo recibido es más grande que cualquier listado de OPs");

    rt::DataFile& f = rt::Storage::current().file(copyDeclaration());
    f.setStandalone(copy);
    if (f.open(rt::ReadOnlyDenyNone) != 0) return fault(RegisterFault::Content, "el archivo recibido no es un listado de OPs");
    RegisterUpdate verdict;
    f.setOrder();
    int rc;
    // Stops at the first row that fails soundRow, so a single bad row rejects the whole copy.
    while ((rc = f.next()) == 0)
        if (!soundRow(f.rec())) {
            verdict = fault(RegisterFault::Content, "el listado recibido tiene registros que no son OPs");
            break;
        }
    // Any code other than RecordNotAvailable means the read stopped before the end of the file, so
    // a register cut short is refused even when every row read was sound.
    if (verdict.ok() && rc != rt::RecordNotAvailable)
        verdict = fault(RegisterFault::Content, "el listado recibido no puede leerse completo");
    (void)f.close();
    return verdict;
}

RegisterUpdate updateRegister(const fs::path& settingsFile, const fs::path& dataFolder) {
    rt::net::Endpoints web;
    if (auto loaded = rt::net::loadEndpoints(settingsFile, kRegisterSection, web); !loaded)
        return fault(RegisterFault::Settings, loaded.text);
    const std::string url = web.webUrl(kRegisterServerPath);
    // The register decides what the centre is told about its orders: it never comes in clear.
    if (!startsWithHttps(url)) return fault(RegisterFault::Insecure, "el servidor del listado no se alcanza por https");

    // A folder of this process's own: two stations fetching at once never meet.
    const fs::path work = dataFolder / (".pamops-" + std::to_string(::getpid()));
    std::error_code ec;
    // Clears whatever an earlier process with the same id left behind. Only the result of
    // create_directories decides whether the code goes on.
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    if (ec) return fault(RegisterFault::Replace, "no hay lugar para el listado recibido: " + ec.message());
    const fs::path copy = work / kRegisterFileName;
    // Reuses ec, and its result is not checked, so a failed clean-up never changes the verdict.
    auto cleanUp = [&] { fs::remove_all(work, ec); };

    rt::net::TransferOptions options = rt::net::optionsFor(web);
    // The 600-second limit covers the whole transfer. Resume::No makes each fetch start from the
    // first byte.
    options.totalTimeout = std::chrono::seconds(600);
    if (auto fetched = rt::net::download(url, copy, options, rt::net::Resume::No); !fetched) {
        cleanUp();
        return fault(RegisterFault::Download, fetched.text);
    }
    if (RegisterUpdate checked = checkRegisterCopy(copy); !checked.ok()) {
        cleanUp();
        return checked;
    }
    rt::DataFile& current = registerFile();
    // Replacing a register that this program has open or in use would pull the file from under its
    // readers, so the clean copy is thrown away instead.
    if (current.isOpen() || current.used > 0) {
        cleanUp();
        return fault(RegisterFault::InUse, "el listado está abierto en otra ventana");
    }
    fs::rename(copy, dataFolder / kRegisterFileName, ec);
    RegisterUpdate done = ec ? fault(RegisterFault::Replace, "no se pudo reemplazar el listado anterior: " + ec.message())
                             : RegisterUpdate{};
    cleanUp();
    // PAMIOPS is pointed at the data folder's file whether or not the rename worked. After a
    // failed rename, that file is the old register.
    current.setStandalone(dataFolder / kRegisterFileName);
    return done;
}

RegisterUpdate fetchInstalledRegister() {
    return updateRegister(rt::ini::installationSettings(), rt::Storage::current().dataFolder());
}

}  // namespace factura::pami_file
