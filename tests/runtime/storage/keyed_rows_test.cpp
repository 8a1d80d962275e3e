/*
 * Checks that a KeyedRows set, built inside a transaction over one key and the rows of one
 * coverage, answers keyed reads with the same row, text and pointer a database read gives. It also
 * checks that the set stops answering once its table is written, its transaction ends, or another
 * station could write the table. The fixture creates the table and a second file, opens the same
 * table under a second name, and adds five rows, two of them with equal keys. Tests call begin()
 * before building a set, because outside a transaction nothing is kept.
 */
#include "runtime/storage/keyed_rows.h"

#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "runtime/storage/sqlite_backend.h"
#include "runtime/storage/storage.h"
#include "sample_files.h"
#include "support/temp_folder.h"

using namespace rt;

namespace {

// Rows of a coverage's patients, with a second name (an alias) for the same table.
struct Filas : FileDef {
    explicit Filas(const char* name = "Filas", const char* prefix = "FIL") : FileDef(name, prefix, "Filas.tps") {}
    Fld COBERTURA = shortField("COBERTURA");
    Fld AFILIADO = decimalField("AFILIADO", 11, 0);
    Fld LETRA = stringField("LETRA", 2);
    Fld IMPORTE = decimalField("IMPORTE", 21, 2);  // wider than an integer: stored as text
    Fld NOTA = stringField("NOTA", 20);
    // The key allows duplicates and tells case apart, so "uno" and "cuatro" share one key and a
    // lookup with "a" finds nothing.
    Key KeyCobAfiLetra = key("KeyCobAfiLetra", {COBERTURA, AFILIADO, LETRA}, Dup);
    // NoCase makes this the case-blind key that the last tests show is never kept.
    Key KeyNota = key("KeyNota", {COBERTURA, NOTA}, NoCase | Dup);
};

const Filas& filas() {
    static const Filas f;
    return f;
}
const Filas& aliasFilas() {
    // Same fields and file as filas() under another name and prefix, so a write through it reaches
    // the rows that f reads.
    static const Filas f("AliasFilas", "AFI");
    return f;
}

class KeyedRowsTest : public ::testing::Test {
protected:
    testing_support::TempFolder dir;
    // Members are built in declaration order, so the folder exists before storage, and storage
    // exists before any file is taken from it.
    Storage storage{dir.path()};
    const Filas& F = filas();
    DataFile& f = storage.file(F);
    DataFile& alias = storage.file(aliasFilas());
    DataFile& other = storage.file(sample::coverages());

