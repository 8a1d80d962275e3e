// A local backup killed at any file-changing call, the archiver's and the storage's
// included, leaves one whole backup to restore, the old one or the new one; and the next
// backup finishes what the killed one left, the new set under its own names alone.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "records/cumples.h"
#include "records/globals.h"
#include "runtime/archive/zip.h"
#include "runtime/storage/storage.h"
#include "shell/backups/backup_set.h"
#include "shell/backups/backups.h"
#include "support/killing_calls.h"
#include "support/station.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kVolume = 24'000;

std::string noise(std::size_t bytes, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(bytes, '\0');
    for (auto& c : s) c = char(gen());
    return s;
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a backup holds of the data folder, told apart by its two files.
struct Contents {
    std::string state, data;
    bool operator==(const Contents&) const = default;
};

class LocalBackupKilled : public ::testing::Test {
protected:
    LocalBackupKilled() { GLO::PathArchivos = station.folder().string(); }
    ~LocalBackupKilled() override { GLO::PathArchivos.clear(); }

    fs::path backups() const { return station.folder() / "BACKUPS"; }
    void fill(const Contents& c) {
        write(station.folder() / "estado.txt", c.state);
        write(station.folder() / "Datos.tps", c.data);
    }
    // What the backup whose first volume is `first` restores; nullopt when it does not
    // extract whole.
    std::optional<Contents> restore(const fs::path& first) {
        testing_support::TempFolder into;
        if (!fs::exists(first) || !rt::archive::extractZip(first, into.path())) return std::nullopt;
        if (!fs::exists(into / rt::Storage::folderDatabaseName())) return std::nullopt;
        return Contents{read(into / "estado.txt"), read(into / "Datos.tps")};
    }
    // Runs the backup in a child process killed at its call `call`; true when it ended by
    // itself, its backup made.
    bool backUpKilledAt(int call) {
        pid_t child = fork();
        if (child == 0) {
            bool made = false;
            {
                rt::Storage storage(station.folder());
                rt::Storage::setCurrent(&storage);
                testing_support::killing_calls::callsLeft = call;
                made = sh::makeLocalBackup(kVolume);
                testing_support::killing_calls::callsLeft = -1;
            }
            _exit(made ? 0 : 2);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "call " << call << " status " << status;
        return WIFEXITED(status);
    }

    testing_support::DurableFolders durable;
    testing_support::Station station;
};

TEST_F(LocalBackupKilled, AtAnyCallTheOldOrTheNewBackupRestoresWhole) {
    const Contents old{"viejo", noise(30'000, 1)}, fresh{"nuevo", noise(30'000, 2)};
    {
        rt::DataFile& birthdays = station.file(rec::Cumples());
        ASSERT_EQ(birthdays.create(), 0);
        ASSERT_EQ(birthdays.open(), 0);
        ASSERT_EQ(birthdays.add(), 0);
        ASSERT_EQ(birthdays.close(), 0);
    }
    fill(old);
    ASSERT_TRUE(sh::makeLocalBackup(kVolume));
    const fs::path first = backups() / "Radedozu.zip";
    const auto oldSet = rt::archive::existingVolumes(first);
    ASSERT_EQ(oldSet.size(), 2u) << "a backup of two volumes";
    testing_support::TempFolder saved;
    for (const auto& v : oldSet) fs::copy_file(v, saved / v.filename().string());
    fill(fresh);

    int calls = 0, unrestorable = 0, mixed = 0;
    for (;; ++calls) {
        ASSERT_LT(calls, 5000) << "the backup never ended";
        fs::remove_all(backups());
        fs::create_directories(backups());
        for (const auto& v : fs::directory_iterator(saved.path())) fs::copy_file(v.path(), backups() / v.path().filename());
        const bool ended = backUpKilledAt(calls);

        const auto restored = restore(sh::localBackupArchive(backups()));
        const bool whole = restored == old || restored == fresh;
        unrestorable += !whole;
        EXPECT_TRUE(whole) << "killed at call " << calls;
        // Whoever opens "BACKUPS" by hand never finds a first volume of a broken set.
        if (fs::exists(first)) {
            const auto underItsName = restore(first);
            const bool sound = underItsName == old || underItsName == fresh;
            mixed += !sound;
            EXPECT_TRUE(sound) << "killed at call " << calls;
        }
        if (ended) {
            EXPECT_EQ(restored, fresh);
            break;
        }
        // The next backup finishes what this one left.
        ASSERT_TRUE(sh::makeLocalBackup(kVolume)) << "after the kill at call " << calls;
        EXPECT_EQ(restore(first), fresh) << "after the kill at call " << calls;
        EXPECT_EQ(sh::localBackupArchive(backups()), first);
        for (const auto& entry : fs::directory_iterator(backups()))
            EXPECT_TRUE(sh::isLocalVolume(entry.path().filename())) << entry.path() << " after the kill at call " << calls;
    }
    EXPECT_EQ(unrestorable, 0) << "of " << calls << " kills";
    EXPECT_EQ(mixed, 0) << "of " << calls << " kills";
    EXPECT_GT(calls, 20) << "the kills reach into the archive's writing";
    std::printf("local backup of two volumes: %d unrestorable, %d broken under its name, of %d kills\n", unrestorable,
                mixed, calls);
}

}  // namespace
