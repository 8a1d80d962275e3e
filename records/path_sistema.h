#pragma once
// PathSistema (PAT3), "PhSytem.tps": the main program's folder, handed over to the
// updater in a file of its own in the data folder so that it can start the program again.
#include "runtime/storage/decl.h"

namespace rec {

struct PathSistemaFile : rt::FileDef {
    PathSistemaFile() : FileDef("PathSistema", "PAT3", "PhSytem.tps") {}
    rt::Fld PATHSYSTEM = stringField("PATHSYSTEM", 200);
};

const PathSistemaFile& PathSistema();

}  // namespace rec
