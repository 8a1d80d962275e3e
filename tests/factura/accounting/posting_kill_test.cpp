// A posting killed at any step of its file work, the commit across the data folder and
// the accounting folders included, leaves every folder with the whole posting or none of
// it: the sale, its rows, entry, lines, counters and balances, and the header's mark;
// also when the station that recovers it sees the folders at other paths and reaches
// any of them first.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <tuple>

#include "factura/accounting/accounting_folder.h"
#include "factura/accounting/invoice_posting.h"
#include "records/accounting_posting.h"
#include "records/mut_ctble.h"
#include "runtime/errors.h"
#include "runtime/storage/folder_identity.h"
#include "runtime/storage/storage.h"
#include "runtime/window/end_window.h"
#include "shared/files/checkopen.h"
#include "support/damage.h"
#include "support/killing_calls.h"
#include "support/killing_vfs.h"
#include "support/moved_folders.h"

namespace {

using namespace factura::accounting;

// The syncs are steps the kills stop at, and what keeps a commit over several folders
// whole: kept from before the folders are reached.
struct Durable {
    testing_support::DurableFolders durable;
};

class PostingKilled : private Durable, public testing_support::AccountingFolder {
protected:
    void SetUp() override {
        centreParameters(27, "PAMI");
        counter(8, 0, 41);
        invoice(1201, 27, {60, 40});
    }
    // What the posting changes, counted in every folder.
    std::vector<long long> state() {
        std::vector<long long> s;
        const rt::FileDef* files[] = {&rec::Ventas(), &rec::VenCta(), &rec::MovCab(),
                                      &rec::MovCue(), &rec::Saldos(), &rec::Numera()};
        for (const rt::FileDef* def : files) s.push_back(static_cast<long long>(rows(*def).size()));
        s.push_back(counterValue(8, 0));
        const auto& F = rec::FactCab();
        rt::FileCursor c(file(F));
        c.rec().set(F.CODIGO, 1201);
        s.push_back(c.get(F.KeyCodigoRelation) == 0 ? c.rec().getLong(F.BY2) : -1);
        return s;
    }
    // Posts in a child process killed at `step` of its file work; true when the child
    // ended by itself.
    bool postKilledAt(int step) {
        pid_t child = fork();
        if (child == 0) {
            testing_support::killing_vfs::install();
            int rc = 2;
            {
                // A station starting afresh on the same folders.
                rt::Storage storage(station.folder());
                rt::Storage::setCurrent(&storage);
                auto& header = storage.file(rec::FactCab());
                sh::OpenFiles window{&header};  // as the billing window holds it
                header.rec().set(rec::FactCab().CODIGO, 1201);
                testing_support::killing_vfs::stepsLeft = step;
                try {
                    rc = postInvoice(windows, kYear) ? 0 : 2;
                } catch (const rt::EndWindow&) {
                    rc = 3;
                }
                testing_support::killing_vfs::stepsLeft = -1;
            }
            _exit(rc);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "step " << step << " status " << status;
        return WIFEXITED(status);
    }
};

TEST_F(PostingKilled, AKillAtAnyStepFailsTheWholePostingOrNoneOfIt) {
    const std::vector<long long> before = state();
    const std::vector<long long> posted = {1, 2, 1, 2, 10, 3, 42, 1};
    int step = 0;
    for (;; ++step) {
        ASSERT_LT(step, 5000) << "the posting never ended";
        const bool ended = postKilledAt(step);
        const std::vector<long long> after = state();
        if (after == posted) break;  // committed, whether the child got to end or not
        ASSERT_EQ(after, before) << "killed at step " << step;
        ASSERT_FALSE(ended) << "the child ended without posting at step " << step << ": "
                            << ::testing::PrintToString(after);
    }
    EXPECT_GT(step, 10);
}

// The folders a posting writes, each with the files of it the recovering station opens.
struct PostingFolder {
    const char* name;
    std::vector<const rt::FileDef*> files;
};
const std::vector<PostingFolder>& postingFolders() {
    static const std::vector<PostingFolder> folders = {
        {"data", {&rec::FactCab(), &rec::Saldos()}},
        {"Grales", {&rec::Numera()}},
        {"Principa", {&rec::Ventas(), &rec::VenCta()}},
        {"fiscal year", {&rec::MovCab(), &rec::MovCue()}},
    };
    return folders;
}

// Where the recovering station sees the folders, and which of them it reaches first.
using Recovery = std::tuple<testing_support::Placement, size_t>;

// A station whose data folder is at `home` opens every file of the posting, the folder
// `first` before the others, the accounting files where `moved` has them; 0 when it
// opened every one, else the first failure's code (its error stays current).
int openPostingFiles(const std::filesystem::path& home, const testing_support::MovedFolders& moved, size_t first,
                     const std::vector<rt::DataFile*>& accountingFiles) {
    std::map<const rt::FileDecl*, std::string> accountingNames;
    for (rt::DataFile* f : accountingFiles) accountingNames[&f->decl()] = moved.at(f->name()).string();
    // Nothing kills the recovery: waiting for the disk at each step would only slow it.
    rt::Storage::setSyncs(false);
    int rc = 0;
    rt::ErrorState failed;
    {
        rt::Storage storage(home);
        const auto& folders = postingFolders();
        for (size_t i = 0; i < folders.size(); ++i)
            for (const rt::FileDef* def : folders[(first + i) % folders.size()].files) {
                rt::DataFile& f = storage.file(*def);
                if (auto named = accountingNames.find(&f.decl()); named != accountingNames.end())
                    f.setName(named->second);
                if (rc == 0 && (rc = f.open()) != 0) failed = rt::currentError();
            }
    }
    rt::Storage::setSyncs(true);
    rt::restoreError(failed);
    return rc;
}

class PostingRecoveredElsewhere : public PostingKilled, public ::testing::WithParamInterface<Recovery> {
protected:
    // A station that sees the folders where `moved` has them opens them all, the folder
    // `first` before the others; true when it opened every file.
    bool recoverAt(const testing_support::MovedFolders& moved, size_t first) {
        return openPostingFiles(moved.at(station.folder()), moved, first, held) == 0;
    }
};

TEST_P(PostingRecoveredElsewhere, AKillAtAnyStepIsRecoveredWholeOrNotAtAll) {
    const auto& [placement, first] = GetParam();
    const std::vector<long long> before = state();
    const std::vector<long long> posted = {1, 2, 1, 2, 10, 3, 42, 1};
    testing_support::TempFolder elsewhere;
    std::vector<std::filesystem::path> moving;
    if (placement.dataMoved) moving.push_back(station.folder());
    if (placement.otherMoved) moving.push_back(accounting.path());
    int kills = 0, splits = 0;
    for (;; ++kills) {
        ASSERT_LT(kills, 5000) << "the posting never ended";
        const bool ended = postKilledAt(kills);
        testing_support::ageStationFiles(station.folder());
        bool recovered = false;
        {
            testing_support::MovedFolders moved(moving, elsewhere / "share");
            recovered = recoverAt(moved, first);
        }
        const std::vector<long long> after = state();
        const bool whole = after == posted || after == before;
        splits += !whole;
        EXPECT_TRUE(recovered) << "killed at step " << kills;
        EXPECT_TRUE(whole) << "killed at step " << kills << ": " << ::testing::PrintToString(after);
        // A split posting stays split: no later kill tells anything more.
        if (after == posted || !whole) break;
        ASSERT_FALSE(ended) << "the child ended without posting at step " << kills;
    }
    EXPECT_EQ(splits, 0) << "of " << kills << " kills";
    std::printf("posting, %s, %s folder first: %d split of %d kills\n", placement.name, postingFolders()[first].name,
                splits, kills);
}

INSTANTIATE_TEST_SUITE_P(Placements, PostingRecoveredElsewhere,
                         ::testing::Combine(::testing::ValuesIn(testing_support::kPlacements),
                                            ::testing::Range<size_t>(0, 4)),
                         [](const ::testing::TestParamInfo<Recovery>& info) {
                             std::string name;
                             for (const char* c = std::get<0>(info.param).name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             for (const char* c = postingFolders()[std::get<1>(info.param)].name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name + "First";
                         });

// Kills the posting at each step in turn until it ends by itself, each kill recovered by
// `recover` (false when it could not open the posting's files); the kills, and those that
// left the posting split.
struct PostingSweep {
    int kills = 0, splits = 0;
};
template <typename Fixture, typename Recover>
PostingSweep sweepPosting(Fixture& f, Recover recover) {
    PostingSweep s;
    const std::vector<long long> before = f.state();
    const std::vector<long long> posted = {1, 2, 1, 2, 10, 3, 42, 1};
    for (;; ++s.kills) {
        if (s.kills >= 5000) {
            ADD_FAILURE() << "the posting never ended";
            return s;
        }
        const bool ended = f.postKilledAt(s.kills);
        testing_support::ageStationFiles(f.station.folder());
        EXPECT_TRUE(recover()) << "killed at step " << s.kills;
        const std::vector<long long> after = f.state();
        const bool whole = after == posted || after == before;
        s.splits += !whole;
        EXPECT_TRUE(whole) << "killed at step " << s.kills << ": " << ::testing::PrintToString(after);
        if (after == posted || !whole) break;
        if (ended) {
            ADD_FAILURE() << "the child ended without posting at step " << s.kills;
            break;
        }
    }
    return s;
}

class PostingSwept : public PostingKilled {
public:
    using PostingKilled::postKilledAt;
    using PostingKilled::state;
    using PostingKilled::station;
};

// Whether the station on the copy sees the original data folder.
class PostingKilledBesideACopy : public PostingSwept, public ::testing::WithParamInterface<bool> {};

// A clerk copied the data folder whole, identity file and all, before the posting: the
// copy's parameters name the same accounting folders. After each kill a station whose
// home is the copy opens the posting's files first. It never takes the posting's fate
// from the copy: it recovers it by the original where the killed station saw it, or with
// the original out of its sight it leaves it alone, saying which file and why. Then the
// original's station recovers; every database stays whole.
TEST_P(PostingKilledBesideACopy, AStationOnACopyOfTheDataFolderNeverDecidesThePosting) {
    const bool originalSeen = GetParam();
    testing_support::TempFolder copies, elsewhere;
    const std::filesystem::path copy = copies / "datos";
    std::filesystem::copy(station.folder(), copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path databases[] = {station.folder(), grales, principa, yearFolder, copy};
    int refused = 0;
    const PostingSweep s = sweepPosting(*this, [&] {
        {
            std::vector<std::filesystem::path> hidden;
            if (!originalSeen) hidden.push_back(station.folder());
            testing_support::MovedFolders moved(hidden, elsewhere / "share");
            if (openPostingFiles(copy, moved, 1, held) != 0) {
                ++refused;
                const std::string why = rt::currentError().fileText;
                EXPECT_NE(why.find(" no se abrió: tiene una grabación interrumpida"), std::string::npos) << why;
                EXPECT_NE(why.find(station.folder().string()), std::string::npos) << why;
            }
        }
        const testing_support::MovedFolders none({}, elsewhere / "share");
        const bool recovered = openPostingFiles(station.folder(), none, 0, held) == 0;
        for (const auto& folder : databases)
            EXPECT_TRUE(testing_support::databaseIsWhole(folder / rt::Storage::folderDatabaseName())) << folder;
        return recovered;
    });
    EXPECT_EQ(s.splits, 0) << "of " << s.kills << " kills";
    EXPECT_EQ(refused > 0, !originalSeen) << refused << " refused";
    std::printf("posting, a copy of the data folder recovered first, %s: %d split, %d refused of %d kills\n",
                originalSeen ? "the original in sight" : "the original out of sight", s.splits, refused, s.kills);
}

INSTANTIATE_TEST_SUITE_P(Original, PostingKilledBesideACopy, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "InSight" : "OutOfSight");
                         });

// A file system without hard links (a network share).
struct NoLinks {
    NoLinks() { testing_support::killing_calls::noLinks = true; }
    ~NoLinks() { testing_support::killing_calls::noLinks = false; }
};

class PostingKilledWithoutLinks : private NoLinks, public PostingSwept {};

// On a share without hard links a station was killed while it made the accounting
// folders' identities, leaving their files empty. The next station makes them whole, and
// the posting killed at every step, recovered by a station that sees the accounting
// folders elsewhere and reaches the data folder first, splits nothing.
TEST_F(PostingKilledWithoutLinks, AnIdentityLeftEmptyIsMadeWholeAndThePostingSplitsNothing) {
    for (const auto& folder : {grales, principa, yearFolder})
        testing_support::writeFile(folder / rt::kFolderIdentityFile, "");
    testing_support::TempFolder elsewhere;
    const PostingSweep s = sweepPosting(*this, [&] {
        const testing_support::MovedFolders moved({accounting.path()}, elsewhere / "share");
        return openPostingFiles(station.folder(), moved, 0, held) == 0;
    });
    EXPECT_EQ(s.splits, 0) << "of " << s.kills << " kills";
    for (const auto& folder : {grales, principa, yearFolder})
        EXPECT_EQ(rt::folderIdentity(folder, false).own.size(), 32u) << folder;
    std::printf(
        "posting without links, identities left empty, the accounting folders elsewhere: %d split of %d "
        "kills\n",
        s.splits, s.kills);
}

}  // namespace
