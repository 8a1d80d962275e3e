#pragma once
// Where a program finds the data folder: the last record of a copy of PathArchivos, which
// the main program, the corrector and the updater read in their own folders.
#include <filesystem>
#include <string>

#include "runtime/storage/data_file.h"

namespace sh {

// The data folder the open PathArchivos file names: the first 100 characters of its last
// record in record order; blank when the file is empty or its last record is blank.
std::string lastDataFolder(rt::DataFile& paths);

// The same for the copy of PathArchivos in `folder` (created empty when missing). The
// process-wide file is pointed there, unless a procedure holds it open.
std::string recordedDataFolder(const std::filesystem::path& folder);

}  // namespace sh
