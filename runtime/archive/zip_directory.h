#pragma once
// The central directory of a ZIP, read by ourselves: libarchive does not tell a member's
// compressed size, which is what bounds how much a hostile member can unfold into.
// Internal to rt_archive.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/archive/volume_io.h"

namespace rt::archive {

struct DirectoryEntry {
    std::string name;  // as stored, trailing '/' removed
    std::uint64_t compressed = 0;
    std::uint64_t size = 0;
};

// The entries of the directory of the archive `stream` joins; false with `error` (in
// words for the clerk) when its end record or directory cannot be read.
bool readDirectory(VolumeReader& stream, std::vector<DirectoryEntry>& entries, std::string& error);

}  // namespace rt::archive
