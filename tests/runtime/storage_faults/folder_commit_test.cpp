// A transaction over two folders commits wholly or not at all: a child process is killed
// at each file step of such a commit (every write, sync, truncation and deletion), and
// afterwards both folders hold its rows or neither does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "support/killing_vfs.h"
#include "support/temp_folder.h"

using namespace rt;

namespace {

struct Sales : FileDef {
    Sales() : FileDef("Ventas", "VEN") {}
    Fld NRO = longField("NRO");
    Key KeyNro = key("KeyNro", {NRO});
};
struct Entries : FileDef {
    Entries() : FileDef("Asientos", "ASI") {}
    Fld NRO = longField("NRO");
    Key KeyNro = key("KeyNro", {NRO});
};
const Sales& sales() {
    static const Sales s;
    return s;
}
const Entries& entries() {
    static const Entries e;
    return e;
}


struct Counts {
    long long sales = -1, entries = -1;
};

class FolderCommit : public ::testing::Test {
protected:
    testing_support::DurableFolders durable;  // the syncs are steps the kills stop at
    testing_support::TempFolder data, accounting;
    // Where the station opening them sees the two folders.
    std::filesystem::path dataAt = data.path(), accountingAt = accounting.path();

    // Opens both files of a fresh storage, as a station starting after the kill does.
    template <typename Body>
    int withFiles(Body body, bool open = true) {
        Storage storage(dataAt);
        DataFile& s = storage.file(sales());
        DataFile& e = storage.file(entries());
        e.setName((accountingAt / "Asientos.tps").string());
        int rc = open ? s.open() : 0;
        if (!rc && open) rc = e.open();
        if (!rc) rc = body(storage, s, e);
        return rc;
    }
    Counts counts() {
        Counts c;
        withFiles([&](Storage&, DataFile& s, DataFile& e) {
            c.sales = s.records();
            c.entries = e.records();
            return 0;
        });
        return c;
    }
    // Runs one two-folder transaction in a child killed at `step` of its commit; true when
    // the commit ended before that step.
    bool commitKilledAt(int step) {
        pid_t child = fork();
        if (child == 0) {
            testing_support::killing_vfs::install();
            int rc = withFiles([&](Storage& storage, DataFile& s, DataFile& e) {
                int r = storage.logout(1, {&s, &e});
                s.rec().set(sales().NRO, 1000 + step);
                e.rec().set(entries().NRO, 1000 + step);
                if (!r) r = s.add();
                if (!r) r = e.add();
                if (r) return r;
                testing_support::killing_vfs::stepsLeft = step;
                r = storage.commit();
                testing_support::killing_vfs::stepsLeft = -1;
                return r;
            });
            _exit(rc == 0 ? 0 : 2);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "step " << step;
        return WIFEXITED(status);
    }
};

TEST_F(FolderCommit, AKillAtAnyStepLeavesBothFoldersCommittedOrNeither) {
    ASSERT_EQ(withFiles([](Storage&, DataFile& s, DataFile& e) { return s.create() ? 1 : e.create(); }, false), 0);
    int steps = 0;
    for (;; ++steps) {
        ASSERT_LT(steps, 200) << "the commit never ended";
        const Counts before = counts();
        ASSERT_EQ(before.sales, before.entries);
        const bool ended = commitKilledAt(steps);
        const Counts after = counts();
        EXPECT_EQ(after.sales, after.entries) << "killed at step " << steps << " of the commit";
        EXPECT_TRUE(after.sales == before.sales || after.sales == before.sales + 1) << "step " << steps;
        if (ended) {
            EXPECT_EQ(after.sales, before.sales + 1);
            break;
        }
    }
    // Each folder's journal and the super-journal make several steps.
    EXPECT_GT(steps, 6);
}

// Another station mounts the shared folders under another path: what it sees is the
// killed station's folders at a new place.
TEST_F(FolderCommit, AStationThatSeesTheFoldersElsewhereRecoversAKilledCommitAlike) {
    namespace fs = std::filesystem;
    ASSERT_EQ(withFiles([](Storage&, DataFile& s, DataFile& e) { return s.create() ? 1 : e.create(); }, false), 0);
    testing_support::TempFolder elsewhere;
    const fs::path movedData = elsewhere / "share" / data.path().filename().string();
    const fs::path movedAccounting = elsewhere / "share" / accounting.path().filename().string();
    fs::create_directories(movedData.parent_path());
    int steps = 0, splits = 0;
    for (;; ++steps) {
        ASSERT_LT(steps, 200) << "the commit never ended";
        const Counts before = counts();
        const bool ended = commitKilledAt(steps);
        fs::rename(data.path(), movedData);
        fs::rename(accounting.path(), movedAccounting);
        dataAt = movedData;
        accountingAt = movedAccounting;
        const Counts after = counts();
        fs::rename(movedData, data.path());
        fs::rename(movedAccounting, accounting.path());
        dataAt = data.path();
        accountingAt = accounting.path();
        splits += after.sales != after.entries;
        EXPECT_EQ(after.sales, after.entries) << "killed at step " << steps << " of the commit";
        EXPECT_TRUE(after.sales == before.sales || after.sales == before.sales + 1) << "step " << steps;
        // Recovered there, the folders read the same back here.
        const Counts home = counts();
        EXPECT_EQ(home.sales, after.sales) << "step " << steps;
        EXPECT_EQ(home.entries, after.entries) << "step " << steps;
        if (ended) {
            EXPECT_EQ(after.sales, before.sales + 1);
            break;
        }
    }
    EXPECT_EQ(splits, 0) << "of " << steps << " kills";
    EXPECT_GT(steps, 6);
}

}  // namespace