    void SetUp() override {
        Storage::setCurrent(&storage);
        for (DataFile* file : {&f, &other}) {
            ASSERT_EQ(file->create(), 0);
            ASSERT_EQ(file->open(), 0);
        }
        // Only opened, not created: f.create() already made the table the alias names.
        ASSERT_EQ(alias.open(), 0);
        add(60, 100, "A", "10.00", "uno");
        add(60, 100, "B", "0", "dos");
        add(60, 101, "A", "0", "tres");
        add(60, 100, "A", "99.00", "cuatro");  // the same key as "uno", added later
        add(61, 100, "A", "0", "otra");
    }
    void TearDown() override {
        // Rolls back a transaction left open by a failed assertion, so no test leaves one behind.
        if (storage.inTransaction()) storage.rollback();
        Storage::setCurrent(nullptr);
    }
    void add(int coverage, int affiliate, const char* letter, const char* amount, const char* note) {
        f.rec().clear();
        f.rec().set(F.COBERTURA, coverage);
        f.rec().set(F.AFILIADO, affiliate);
        f.rec().set(F.LETRA, letter);
        f.rec().set(F.IMPORTE, Decimal::parse(amount).value());
        f.rec().set(F.NOTA, note);
        ASSERT_EQ(f.add(), 0) << currentError().text;
    }
    // Starts the transaction over all three files; the tests take a 0 result to mean it started.
    void begin() { ASSERT_EQ(storage.logout(1, {&f, &alias, &other}), 0); }
    // A record with only COBERTURA set, used as the rows' key prefix: coverage(60) covers the rows
    // added first to fourth, and the fifth row (61) falls outside.
    Record coverage(int c) {
        Record values(F.decl());
        values.set(F.COBERTURA, c);
        return values;
    }
    struct Read {
        int rc;
        std::string note;
        std::string amount;
        long long pointer;
        bool operator==(const Read&) const = default;
    };
    // Checks that the return code matches errorCode(). A failed read returns empty text and
    // pointer 0, so failures compare equal whatever the record still holds.
    Read get(DataFile& file, int coverage, int affiliate, const char* letter) {
        file.rec().clear();
        file.rec().set(F.COBERTURA, coverage);
        file.rec().set(F.AFILIADO, affiliate);
        file.rec().set(F.LETRA, letter);
        int rc = file.get(F.KeyCobAfiLetra);
        EXPECT_EQ(errorCode(), rc);
        if (rc) return {rc, "", "", 0};
        return {rc, file.rec().getString(F.NOTA), file.rec().getString(F.IMPORTE), file.pointer()};
    }
};

// Amounts added as "0" read back as "0.00", so both paths must format the value alike.
TEST_F(KeyedRowsTest, AnswersEveryKeyedReadAsTheDatabaseDoes) {
    struct Case {
        int coverage;
        int affiliate;
        const char* letter;
        Read expected;
    } cases[] = {
        {60, 100, "A", {0, "uno", "10.00", 1}},  // the first of two equal keys, by place
        {60, 100, "B", {0, "dos", "0.00", 2}},
        {60, 101, "A", {0, "tres", "0.00", 3}},
        {60, 100, "A ", {0, "uno", "10.00", 1}},  // trailing blanks are no part of a text
        {60, 100, "a", {RecordNotFound, "", "", 0}},  // the key tells case apart
        {60, 102, "A", {RecordNotFound, "", "", 0}},
        {61, 100, "A", {0, "otra", "0.00", 5}},  // outside the rows kept: read from the file
        {62, 100, "A", {RecordNotFound, "", "", 0}},
    };
    begin();
    std::vector<Read> fromFile;
    // These reads happen before any KeyedRows exists, so they come from the database alone and are
    // the reference.
    for (const auto& c : cases) fromFile.push_back(get(f, c.coverage, c.affiliate, c.letter));
    KeyedRows kept(f, F.KeyCobAfiLetra, 1, coverage(60));
    ASSERT_TRUE(kept.answering());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::to_string(c.coverage) + "/" + std::to_string(c.affiliate) + "/" + c.letter);
        EXPECT_EQ(fromFile[i], c.expected);
        EXPECT_EQ(get(f, c.coverage, c.affiliate, c.letter), c.expected);
    }
    // Reads alone do not stop the answers.
    EXPECT_TRUE(kept.answering());
}

TEST_F(KeyedRowsTest, AWriteToTheTableOrTheEndOfTheTransactionStopsTheAnswers) {
    begin();
    KeyedRows kept(f, F.KeyCobAfiLetra, 1, coverage(60));
    // Another file's write leaves them answering.
    other.rec().clear();
    other.rec().set(sample::coverages().CODIGO, 1);
    // A write to a different table must not end the answers.
    ASSERT_EQ(other.add(), 0);
    EXPECT_TRUE(kept.answering());
    // A write through another name of the same table is seen by the next read.
    ASSERT_EQ(get(alias, 60, 101, "A").rc, 0);
    alias.rec().set(F.NOTA, "TRES");
    // The write goes through the alias, not f. It still ends the answers, and the next read
    // through f must see "TRES".
    ASSERT_EQ(alias.put(), 0);
    EXPECT_FALSE(kept.answering());
    EXPECT_EQ(get(f, 60, 101, "A").note, "TRES");
    ASSERT_EQ(storage.commit(), 0);

    begin();
    KeyedRows again(f, F.KeyCobAfiLetra, 1, coverage(60));
    ASSERT_TRUE(again.answering());
    ASSERT_EQ(storage.commit(), 0);
    EXPECT_FALSE(again.answering());
    begin();
    EXPECT_FALSE(again.answering());
}

