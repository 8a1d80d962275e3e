#pragma once
// MENUPRINCIPAL's opening steps and its routines INICIARSISTEMA and CREARCARPETAS: from
// the program folder to a frame that shows its centre, with the data folder tidied, the
// centre chosen, the corrector run and the shell's files open.
#include <functional>

#include "shared/files/data_folder_record.h"
#include "shell/startup/shell_host.h"
#include "shell/startup/shell_state.h"

namespace sh {

// Said once at the start when the corrector did not report its update applied.
inline constexpr const char* kCorrectorPending =
    "La actualización del sistema no se completó.|Se intentará nuevamente en el próximo ingreso al sistema.";

class Startup {
public:
    // state.programFolder must hold the folder the program started from.
    Startup(ShellState& state, ShellHost& host, std::function<long()> today);

    // The opening steps, then INICIARSISTEMA. Returns with the frame ready for its event
    // loop, or the program ends inside (no data folder, centre selection cancelled, the
    // update check handing over, a data file that cannot be opened).
    void run();

    // Finds the data folder (asking for one when none is recorded), makes it the storage's
    // folder and tidies it.
    void opening();
    void iniciarSistema();
    void crearCarpetas();

private:
    // Runs the corrector of the program folder and deletes "Derirud.exe" from the data
    // folder only when it reported success.
    void runCorrector();

    ShellState& state_;
    ShellHost& host_;
    std::function<long()> today_;
};

}  // namespace sh
