// A transaction over two folders commits wholly or not at all: a child process is killed
// at each file step of such a commit (every write, sync, truncation and deletion), and
// afterwards both folders hold its rows or neither does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "support/killing_vfs.h"
#include "support/moved_folders.h"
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
    int attempts = 0;  // numbers each commit's rows apart

    // Opens both files of a fresh storage, as a station starting after the kill does.
    // The accounting folder's file opens first when `accountingFirst`.
    template <typename Body>
    int withFiles(Body body, bool open = true, bool accountingFirst = false) {
        Storage storage(dataAt);
        DataFile& s = storage.file(sales());
        DataFile& e = storage.file(entries());
        e.setName((accountingAt / "Asientos.tps").string());
        DataFile& first = accountingFirst ? e : s;
        DataFile& second = accountingFirst ? s : e;
        int rc = open ? first.open() : 0;
        if (!rc && open) rc = second.open();
        if (!rc) rc = body(storage, s, e);
        return rc;
    }
    Counts counts(bool accountingFirst = false) {
        Counts c;
        withFiles(
            [&](Storage&, DataFile& s, DataFile& e) {
                c.sales = s.records();
                c.entries = e.records();
                return 0;
            },
            true, accountingFirst);
        return c;
    }
    // Runs one two-folder transaction in a child killed at `step` of its commit; true when
    // the commit ended before that step.
    bool commitKilledAt(int step) {
        ++attempts;
        pid_t child = fork();
        if (child == 0) {
            testing_support::killing_vfs::install();
            int rc = withFiles([&](Storage& storage, DataFile& s, DataFile& e) {
                int r = storage.logout(1, {&s, &e});
                s.rec().set(sales().NRO, 1000 + attempts);
                e.rec().set(entries().NRO, 1000 + attempts);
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

// Another station mounts the shared folders under other paths, each its own way, and
// reaches either folder first, some time after the kill (the killed station's own files
// are old enough to be cleared away): what it recovers is the whole commit or none of it,
// and reads the same back at the killed station's paths.
TEST_F(FolderCommit, AStationThatSeesTheFoldersElsewhereRecoversAKilledCommitAlike) {
    ASSERT_EQ(withFiles([](Storage&, DataFile& s, DataFile& e) { return s.create() ? 1 : e.create(); }, false), 0);
    testing_support::TempFolder elsewhere;
    for (const auto& placement : testing_support::kPlacements) {
        for (const bool accountingFirst : {false, true}) {
            SCOPED_TRACE(std::string(placement.name) + (accountingFirst ? ", accounting first" : ", data first"));
            int kills = 0, splits = 0;
            Counts before = counts();
            for (;; ++kills) {
                ASSERT_LT(kills, 200) << "the commit never ended";
                const bool ended = commitKilledAt(kills);
                testing_support::ageStationFiles(data.path());
                Counts after;
                {
                    std::vector<std::filesystem::path> moving;
                    if (placement.dataMoved) moving.push_back(data.path());
                    if (placement.otherMoved) moving.push_back(accounting.path());
                    testing_support::MovedFolders moved(moving, elsewhere / "share");
                    dataAt = moved.at(data.path());
                    accountingAt = moved.at(accounting.path());
                    after = counts(accountingFirst);
                }
                dataAt = data.path();
                accountingAt = accounting.path();
                // The commit's rows in one folder and not in the other.
                const bool split = after.sales - before.sales != after.entries - before.entries;
                splits += split;
                EXPECT_FALSE(split) << "killed at step " << kills << " of the commit";
                EXPECT_TRUE(after.sales == before.sales || after.sales == before.sales + 1) << "step " << kills;
                // Recovered there, the folders read the same back here.
                const Counts home = counts();
                EXPECT_EQ(home.sales, after.sales) << "step " << kills;
                EXPECT_EQ(home.entries, after.entries) << "step " << kills;
                if (ended) {
                    EXPECT_EQ(after.sales, before.sales + 1);
                    break;
                }
                before = home;
            }
            EXPECT_EQ(splits, 0) << "of " << kills << " kills";
            EXPECT_GT(kills, 6);
            std::printf("two-folder commit, %s, %s first: %d split of %d kills\n", placement.name,
                        accountingFirst ? "accounting" : "data", splits, kills);
        }
    }
}

}  // namespace