// Another station is another connection on the same folder.
TEST_F(KeyedRowsTest, RowsAreKeptOnlyWhileNoOtherStationCanWriteTheirTable) {
    Storage station{dir.path()};
    // A zero busy wait makes a blocked write fail at once with FileLocked instead of waiting.
    static_cast<SqliteBackend&>(station.backend()).setBusyWait(0);
    DataFile& theirs = station.file(F);
    ASSERT_EQ(theirs.open(), 0);
    // Switches the current storage to the other station for the add and restores ours afterwards,
    // whatever the result.
    auto theyAdd = [&](const char* note) {
        Storage::setCurrent(&station);
        theirs.rec().clear();
        theirs.rec().set(F.COBERTURA, 60);
        theirs.rec().set(F.AFILIADO, 102);
        theirs.rec().set(F.LETRA, "A");
        theirs.rec().set(F.NOTA, note);
        const int rc = theirs.add();
        Storage::setCurrent(&storage);
        return rc;
    };
    // Outside a transaction nothing keeps them out: nothing is kept.
    EXPECT_FALSE(storage.backend().excludesOtherWriters(f.table()));
    KeyedRows outside(f, F.KeyCobAfiLetra, 1, coverage(60));
    EXPECT_FALSE(outside.answering());
    ASSERT_EQ(theyAdd("antes"), 0);
    EXPECT_EQ(get(f, 60, 102, "A").note, "antes");

    // Inside ours they cannot write the table, so the rows read stay true while kept.
    begin();
    EXPECT_TRUE(storage.backend().excludesOtherWriters(f.table()));
    KeyedRows kept(f, F.KeyCobAfiLetra, 1, coverage(60));
    ASSERT_TRUE(kept.answering());
    // While our transaction holds the table, their add is refused, so the rows kept stay true.
    EXPECT_EQ(theyAdd("durante"), FileLocked);
    // Still "antes": the refused "durante" row never reached the table.
    EXPECT_EQ(get(f, 60, 102, "A").note, "antes");
    ASSERT_EQ(storage.commit(), 0);
    EXPECT_FALSE(kept.answering());

    // While their transaction holds the folder, ours cannot start and keeps nothing.
    Storage::setCurrent(&station);
    ASSERT_EQ(station.logout(1, {&theirs}), 0);
    EXPECT_TRUE(station.backend().excludesOtherWriters(theirs.table()));
    Storage::setCurrent(&storage);
    // Ours gets no busy wait either, so logout reports FileLocked at once instead of waiting for
    // their commit.
    static_cast<SqliteBackend&>(storage.backend()).setBusyWait(0);
    EXPECT_EQ(storage.logout(0, {&f}), FileLocked);
    EXPECT_FALSE(storage.backend().excludesOtherWriters(f.table()));
    Storage::setCurrent(&station);
    ASSERT_EQ(station.commit(), 0);
    Storage::setCurrent(&storage);
}

TEST_F(KeyedRowsTest, AWatchedRowAnsweredFromTheKeptRowsCanBeWrittenBack) {
    begin();
    KeyedRows kept(f, F.KeyCobAfiLetra, 1, coverage(60));
    // Watch is set before the read, so the row answered from the kept rows must still accept
    // put().
    f.watch();
    ASSERT_EQ(get(f, 60, 100, "B").note, "dos");
    f.rec().set(F.NOTA, "DOS");
    EXPECT_EQ(f.put(), 0) << currentError().text;
    EXPECT_EQ(get(f, 60, 100, "B").note, "DOS");
}

TEST_F(KeyedRowsTest, NothingIsKeptOutsideATransactionOrForACaseBlindKey) {
    KeyedRows outside(f, F.KeyCobAfiLetra, 1, coverage(60));
    EXPECT_FALSE(outside.answering());
    EXPECT_EQ(get(f, 60, 101, "A").note, "tres");
    begin();
    // Built inside a transaction, yet a case-blind key keeps nothing.
    KeyedRows caseBlind(f, F.KeyNota, 1, coverage(60));
    EXPECT_FALSE(caseBlind.answering());
}

TEST_F(KeyedRowsTest, RowsReadAgainIntoKeptRecordsCarryNothingOver) {
    begin();
    { KeyedRows first(f, F.KeyCobAfiLetra, 1, coverage(60)); }
    // The second set reads into the records the first gave back.
    KeyedRows second(f, F.KeyCobAfiLetra, 1, coverage(61));
    ASSERT_TRUE(second.answering());
    EXPECT_EQ(get(f, 61, 100, "A"), (Read{0, "otra", "0.00", 5}));
    EXPECT_EQ(get(f, 60, 100, "A"), (Read{0, "uno", "10.00", 1}));
}

}  // namespace
