// A storage failure deep inside a window's run ends the window through the one exit
// point, and the owners on the way out give back every file, lock and transaction.
#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/window/procedure_window.h"
#include "shared/files/checkopen.h"
#include "shared/files/lock_set.h"
#include "support/qt_environment.h"
#include "support/station.h"

namespace {

struct Lines : rt::FileDef {
    Lines() : FileDef("Lineas", "LIN") {}
    rt::Fld NUMERO = longField("NUMERO");
    rt::Key KeyNumero = key("KeyNumero", {NUMERO}, rt::Primary);
};
const Lines& lines() {
    static const Lines l;
    return l;
}

void addLine(rt::DataFile& f, int number) {
    f.rec().clear();
    f.rec().set(lines().NUMERO, number);
    if (f.add() != 0) throw rt::RunFailure(f.name(), "Agregar");
}

// Several calls down, the third line fails to be written.
void writeLines(rt::DataFile& f, int from) {
    if (from > 3) return;
    addLine(f, from);
    writeLines(f, from + 1);
}

TEST(RunExit, AFailedWriteDeepInARunEndsTheWindowAndReleasesItsFilesLocksAndTransaction) {
    testing_support::application("shared_tests");
    testing_support::Station st;
    rt::DataFile& f = st.file(lines());
    st.storage().failWrite("Lineas", 3, rt::FileSystemError);

    struct Window : rt::ProcedureWindow {} w;
    w.guarded([&] {
        sh::OpenFiles held{&f};
        sh::LockSet locks{&f};
        ASSERT_TRUE(locks.locked());
        rt::UnitOfWork unit(st.storage());
        ASSERT_EQ(unit.start(1, {&f}), 0);
        writeLines(f, 1);
        ASSERT_EQ(unit.commit(), 0) << "not reached";
    });

    ASSERT_TRUE(w.failure());
    EXPECT_EQ(w.failure()->file(), "Lineas.tps");
    EXPECT_EQ(w.failure()->operation(), "Agregar");
    EXPECT_EQ(w.failure()->error().code, rt::FileSystemError);
    EXPECT_EQ(f.used, 0);
    EXPECT_FALSE(f.isOpen());
    EXPECT_FALSE(f.lockedHere());
    EXPECT_FALSE(st.storage().inTransaction());

    sh::OpenFiles reopened{&f};
    EXPECT_EQ(f.records(), 0) << "the lines written before the failure are rolled back";
}

}  // namespace
