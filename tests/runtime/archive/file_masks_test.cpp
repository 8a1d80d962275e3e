/*
 * Tests the archive helpers' file masks: matching ignores case, and * and ? must cover the whole
 * name. Collecting returns paths relative to the folder, goes into sub-folders only when asked,
 * and treats an empty mask list as every file.
 */
#include "runtime/archive/file_masks.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(FileMask, MatchesLikeTheSystemsFileSystem) {
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    };
    // The whole name must match, so a.tps.bak fails *.tps; README matches *.* even without a dot,
    // but Radedozu does not match Radedozu.*.
    const Case cases[] = {
        {"Pacientes.TPS", "*.Tps", true},
        {"pacientes.tps", "*.Tps", true},
        {"TEMPacientes.tps", "Tem*.tps", true},
        {"Pacientes.tps", "Tem*.tps", false},
        {"a.tps.bak", "*.tps", false},
        {"README", "*.*", true},
        {"x.txt", "?.txt", true},
        {"xy.txt", "?.txt", false},
        {"aXbYc", "a*b*c", true},
        {"ab", "a*b*c", false},
        {"Radedozu.rar", "Radedozu.*", true},
        {"Radedozu", "Radedozu.*", false},
        {"Log.txt", "log.TXT", true},
        {"Log.txt", "Log.tx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::archive::matchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

TEST(FileMask, CollectsMatchingFilesWithOrWithoutSubFolders) {
    // A folder named by process id keeps parallel runs apart, and it is removed first in case an
    // earlier run left it behind.
    const fs::path dir = fs::temp_directory_path() / ("rt_masks_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (const char* f : {"a.TPS", "b.xls", "c.doc", "sub/d.tps", "sub/deeper/e.Txt", "BACKUPS/old.zip"}) {
        fs::create_directories((dir / f).parent_path());
        std::ofstream(dir / f) << f;
    }
    fs::create_directories(dir / "folder.tps");  // a folder never counts as a file

    using Files = std::vector<fs::path>;
    EXPECT_EQ(rt::archive::collectFiles(dir, {"*.Tps"}, false), Files({"a.TPS"}));
    // c.doc and BACKUPS/old.zip match no mask, so they are left out even when sub-folders are
    // walked.
    EXPECT_EQ(rt::archive::collectFiles(dir, {"*.Tps", "*.xls", "*.txt"}, true),
              Files({"a.TPS", "b.xls", "sub/d.tps", "sub/deeper/e.Txt"}));
    // With no masks, every top-level file is taken.
    EXPECT_EQ(rt::archive::collectFiles(dir, {}, false), Files({"a.TPS", "b.xls", "c.doc"}));
    // A missing folder gives an empty list.
    EXPECT_TRUE(rt::archive::collectFiles(dir / "missing", {}, true).empty());
    fs::remove_all(dir);
}

}  // namespace
