// A folder's identity never gets in the way of its work: a folder whose identity file is
// damaged, or that carries a copy of another folder's identity, still commits together
// with the data folder (each journal its own), and its file is left as it was.
#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "runtime/storage/folder_identity.h"
#include "runtime/storage/storage.h"
#include "sample_files.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace rt;

namespace {

TEST(FolderIdentity, MadeOnceAndTheSameWhoeverReadsIt) {
    testing_support::TempFolder dir;
    EXPECT_EQ(folderIdentity(dir.path(), false), "") << "none made unless asked";
    const std::string made = folderIdentity(dir.path(), true);
    EXPECT_EQ(made.size(), 32u);
    EXPECT_EQ(folderIdentity(dir.path(), true), made);
    EXPECT_EQ(folderIdentity(dir.path(), false), made);
    testing_support::TempFolder other;
    EXPECT_NE(folderIdentity(other.path(), true), made);
    EXPECT_EQ(folderIdentity(dir / "missing", true), "");
}

TEST(FolderIdentity, AnUnreadableOrCopiedIdentityStillCommitsWithTheDataFolder) {
    const auto& C = sample::coverages();
    struct Case {
        const char* name;
        bool copied;  // a copy of the data folder's identity; else bytes that are none
    };
    for (const Case& c : {Case{"unreadable", false}, Case{"copied", true}}) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder data, other;
        std::string identityFile;
        {
            Storage storage(data.path());
            DataFile& here = storage.file(C);
            ASSERT_EQ(here.create(), 0);
            identityFile = c.copied ? testing_support::readFile(data / kFolderIdentityFile) : "not an identity\n";
            ASSERT_FALSE(identityFile.empty());
            testing_support::writeFile(other / kFolderIdentityFile, identityFile);
        }
        for (int round = 0; round < 2; ++round) {  // made, then reopened by a fresh station
            Storage storage(data.path());
            DataFile& here = storage.file(C);
            DataFile there(storage, C.decl());
            there.setName((other / "Coberturas.tps").string());
            if (round == 0) {
                ASSERT_EQ(there.create(), 0) << currentError().text;
            }
            ASSERT_EQ(here.open(), 0);
            ASSERT_EQ(there.open(), 0) << currentError().text;
            ASSERT_EQ(storage.logout(1, {&here, &there}), 0);
            for (DataFile* f : {&here, &there}) {
                f->rec().clear();
                f->rec().set(C.CODIGO, 10 + round);
                ASSERT_EQ(f->add(), 0) << currentError().text;
            }
            ASSERT_EQ(storage.commit(), 0) << currentError().text;
            EXPECT_EQ(here.records(), round + 1);
            EXPECT_EQ(there.records(), round + 1);
            (void)there.close();
        }
        EXPECT_EQ(testing_support::readFile(other / kFolderIdentityFile), identityFile);
    }
}

}  // namespace
