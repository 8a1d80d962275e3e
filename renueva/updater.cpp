#include "renueva/updater.h"

#include <fmt/format.h>

#include "records/pass_parametros.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"
#include "shared/files/data_folder_record.h"
#include "shared/updates/update_package.h"

namespace rn {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMainProgram = "Tarvio.exe";
constexpr std::string_view kModesp = "MODESP.TPS";
constexpr std::string_view kStartsWithout = "EL SISTEMA SE INICIARÁ NUEVAMENTE SIN ACTUALIZAR.";

// The number of the record whose ORDEN is 1 in the data folder's "PassPtro.tps"; 0 none.
long handedOverNumber(const fs::path& dataFolder) {
    const auto& PAS = rec::PassParametros();
    auto& pass = rt::fileOf(PAS);
    pass.setStandalone(dataFolder / PAS.decl().diskName);
    sh::OpenFiles open{&pass};
    rt::FileCursor reader(pass);
    reader.rec().set(PAS.ORDEN, 1);
    if (reader.get(PAS.KEYORDEN) != 0) return 0;
    return long(reader.rec().getReal(PAS.NRO));
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

}  // namespace

ChainProgram runtimeChain() {
    return [](const fs::path& program, const fs::path& workDir) { return rt::process::chain(program, {}, workDir); };
}

Updater::Updater(fs::path programFolder, RestartNotice& notice, ChainProgram chain)
    : program_(std::move(programFolder)), notice_(notice), chain_(std::move(chain)) {}

bool Updater::start() {
    const std::string data(rt::clip(sh::recordedDataFolder(program_)));
    if (data.empty()) {
        rt::message("Error al localizar PATH DEL SISTEMA .... ABORTANDO");
        return false;
    }
    data_ = data;
    number_ = handedOverNumber(data_);
    return true;
}

bool Updater::confirmed() const {
    rt::beep();
    const int answer = rt::relabelledMessage(
        ",SI,NO,,,,,",
        fmt::format("RECUERDE QUE EL SISTEMA DEBE ESTAR CERRADO Y NINGÚN USUARIO DEBE ESTAR ACCEDIENDO AL MISMO|EL "
                    "SISTEMA SE ACTUALIZARÁ CON LA ACTUALIZACIÓN NRO: {}||DESEA CONTINUAR ?",
                    number_),
        "ATENCION !!", rt::Icon::Information, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
    return answer == rt::ButtonYes;
}

// Runs the package in the program folder, where it installs itself; false, after saying
// so, when it could not run or ended with an error.
bool Updater::installPackage(const fs::path& package) const {
    std::error_code ec;
    fs::permissions(package, fs::perms::owner_exec | fs::perms::group_exec, fs::perm_options::add, ec);
    const auto ran = rt::process::run(package, {}, program_, rt::process::Wait::Yes);
    if (ran.started && ran.exitCode == 0) return true;
    rt::beep();
    rt::message(fmt::format("La actualización Nro. {} no se pudo instalar: {}||EL SISTEMA NO SE REINICIARÁ. "
                            "Comuníquese con su proveedor.",
                            number_, ran.started ? fmt::format("terminó con el código {}.", ran.exitCode) : ran.error),
                "ATENCION !!", rt::Icon::Exclamation);
    return false;
}

// "MODESP.TPS" left by the package goes to the data folder; in a program folder that is
// the data folder itself it stays where it is.
void Updater::carryModesp() const {
    const fs::path left = program_ / kModesp;
    std::error_code ec;
    if (!fs::exists(left, ec) || sameFolder(program_, data_)) return;
    const fs::path target = data_ / kModesp;
    const fs::path part = data_ / (std::string(kModesp) + ".parte");
    fs::copy_file(left, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, target, ec);
    if (ec) {
        fs::remove(part, ec);
        rt::message("No se pudo copiar " + std::string(kModesp) + " a la carpeta de datos:|" + data_.string());
        return;
    }
    fs::remove(left, ec);
}

Updater::Press Updater::actualizar() {
    if (number_ == 0) {
        rt::message("Especifique el nro. de actualización que desea descargar ... muchas gracias ...");
        return Press::AskedForNumber;
    }
    if (!confirmed()) {
        rt::message("EL SISTEMA NO SE ACTUALIZARÁ POR DECISIÓN DEL USUARIO");
        return Press::Declined;
    }
    // The package is fetched into this station's installation, never the shared data folder.
    // Nothing of a package that did not arrive whole and checked was installed: the system
    // as it was starts again, so that the station is not left without it.
    if (!sh::fetchCheckedPackage(program_ / "tarvio.ini", number_, program_, kStartsWithout))
        return restart(Press::NotInstalled);
    if (!installPackage(program_ / sh::packageName(number_))) return Press::PackageFailed;
    carryModesp();
    return restart(Press::Restarted);
}

Updater::Press Updater::restart(Press done) const {
    notice_.show();
    const auto found = rt::process::findProgram(program_, kMainProgram);
    const auto started = chain_(found ? *found : program_ / rt::process::programFileName(kMainProgram), program_);
    if (started.started) return done;
    rt::message("No se pudo iniciar el sistema.|" + started.error, "ATENCION !!", rt::Icon::Exclamation);
    return Press::NotRestarted;
}

}  // namespace rn
