// On a file system without hard links (a network share), a station killed at any call
// while it makes a folder's identity leaves no identity file or a whole one, never an
// empty one; and the next station to open the folder makes or keeps one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "runtime/storage/folder_identity.h"
#include "support/killing_calls.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace rt;

namespace {

struct NoLinks {
    NoLinks() { testing_support::killing_calls::noLinks = true; }
    ~NoLinks() { testing_support::killing_calls::noLinks = false; }
};

// Makes the identity in a child killed at `call`; true when the child ended by itself.
bool makeKilledAt(const fs::path& folder, int call) {
    pid_t child = fork();
    if (child == 0) {
        testing_support::killing_calls::callsLeft = call;
        const bool made = folderIdentity(folder, true).own.size() == 32;
        testing_support::killing_calls::callsLeft = -1;
        _exit(made ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "call " << call;
    return WIFEXITED(status);
}

TEST(IdentityKilled, WithoutLinksAKillAtAnyCallLeavesNoIdentityOrAWholeOne) {
    const NoLinks noLinks;
    struct Case {
        const char* name;
        const char* before;  // the identity file the folder has; null for none
    };
    const Case cases[] = {{"none yet", nullptr}, {"an empty one a killed writer left", ""}, {"a damaged one", "xyz\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0, empty = 0;
        for (;; ++calls) {
            ASSERT_LT(calls, 100) << "the identity was never made";
            testing_support::TempFolder folder;
            if (c.before) testing_support::writeFile(folder / kFolderIdentityFile, c.before);
            const bool ended = makeKilledAt(folder.path(), calls);
            std::error_code ec;
            if (fs::exists(folder / kFolderIdentityFile)) {
                const bool whole = folderIdentity(folder.path(), false).own.size() == 32;
                const bool untouched = c.before && testing_support::readFile(folder / kFolderIdentityFile) == c.before;
                empty += fs::file_size(folder / kFolderIdentityFile, ec) == 0 && !untouched;
                EXPECT_TRUE(whole || untouched) << "killed at call " << calls;
            }
            // The next station makes it, or keeps the one made.
            const std::string kept = folderIdentity(folder.path(), false).own;
            const std::string next = folderIdentity(folder.path(), true).own;
            EXPECT_EQ(next.size(), 32u) << "after the kill at call " << calls;
            if (!kept.empty()) {
                EXPECT_EQ(next, kept);
            }
            if (ended) break;
        }
        EXPECT_EQ(empty, 0) << "of " << calls << " kills";
        EXPECT_GT(calls, 3) << "the kills reach the writing";
        std::printf("identity made without links, %s: %d empty of %d kills\n", c.name, empty, calls);
    }
}

}  // namespace
