#pragma once
// What the start-up and the shutdown ask of the windows and programs around them: the
// frame window, the windows other parts of the shell provide, and the programs they run.
// The main program wires the real ones; tests script them.
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/process/run.h"
#include "shell/greetings/birthdays.h"

namespace sh {

struct ShellState;

class ShellHost {
public:
    virtual ~ShellHost() = default;

    // BROWSEPATHARCHIVOS: may leave a data folder in GLO:PathArchivos.
    virtual void browsePathArchivos() = 0;
    // SELECCIONCENTRO, modal: sets GLO:Cuenta; its cancel ends the program.
    virtual void seleccionCentro() = 0;
    // VERIFICARACTUALIZACION: returns, or ends the program by handing over to the updater.
    virtual void verificarActualizacion(ShellState& state) = 0;

    // The frame window.
    virtual void openFrame() = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setWallpaper(const std::filesystem::path& picture) = 0;
    virtual void refreshFrame() = 0;
    virtual void closeFrame() = 0;

    // WINFELIZCUMPLE, WINPREFELIZCUMPLE, WINCUMPLEATRASADO: modal until the user closes it.
    virtual void showBirthdays(Greeting group, const BirthdayGroup& people) = 0;
    // WINTIPS, modal.
    virtual void winTips() = 0;

    // WINRECORDATORIOBACKUP and BACKUPONLINE of the shutdown.
    virtual void winRecordatorioBackup() = 0;
    virtual void backupOnline() = 0;

    // Programs, through the process helper (never a shell).
    virtual rt::process::RunResult run(const std::filesystem::path& program, const std::vector<std::string>& args,
                                       const std::filesystem::path& workDir, rt::process::Wait wait) = 0;
    // Ends this program when `program` started; returns only when it did not.
    virtual rt::process::RunResult chain(const std::filesystem::path& program, const std::vector<std::string>& args,
                                         const std::filesystem::path& workDir) = 0;
};

}  // namespace sh
