/*
 * Opens the shell's data files through their shared open counters and remembers each one it took,
 * so close and letGo lower only the counters this object raised. open first points PathArchivos at
 * the data folder's copy and PathSistema at its file inside the data folder, then opens them, then
 * takes a presence lock in that folder. close walks the same list in the order taken, closing each
 * file whose counter falls to 0, and drops the lock.
 */
#include "shell/startup/shell_files.h"

#include <algorithm>

#include "records/actual.h"
#include "records/centros.h"
#include "records/cumples.h"
#include "records/inline_file.h"
#include "records/numerador.h"
#include "records/parametros.h"
#include "records/path_archivos.h"
#include "records/path_sistema.h"
#include "runtime/storage/storage.h"

namespace sh {

namespace fs = std::filesystem;

void ShellFiles::open(const fs::path& dataFolder) {
    auto& pathArchivos = rt::fileOf(rec::PathArchivos());
    pathArchivos.setName({});  // the data folder's copy this time
    auto& pathSistema = rt::fileOf(rec::PathSistema());
    pathSistema.setStandalone(dataFolder / rec::PathSistema().decl().diskName);

    // "Log.txt" and "BPAMI." are text files that the update check reads by their paths.
    const rt::FileDef* const dataFiles[] = {&rec::Actual(), &rec::Centros(),   &rec::Cumples(),
                                            &rec::INLINE(), &rec::Numerador(), &rec::Parametros()};
    // The take order here is the order close later releases them in.
    for (const auto* def : dataFiles) take(rt::fileOf(*def));
    take(pathArchivos);
    take(pathSistema);

    presence_ = std::make_unique<rt::LockFile>(presenceLockPath(dataFolder));
    presence_->lock(false);
}

void ShellFiles::take(rt::DataFile& file) {
    // A file another holder already opened (used above 0) is only counted, not opened again.
    if (file.used == 0) CHECKOPEN(file, 1);
    ++file.used;
    files_.push_back(&file);
}

void ShellFiles::close() {
    for (auto* f : files_)
        if (--f->used == 0) (void)f->close();  // open: close cannot fail
    files_.clear();
    // Drops the presence lock object after the files, so the mark outlives them.
    presence_.reset();
}

void ShellFiles::letGo(rt::DataFile& file) {
    auto it = std::find(files_.begin(), files_.end(), &file);
    // A file not taken here, or already let go, is ignored, so its counter is never lowered twice.
    if (it == files_.end()) return;
    // Removed from the list so that close does not lower its counter a second time.
    files_.erase(it);
    if (--file.used == 0) (void)file.close();
}

}  // namespace sh
