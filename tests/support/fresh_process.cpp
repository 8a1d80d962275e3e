#include "support/fresh_process.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <iostream>

namespace testing_support {

void expectNoProblemsInFreshProcess(const std::function<std::string()>& problems) {
    // Started again from the program file, not forked from this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string found = problems();
            std::cerr << found << std::flush;
            ::_exit(found.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace testing_support
