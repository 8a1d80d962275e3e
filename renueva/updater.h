#pragma once
// ACTUALIZARSISTEMA: the updater's one window, without its display. The updater lives in
// the main program's folder and finds both folders from there: its own folder is the
// program folder, and the program folder's PathArchivos names the data folder, where the
// main program left the number of the update to install ("PassPtro.tps"). On the user's
// consent it fetches that package over HTTPS into the program folder, runs it only when
// its signature checks and it arrived whole, carries "MODESP.TPS" that the package may
// leave over to the data folder, and starts the main program again. A package that was
// refused or cut short installs nothing: the updater says so and starts the main program as
// it was. A package that ran and failed starts nothing: the installation may be half done.
#include <filesystem>
#include <functional>

#include "runtime/process/run.h"

namespace rn {

// REINICIANDO: the restart notice; returns once it has closed.
class RestartNotice {
public:
    virtual ~RestartNotice() = default;
    virtual void show() = 0;
};

// Starts `program` in `workDir` in place of this program (the runtime's chain ends this
// program when it starts); returns only when it could not start.
using ChainProgram =
    std::function<rt::process::RunResult(const std::filesystem::path& program, const std::filesystem::path& workDir)>;
ChainProgram runtimeChain();

class Updater {
public:
    Updater(std::filesystem::path programFolder, RestartNotice& notice, ChainProgram chain = runtimeChain());

    // ABRIRARCHIVOSACT: finds the data folder and the update number handed over. False,
    // after its message, when no data folder is recorded: the program then ends.
    bool start();

    // The window's number entry: 0 is none.
    long number() const { return number_; }
    void setNumber(long number) { number_ = number; }
    const std::filesystem::path& dataFolder() const { return data_; }
    const std::filesystem::path& programFolder() const { return program_; }

    enum class Press {
        AskedForNumber,  // no number yet
        Declined,        // the user said NO
        NotInstalled,    // the package could not be fetched or did not check out: the system as it
                         // was was started again
        PackageFailed,   // the package ran and failed
        NotRestarted,    // the main program could not be started again
        Restarted,       // the main program was started (a chain that returns, in tests)
    };
    // A press of "Actualizar".
    Press actualizar();

private:
    bool confirmed() const;
    bool installPackage(const std::filesystem::path& package) const;
    void carryModesp() const;
    // Shows the restart notice and starts the main program; `done` when it started.
    Press restart(Press done) const;

    std::filesystem::path program_;
    std::filesystem::path data_;
    long number_ = 0;
    RestartNotice& notice_;
    ChainProgram chain_;
};

}  // namespace rn
