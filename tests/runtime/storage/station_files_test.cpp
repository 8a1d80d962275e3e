// What killed stations leave in ".locks" goes at the next start; what a running station
// holds, or a journal still needs, stays.
#include "runtime/storage/station_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "runtime/storage/lock_file.h"
#include "runtime/storage/storage.h"
#include "journal_bytes.h"
#include "sample_files.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace rt;

namespace {

using sample::journalNaming;

std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.insert(e.path().filename().string());
    return out;
}

TEST(StationFiles, SuperJournalNameIsReadFromTheJournalsEnd) {
    testing_support::TempFolder dir;
    struct Case {
        std::string bytes;
        std::string named;
    };
    std::string damaged = journalNaming("/x/.locks/station-1.db-mj01");
    damaged[damaged.size() - 20] ^= 1;  // the checksum no longer matches
    const Case cases[] = {
        {journalNaming("/x/.locks/station-1.db-mj01"), "/x/.locks/station-1.db-mj01"},
        {std::string(600, 'p'), ""},  // a journal of one folder names none
        {"short", ""},
        {damaged, ""},
        // Its header never synced: SQLite never plays it back, so it decides nothing.
        {std::string(1, '\0') + journalNaming("/x/.locks/station-1.db-mj01").substr(1), ""},
    };
    for (const auto& c : cases) {
        testing_support::writeFile(dir / "j", c.bytes);
        EXPECT_EQ(superJournalOf(dir / "j"), c.named);
    }
    EXPECT_EQ(superJournalOf(dir / "missing"), "");
}

TEST(StationFiles, LeftoversOfStationsThatNoLongerRunGo) {
    testing_support::TempFolder dir;
    const fs::path locks = dir / ".locks";
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    auto make = [&](const std::string& name, const std::string& bytes = "x", bool aged = true) {
        testing_support::writeFile(locks / name, bytes);
        if (aged) fs::last_write_time(locks / name, old);
    };
    // A dead station: its lock is free.
    make("station-dead.lock");
    make("station-dead.db");
    make("station-dead.db-journal");
    make("station-dead.db-mj0A");  // no journal names it any more
    // A running station holds its lock.
    make("station-live.lock");
    make("station-live.db");
    LockFile held(locks / "station-live.lock");
    ASSERT_TRUE(held.lock(true));
    // A station making its files right now has not taken its lock yet.
    make("station-new.lock", "", false);
    make("station-new.db", "", false);
    // An older program kept no lock.
    make("station-older.db");
    // A killed commit: the data folder's journal still names this super-journal, whose
    // station is gone; it decides that journal's recovery.
    make("station-killed.lock");
    make("station-killed.db");
    const std::string super = (locks / "station-killed.db-mj0B").string();
    const std::string childNaming = (dir / "datos" / "tarvio.db-journal").string();
    const std::string childOther = (dir / "contab" / "tarvio.db-journal").string();
    make("station-killed.db-mj0B", childNaming + '\0' + childOther + '\0');
    testing_support::writeFile(childNaming, journalNaming(super));
    testing_support::writeFile(childOther, journalNaming((locks / "station-other.db-mj0C").string()));
    // Its other super-journal's journals name another one: nothing needs it.
    make("station-killed.db-mj0D", childOther + '\0');
    // A killed station's super-journal whose journal lies in a folder this station does
    // not find: that journal may still need it.
    make("station-far.lock");
    make("station-far.db-mj0E", "/elsewhere/tarvio.db-journal" + std::string(1, '\0'));
    // A station killed once its commit went through: a journal not yet deleted still
    // names the super-journal gone, and its receipt tells the commit went through.
    make("station-done.lock");
    const std::string doneSuper = (locks / "station-done.db-mj0F").string();
    const std::string childDone = (dir / "otra" / "tarvio.db-journal").string();
    make("station-done.db-mj0F.committed", receiptText("/.tarvio-folder/x" + doneSuper, childDone + '\0'));
    testing_support::writeFile(childDone, journalNaming("/.tarvio-folder/x" + doneSuper));
    // A station killed before its journal's header was synced: that journal plays nothing
    // back, and decides nothing.
    make("station-unsynced.lock");
    const std::string childUnsynced = (dir / "cuarta" / "tarvio.db-journal").string();
    make("station-unsynced.db-mj10", childUnsynced + '\0');
    testing_support::writeFile(
        childUnsynced, std::string(1, '\0') + journalNaming((locks / "station-unsynced.db-mj10").string()).substr(1));
    make("Coberturas.lock");
    const auto real = [](const std::string& n) { return n.rfind("/elsewhere/", 0) == 0 ? std::string() : n; };

    removeStationLeftovers(locks, real);
    EXPECT_EQ(names(locks), (std::set<std::string>{"station-live.lock", "station-live.db", "station-new.lock",
                                                   "station-new.db", "station-killed.db-mj0B", "station-killed.lock",
                                                   "station-far.db-mj0E", "station-far.lock", "station-done.lock",
                                                   "station-done.db-mj0F.committed", "Coberturas.lock"}));

    // Once those journals were recovered (and went), what decided them goes too.
    fs::remove(childNaming);
    fs::remove(childDone);
    removeStationLeftovers(locks, real);
    EXPECT_EQ(names(locks),
              (std::set<std::string>{"station-live.lock", "station-live.db", "station-new.lock", "station-new.db",
                                     "station-far.db-mj0E", "station-far.lock", "Coberturas.lock"}));
}

TEST(StationFiles, AStationHoldsItsFilesWhileItRunsAndTakesThemAway) {
    testing_support::TempFolder dir;
    const fs::path locks = dir / ".locks";
    testing_support::writeFile(locks / "station-gone.db", "x");
    testing_support::writeFile(locks / "station-gone.lock", "");
    for (const char* n : {"station-gone.db", "station-gone.lock"})
        fs::last_write_time(locks / n, fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::set<std::string> running;
    {
        Storage storage{dir.path()};
        Storage::setCurrent(&storage);
        DataFile& f = storage.file(sample::coverages());
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(), 0);
        ASSERT_EQ(storage.logout(1, {&f}), 0);
        ASSERT_EQ(storage.commit(), 0);
        running = names(locks);
        // A second station starting meanwhile leaves them be.
        Storage other{dir.path()};
        Storage::setCurrent(&other);
        DataFile& g = other.file(sample::coverages());
        ASSERT_EQ(g.open(), 0);
        ASSERT_EQ(other.logout(1, {&g}), 0);
        ASSERT_EQ(other.commit(), 0);
        for (const auto& n : running) EXPECT_TRUE(fs::exists(locks / n)) << n;
        Storage::setCurrent(nullptr);
    }
    EXPECT_EQ(running.count("station-gone.db"), 0u);
    EXPECT_EQ(running.count("station-gone.lock"), 0u);
    int own = 0;
    for (const auto& n : running) own += n.rfind("station-", 0) == 0;
    EXPECT_EQ(own, 2) << "its database and its lock";
    for (const auto& n : names(locks)) EXPECT_NE(n.rfind("station-", 0), 0u) << n << " left after the end";
}

}  // namespace
