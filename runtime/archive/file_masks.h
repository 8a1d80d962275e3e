#pragma once
// File masks as the system writes them for its archives ("*.Tps", "Tem*.tps", "*.*"):
// '*' and '?' wildcards, compared ignoring case as the system's file system did.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt::archive {

// "*.*" matches every name, with or without a dot.
bool matchesMask(std::string_view name, std::string_view mask);

// The regular files under `base` whose names match one of `masks` (no masks: every
// file), as paths relative to `base`, sorted. `recursive` takes sub-folders in. Symbolic
// links, to files or to folders, are left out.
std::vector<std::filesystem::path> collectFiles(const std::filesystem::path& base,
                                                const std::vector<std::string>& masks, bool recursive);

}  // namespace rt::archive
