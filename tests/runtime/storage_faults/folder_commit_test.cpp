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
#include <functional>
#include <string>

#include "runtime/errors.h"
#include "runtime/storage/folder_identity.h"
#include "runtime/storage/storage.h"
#include "support/damage.h"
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
    // Nothing kills a station counting: it does not wait for the disk at each step.
    Counts counts(bool accountingFirst = false) {
        Counts c;
        Storage::setSyncs(false);
        withFiles(
            [&](Storage&, DataFile& s, DataFile& e) {
                c.sales = s.records();
                c.entries = e.records();
                return 0;
            },
            true, accountingFirst);
        Storage::setSyncs(true);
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
    struct Sweep {
        int kills = 0, splits = 0;
    };
    // Kills the commit at each step in turn until it ends by itself, each kill recovered
    // by `recover` (what it counts then); the kills that left the commit split.
    Sweep sweep(const std::function<Counts()>& recover) {
        Sweep s;
        Counts before = counts();
        for (;; ++s.kills) {
            if (s.kills >= 200) {
                ADD_FAILURE() << "the commit never ended";
                return s;
            }
            const bool ended = commitKilledAt(s.kills);
            testing_support::ageStationFiles(data.path());
            const Counts after = recover();
            // The commit's rows in one folder and not in the other.
            const bool split = after.sales - before.sales != after.entries - before.entries;
            s.splits += split;
            EXPECT_FALSE(split) << "killed at step " << s.kills << " of the commit";
            EXPECT_TRUE(after.sales == before.sales || after.sales == before.sales + 1) << "step " << s.kills;
            // Recovered there, the folders read the same back here.
            const Counts home = counts();
            EXPECT_EQ(home.sales, after.sales) << "step " << s.kills;
            EXPECT_EQ(home.entries, after.entries) << "step " << s.kills;
            // Two starts since the kill: nothing of the killed station is left.
            for (const auto& left : std::filesystem::directory_iterator(data / ".locks"))
                EXPECT_NE(left.path().filename().string().rfind("station-", 0), 0u)
                    << left.path() << " after the kill at step " << s.kills;
            if (ended) {
                EXPECT_EQ(after.sales, before.sales + 1);
                break;
            }
            before = home;
        }
        // Each folder's journal and the super-journal make several steps.
        EXPECT_GT(s.kills, 6);
        return s;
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
            const Sweep s = sweep([&] {
                std::vector<std::filesystem::path> moving;
                if (placement.dataMoved) moving.push_back(data.path());
                if (placement.otherMoved) moving.push_back(accounting.path());
                testing_support::MovedFolders moved(moving, elsewhere / "share");
                dataAt = moved.at(data.path());
                accountingAt = moved.at(accounting.path());
                const Counts recovered = counts(accountingFirst);
                dataAt = data.path();
                accountingAt = accounting.path();
                return recovered;
            });
            EXPECT_EQ(s.splits, 0) << "of " << s.kills << " kills";
            std::printf("two-folder commit, %s, %s first: %d split of %d kills\n", placement.name,
                        accountingFirst ? "accounting" : "data", s.splits, s.kills);
        }
    }
}

// A station of another data folder shares the accounting folder and reaches it first,
// while the killed station's data folder is where it cannot see it: it does not guess
// whether the commit got through (the file does not open there), and the data folder's
// own station, reaching it later wherever it mounts it, recovers the commit whole.
TEST_F(FolderCommit, AStationThatCannotSeeTheDataFolderLeavesTheCommitToOneThatCan) {
    ASSERT_EQ(withFiles([](Storage&, DataFile& s, DataFile& e) { return s.create() ? 1 : e.create(); }, false), 0);
    testing_support::TempFolder otherCentre, elsewhere;
    {
        Storage other(otherCentre.path());
        ASSERT_EQ(other.file(sales()).create(), 0);
    }
    int leftAlone = 0;
    const Sweep s = sweep([&] {
        testing_support::MovedFolders moved({data.path()}, elsewhere / "share");
        {
            Storage other(otherCentre.path());
            DataFile& e = other.file(entries());
            e.setName((accounting.path() / "Asientos.tps").string());
            if (e.open() != 0) {
                ++leftAlone;
                // It says which file it left, and which folder it misses.
                const std::string why = currentError().fileText;
                EXPECT_NE(why.find((accounting.path() / "tarvio.db").string() + " no se abrió"), std::string::npos)
                    << why;
                EXPECT_NE(why.find(data.path().string() + ", y esta estación no la encuentra"), std::string::npos)
                    << why;
            }
        }
        dataAt = moved.at(data.path());
        const Counts recovered = counts();
        dataAt = data.path();
        return recovered;
    });
    EXPECT_EQ(s.splits, 0) << "of " << s.kills << " kills";
    EXPECT_GT(leftAlone, 0) << "the kills reach the commit's undecided steps";
}

