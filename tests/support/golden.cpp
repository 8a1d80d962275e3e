/*
 * Compares a test's output with a golden file under the source tree, rewriting that file from the
 * output first when asked.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testing_support {

void expectGoldenFile(const std::filesystem::path& relative, const std::string& actual) {
    const std::filesystem::path golden = std::filesystem::path(TARVIO_SOURCE_DIR) / relative;
    if (std::getenv("UPDATE_GOLDEN")) {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << actual;
    }
    // With UPDATE_GOLDEN set, the file was just written from `actual`, so the comparison below
    // passes; a missing file stops the test here and reports its path.
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(actual, expected);
}

}  // namespace testing_support
