#pragma once
// The mark every running main program leaves in the data folder: each holds it shared for
// its run, so that a program that needs the data to itself (the shutdown's backup offer,
// the coverage corrector) can tell whether another station still works there.
#include <filesystem>
#include <memory>

#include "runtime/storage/lock_file.h"

namespace sh {

std::filesystem::path presenceLockPath(const std::filesystem::path& dataFolder);

// The exclusive-use test: true when no running main program holds the data folder's mark.
bool noOtherStation(const std::filesystem::path& dataFolder);

// Takes the data folder for this program alone, holding the mark exclusively until the
// lock it returns goes; null when another station works there.
std::unique_ptr<rt::LockFile> takeDataFolderAlone(const std::filesystem::path& dataFolder);

}  // namespace sh
