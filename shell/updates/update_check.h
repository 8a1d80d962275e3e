#pragma once
// VERIFICARACTUALIZACION: at the end of the start-up, asks the web server whether the next
// numbered update package is published, offers it and, on consent, hands over to the
// updater; then fetches the maker's notice and shows it. TIPSFACTURACIONPAMI downloads
// the PAMI billing tips into the data folder's "TIPS".
//
// Nothing downloaded here runs. A package the user accepts is fetched with its detached
// signature into a folder of this station (never the shared data folder) and checked
// against the public key in settings before the updater is given its number; a package
// that does not check out is refused with a message and the start-up goes on.
#include <filesystem>
#include <functional>
#include <string>

#include "runtime/process/run.h"
#include "shared/updates/update_package.h"

namespace sh {

struct ShellState;

struct UpdateSettings {
    std::filesystem::path settingsFile;    // the installation's settings (servers.h)
    std::filesystem::path downloadFolder;  // this station's own folder for packages
};

// The windows the update check shows, so that its logic runs without a display.
class UpdateViews {
public:
    virtual ~UpdateViews() = default;
    // WINVERIFICANDOACT: returns once the notice closed by itself or on a click.
    virtual void verifyingUpdates() = 0;
    // WINDESCARGA in `mode` (2 found and downloading; any other: looking for the file).
    virtual void downloadNotice(int mode) = 0;
    // VERAVISO on the notice copy.
    virtual void showNotice(const std::filesystem::path& notice) = 0;
};

// Starts `program` in `workDir` in place of this program; returns only when it could
// not start (the runtime's chain ends this program otherwise).
using ChainProgram =
    std::function<rt::process::RunResult(const std::filesystem::path& program, const std::filesystem::path& workDir)>;
ChainProgram runtimeChain();

enum class UpdateCheckEnd { Returned, HandedOver };

inline constexpr short kCentreWithoutNotice = 1611;

// Works in the data folder of GLO:PathArchivos for the centre GLO:Cuenta, with the update
// installed and the program folder that `state` holds.
UpdateCheckEnd VERIFICARACTUALIZACION(ShellState& state, const UpdateSettings& settings, UpdateViews& views,
                                      const ChainProgram& chain = runtimeChain());

void TIPSFACTURACIONPAMI(const std::filesystem::path& settingsFile, UpdateViews& views);

}  // namespace sh
