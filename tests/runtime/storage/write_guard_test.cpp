// The guard over a unit's writes: every verb on a file the unit does not name, or after
// its transaction ended, is refused with 48 and reported; another station's storage and a
// disarmed guard are left alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/storage/write_guard.h"
#include "sample_files.h"
#include "support/temp_folder.h"

using namespace rt;

namespace {

// A second file definition that the unit in both tests never names, so every write to it falls
// outside the guard.
struct Notes : FileDef {
    Notes() : FileDef("Notas", "NOT") {}
    Fld CODIGO = shortField("CODIGO");
    Key KeyCodigo = key("KeyCodigo", {CODIGO}, Primary);
};
// The definition is built once and shared, so the other station's Storage in the second test opens
// the same Notas file as the fixture's.
const Notes& notes() {
    static const Notes n;
    return n;
}

// Each test starts with two files of one row each; reports holds every breach in the form "owner
// verb file".
class Guard : public ::testing::Test {
protected:
    testing_support::TempFolder dir;
    Storage storage{dir.path()};
    DataFile& inUnit = storage.file(sample::coverages());
    DataFile& outside = storage.file(notes());
    std::vector<std::string> reports;
    // The handler that was installed before SetUp, put back in TearDown so later tests keep it.
    GuardBreach previous;

    void SetUp() override {
        Storage::setCurrent(&storage);
        for (DataFile* f : {&inUnit, &outside}) {
            ASSERT_EQ(f->create(), 0);
            ASSERT_EQ(f->open(), 0);
            // Both files start with the row whose CODIGO is 1, so every row count below starts at
            // 1.
            ASSERT_EQ(addRow(*f, 1), 0);
        }
        // The file name comes last, which is why the expected reports read "RUN add " followed by
        // the name.
        previous = setGuardBreach([this](const std::string& file, std::string_view verb, const std::string& owner) {
            reports.push_back(owner + " " + std::string(verb) + " " + file);
        });
    }
    void TearDown() override {
        setGuardBreach(previous);
        Storage::setCurrent(nullptr);
    }

    // CODIGO is looked up by name, so the same helper fills a row of either definition; it returns
    // add's code.
    static int addRow(DataFile& f, int code) {
        f.rec().clear();
        f.rec().set(f.decl().fld(f.decl().findField("CODIGO")), code);
        return f.add();
    }
    static long long rows(DataFile& f) { return f.records(); }
    // Positions on the first row, the one SetUp added, before running put or erase there; if next
    // fails, its code is returned and the verb never runs.
    static int onFirstRow(DataFile& f, int (FileCursor::*verb)()) {
        f.setOrder();
        if (int rc = f.next()) return rc;
        return (f.*verb)();
    }
};

TEST_F(Guard, RefusesEveryWriteOutsideTheUnitAndReportsIt) {
    const std::string other = outside.name();
    const struct {
        const char* what;
        std::function<int(DataFile&)> write;
        DataFile* file;
        // When true, the unit commits before the write, so the guard sees a transaction that has
        // already ended.
        bool committedFirst;
        std::vector<std::string> reported;
    } cases[] = {
        {"add in the unit", [](DataFile& f) { return addRow(f, 2); }, &inUnit, false, {}},
        {"add outside", [](DataFile& f) { return addRow(f, 2); }, &outside, false, {"RUN add " + other}},
        {"put outside",
         [](DataFile& f) { return onFirstRow(f, &FileCursor::put); },
         &outside,
         false,
         {"RUN put " + other}},
        {"delete outside",
         [](DataFile& f) { return onFirstRow(f, &FileCursor::erase); },
         &outside,
         false,
         {"RUN delete " + other}},
        {"empty outside", [](DataFile& f) { return f.empty(); }, &outside, false, {"RUN empty " + other}},
        // Once the unit committed, its own files are outside it too: nothing would undo the write.
        {"add in the unit after its commit",
         [](DataFile& f) { return addRow(f, 2); },
         &inUnit,
         true,
         {"RUN add " + inUnit.name()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        // Counted before the unit starts, so the only change it can measure is the write under
        // test.
        const long long before = rows(*c.file);
        UnitOfWork unit(storage);
        ASSERT_EQ(unit.start(1, {&inUnit}), 0);
        // The guard names only inUnit and reports as "RUN"; any other file written while it is
        // armed is a breach.
        WriteGuard guard(unit, {&inUnit}, "RUN");
        if (c.committedFirst) {
            ASSERT_EQ(unit.commit(), 0);
        }
        const int rc = c.write(*c.file);
        EXPECT_EQ(reports, c.reported);
        // An allowed write must succeed and survive the commit as exactly one more row.
        if (c.reported.empty()) {
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(unit.commit(), 0);
            EXPECT_EQ(rows(*c.file), before + 1);
            continue;
        }
        // A refused write returns UnableToLogTransaction and also leaves it as the current error
        // code.
        EXPECT_EQ(rc, UnableToLogTransaction);
        EXPECT_EQ(errorCode(), UnableToLogTransaction);
        guard.disarm();
        // In the committed-first case the unit is already over, so it is committed only while
        // still active.
        if (unit.active()) {
            ASSERT_EQ(unit.commit(), 0);
        }
        // The count must match: one less would mean the erase got through, and zero would mean the
        // empty did.
        EXPECT_EQ(rows(*c.file), before) << "nothing was written";
    }
}

TEST_F(Guard, LeavesAnotherStationAndADisarmedGuardAlone) {
    // A second Storage over the same folder, standing for another station; its Notas file is the
    // same file on disk, but the guard does not watch it.
    Storage theirs(dir.path());
    DataFile& theirNotes = theirs.file(notes());
    ASSERT_EQ(theirNotes.open(), 0);
    {
        UnitOfWork unit(storage);
        ASSERT_EQ(unit.start(1, {&inUnit}), 0);
        WriteGuard guard(unit, {&inUnit}, "RUN");
        ASSERT_EQ(unit.commit(), 0);  // another station waits for our transaction to end
        EXPECT_EQ(addRow(theirNotes, 5), 0);
        guard.disarm();
        EXPECT_EQ(addRow(outside, 6), 0);
    }
    // The guard was destroyed at the end of the block, so this write is not reported either.
    EXPECT_EQ(addRow(outside, 7), 0) << "a guard out of scope guards nothing";
    EXPECT_TRUE(reports.empty());
    // Rows 1 (from SetUp), 5 (from the other station), 6 and 7 make 4, since both stations wrote
    // the same file.
    EXPECT_EQ(rows(outside), 4);
}

}  // namespace
