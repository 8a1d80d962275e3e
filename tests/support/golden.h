#pragma once
// Golden listings: a test's output compared with a file kept beside the test; with
// UPDATE_GOLDEN set in the environment the file is written from the output first.
#include <filesystem>
#include <string>

namespace testing_support {

// `relative`: the file's path from the source tree's top folder.
void expectGoldenFile(const std::filesystem::path& relative, const std::string& actual);

}  // namespace testing_support