// A clerk copied the data folder whole (its identity file too) to keep it, before the
// commit; both copies name the same accounting folder. A station whose home is the copy
// reaches the accounting folder first after each kill: it never takes the commit's fate
// from the copy. It finds the original where the killed station saw it and recovers the
// commit by it; with the original out of its sight it leaves the commit alone, and says
// why. Every database stays whole.
TEST_F(FolderCommit, AStationOnACopyOfTheDataFolderNeverDecidesTheOriginalsCommit) {
    ASSERT_EQ(withFiles([](Storage&, DataFile& s, DataFile& e) { return s.create() ? 1 : e.create(); }, false), 0);
    testing_support::TempFolder copies, elsewhere;
    const std::filesystem::path copy = copies / "datos";
    std::filesystem::copy(data.path(), copy, std::filesystem::copy_options::recursive);
    for (const bool originalSeen : {true, false}) {
        SCOPED_TRACE(originalSeen ? "the original in sight" : "the original out of sight");
        int refused = 0;
        const Sweep s = sweep([&] {
            {
                std::vector<std::filesystem::path> hidden;
                if (!originalSeen) hidden.push_back(data.path());
                testing_support::MovedFolders moved(hidden, elsewhere / "share");
                Storage::setSyncs(false);
                Storage station(copy);
                DataFile& e = station.file(entries());
                e.setName((accounting.path() / "Asientos.tps").string());
                if (e.open() != 0) {
                    ++refused;
                    const std::string why = currentError().fileText;
                    EXPECT_NE(why.find((accounting.path() / "tarvio.db").string() + " no se abrió"), std::string::npos)
                        << why;
                    EXPECT_NE(why.find(data.path().string()), std::string::npos) << why;
                }
                EXPECT_EQ(station.file(sales()).open(), 0) << currentError().fileText;
                Storage::setSyncs(true);
            }
            const Counts recovered = counts();
            for (const auto& folder : {data.path(), accounting.path(), copy})
                EXPECT_TRUE(testing_support::databaseIsWhole(folder / "tarvio.db")) << folder;
            return recovered;
        });
        EXPECT_EQ(s.splits, 0) << "of " << s.kills << " kills";
        EXPECT_EQ(refused > 0, !originalSeen) << refused << " refused";
        std::printf(
            "two-folder commit, a copy of the data folder recovered first, %s: %d split, %d refused of %d "
            "kills\n",
            originalSeen ? "the original in sight" : "the original out of sight", s.splits, refused, s.kills);
    }
}

// After the kill the data folder lost its identity file (tidied away, or rebuilt from a
// backup of an earlier version): it takes the identity back from its own killed commit,
// opens, and both folders agree.
TEST_F(FolderCommit, ADataFolderThatLostItsIdentityAfterAKillOpensAndAgrees) {
    ASSERT_EQ(withFiles([](Storage&, DataFile& s, DataFile& e) { return s.create() ? 1 : e.create(); }, false), 0);
    const Sweep s = sweep([&] {
        std::filesystem::remove(data / kFolderIdentityFile);
        return counts();
    });
    EXPECT_EQ(s.splits, 0) << "of " << s.kills << " kills";
    std::printf("two-folder commit, the data folder's identity lost: %d split of %d kills\n", s.splits, s.kills);
}

}  // namespace
