// A write that finds no room on its disk fails with the runtime's 90, which the system
// branches on, and says in Spanish whose disk is full: the error's text, and the next
// message that shows the number, once.
#include <gtest/gtest.h>

#include <set>

#include "runtime/errors.h"
#include "runtime/messages/scripted_messages.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "sample_files.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace rt;

// Every step of a unit of work over two folders, the second one's disk filling up after
// each number of writes in turn: whatever step fails, it fails with 90 naming that folder,
// and neither folder keeps anything of the unit.
TEST(FullDisk, AWriteFailedForWantOfRoomSaysWhoseDiskIsFull) {
    testing_support::TempFolder dir;
    const fs::path datos = dir.path() / "datos", contab = dir.path() / "contab";
    fs::create_directories(datos);
    fs::create_directories(contab);
    Storage storage(datos);
    Storage::setCurrent(&storage);
    ScriptedMessages messages;
    ScopedMessageService shown(messages);
    const auto& C = sample::coverages();
    DataFile here(storage, C.decl()), there(storage, C.decl());
    there.setName((contab / "Coberturas.tps").string());
    for (DataFile* f : {&here, &there}) {
        ASSERT_EQ(f->create(), 0);
        ASSERT_EQ(f->open(), 0);
    }
    const auto rows = [](DataFile& f) { return f.records(); };

    std::set<std::string> failedAt;
    bool done = false;
    for (int room = 0; !done && room < 200; ++room) {
        SCOPED_TRACE(room);
        testing_support::full_disk::Filled full(contab, room);
        UnitOfWork unit(storage);
        std::string step = "start";
        int rc = unit.start(1, {&here, &there});
        for (short code = 1; rc == 0 && code <= 40; ++code) {
            DataFile& f = code % 2 ? here : there;
            f.rec().clear();
            f.rec().set(C.CODIGO, code);
            f.rec().set(C.NOMBRE, std::string(10, 'A' + code % 26));
            step = "add";
            rc = f.add();
        }
        if (rc == 0) {
            step = "commit";
            rc = unit.commit();
        }
        if (rc == 0) {
            done = true;
            break;
        }
        failedAt.insert(step);
        EXPECT_EQ(rc, FileSystemError) << step;
        EXPECT_TRUE(currentError().diskFull) << step << ": " << currentError().fileText;
        EXPECT_EQ(currentError().fileText, diskFullText(contab.string())) << step;
        message("Error al grabar Coberturas..." + std::to_string(rc));
        EXPECT_EQ(messages.last().text, "Error al grabar Coberturas...90|" + diskFullText(contab.string()));
        message("Error al grabar Coberturas..." + std::to_string(rc));
        EXPECT_EQ(messages.last().text, "Error al grabar Coberturas...90") << "said once";
        unit.rollback();
        EXPECT_EQ(rows(here), 0);
        EXPECT_EQ(rows(there), 0);
    }
    EXPECT_TRUE(done) << "with room enough the unit commits";
    EXPECT_EQ(failedAt, (std::set<std::string>{"add", "commit"}));
    EXPECT_EQ(rows(here), 20);
    EXPECT_EQ(rows(there), 20);
    Storage::setCurrent(nullptr);
}

}  // namespace
