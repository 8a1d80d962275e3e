#pragma once
// PathArchivos (PAT): the data-path file. The program folder's copy names the data folder
// in its last record; the data folder keeps its own copy, which the updater reads.
#include "runtime/storage/decl.h"

namespace rec {

struct PathArchivosFile : rt::FileDef {
    PathArchivosFile() : FileDef("PathArchivos", "PAT") {}
    rt::Fld PATH = stringField("PATH", 200);
};

const PathArchivosFile& PathArchivos();

}  // namespace rec
