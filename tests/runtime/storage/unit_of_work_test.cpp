/*
 * Checks how UnitOfWork nests over one storage transaction. A unit started while another is open
 * joins it, and only the outermost unit's commit ends the storage transaction. A unit dropped
 * without commit undoes its own writes and those of any unit inside it, but not the writes of
 * units outside it. The fixture makes and opens the coverages file in a temporary folder, and
 * codes() reads every row back in code order with a separate cursor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/errors.h"
#include "runtime/open_transaction.h"
#include "runtime/storage/unit_of_work.h"
#include "sample_files.h"
#include "support/temp_folder.h"

using namespace rt;

namespace {

class Units : public ::testing::Test {
protected:
    testing_support::TempFolder dir;
    Storage storage{dir.path()};
    const sample::Coverages& C = sample::coverages();
    DataFile& f = storage.file(C);

    void SetUp() override {
        Storage::setCurrent(&storage);
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(), 0);
    }
    void TearDown() override { Storage::setCurrent(nullptr); }

    int add(int code) {
        f.rec().clear();
        f.rec().set(C.CODIGO, code);
        // Returns the add's answer rather than asserting, so tests can look at a failed write.
        return f.add();
    }
    // Starts the unit over the file and writes one row in it.
    void startWith(UnitOfWork& unit, int code) {
        // Starts the unit with a wait of 1 before writing the row.
        ASSERT_EQ(unit.start(1, {&f}), 0);
        ASSERT_EQ(add(code), 0);
    }
    std::vector<long long> codes() {
        // A separate cursor reads without moving f's own record or position.
        FileCursor c(f);
        c.set(C.KeyCodigo);
        std::vector<long long> out;
        while (c.next() == 0) out.push_back(c.rec().getLong(C.CODIGO));
        return out;
    }
};

TEST_F(Units, AnInnerUnitJoinsTheCallersAndItsRollbackUndoesOnlyItsOwnWrites) {
    UnitOfWork outer(storage);
    startWith(outer, 1);
    {
        UnitOfWork dropped(storage);
        // An inner start joins the open transaction instead of answering 56.
        ASSERT_EQ(dropped.start(1, {&f}), 0) << "joins instead of answering 56";
        EXPECT_TRUE(dropped.joined());
        ASSERT_EQ(add(2), 0);
        {
            UnitOfWork deeper(storage);
            startWith(deeper, 3);
            // The deeper unit's commit passes its row to dropped, so dropping dropped undoes both
            // 2 and 3.
            ASSERT_EQ(deeper.commit(), 0) << "hands its writes to the unit around it";
        }
    }  // not committed: 2 and 3 go, 1 stays
    {
        UnitOfWork kept(storage);
        startWith(kept, 4);
        ASSERT_EQ(kept.commit(), 0);
    }
    EXPECT_TRUE(storage.inTransaction()) << "only the outermost commits";
    ASSERT_EQ(outer.commit(), 0);
    EXPECT_FALSE(storage.inTransaction());
    // Code 4, committed in a unit that joined the outer one, survives alongside 1.
    EXPECT_EQ(codes(), (std::vector<long long>{1, 4}));
}

TEST_F(Units, WhatTheOuterUnitDoesNotCommitIsUndoneWithEveryInnerCommit) {
    {
        UnitOfWork outer(storage);
        startWith(outer, 1);
        UnitOfWork inner(storage);
        startWith(inner, 2);
        // The inner commit only hands row 2 to the outer unit, which leaves scope uncommitted and
        // undoes rows 1 and 2.
        ASSERT_EQ(inner.commit(), 0);
    }
    EXPECT_FALSE(storage.inTransaction());
    EXPECT_TRUE(codes().empty());
}

TEST_F(Units, AFailedWriteInsideAUnitIsNeverCommitted) {
    // The second add inside the unit fails, so the lambda returns before commit.
    storage.failWrite("Coberturas", 2, FileSystemError);
    auto run = [&] {
        UnitOfWork unit(storage);
        if (int rc = unit.start(1, {&f})) return rc;
        for (int code : {1, 2, 3})
            if (int rc = add(code)) return rc;
        return unit.commit();
    };
    EXPECT_EQ(run(), FileSystemError);
    // The unit's rollback as the lambda returns leaves FileSystemError as the current error.
    EXPECT_EQ(errorCode(), FileSystemError) << "the rollback on the way out keeps the failure";
    EXPECT_FALSE(storage.inTransaction());
    EXPECT_TRUE(codes().empty());
}

TEST_F(Units, AKeptErrorRollsBackTheInnermostUnitOnly) {
    UnitOfWork outer(storage);
    startWith(outer, 1);
    {
        UnitOfWork inner(storage);
        startWith(inner, 2);
        // Rolls back only the innermost unit, removing row 2 and leaving the outer unit active.
        rollbackOpenTransaction();  // what keeping a file error does
        EXPECT_FALSE(inner.active());
        EXPECT_NE(inner.commit(), 0) << "a unit rolled back has nothing to commit";
    }
    ASSERT_EQ(outer.commit(), 0);
    EXPECT_EQ(codes(), std::vector<long long>{1});
}

TEST_F(Units, AJoinedUnitWhoseCallerRolledBackCommitsNothing) {
    UnitOfWork outer(storage);
    ASSERT_EQ(outer.start(1, {&f}), 0);
    UnitOfWork inner(storage);
    // inner joins outer, so its row 1 belongs to outer's transaction.
    startWith(inner, 1);
    outer.rollback();
    // outer's rollback ended the transaction, leaving inner nothing to commit into.
    EXPECT_EQ(inner.commit(), NoLogoutActive);
    EXPECT_FALSE(storage.inTransaction());
    EXPECT_TRUE(codes().empty());
}

TEST_F(Units, AUnitOverAFileNotOpenDoesNotStart) {
    ASSERT_EQ(f.close(), 0);
    UnitOfWork unit(storage);
    // A unit over a closed file answers FileNotOpen and opens no transaction.
    EXPECT_EQ(unit.start(1, {&f}), FileNotOpen);
    EXPECT_FALSE(unit.active());
    EXPECT_FALSE(storage.inTransaction());
}

}  // namespace
