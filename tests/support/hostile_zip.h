#pragma once
// Archives as a hostile sender makes them: a ZIP whose headers declare other sizes than
// its members hold.
#include <cstdint>
#include <filesystem>

namespace testing_support {

// Rewrites the uncompressed size `zip` declares for every member to `declared` bytes,
// wherever the format keeps it (central directory, local headers, data descriptors).
void declareSize(const std::filesystem::path& zip, std::uint32_t declared);

}  // namespace testing_support
