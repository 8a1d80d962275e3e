#include "shell/shutdown/hand_over.h"

#include "records/pass_parametros.h"
#include "records/path_archivos.h"
#include "records/path_sistema.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "shell/startup/housekeeping.h"
#include "shell/startup/shell_state.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

void writePassParametros(long updateNumber, const fs::path& dataFolder) {
    const auto& P = rec::PassParametros();
    auto& file = rt::fileOf(P);
    const fs::path disk = dataFolder / P.decl().diskName;
    if (file.isOpen()) (void)file.close();  // open: close cannot fail
    deleteQuietly(disk);
    std::error_code ec;
    if (fs::exists(disk, ec)) return;
    file.setStandalone(disk);
    OpenFiles open{&file};
    rt::FileCursor writer(file);
    writer.rec().clear();
    writer.rec().set(P.ORDEN, 1);
    writer.rec().set(P.NRO, static_cast<double>(updateNumber));
    (void)writer.add();  // on the way out: the updater finds the file missing and says so
}

void writePathSistema(ShellState& state, const fs::path& dataFolder) {
    const auto& S = rec::PathSistema();
    auto& file = rt::fileOf(S);
    const fs::path disk = dataFolder / S.decl().diskName;
    state.files.letGo(file);
    deleteQuietly(disk);
    std::error_code ec;
    if (fs::exists(disk, ec)) return;
    file.setStandalone(disk);
    OpenFiles open{&file};
    rt::FileCursor writer(file);
    writer.rec().clear();
    writer.rec().set(S.PATHSYSTEM, state.programFolder.string());
    (void)writer.add();  // on the way out: the updater finds the file missing and says so
}

// The data folder's own copy of the data-path file names it last.
void noteDataFolder(const fs::path& dataFolder) {
    const auto& P = rec::PathArchivos();
    auto& file = rt::fileOf(P);
    if (file.used == 0) file.setName({});
    OpenFiles open{&file};
    rt::FileCursor paths(file);
    std::string last;
    paths.setOrder();
    while (paths.next() == 0) last = paths.rec().getString(P.PATH);
    if (last == dataFolder.string()) return;
    paths.rec().clear();
    paths.rec().set(P.PATH, dataFolder.string());
    (void)paths.add();  // on the way out: the next start notes the folder again
}

}  // namespace

void writeHandOver(long updateNumber, ShellState& state) {
    const fs::path data = dataFolder();
    writePassParametros(updateNumber, data);
    writePathSistema(state, data);
    noteDataFolder(data);
}

}  // namespace sh
