// A station is killed during a run, and the clerk puts the backup's database back in the
// data folder by hand, the killed run's journal still beside it. The next start never
// plays that journal onto the restored database: the database stays whole with the
// backup's rows, the journal is set aside, and the clerk is told which files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "runtime/errors.h"
#include "runtime/messages/scripted_messages.h"
#include "runtime/storage/storage.h"
#include "support/damage.h"
#include "support/killing_vfs.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace rt;

namespace {

struct Notes : FileDef {
    Notes() : FileDef("Notas", "NOT") {}
    Fld NRO = longField("NRO");
    Fld TEXTO = stringField("TEXTO", 200);
    Key KeyNro = key("KeyNro", {NRO});
};
const Notes& notes() {
    static const Notes n;
    return n;
}

// Adds `count` rows from `first` on in one transaction; its code.
int addRows(Storage& storage, DataFile& f, int first, int count) {
    int r = storage.logout(1, {&f});
    for (int i = 0; !r && i < count; ++i) {
        f.rec().clear();
        f.rec().set(notes().NRO, first + i);
        f.rec().set(notes().TEXTO, std::string(150, char('a' + i % 26)));
        r = f.add();
    }
    return r ? r : storage.commit();
}

class RestoredBackup : public ::testing::Test {
protected:
    testing_support::DurableFolders durable;
    testing_support::TempFolder data, kept;
    fs::path database() const { return data / Storage::folderDatabaseName(); }

    // A run that adds rows in a child process killed at `step` of its file work; true
    // when it ended by itself.
    bool runKilledAt(int step) {
        pid_t child = fork();
        if (child == 0) {
            testing_support::killing_vfs::install();
            int rc = 2;
            {
                Storage storage(data.path());
                DataFile& f = storage.file(notes());
                if (f.open() == 0) {
                    testing_support::killing_vfs::stepsLeft = step;
                    rc = addRows(storage, f, 1000, 300);
                    testing_support::killing_vfs::stepsLeft = -1;
                }
            }
            _exit(rc == 0 ? 0 : 2);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "step " << step;
        return WIFEXITED(status);
    }
};

TEST_F(RestoredBackup, ABackupPutBackOverAKilledRunsJournalStaysWholeAndTheClerkIsTold) {
    {
        Storage storage(data.path());
        DataFile& f = storage.file(notes());
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(), 0);
        ASSERT_EQ(addRows(storage, f, 1, 50), 0);
        (void)f.close();
        ASSERT_EQ(storage.snapshotFolder(data.path(), kept / "backup.db"), 0);
        ASSERT_EQ(f.open(), 0);
        ASSERT_EQ(addRows(storage, f, 100, 50), 0);
    }
    fs::copy_file(database(), kept / "before-the-run.db");

    int kills = 0, torn = 0, told = 0;
    for (;; ++kills) {
        ASSERT_LT(kills, 500) << "the run never ended";
        for (const auto& entry : fs::directory_iterator(data.path()))
            if (entry.path().filename().string().rfind("tarvio.db-journal", 0) == 0) fs::remove(entry.path());
        fs::copy_file(kept / "before-the-run.db", database(), fs::copy_options::overwrite_existing);
        if (runKilledAt(kills)) break;

        const fs::path journal = data / "tarvio.db-journal";
        char first = 0;
        const bool hot = std::ifstream(journal, std::ios::binary).get(first) && first != 0;
        fs::copy_file(kept / "backup.db", database(), fs::copy_options::overwrite_existing);

        ScriptedMessages messages;
        ScopedMessageService scoped(messages);
        long long rows = -1;
        {
            Storage::setSyncs(false);
            Storage storage(data.path());
            DataFile& f = storage.file(notes());
            if (f.open() == 0) rows = f.records();
            Storage::setSyncs(true);
        }
        const bool whole = rows == 50 && testing_support::databaseIsWhole(database());
        torn += !whole;
        EXPECT_TRUE(whole) << "killed at step " << kills << ": " << rows << " rows";
        if (hot) {
            ++told;
            ASSERT_EQ(messages.shown().size(), 1u) << "killed at step " << kills;
            const std::string& text = messages.last().text;
            EXPECT_NE(text.find(database().string() + " fue reemplazada"), std::string::npos) << text;
            EXPECT_NE(text.find(journal.string() + "-apartado-"), std::string::npos) << text;
            EXPECT_FALSE(fs::exists(journal)) << "killed at step " << kills;
        } else {
            EXPECT_TRUE(messages.shown().empty()) << "killed at step " << kills;
        }
    }
    EXPECT_EQ(torn, 0) << "of " << kills << " kills";
    EXPECT_GT(told, 0) << "the kills reach the commit's writes";
    std::printf("a backup put back over a killed run's journal: %d torn, %d told, of %d kills\n", torn, told, kills);
}

}  // namespace
