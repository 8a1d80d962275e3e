#include "shell/shutdown/exits.h"

#include "records/globals.h"
#include "records/path_archivos.h"
#include "runtime/messages/message_service.h"
#include "runtime/process/halt.h"
#include "runtime/storage/storage.h"
#include "runtime/window/wait_cursor.h"
#include "shell/backups/backups.h"
#include "shell/shutdown/hand_over.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTitle = "ATENCIÓN !!";

bool askYesNo(std::string_view question, std::string_view captions) {
    rt::beep();
    rt::setButtonCaptions(captions);
    int answer = rt::message(question, kTitle, rt::Icon::Exclamation, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
    rt::setButtonCaptions(rt::kDefaultButtonCaptions);
    return answer == rt::ButtonYes;
}

// A chained program that could not start leaves this one running; say why.
void chainTo(ShellHost& host, const fs::path& program, const fs::path& workDir) {
    auto result = host.chain(program, {}, workDir);
    if (!result.started) rt::message(result.error, {}, rt::Icon::Exclamation);
}

// The system's programs are found in the program folder, never in the shared data folder.
fs::path systemProgram(const fs::path& programFolder, std::string_view name) {
    auto found = rt::process::findProgram(programFolder, name);
    return found ? *found : programFolder / rt::process::programFileName(name);
}

}  // namespace

bool confirmExit(std::string_view question) { return askYesNo(question, ",Si,,,,,,"); }

void CERRARSISTEMA(ShellState& state, ShellHost& host) {
    const fs::path data = dataFolder();
    if (state.filesOpened) {
        state.files.close();
        state.filesOpened = false;
        if (noOtherStation(data)) {
            host.winRecordatorioBackup();
            if (askYesNo("Ud. posee seguridad web ... Desea realizar la copia en este momento?", ",SI,NO,,,,,"))
                host.backupOnline();
            else
                rt::message("OPERACIÓN COPIA DE RESPALDO ABORTADA POR EL USUARIO");
        }
    }
    if (state.windowOpened) {
        host.closeFrame();
        state.windowOpened = false;
    }
    // "Derirud.exe" stays: only the start-up removes it, once the corrector applied its update.
    GlobalResponse = state.response != 0 ? state.response : 2;
}

void SALIRCOPIASEGURIDAD(ShellState& state, ShellHost& host) {
    if (!confirmExit("A continuación se Cerrará el Sistema TARVIO (Nefrología) |y se activará el programa de "
                     "seguridad||Desea Continuar ?"))
        return;
    if (rt::fileOf(rec::PathArchivos()).close() != 0) {
        rt::message(
            "IMPOSIBLE ACCEDER AL SISTEMA DE SGURIDAD...|VERIFIQUE SI POSEE EL SISTEMA ABIERTO O SI |ALGÚN "
            "USUARIO ESTÁ ACCEDIENDO AL MISMO.");
        rt::halt(0);
    }
    (void)host.chain(rt::process::programFileName("SEGURO.EXE"), {}, dataFolder());
    // No security program on this station: the clerk still gets the copy asked for, the
    // system's own local one, and the program ends as the item says.
    state.files.close();
    state.filesOpened = false;
    rt::WaitCursor busy;
    if (makeLocalBackup())
        rt::message("No se encontró el programa de seguridad en esta estación.|Se realizó la copia de "
                    "seguridad local en la carpeta:|" +
                        (dataFolder() / "BACKUPS").string(),
                    kTitle, rt::Icon::Information);
    rt::halt(0);
}

void SISTEMACOSTOS(ShellState& state, ShellHost& host) {
    // The costs system is a program apart: where it is not installed, say so before
    // offering to close this one for it.
    const fs::path installed = state.programFolder / "Costos";
    auto program = rt::process::findProgram(installed, "Costos.Exe");
    if (!program) {
        rt::message("El Sistema de Costos no forma parte de TARVIO (Nefrología) y no está instalado en "
                    "esta estación:|no se encontró en la carpeta " +
                        installed.string() + ".",
                    kTitle, rt::Icon::Exclamation);
        return;
    }
    if (!confirmExit("A continuación se Cerrará el Sistema TARVIO (Nefrología) |y se activará el Sistema de "
                     "Costos||Desea Continuar ?"))
        return;
    // The costs system works in its folder of the data folder, but runs from this
    // station's installation: no program is taken from the shared data folder.
    chainTo(host, *program, dataFolder() / "Costos");
}

void SALIRACTUALIZAR(ShellState& state, ShellHost& host) {
    const long next = state.installedUpdate + 1;
    if (!confirmExit("A continuación se Cerrará el Sistema TARVIO|y se iniciará el proceso de ACTUALIZACIÓN|Se "
                     "recomienda la Nro.: " +
                     std::to_string(next) + "||Desea Continuar ?"))
        return;
    writeHandOver(next, state);
    chainTo(host, systemProgram(state.programFolder, "Renueva.EXE"), dataFolder());
}

}  // namespace sh
