#pragma once
// Archives as a hostile sender makes them: a ZIP whose headers declare other sizes than
// its members hold or take.
#include <cstdint>
#include <filesystem>
#include <string>

namespace testing_support {

// Rewrites the uncompressed size `zip` declares for every member to `declared` bytes,
// wherever the format keeps it (central directory, local headers, data descriptors).
void declareSize(const std::filesystem::path& zip, std::uint32_t declared);
// A new archive `zip` holding one member `name` of `bytes` zeros, made without them on disk.
void zipOfZeros(const std::filesystem::path& zip, const std::string& name, std::uint64_t bytes);
// Rewrites the compressed size the central directory gives every member to `declared`.
void declareCompressedSize(const std::filesystem::path& zip, std::uint32_t declared);

}  // namespace testing_support
