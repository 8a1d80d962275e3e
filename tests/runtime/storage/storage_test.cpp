/*
 * Checks the storage layer end to end through a fixture that makes and opens the sample coverages
 * file in a temporary folder and makes that Storage current for each test. Tests write rows with
 * addRow, then read them back through keys, cursors, saved positions and locators, and check
 * ordering, value shaping, duplicate keys, transactions, locks, layout checks and upgrades.
 * Another station is modelled by a second Storage over the same folder, a forked process, a helper
 * thread or a raw sqlite3 connection. Members are built first, then SetUp makes and opens the
 * file, and TearDown rolls back any open transaction before clearing the current storage.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <thread>

#include "runtime/errors.h"
#include "runtime/storage/sqlite_backend.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "sample_files.h"
#include "support/damage.h"
#include "support/lock_wait.h"
#include "support/temp_folder.h"

using namespace rt;
using sample::coverages;

namespace {

class StorageTest : public ::testing::Test {
protected:
    testing_support::TempFolder dir;
    // Built from dir's path, so dir must stay declared above it: members are initialised in
    // declaration order, and C must likewise come before f.
    Storage storage{dir.path()};
    const sample::Coverages& C = coverages();
    DataFile& f = storage.file(C);

    void SetUp() override {
        // Set before any file work and cleared in TearDown, so a finished test never leaves this
        // fixture's storage as the current one.
        Storage::setCurrent(&storage);
        // An ASSERT in SetUp skips the test body, so no test runs against a file that could not be
        // made or opened.
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(), 0);
    }
    void TearDown() override {
        // A test that stops between logout and commit would leave its transaction open; rolling it
        // back here keeps that work out of the folder.
        if (storage.inTransaction()) storage.rollback();
        Storage::setCurrent(nullptr);
    }
    void addRow(int code, const char* name, int type = 1, const char* sigla = "") {
        // Clearing first keeps fields of the previous row, such as NOTAS or KMS, from being added
        // again with this one.
        f.rec().clear();
        f.rec().set(C.CODIGO, code);
        f.rec().set(C.NOMBRE, name);
        f.rec().set(C.TIPO, type);
        f.rec().set(C.SIGLA, sigla);
        // This ASSERT returns from addRow only; the calling test goes on after a failed add unless
        // it checks for fatal failures itself.
        ASSERT_EQ(f.add(), 0) << currentError().text;
    }
    // Makes and opens `file` with one record whose `field` holds `value`.
    void madeWithOne(DataFile& file, Fld field, long value) {
        // Callers wrap this helper in ASSERT_NO_FATAL_FAILURE, because a failed ASSERT here only
        // leaves the helper.
        ASSERT_EQ(file.create(), 0);
        ASSERT_EQ(file.open(), 0);
        file.rec().set(field, value);
        ASSERT_EQ(file.add(), 0);
    }
    std::vector<long long> readAll(FileCursor& c, bool forward = true) {
        // Steps the cursor one way until it answers nonzero, collecting CODIGO. A DataFile is
        // passed here as well, so a DataFile can be read as a FileCursor.
        std::vector<long long> out;
        while ((forward ? c.next() : c.previous()) == 0) out.push_back(c.rec().getLong(C.CODIGO));
        // The walk must end with RecordNotAvailable; any other error fails the test instead of
        // passing as a shorter list.
        EXPECT_EQ(errorCode(), RecordNotAvailable);
        return out;
    }
};

TEST_F(StorageTest, KeyOrdersAscendingDescendingCaseInsensitiveAndDuplicates) {
    // Rows as (code, name, type): (3, beta, 2), (1, Alfa, 1), (2, alfa, 2), (4, Gamma, 1), (5,
    // ALFA, 2), added in that order.
    addRow(3, "beta", 2);
    addRow(1, "Alfa", 1);
    addRow(2, "alfa", 2);
    addRow(4, "Gamma", 1);
    addRow(5, "ALFA", 2);

    f.set(C.KeyCodigo);
    EXPECT_EQ(readAll(f), (std::vector<long long>{1, 2, 3, 4, 5}));
    // set is called again after the forward walk so the backward walk starts past the last record
    // and reads 5 first.
    f.set(C.KeyCodigo);
    EXPECT_EQ(readAll(f, false), (std::vector<long long>{5, 4, 3, 2, 1}));
    // Equal names (ignoring case) keep the order in which they were added.
    f.set(C.KeyNombre);
    // Alfa, alfa and ALFA were added as codes 1, 2 and 5 in that order, then come beta (3) and
    // Gamma (4).
    EXPECT_EQ(readAll(f), (std::vector<long long>{1, 2, 5, 3, 4}));
    // Type ascending, code descending.
    f.set(C.KeyTipoDesc);
    // Type 1 holds codes 4 and 1, read high code first; type 2 holds 5, 3 and 2, giving 4, 1, 5,
    // 3, 2. The backward walk reverses it exactly.
    EXPECT_EQ(readAll(f), (std::vector<long long>{4, 1, 5, 3, 2}));
    f.set(C.KeyTipoDesc);
    EXPECT_EQ(readAll(f, false), (std::vector<long long>{2, 3, 5, 1, 4}));
}

TEST_F(StorageTest, CaseInsensitiveKeysFollowTheSpanishOrder) {
    const char* names[] = {"VILLA PAZ", "Corrientes", "Córdoba", "rosario", "Ñandú",     "Nuñez",
                           "Olavarría", "Tucumán",    "Salta",   "ÁVILA",   "avellaneda"};
    int code = 0;
    for (const char* n : names) addRow(++code, n);
    f.set(C.KeyNombre);
    std::vector<std::string> order;
    while (f.next() == 0) order.push_back(std::string(clip(f.rec().getString(C.NOMBRE))));
    // Accents and case are ignored except that Ñ sorts after N: "avellaneda" comes before "ÁVILA"
    // because "ave" is below "avi", "Córdoba" before "Corrientes" because d is below r, and
    // "Nuñez" before "Ñandú".
    EXPECT_EQ(order, (std::vector<std::string>{"avellaneda", "ÁVILA", "Córdoba", "Corrientes", "Nuñez", "Ñandú",
                                               "Olavarría", "rosario", "Salta", "Tucumán", "VILLA PAZ"}));
    // A locator typed in lower case and without accents lands where a clerk expects.
    struct Case {
        const char* typed;
        const char* found;
    } cases[] = {{"sal", "Salta"}, {"cor", "Córdoba"}, {"CÓRR", "Corrientes"}, {"tucuman", "Tucumán"}, {"ñ", "Ñandú"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f.rec().set(C.NOMBRE, c.typed);
        f.setFromRecord(C.KeyNombre);
        ASSERT_EQ(f.next(), 0);
        EXPECT_EQ(clip(f.rec().getString(C.NOMBRE)), c.found);
    }
    // With true as the third argument, accents, case and trailing blanks all compare as equal
    // here.
    EXPECT_EQ(compareText("Córdoba", "CORDOBA  ", true), 0);
}

TEST_F(StorageTest, SetFromRecordPositionsAtFirstKeyNotBelow) {
    // Codes 10, 20 and so on up to 90, so 35 falls between two keys.
    for (int i = 1; i <= 9; ++i) addRow(i * 10, "x");
    f.rec().set(C.CODIGO, 35);
    f.setFromRecord(C.KeyCodigo);
    ASSERT_EQ(f.next(), 0);
    // next from a locator takes the first key not below it: 35 gives 40.
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 40);
    f.rec().set(C.CODIGO, 35);
    f.setFromRecord(C.KeyCodigo);
    ASSERT_EQ(f.previous(), 0);
    // previous from the same locator takes the key below it: 35 gives 30.
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 30);
    // Changing direction reads the neighbour, not the same record again.
    ASSERT_EQ(f.next(), 0);
    // Having just read 30 backwards, next returns 40 rather than 30 again.
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 40);
    ASSERT_EQ(f.previous(), 0);
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 30);
    // Nocase text key: "AL" finds "alfa".
    addRow(100, "alfa");
    addRow(101, "Beta");
    f.rec().set(C.NOMBRE, "AL");
    f.setFromRecord(C.KeyNombre);
    ASSERT_EQ(f.next(), 0);
    // Under the case-insensitive key "AL" is below "alfa" and "alfa" is below "Beta" and every
    // "x", so the first record read is code 100.
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 100);
}

TEST_F(StorageTest, GetPutDeleteAndDuplicateKey) {
    addRow(1, "uno");
    addRow(2, "dos");
    f.rec().clear();
    f.rec().set(C.CODIGO, 2);
    // get loads the whole record that matches the key fields set in rec.
    ASSERT_EQ(f.get(C.KeyCodigo), 0);
    EXPECT_EQ(f.rec().getString(C.NOMBRE), "dos");
    f.rec().set(C.NOMBRE, "DOS!");
    ASSERT_EQ(f.put(), 0);

    f.rec().set(C.CODIGO, 1);  // would duplicate code 1
    // The record fetched is code 2; changing its code to 1 and putting it collides with row 1, and
    // duplicateKey() names the key that collided.
    EXPECT_EQ(f.put(), DuplicateKey);
    EXPECT_EQ(f.duplicateKey(), C.KeyCodigo);

    f.rec().clear();
    f.rec().set(C.CODIGO, 9);
    // A get that misses answers RecordNotFound rather than a file error.
    EXPECT_EQ(f.get(C.KeyCodigo), RecordNotFound);

    f.rec().set(C.CODIGO, 2);
    ASSERT_EQ(f.get(C.KeyCodigo), 0);
    EXPECT_EQ(f.rec().getString(C.NOMBRE), "DOS!");
    // erase removes the record last fetched, leaving one row; a second erase has no current record
    // and answers RecordNotAvailable.
    ASSERT_EQ(f.erase(), 0);
    EXPECT_EQ(f.records(), 1);
    EXPECT_EQ(f.erase(), RecordNotAvailable);
}

TEST_F(StorageTest, OptionalKeyLeavesOutBlankRecordsAndAllowsManyBlanks) {
    addRow(1, "a", 1, "");
    addRow(2, "b", 1, "XY");
    addRow(3, "c", 1, "");  // a second blank does not duplicate the unique optional key
    f.set(C.KeySigla);
    // Rows with a blank SIGLA are left out of this key's order, so walking it finds only code 2.
    EXPECT_EQ(readAll(f), (std::vector<long long>{2}));
    f.rec().clear();
    f.rec().set(C.CODIGO, 4);
    f.rec().set(C.SIGLA, "XY");
    // A second non-blank "XY" is still refused by the unique optional key.
    EXPECT_EQ(f.add(), DuplicateKey);
    EXPECT_EQ(f.duplicateKey(), C.KeySigla);
}

TEST_F(StorageTest, ValuesKeepTheirDeclaredShape) {
    // 70000 does not fit the short field and reads back as 70000 - 65536 = 4464.
    f.rec().set(C.CODIGO, 70000);                                       // SHORT wraps
    // The cut counts characters, not bytes: ñ and ú are two bytes each in UTF-8, and the tenth
    // character is the blank after "con", which the read does not return.
    f.rec().set(C.NOMBRE, "ñandú con nombre largo");                    // cut to 10 characters
    // Rounded to the field's two places: 1234.565 gives 1234.57 and -0.005 gives -0.01, half away
    // from zero.
    f.rec().setRounded(C.IMPORTE, Decimal::parse("1234.565").value());  // half away from zero
    f.rec().setRounded(C.VALORES.at(2), Decimal::parse("-0.005").value());
    f.rec().set(C.KMS, 12.75);
    f.rec().set(C.NOTAS, std::string(1500, 'm'));
    ASSERT_EQ(f.add(), 0);
    f.set(C.KeyCodigo);
    ASSERT_EQ(f.next(), 0);
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 70000 - 65536);
    EXPECT_EQ(f.rec().getString(C.NOMBRE), "ñandú con");
    EXPECT_EQ(f.rec().getDecimal(C.IMPORTE).toString(), "1234.57");
    EXPECT_EQ(f.rec().getDecimal(C.VALORES.at(2)).toString(), "-0.01");
    // VALORES element 3 was never set, so it reads back as zero with the field's two places.
    EXPECT_EQ(f.rec().getDecimal(C.VALORES.at(3)).toString(), "0.00");
    EXPECT_EQ(f.rec().getReal(C.KMS), 12.75);
    // The 1500-character memo comes back whole, not cut to a text field's width.
    EXPECT_EQ(f.rec().getString(C.NOTAS).size(), 1500u);
    // The alias reads the same field.
    EXPECT_EQ(C.decl().findField("COB:CODIGOMUTUAL"), C.decl().findField("CODIGO"));
    // Text to a number field takes its leading number.
    f.rec().set(C.CODIGO, "12abc");
    // "12abc" stores its leading number, 12.
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 12);
}

TEST_F(StorageTest, ADecimalWiderThanItsFieldIsRefusedNeverCut) {
    struct Affiliates : FileDef {
        Affiliates() : FileDef("Afiliados", "AFI") {}
        // NRO holds up to 15 digits with no places; SALDO holds 999.99 at most; TASA holds
        // 99999.9999 at most.
        Fld NRO = decimalField("NRO", 15, 0);
        Fld SALDO = decimalField("SALDO", 5, 2);
        Fld TASA = decimalField("TASA", 9, 4);
        Key KeyNro = key("KeyNro", {NRO});
    };
    static const Affiliates A;
    DataFile& a = storage.file(A);
    ASSERT_EQ(a.create(), 0);
    ASSERT_EQ(a.open(), 0);
    // digits36 is 36 nines, digits37 is a one followed by 36 zeros, and digits40 is 40 sevens.
    const std::string digits36(36, '9'), digits37 = "1" + std::string(36, '0'), digits40(40, '7');
    // A value is given as a number, or typed (as an entry or an import gives it); a number
    // too long for any field must be refused like one too long for its own, never kept as 0.
    enum Given { Number, Typed };
    // Each case gives all three fields; fits says whether the add must succeed.
    struct Case {
        std::string nro, saldo, tasa;
        Given given;
        bool fits;
    };
    // The first two cases sit on each field's limits; the rest pass a limit by one digit, by
    // rounding (999.995 becomes 1000.00, six digits in a five-digit field) or by far. The last
    // case has many leading zeros but only 12.5 in value, which fits TASA.
    const Case cases[] = {
        {"999999999999999", "999.99", "99999.9999", Number, true},
        {"-999999999999999", "-999.99", "0", Number, true},
        {"12345678901234567890", "0", "0", Number, false},
        {"-1000000000000000", "0", "0", Number, false},
        {"1", "1000.00", "0", Number, false},
        {"2", "999.995", "0", Number, false},  // rounds to 1000.00
        {"3", "0", digits36, Number, false},   // its four places would wrap the units around
        {"123456789012345678901234567890", "0", "0", Typed, false},
        {digits40, "0", "0", Typed, false},
        {"-" + digits40, "0", "0", Typed, false},
        {"4", digits37 + ".5", "0", Typed, false},
        {"5", "0", "  " + digits40 + "abc", Typed, false},
        {"6", "0", digits36, Typed, false},
        {"7", "0", "00000000000000000000000000000000000000000000012.5", Typed, true},  // zeros are no digits
    };
    for (const Case& c : cases) {
        a.rec().clear();
        // Typed cases go in as text, the others as parsed decimals; SALDO takes setRounded so
        // 999.995 reaches the field as 1000.00.
        if (c.given == Typed) {
            a.rec().set(A.NRO, c.nro);
            a.rec().set(A.SALDO, c.saldo);
            a.rec().set(A.TASA, c.tasa);
        } else {
            a.rec().set(A.NRO, Decimal::parse(c.nro).value());
            a.rec().setRounded(A.SALDO, Decimal::parse(c.saldo).value());
            a.rec().set(A.TASA, Decimal::parse(c.tasa).value());
        }
        const long long before = a.records();
        if (c.fits) {
            EXPECT_EQ(a.add(), 0) << c.nro << " " << c.saldo << " " << c.tasa;
            continue;
        }
        // A refused value gives FileSystemError with a "does not fit DECIMAL" text, and the record
        // count shows no row was written.
        EXPECT_EQ(a.add(), FileSystemError) << c.nro << " " << c.saldo << " " << c.tasa;
        EXPECT_NE(currentError().fileText.find("does not fit DECIMAL"), std::string::npos) << currentError().fileText;
        EXPECT_EQ(a.records(), before);
    }
    // The typed 12.5 kept its value.
    a.rec().set(A.NRO, 7);
    // Finds the typed case 7 by its key and checks that TASA reads 12.5 with four places.
    ASSERT_EQ(a.get(A.KeyNro), 0);
    EXPECT_EQ(a.rec().getDecimal(A.TASA).toString(), "12.5000");
    // A put is refused the same way, and leaves the stored record as it was.
    a.rec().set(A.NRO, Decimal::parse("999999999999999").value());
    // Fetches the row with the largest NRO that fits, so the next put changes an existing row.
    ASSERT_EQ(a.get(A.KeyNro), 0);
    a.rec().set(A.NRO, Decimal::parse("12345678901234567890").value());
    EXPECT_EQ(a.put(), FileSystemError);
    // The refused put stored no row under the oversized NRO, and the next get shows the row under
    // its old NRO is still there.
    EXPECT_EQ(a.get(A.KeyNro), RecordNotFound);
    a.rec().set(A.NRO, Decimal::parse("999999999999999").value());
    EXPECT_EQ(a.get(A.KeyNro), 0);
}

TEST_F(StorageTest, PositionResetAndReget) {
    for (int i = 1; i <= 5; ++i) addRow(i, "n");
    f.set(C.KeyCodigo);
    ASSERT_EQ(f.next(), 0);
    ASSERT_EQ(f.next(), 0);
    ASSERT_EQ(f.next(), 0);
    // After three nexts the saved position marks code 3.
    std::string pos = f.position(C.KeyCodigo);
    ASSERT_EQ(f.next(), 0);
    // reset puts the cursor back at the saved record, so next reads 3 again, not 4.
    ASSERT_EQ(f.reset(C.KeyCodigo, pos), 0);
    ASSERT_EQ(f.next(), 0);
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 3);
    ASSERT_EQ(f.reset(C.KeyCodigo, pos), 0);
    // From the same reset, previous also reads 3: the saved record is read first in either
    // direction.
    ASSERT_EQ(f.previous(), 0);
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 3);
    f.rec().clear();
    // reget loads the saved record into rec directly, even after clear.
    ASSERT_EQ(f.reget(pos), 0);
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 3);
}

TEST_F(StorageTest, ACursorKeepsItsOwnRecordAndPosition) {
    // Fifty rows, more than the view's read-ahead of 20.
    for (int i = 1; i <= 50; ++i) addRow(i, "n");
    FileCursor view(f);
    view.setReadAhead(20);
    view.set(C.KeyCodigo);
    f.set(C.KeyCodigo);
    ASSERT_EQ(view.next(), 0);
    ASSERT_EQ(view.next(), 0);
    ASSERT_EQ(f.next(), 0);
    EXPECT_EQ(view.rec().getLong(C.CODIGO), 2);
    // The view and the file each keep their own record and place: the view is at 2 while the file
    // has read 1.
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 1);
    // A write made meanwhile is seen by the read-ahead sequence.
    f.rec().set(C.NOMBRE, "changed");
    // The NOMBRE set on the line above is replaced by this get; the change that matters is set
    // again after it.
    f.rec().set(C.CODIGO, 3);
    ASSERT_EQ(f.get(C.KeyCodigo), 0);
    f.rec().set(C.NOMBRE, "changed");
    ASSERT_EQ(f.put(), 0);
    ASSERT_EQ(view.next(), 0);
    // Code 3 lies inside the view's read-ahead of 20, yet its next returns the new name written
    // through the file.
    EXPECT_EQ(view.rec().getString(C.NOMBRE), "changed");
}

// Inside a transaction a put writes only the fields that changed: each field alone, keys
// or not, reaches the stored row and every key's index, and a put that changes nothing
// still counts as a change for a station watching the row.
TEST_F(StorageTest, APutInATransactionWritesEachChangedFieldAndItsKeys) {
    struct Case {
        const char* name;
        std::function<void(Record&)> change;
    };
    const Case cases[] = {
        {"the primary key", [&](Record& r) { r.set(C.CODIGO, 7); }},
        {"a case-insensitive key's text", [&](Record& r) { r.set(C.NOMBRE, "Otro"); }},
        {"a decimal", [&](Record& r) { r.set(C.IMPORTE, Decimal::parse("12.34").value()); }},
        {"a descending key's first part", [&](Record& r) { r.set(C.TIPO, 5); }},
        {"a real", [&](Record& r) { r.set(C.KMS, 3.25); }},
        {"an array element", [&](Record& r) { r.set(C.VALORES.at(2), Decimal::parse("1.50").value()); }},
        {"an optional key, left blank", [&](Record& r) { r.set(C.SIGLA, ""); }},
        {"a memo", [&](Record& r) { r.set(C.NOTAS, "nota larga"); }},
        {"several at once",
         [&](Record& r) {
             r.set(C.CODIGO, 8);
             r.set(C.SIGLA, "NUEVA");
             r.set(C.KMS, -1.0);
         }},
        {"nothing", [](Record&) {}},
    };
    // A second Storage over the same folder stands for another station.
    Storage other(dir.path());
    DataFile& g = other.file(C);
    ASSERT_EQ(g.open(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // empty clears the file each round so every case starts from the single row written by the
        // next line.
        ASSERT_EQ(f.empty(), 0);
        addRow(1, "uno", 1, "U1");
        // The other station watches the row as it was.
        g.watch();
        // g reads row 1 as it was before this case's put, so the put below counts as a change for
        // it.
        g.rec().set(C.CODIGO, 1);
        ASSERT_EQ(g.get(C.KeyCodigo), 0);

        // logout(1, {&f}) opens the transaction that commit closes, as in the other tests here.
        ASSERT_EQ(storage.logout(1, {&f}), 0);
        f.rec().set(C.CODIGO, 1);
        ASSERT_EQ(f.get(C.KeyCodigo), 0);
        c.change(f.rec());
        // A copy of the record as put, to compare with what each key finds afterwards.
        const Record written = f.rec();
        ASSERT_EQ(f.put(), 0) << currentError().text;
        ASSERT_EQ(storage.commit(), 0);
        // The watched row was written meanwhile, even when its values stayed.
        EXPECT_EQ(g.put(), RecordChangedByAnotherStation);

        // Found whole by each of its keys.
        for (Key k : {C.KeyCodigo, C.KeyNombre, C.KeyTipoDesc, C.KeySigla}) {
            // A blank SIGLA leaves the row out of KeySigla, so that key is skipped for the case
            // that blanks it.
            if (k == C.KeySigla && written.getString(C.SIGLA).find_first_not_of(' ') == std::string::npos) continue;
            SCOPED_TRACE(C.decl().key(k).name);
            // Starting from the written record gives get every key field it needs for key k.
            g.rec() = written;
            ASSERT_EQ(g.get(k), 0);
            EXPECT_TRUE(g.rec() == written);
        }
        g.rec().set(C.CODIGO, 1);
        // Code 1 is still found only when the case kept it; the primary key case (7) and several
        // at once (8) moved the row away.
        EXPECT_EQ(g.get(C.KeyCodigo), written.getLong(C.CODIGO) == 1 ? 0 : RecordNotFound);
        // Nothing of the old row is left in a key's order.
        g.setOrder();
        // One row and one entry in the name order: the old row's index entries did not survive
        // next to the new ones.
        EXPECT_EQ(g.records(), 1);
        g.set(C.KeyNombre);
        ASSERT_EQ(g.next(), 0);
        EXPECT_TRUE(g.rec() == written);
        EXPECT_EQ(g.next(), RecordNotAvailable);
    }
}

TEST_F(StorageTest, WatchedRecordChangedByAnotherStationIsRefusedWith89) {
    addRow(1, "uno");
    Storage other(dir.path());
    DataFile& g = other.file(C);
    ASSERT_EQ(g.open(), 0);

    // f now watches row 1, which the get below reads.
    f.watch();
    f.rec().set(C.CODIGO, 1);
    ASSERT_EQ(f.get(C.KeyCodigo), 0);

    g.rec().set(C.CODIGO, 1);
    ASSERT_EQ(g.get(C.KeyCodigo), 0);
    g.rec().set(C.NOMBRE, "otra");
    // g changes row 1 after f read it.
    ASSERT_EQ(g.put(), 0);

    f.rec().set(C.NOMBRE, "mia");
    // f's put on the watched row is refused instead of overwriting g's change.
    EXPECT_EQ(f.put(), RecordChangedByAnotherStation);
    // Not watched: the write goes through.
    ASSERT_EQ(f.get(C.KeyCodigo), 0);
    // Reading again picks up g's "otra", so f writes on top of what the other station stored.
    EXPECT_EQ(f.rec().getString(C.NOMBRE), "otra");
    f.rec().set(C.NOMBRE, "mia");
    EXPECT_EQ(f.put(), 0);
}

TEST_F(StorageTest, TransactionRollsBackEveryFileAndInjectedFaultsFailTheNthWrite) {
    // Row 1 is added before logout, so the rollback below keeps it.
    addRow(1, "uno");
    ASSERT_EQ(storage.logout(1, {&f}), 0);
    addRow(2, "dos");
    // Counts writes from this call on: the add of code 3 is the first and goes through, the add of
    // code 4 is the second and fails.
    storage.failWrite("Coberturas", 2, FileSystemError);
    f.rec().set(C.CODIGO, 3);
    EXPECT_EQ(f.add(), 0);
    f.rec().set(C.CODIGO, 4);
    EXPECT_EQ(f.add(), FileSystemError);
    EXPECT_EQ(currentError().fileText, "Injected write failure");
    // The failed write did not end the transaction: a new logout answers LogoutAlreadyActive.
    EXPECT_EQ(storage.logout(1, {&f}), LogoutAlreadyActive);
    ASSERT_EQ(storage.rollback(), 0);
    // The rollback drops codes 2 and 3, leaving the row added before logout.
    EXPECT_EQ(f.records(), 1);
    f.rec().set(C.CODIGO, 4);
    EXPECT_EQ(f.add(), 0);  // the fault fired once only
}

TEST_F(StorageTest, OpenTellsMissingMismatchedAndDamagedFiles) {
    struct Missing : FileDef {
        Missing() : FileDef("Nada", "NAD") {}
        Fld X = longField("X");
    };
    static const Missing missing;
    // Nada was never made, so its open answers FileNotFound.
    EXPECT_EQ(storage.file(missing).open(), FileNotFound);

    // Same table, another layout.
    struct Changed : FileDef {
        Changed() : FileDef("Coberturas", "COB") {}
        Fld CODIGO = longField("CODIGO");
    };
    static const Changed changed;
    Storage other(dir.path());
    // Coberturas exists, but with other columns than this one-field declaration, so the open is
    // refused.
    EXPECT_EQ(other.file(changed).open(), InvalidRecordDeclaration);

    // A lost index: keys must be rebuilt; the rebuild mends it.
    ASSERT_EQ(f.close(), 0);
    // The test helper removes one of the table's key indexes while the file is closed.
    ASSERT_TRUE(testing_support::dropOneKey(dir.path(), "Coberturas"));
    EXPECT_EQ(f.open(), KeysNeedRebuild);
    ASSERT_EQ(f.build(), 0);
    EXPECT_EQ(f.open(), 0);
    // A second open on the same file answers FileAlreadyOpen.
    EXPECT_EQ(f.open(), FileAlreadyOpen);
}

TEST_F(StorageTest, ATableWhoseColumnsDifferFromTheDeclarationIsRefusedAtOpen) {
    ASSERT_EQ(f.close(), 0);
    for (const char* change :
         {"ALTER TABLE Coberturas DROP COLUMN KMS", "ALTER TABLE Coberturas ADD COLUMN EXTRA TEXT"}) {
        testing_support::TempFolder other;
        Storage there(other.path());
        DataFile& g = there.file(C);
        ASSERT_EQ(g.create(), 0);
        ASSERT_TRUE(testing_support::alterDatabase(other.path(), change)) << change;
        EXPECT_EQ(g.open(), InvalidRecordDeclaration) << change;
    }
}

TEST_F(StorageTest, AColumnLostWhileOpenIsAnErrorNeverItsNameAsAText) {
    addRow(1, "uno");
    f.set(C.KeyCodigo);
    ASSERT_EQ(f.next(), 0);
    // The column goes while f is open and has already read a row.
    ASSERT_TRUE(testing_support::alterDatabase(dir.path(), "ALTER TABLE Coberturas DROP COLUMN NOTAS"));
    f.set(C.KeyCodigo);
    EXPECT_EQ(f.next(), FileSystemError);
    // After the failed read, NOTAS must not hold the text "NOTAS".
    EXPECT_NE(f.rec().getString(C.NOTAS), "NOTAS");
}

TEST_F(StorageTest, OlderLayoutIsUpgradedAndNewerOneRefused) {
    struct V1 : FileDef {
        V1() : FileDef("Cuentas", "CTA") {}
        Fld NRO = longField("NRO");
        Key KeyNro = key("KeyNro", {NRO});
    };
    struct V2 : FileDef {
        // V2 passes 2 after the file name and adds SALDO and a duplicate-allowing key on it.
        V2() : FileDef("Cuentas", "CTA", "Cuentas.tps", 2) {}
        Fld NRO = longField("NRO");
        Fld SALDO = decimalField("SALDO", 15, 2);
        Key KeyNro = key("KeyNro", {NRO});
        Key KeySaldo = key("KeySaldo", {SALDO}, Dup);
    };
    static const V1 v1;
    static const V2 v2;
    DataFile& old = storage.file(v1);
    ASSERT_NO_FATAL_FAILURE(madeWithOne(old, v1.NRO, 5));
    ASSERT_EQ(old.close(), 0);

    Storage newer(dir.path());
    DataFile& now = newer.file(v2);
    // Opening with V2 changes the stored table made by V1.
    ASSERT_EQ(now.open(), 0) << currentError().text;
    now.rec().set(v2.NRO, 5);
    ASSERT_EQ(now.get(v2.KeyNro), 0);
    // The row written under V1 reads the new SALDO column as zero with two places.
    EXPECT_EQ(now.rec().getDecimal(v2.SALDO).toString(), "0.00");
    EXPECT_EQ(now.close(), 0);

    Storage older(dir.path());
    // Once the stored table follows V2, the older V1 declaration is refused.
    EXPECT_EQ(older.file(v1).open(), InvalidRecordDeclaration);
}

// A list read a range of the old column: the storage's index over it does not keep the
// upgrade from dropping the column.
TEST_F(StorageTest, AColumnARangeWasReadOnIsDroppedByTheUpgrade) {
    struct V1 : FileDef {
        V1() : FileDef("Saldos", "SAL") {}
        Fld NRO = longField("NRO");
        Fld VIEJO = shortField("VIEJO");
        Key KeyNro = key("KeyNro", {NRO});
    };
    struct V2 : FileDef {
        // droppedAt(2, "VIEJO") declares that VIEJO leaves the table with V2.
        V2() : FileDef("Saldos", "SAL", "Saldos.tps", 2) { droppedAt(2, "VIEJO"); }
        Fld NRO = longField("NRO");
        Key KeyNro = key("KeyNro", {NRO});
    };
    static const V1 v1;
    static const V2 v2;
    DataFile& old = storage.file(v1);
    ASSERT_NO_FATAL_FAILURE(madeWithOne(old, v1.NRO, 5));
    Record blank(v1.decl());
    // A range over VIEJO with a blank record, read through KeyNro below, so the old column has
    // been used for a range read before the upgrade.
    old.setRange({v1.VIEJO}, blank);
    old.set(v1.KeyNro);
    ASSERT_EQ(old.next(), 0);
    EXPECT_EQ(old.rec().getLong(v1.NRO), 5);
    ASSERT_EQ(old.close(), 0);

    Storage newer(dir.path());
    DataFile& now = newer.file(v2);
    ASSERT_EQ(now.open(), 0) << currentError().text;
    now.rec().set(v2.NRO, 5);
    // The upgrade went through despite that read, and row 5 is still found by its key.
    EXPECT_EQ(now.get(v2.KeyNro), 0);
}

TEST_F(StorageTest, TwoFoldersInOneTransaction) {
    testing_support::TempFolder other;
    struct Ledger : FileDef {
        Ledger() : FileDef("Asientos", "ASI") {}
        Fld NRO = longField("NRO");
        Key KeyNro = key("KeyNro", {NRO});
    };
    static const Ledger L;
    DataFile& l = storage.file(L);
    // Places the ledger in another folder, so the transaction spans two folder databases.
    l.setName((other.path() / "Asientos.tps").string());
    ASSERT_EQ(l.create(), 0);
    ASSERT_EQ(l.open(), 0);
    // create made that folder its own folder database.
    ASSERT_TRUE(std::filesystem::exists(other.path() / "tarvio.db"));
    ASSERT_EQ(storage.logout(1, {&f, &l}), 0);
    addRow(1, "uno");
    l.rec().set(L.NRO, 7);
    ASSERT_EQ(l.add(), 0);
    // Rolling back undoes the writes in both folders.
    ASSERT_EQ(storage.rollback(), 0);
    EXPECT_EQ(f.records(), 0);
    EXPECT_EQ(l.records(), 0);
    ASSERT_EQ(storage.logout(1, {&f, &l}), 0);
    addRow(1, "uno");
    // l's record still holds NRO 7 from before the rollback.
    ASSERT_EQ(l.add(), 0);
    ASSERT_EQ(storage.commit(), 0);
    EXPECT_EQ(f.records(), 1);
    EXPECT_EQ(l.records(), 1);
}

TEST_F(StorageTest, StandaloneFileTravelsAsItsOwnDatabase) {
    testing_support::TempFolder out;
    struct Orders : FileDef {
        Orders() : FileDef("PamOps", "PAM") {}
        Fld OP = stringField("OP", 20);
    };
    static const Orders O;
    DataFile& o = storage.file(O);
    // The file lives in its own database at this path rather than in the folder database.
    o.setStandalone(out.path() / "PamOps.tps");
    ASSERT_EQ(o.create(), 0);
    ASSERT_EQ(o.open(), 0);
    o.rec().set(O.OP, "123");
    ASSERT_EQ(o.add(), 0);
    ASSERT_EQ(o.close(), 0);
    EXPECT_TRUE(std::filesystem::exists(out.path() / "PamOps.tps"));
    // name() reports the standalone path.
    EXPECT_EQ(o.name(), (out.path() / "PamOps.tps").string());
    ASSERT_EQ(o.open(), 0);
    // Reopening finds the one row, so the closed file kept what was added.
    EXPECT_EQ(o.records(), 1);
}

TEST_F(StorageTest, LockHeldByAnotherStationMakesLockAndTransactionWaitThenFail) {
    Storage other(dir.path());
    DataFile& g = other.file(C);
    ASSERT_EQ(g.open(), 0);
    // f holds the file lock taken with a wait of 1.
    ASSERT_EQ(f.lock(1), 0);
    auto start = std::chrono::steady_clock::now();
    // With a wait of 0, g's lock answers FileLocked at once.
    EXPECT_EQ(g.lock(0), FileLocked);
    EXPECT_EQ(other.logout(0.3, {&g}), FileLocked);
    // The transaction waited about 0.3 seconds before failing; 250 ms leaves room for timer slack.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    f.unlock();
    // Once f unlocks, g can take the lock.
    EXPECT_EQ(g.lock(0), 0);
    g.unlock();
}

TEST_F(StorageTest, ALockFileThatCannotBeUsedIsReportedWithItsCauseNotAsLocked) {
    // A folder where the lock file belongs: unusable even for root, as CI runs.
    const auto locks = dir.path() / ".locks";
    ASSERT_EQ(f.close(), 0);
    // Directories in place of the lock files make opening them fail with EISDIR.
    std::filesystem::remove(locks / "Coberturas.open");
    std::filesystem::create_directory(locks / "Coberturas.open");
    std::filesystem::create_directory(locks / "Coberturas.lock");
    struct Case {
        const char* verb;
        std::function<int()> run;
    };
    // Rebinds the closed coverages file for the three cases below.
    DataFile& g = storage.file(C);
    for (const Case& c : {Case{"open", [&] { return g.open(); }},
                          Case{"lock",
                               [&] {
                                   // Clearing the open-lock directory lets open succeed, so lock
                                   // is the step that meets the lock-file directory.
                                   std::filesystem::remove(locks / "Coberturas.open");
                                   EXPECT_EQ(g.open(), 0);
                                   return g.lock(0);
                               }},
                          Case{"logout", [&] { return storage.logout(0, {&g}); }}}) {
        // Each verb reports FileSystemError carrying EISDIR, the file's name and the system's text
        // for EISDIR, never FileLocked.
        EXPECT_EQ(c.run(), FileSystemError) << c.verb;
        EXPECT_EQ(currentError().fileCode, EISDIR) << c.verb;
        EXPECT_NE(currentError().fileText.find("Coberturas"), std::string::npos) << currentError().fileText;
        EXPECT_NE(currentError().fileText.find(std::strerror(EISDIR)), std::string::npos) << currentError().fileText;
    }
    (void)g.close();             // open or not, as the case left it
    // Root ignores the folder permissions below, so that check runs only for other users.
    if (geteuid() == 0) return;  // permissions do not bind root
    std::filesystem::remove(locks / "Coberturas.open");
    // With only read and execute, no lock file can be made in the folder, so open fails with
    // EACCES.
    std::filesystem::permissions(locks, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(g.open(), FileSystemError);
    EXPECT_EQ(currentError().fileCode, EACCES);
    // Write permission is given back so the temporary folder can be removed.
    std::filesystem::permissions(locks, std::filesystem::perms::owner_all);
}

TEST_F(StorageTest, ExclusiveOpenIsRecoveredOnceWithinTheRecoverWait) {
    ASSERT_EQ(f.close(), 0);
    Storage other(dir.path());
    DataFile& g = other.file(C);
    // g opens the file with ReadWriteDenyAll, so f's open answers FileLocked.
    ASSERT_EQ(g.open(ReadWriteDenyAll), 0);
    EXPECT_EQ(f.open(), FileLocked);
    storage.setRecoverWaitCap(std::chrono::milliseconds(1));
    // With the wait cap at 1 ms the requested recovery wait is cut short, and the open still
    // answers FileLocked.
    ASSERT_EQ(f.send("Recover=10"), 0);
    EXPECT_EQ(f.open(), FileLocked);
    std::thread release([&] {
        // The helper thread closes g only once f's open has begun waiting on the lock.
        EXPECT_TRUE(testing_support::lockWaitBegan());
        (void)g.close();  // on the helper thread: the open below shows it
    });
    storage.setRecoverWaitCap(std::chrono::seconds(5));
    ASSERT_EQ(f.send("Recover=10"), 0);
    // With a cap of 5 seconds the open waits long enough to see g's close and succeeds.
    EXPECT_EQ(f.open(), 0);
    release.join();
}

TEST_F(StorageTest, SecondProcessWaitsForTheWriterAndTakesTheErrorPath) {
    addRow(1, "uno");
    ASSERT_EQ(storage.logout(1, {&f}), 0);
    f.rec().set(C.CODIGO, 1);
    ASSERT_EQ(f.get(C.KeyCodigo), 0);
    f.rec().set(C.NOMBRE, "half");
    // The put is left uncommitted while another process tries the file.
    ASSERT_EQ(f.put(), 0);
    pid_t child = fork();
    if (child == 0) {
        // The child process uses its own Storage on the same folder.
        Storage mine(dir.path());
        DataFile& g = mine.file(C);
        int rc = g.open();
        if (rc == 0) rc = mine.logout(0.3, {&g});
        // _exit ends the child without running the test framework's exit code; status 0 means the
        // child saw FileLocked.
        _exit(rc == FileLocked ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The rollback drops the "half" put, so the row reads "uno" again.
    ASSERT_EQ(storage.rollback(), 0);
    f.rec().set(C.CODIGO, 1);
    ASSERT_EQ(f.get(C.KeyCodigo), 0);
    EXPECT_EQ(f.rec().getString(C.NOMBRE), "uno");
}

TEST_F(StorageTest, PagingBackAndForthInTheMiddle) {
    for (int i = 1; i <= 200; ++i) addRow(i, "n");
    f.setReadAhead(21);
    f.rec().set(C.CODIGO, 100);
    f.setFromRecord(C.KeyCodigo);
    // The first next reads 100 itself, since setFromRecord takes the first key not below it;
    // twenty nexts end on 119.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(f.next(), 0);
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 119);
    // Twenty steps back from 119 end on 99, below the starting locator, through read-ahead batches
    // of 21.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(f.previous(), 0);
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 99);
}

}  // namespace

namespace {

TEST_F(StorageTest, FolderSnapshotHoldsOnlyCommittedWork) {
    addRow(1, "uno");
    ASSERT_EQ(storage.logout(1, {&f}), 0);
    // Row 2 stays uncommitted until the thread below has finished the copy.
    addRow(2, "dos");  // not committed while the copy is taken
    testing_support::TempFolder out;
    // Taken by another station while the transaction is open.
    std::thread copier([&] {
        // The copying station opens its own Storage on the folder.
        Storage other(dir.path());
        EXPECT_EQ(other.snapshotFolder(dir.path(), out.path() / Storage::folderDatabaseName()), 0);
    });
    // Joined before commit, so the snapshot is taken while row 2 is still uncommitted.
    copier.join();
    ASSERT_EQ(storage.commit(), 0);

    Storage copy(out.path());
    DataFile& g = copy.file(C);
    ASSERT_EQ(g.open(), 0);
    EXPECT_EQ(g.records(), 1) << "what was not committed when the copy was taken stays out";
}

// Another station reading the folder keeps a table being made from committing.
TEST_F(StorageTest, ATableMadeWhileAnotherStationReadsWaitsAndIsUndoneWholeWhenItCannot) {
    struct Notes : FileDef {
        Notes() : FileDef("Notas", "NOT") {}
        Fld NRO = longField("NRO");
        Key KeyNro = key("KeyNro", {NRO});
    };
    static const Notes N;
    // The cast requires a SQLite backend; the busy wait set here bounds how long each write waits
    // for the reader.
    static_cast<SqliteBackend&>(storage.backend()).setBusyWait(50);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / Storage::folderDatabaseName()).c_str(), &reader), SQLITE_OK);
    // SQLite's BEGIN is deferred, so the SELECT is what takes the read lock held until COMMIT.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr), SQLITE_OK);
    DataFile& n = storage.file(N);
    // Making the table cannot commit while the reader holds its lock.
    EXPECT_EQ(n.create(), FileLocked);
    EXPECT_FALSE(storage.inTransaction()) << "nothing may stay open for later writes to join";
    // The failed create left no table behind.
    EXPECT_EQ(n.open(), FileNotFound);
    // A later transaction waits for the reader as any does, and says so when it keeps on.
    EXPECT_EQ(storage.logout(0.05, {&f}), 0);
    // Starting the transaction went through; the write below is blocked at commit instead.
    addRow(1, "uno");
    EXPECT_EQ(storage.commit(), FileLocked);
    storage.rollback();
    // Once the reader commits and closes, the same create succeeds.
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(n.create(), 0);
    EXPECT_EQ(n.open(), 0);
}

// Older settings recorded the data folder relative to where the program runs.
TEST(DataFolder, ARelativeFolderIsResolvedOnceAndAMissingOneIsNamed) {
    namespace fs = std::filesystem;
    // The folder holds a directory datos and a plain file archivo for the cases below.
    testing_support::TempFolder dir;
    fs::create_directories(dir / "datos");
    testing_support::writeFile(dir / "archivo", "x");
    struct Cwd {
        // Restores the working directory on every exit from the test, failed assertions included.
        fs::path was = fs::current_path();
        ~Cwd() { fs::current_path(was); }
    } cwd;
    fs::current_path(dir.path());
    struct Case {
        const char* folder;
        int created;         // what create() answers
        const char* where;   // the folder database made, below dir
        const char* said;    // part of the error text
    };
    // Three spellings of the same folder, one missing folder and one regular file; a failing case
    // must name the full path below dir in its error.
    const Case cases[] = {
        {"datos", 0, "datos", ""},
        {"./datos/", 0, "datos", ""},
        {"otro/../datos", 0, "datos", ""},
        {"faltante", PathNotFound, "", "faltante does not exist"},
        {"archivo", PathNotFound, "", "archivo is a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        Storage storage{c.folder};
        Storage::setCurrent(&storage);
        // The folder is absolute right after construction, whatever was given.
        EXPECT_TRUE(storage.dataFolder().is_absolute());
        DataFile& f = storage.file(coverages());
        EXPECT_EQ(f.create(), c.created);
        if (c.created == 0) {
            EXPECT_TRUE(fs::exists(dir / c.where / Storage::folderDatabaseName()));
            EXPECT_EQ(f.open(), 0);
            // Moving elsewhere afterwards changes nothing: the folder was taken whole.
            fs::current_path(dir / c.where);
            // The file still opens in its own folder after the working directory changes.
            EXPECT_EQ(f.records(), 0);
            EXPECT_EQ(f.close(), 0);
            fs::current_path(dir.path());
        } else {
            // The error text names the full path below dir, not just the name as given.
            EXPECT_NE(currentError().text.find((dir / c.said).string()), std::string::npos) << currentError().text;
        }
        Storage::setCurrent(nullptr);
    }
    // No datos/datos appeared, so no folder was resolved again after the working directory moved.
    EXPECT_FALSE(fs::exists(dir / "datos" / "datos"));
}

}  // namespace
