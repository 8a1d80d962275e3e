// A folder's identity is its own: made once and read alike by everyone, never kept by a
// copy of the folder, mended when its file is damaged, taken back from the folder's own
// killed commit when its file is lost; and it never gets in the way of a commit.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/errors.h"
#include "runtime/storage/folder_identity.h"
#include "runtime/storage/station_files.h"
#include "runtime/storage/storage.h"
#include "journal_bytes.h"
#include "sample_files.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace rt;

namespace {

bool formerly(const FolderIdentity& identity, const std::string& id) {
    return std::find(identity.former.begin(), identity.former.end(), id) != identity.former.end();
}

using sample::journalNaming;

TEST(FolderIdentity, MadeOnceAndTheSameWhoeverReadsIt) {
    testing_support::TempFolder dir;
    EXPECT_EQ(folderIdentity(dir.path(), false).own, "") << "none made unless asked";
    const std::string made = folderIdentity(dir.path(), true).own;
    EXPECT_EQ(made.size(), 32u);
    EXPECT_EQ(folderIdentity(dir.path(), true).own, made);
    EXPECT_EQ(folderIdentity(dir.path(), false).own, made);
    testing_support::TempFolder other;
    EXPECT_NE(folderIdentity(other.path(), true).own, made);
    EXPECT_EQ(folderIdentity(dir / "missing", true).own, "");
    // Moved, it is the same folder.
    testing_support::TempFolder elsewhere;
    fs::rename(dir.path(), elsewhere / "moved");
    EXPECT_EQ(folderIdentity(elsewhere / "moved", true).own, made);
    fs::rename(elsewhere / "moved", dir.path());
}

TEST(FolderIdentity, ACopyOrADamagedFileIsFoundOutAndGetsAnIdentityOfItsOwn) {
    testing_support::TempFolder original;
    const std::string id = folderIdentity(original.path(), true).own;
    const std::string file = testing_support::readFile(original / kFolderIdentityFile);
    struct Case {
        const char* name;
        std::string bytes;
        bool former;  // the identity it carried stays as a former one
    };
    const Case cases[] = {
        {"a copy of the file", file, true},
        {"empty, as a killed writer left it", "", false},
        {"damaged", "not an identity\n", false},
        {"cut short", id.substr(0, 20), false},
        {"a file number no file has", id + "\n123456789012345678901234567890\n", false},
        {"a signed file number", id + "\n+12\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder copy;
        testing_support::writeFile(copy / kFolderIdentityFile, c.bytes);
        const FolderIdentity read = folderIdentity(copy.path(), false);
        EXPECT_EQ(read.own, "") << "never the original's, nor made when not asked";
        EXPECT_EQ(formerly(read, id), c.former);
        const FolderIdentity made = folderIdentity(copy.path(), true);
        EXPECT_EQ(made.own.size(), 32u);
        EXPECT_NE(made.own, id);
        EXPECT_EQ(formerly(made, id), c.former);
        EXPECT_EQ(folderIdentity(copy.path(), false).own, made.own) << "kept";
    }
    EXPECT_EQ(folderIdentity(original.path(), true).own, id) << "the original keeps its own";
    EXPECT_EQ(testing_support::readFile(original / kFolderIdentityFile), file);
}

TEST(FolderIdentity, AFileOfAnEarlierVersionKeepsItsIdentity) {
    testing_support::TempFolder dir;
    const std::string id(32, 'a');
    testing_support::writeFile(dir / kFolderIdentityFile, id + "\n");
    EXPECT_EQ(folderIdentity(dir.path(), false).own, id);
    EXPECT_EQ(folderIdentity(dir.path(), true).own, id);
    // From then on it records itself, and a copy of it is found out.
    testing_support::TempFolder copy;
    fs::copy_file(dir / kFolderIdentityFile, copy / kFolderIdentityFile);
    EXPECT_EQ(folderIdentity(copy.path(), false).own, "");
}

// A data folder whose identity file was lost while a killed commit's journal names the
// super-journal its station left in the folder takes the identity back; whatever else
// names an identity is no reason to.
TEST(FolderIdentity, ALostIdentityIsTakenBackFromTheFoldersOwnKilledCommit) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    struct Case {
        const char* name;
        bool superHere, receiptHere;
        bool seenAtIsAnother;  // where the commit's station saw the folder holds another one with that identity
        bool taken;
    };
    const Case cases[] = {
        {"its super-journal is here", true, false, false, true},
        {"the receipt of its commit is here", false, true, false, true},
        {"neither is here (another folder's commit)", false, false, false, false},
        {"the folder it was written in still carries it (a copy)", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder, another;
        std::string carried = id;
        fs::path seenAt = folder.path();
        if (c.seenAtIsAnother) {
            carried = folderIdentity(another.path(), true).own;
            seenAt = another.path();
        }
        const std::string super = "/.tarvio-folder/" + carried + seenAt.string() + "/.locks/station-k.db-mj0123459AB";
        testing_support::writeFile(folder / "tarvio.db-journal", journalNaming(super));
        if (c.superHere) testing_support::writeFile(folder / ".locks/station-k.db-mj0123459AB", "");
        if (c.receiptHere)
            testing_support::writeFile(receiptOf(folder / ".locks/station-k.db-mj0123459AB"), receiptText(super, ""));
        const std::string made = folderIdentity(folder.path(), true).own;
        EXPECT_EQ(made == carried, c.taken);
        EXPECT_EQ(made.size(), 32u);
    }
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
        std::string identityFile, dataIdentity;
        {
            Storage storage(data.path());
            DataFile& here = storage.file(C);
            ASSERT_EQ(here.create(), 0);
            dataIdentity = folderIdentity(data.path(), false).own;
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
        // The other folder got an identity of its own; the data folder kept its.
        const FolderIdentity mended = folderIdentity(other.path(), false);
        EXPECT_EQ(mended.own.size(), 32u);
        EXPECT_NE(mended.own, dataIdentity);
        EXPECT_EQ(folderIdentity(data.path(), false).own, dataIdentity);
    }
}

}  // namespace
