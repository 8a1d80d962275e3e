#pragma once
// Backups of a data folder into ZIP volumes. The folder's database goes in as a consistent
// copy, never the live file another station may be writing; the other files that match
// the system's masks go in as they are.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/archive/zip.h"

namespace sh {

// The data files as the backups take them: the system's masks, the folder's database and
// its identity.
std::vector<std::string> dataFileMasks(std::vector<std::string> systemMasks);

// Archives the files of `data` that match `masks` (and its sub-folders' when `recursive`)
// into the volumes that start at `first`, cut at `volumeSize` bytes (0: one piece). The
// copies are gathered in `staging`, which is removed afterwards and never archived.
// `volumes` receives the volumes made.
rt::archive::Result backUpFolder(const std::filesystem::path& data, const std::filesystem::path& staging,
                                 const std::vector<std::string>& masks, bool recursive,
                                 const std::filesystem::path& first, std::uint64_t volumeSize,
                                 std::vector<std::filesystem::path>* volumes = nullptr);

}  // namespace sh
