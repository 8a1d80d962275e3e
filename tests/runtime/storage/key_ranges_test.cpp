// Every seek a key can take is planned by SQLite as a range on the key's index covering
// the whole key, never as a range on its leading part that walks the rest.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <tuple>

#include "runtime/errors.h"
#include "runtime/storage/sqlite_backend.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "support/temp_folder.h"

using namespace rt;

namespace {

struct Sessions : FileDef {
    Sessions() : FileDef("Sesiones", "SES") {}
    Fld GRUPO = shortField("GRUPO");
    Fld NOMBRE = stringField("NOMBRE", 20);
    Fld NUMERO = longField("NUMERO");
    Fld SIGLA = stringField("SIGLA", 5);
    Key KeyExacta = key("KeyExacta", {GRUPO, NOMBRE}, Dup);
    Key KeySinMayusculas = key("KeySinMayusculas", {GRUPO, NOMBRE}, Dup | NoCase);
    Key KeyDescendente = key("KeyDescendente", {GRUPO, desc(NUMERO)}, Dup);
    Key KeyOpcional = key("KeyOpcional", {SIGLA, NUMERO}, NoCase | Opt);
    Key KeyUnica = key("KeyUnica", {NUMERO, SIGLA});
};
const Sessions& sessions() {
    static const Sessions s;
    return s;
}

struct PlanCase {
    const char* name;
    Key key;  // invalid: record order
    bool forward;
    std::vector<Fld> fixed;  // the fields a range holds at one value
    std::string index;       // the index every statement reads
    // The index constraint of each read of the seek's statement, in order.
    std::vector<std::string> ranges;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

// The reads of a statement's plan: its lines that search or scan a table, or sort.
std::vector<std::string> reads(const std::vector<std::string>& plan) {
    std::vector<std::string> out;
    for (const auto& line : plan)
        if (line.starts_with("SEARCH ") || line.starts_with("SCAN ") || line.find("TEMP B-TREE") != std::string::npos)
            out.push_back(line);
    return out;
}

// A folder with the file made and open.
struct SessionsFolder {
    testing_support::TempFolder dir;
    Storage storage{dir.path()};
    DataFile& f = storage.file(sessions());
    SessionsFolder() {
        EXPECT_EQ(f.create(), 0);
        EXPECT_EQ(f.open(), 0);
    }
};

class KeyRanges : public ::testing::TestWithParam<PlanCase> {};

// Each read of the statement a seek after a boundary runs is a range on an index over
// every part of the key (and, for a duplicate key, the record place after them), in the
// index's order: none walks again the rows read before, however many share the key's
// leading parts, and nothing is sorted.
TEST_P(KeyRanges, EverySeekIsARangeOnTheWholeKey) {
    SessionsFolder folder;
    auto& f = folder.f;
    const auto& c = GetParam();
    SeekRequest req;
    req.key = c.key.index;
    req.boundary = &f.rec();
    req.forward = c.forward;
    for (Fld field : c.fixed) req.fixedSlots.push_back(field.slot);
    req.fixedValues = &f.rec();
    auto& backend = dynamic_cast<SqliteBackend&>(folder.storage.backend());
    // The index a range reads is made by its first seek.
    if (!c.fixed.empty()) {
        std::vector<Record> rows;
        std::vector<StoredRow> meta;
        ASSERT_EQ(backend.seek(f.table(), req, rows, meta), 0);
    }
    const auto plan = reads(backend.explainSeek(f.table(), req));
    ASSERT_EQ(plan.size(), c.ranges.size()) << testing::PrintToString(plan);
    for (size_t i = 0; i < plan.size(); ++i) {
        EXPECT_TRUE(plan[i].starts_with("SEARCH ")) << plan[i];
        EXPECT_TRUE(plan[i].ends_with("INDEX Sesiones__" + c.index + " (" + c.ranges[i] + ")")) << plan[i];
    }
}

const Sessions& S = sessions();
INSTANTIATE_TEST_SUITE_P(
    EachKeyKind, KeyRanges,
    ::testing::Values(
        PlanCase{"DuplicateForward",
                 S.KeyExacta,
                 true,
                 {},
                 "KeyExacta",
                 {"GRUPO=? AND NOMBRE=? AND rowid>?", "(GRUPO,NOMBRE)>(?,?)"}},
        PlanCase{"DuplicateBackward",
                 S.KeyExacta,
                 false,
                 {},
                 "KeyExacta",
                 {"GRUPO=? AND NOMBRE=? AND rowid<?", "(GRUPO,NOMBRE)<(?,?)"}},
        PlanCase{"DuplicateCaseInsensitiveForward",
                 S.KeySinMayusculas,
                 true,
                 {},
                 "KeySinMayusculas",
                 {"GRUPO=? AND NOMBRE=? AND rowid>?", "(GRUPO,NOMBRE)>(?,?)"}},
        PlanCase{"DuplicateCaseInsensitiveBackward",
                 S.KeySinMayusculas,
                 false,
                 {},
                 "KeySinMayusculas",
                 {"GRUPO=? AND NOMBRE=? AND rowid<?", "(GRUPO,NOMBRE)<(?,?)"}},
        PlanCase{"DescendingPartForward",
                 S.KeyDescendente,
                 true,
                 {},
                 "KeyDescendente",
                 {"GRUPO=? AND NUMERO=? AND rowid>?", "GRUPO=? AND NUMERO<?", "GRUPO>?"}},
        PlanCase{"DescendingPartBackward",
                 S.KeyDescendente,
                 false,
                 {},
                 "KeyDescendente",
                 {"GRUPO=? AND NUMERO=? AND rowid<?", "GRUPO=? AND NUMERO>?", "GRUPO<?"}},
        PlanCase{"UniqueForward", S.KeyUnica, true, {}, "KeyUnica", {"(NUMERO,SIGLA)>(?,?)"}},
        PlanCase{"UniqueBackward", S.KeyUnica, false, {}, "KeyUnica", {"(NUMERO,SIGLA)<(?,?)"}},
        PlanCase{"OptionalCaseInsensitiveForward", S.KeyOpcional, true, {}, "KeyOpcional", {"(SIGLA,NUMERO)>(?,?)"}},
        PlanCase{"OptionalCaseInsensitiveBackward", S.KeyOpcional, false, {}, "KeyOpcional", {"(SIGLA,NUMERO)<(?,?)"}},
        // A range of one group: the parts the range holds are no longer compared, the rest are.
        PlanCase{"RangeOfADuplicateKeysFirstPart",
                 S.KeyExacta,
                 true,
                 {S.GRUPO},
                 "KeyExacta",
                 {"GRUPO=? AND NOMBRE=? AND rowid>?", "GRUPO=? AND NOMBRE>?", "GRUPO=?"}},
        PlanCase{"RangeOfADescendingKeysFirstPart",
                 S.KeyDescendente,
                 false,
                 {S.GRUPO},
                 "KeyDescendente",
                 {"GRUPO=? AND NUMERO=? AND rowid<?", "GRUPO=? AND NUMERO>?", "GRUPO=?"}},
        PlanCase{"RangeOfAKeyPartAndAnotherField",
                 S.KeyExacta,
                 true,
                 {S.GRUPO, S.NUMERO},
                 "range___0_2_k0",
                 {"GRUPO=? AND NUMERO=? AND NOMBRE=? AND rowid>?", "GRUPO=? AND NUMERO=? AND NOMBRE>?",
                  "GRUPO=? AND NUMERO=?"}},
        PlanCase{"RangeInAnotherKeysOrder",
                 S.KeyOpcional,
                 true,
                 {S.GRUPO},
                 "range___0_k3",
                 {"GRUPO=? AND (SIGLA,NUMERO)>(?,?)"}},
        PlanCase{"RangeInRecordOrder", Key{}, true, {S.GRUPO}, "range___0_k-1", {"GRUPO=? AND rowid>?"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The arms of every key kind meet in key order: paging across runs of equal keys in both
// directions, a few rows a round trip, reads every row once, equal keys in record order.
TEST(KeyRangesPaging, EveryKeyKindPagesAcrossRunsOfEqualKeys) {
    SessionsFolder folder;
    auto& f = folder.f;
    auto& storage = folder.storage;
    const auto& S = sessions();
    ASSERT_EQ(storage.logout(1, {&f}), 0);
    for (int i = 0; i < 60; ++i) {
        f.rec().clear();
        f.rec().set(S.GRUPO, i % 3);
        f.rec().set(S.NUMERO, i / 3);
        f.rec().set(S.SIGLA, "S" + std::to_string(i));
        // Ten rows of each group share a name exactly, twenty ignoring case.
        f.rec().set(S.NOMBRE, std::string(i % 2 ? "nombre " : "NOMBRE ") + char('A' + i / 30));
        ASSERT_EQ(f.add(), 0);
    }
    ASSERT_EQ(storage.commit(), 0);
    auto lower = [](std::string t) {
        for (auto& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    // The key's order as a tuple, written out for each key.
    auto order = [&](Key k, const Record& r) -> std::tuple<long long, std::string, long long> {
        const std::string name(clip(r.getString(S.NOMBRE))), sigla(clip(r.getString(S.SIGLA)));
        if (k == S.KeyExacta) return {r.getLong(S.GRUPO), name, 0};
        if (k == S.KeySinMayusculas) return {r.getLong(S.GRUPO), lower(name), 0};
        if (k == S.KeyDescendente) return {r.getLong(S.GRUPO), "", -r.getLong(S.NUMERO)};
        if (k == S.KeyOpcional) return {0, lower(sigla), r.getLong(S.NUMERO)};
        return {r.getLong(S.NUMERO), sigla, 0};
    };
    for (Key k : {S.KeyExacta, S.KeySinMayusculas, S.KeyDescendente, S.KeyOpcional, S.KeyUnica}) {
        SCOPED_TRACE(S.decl().key(k).name);
        std::vector<long long> forward, backward;
        f.setReadAhead(7);
        f.set(k);
        std::tuple<long long, std::string, long long> last;
        while (f.next() == 0) {
            const auto now = order(k, f.rec());
            if (!forward.empty()) {
                EXPECT_LE(last, now);
                if (last == now) {
                    EXPECT_LT(forward.back(), f.pointer()) << "equal keys in record order";
                }
            }
            last = now;
            forward.push_back(f.pointer());
        }
        f.set(k);
        while (f.previous() == 0) backward.push_back(f.pointer());
        ASSERT_EQ(forward.size(), 60u);
        EXPECT_EQ(std::vector<long long>(backward.rbegin(), backward.rend()), forward);
        // From the middle: 10 on and 10 back lands where it started.
        f.set(k);
        for (int i = 0; i < 25; ++i) ASSERT_EQ(f.next(), 0);
        for (int i = 0; i < 10; ++i) ASSERT_EQ(f.next(), 0);
        EXPECT_EQ(f.pointer(), forward[34]);
        for (int i = 0; i < 10; ++i) ASSERT_EQ(f.previous(), 0);
        EXPECT_EQ(f.pointer(), forward[24]);
    }
    f.set(S.KeyDescendente);
    ASSERT_EQ(f.next(), 0);
    EXPECT_EQ(f.rec().getLong(S.GRUPO), 0);
    EXPECT_EQ(f.rec().getLong(S.NUMERO), 19);
}

// A list of one group reads the group's rows only, in the order's key, as a range of an
// index: the key's own when it leads with the group, one the storage makes otherwise.
TEST(RangeReads, OneGroupIsReadAsARangeOfAnIndexInTheKeysOrder) {
    SessionsFolder folder;
    auto& f = folder.f;
    const auto& S = sessions();
    ASSERT_EQ(folder.storage.logout(1, {&f}), 0);
    for (int i = 0; i < 30; ++i) {
        f.rec().clear();
        f.rec().set(S.GRUPO, i % 3);
        f.rec().set(S.NUMERO, 100 - i);
        f.rec().set(S.SIGLA, "S" + std::to_string(i % 7));
        f.rec().set(S.NOMBRE, "N" + std::to_string(50 - i));
        ASSERT_EQ(f.add(), 0);
    }
    ASSERT_EQ(folder.storage.commit(), 0);
    struct Case {
        const char* name;
        Key key;  // invalid: record order
        std::string index;
    };
    const Case cases[] = {
        {"a key leading with the group", S.KeyExacta, "Sesiones__KeyExacta"},
        {"a key without it", S.KeyOpcional, "Sesiones__range___0_k3"},
        {"record order", Key{}, "Sesiones__range___0_k-1"},
    };
    Record group(S.decl());
    group.set(S.GRUPO, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileCursor cursor(f);
        cursor.setRange({S.GRUPO}, group);
        auto start = [&] { c.key.valid() ? cursor.set(c.key) : cursor.setOrder(); };
        // What the whole file read through the filter gives.
        std::vector<long long> expected;
        f.setRange({}, group);
        c.key.valid() ? f.set(c.key) : f.setOrder();
        while (f.next() == 0)
            if (f.rec().getLong(S.GRUPO) == 1) expected.push_back(f.pointer());
        ASSERT_EQ(expected.size(), 10u);
        std::vector<long long> forward, backward;
        cursor.setReadAhead(3);
        start();
        while (cursor.next() == 0) forward.push_back(cursor.pointer());
        EXPECT_EQ(forward, expected);
        start();
        while (cursor.previous() == 0) backward.push_back(cursor.pointer());
        EXPECT_EQ(std::vector<long long>(backward.rbegin(), backward.rend()), expected);
        // On from a place in the middle, as a page move does.
        start();
        for (int i = 0; i < 4; ++i) ASSERT_EQ(cursor.next(), 0);
        const std::string at = c.key.valid() ? cursor.position(c.key) : cursor.position();
        ASSERT_EQ(c.key.valid() ? cursor.reset(c.key, at) : cursor.reset(at), 0);
        ASSERT_EQ(cursor.next(), 0);
        EXPECT_EQ(cursor.pointer(), expected[3]);
        ASSERT_EQ(cursor.next(), 0);
        EXPECT_EQ(cursor.pointer(), expected[4]);

        SeekRequest req;
        req.key = c.key.valid() ? c.key.index : -1;
        req.boundary = &cursor.rec();
        req.fixedSlots = {S.GRUPO.slot};
        req.fixedValues = &group;
        for (const auto& plan : reads(dynamic_cast<SqliteBackend&>(folder.storage.backend()).explainSeek(f.table(), req))) {
            EXPECT_TRUE(plan.starts_with("SEARCH ")) << plan;
            EXPECT_NE(plan.find("INDEX " + c.index + " (GRUPO=?"), std::string::npos) << plan;
        }
    }
    // The storage's own indexes are no keys of the file: it opens as it was.
    ASSERT_EQ(f.close(), 0);
    EXPECT_EQ(f.open(), 0);
}

// A report's read of a long history: the rows holding some fields at one value and one
// field between two values, in record order, read as one range of an index (a declared
// key's where one leads with those fields, one the storage makes otherwise).
TEST(RangeReads, RowsBetweenTwoValuesAreOneRangeOfAnIndexInRecordOrder) {
    SessionsFolder folder;
    auto& f = folder.f;
    const auto& S = sessions();
    ASSERT_EQ(folder.storage.logout(1, {&f}), 0);
    for (int i = 0; i < 40; ++i) {
        f.rec().clear();
        f.rec().set(S.GRUPO, i % 2);
        f.rec().set(S.NUMERO, (i * 7) % 20);
        f.rec().set(S.NOMBRE, "N" + std::to_string((i * 3) % 10));
        f.rec().set(S.SIGLA, "S" + std::to_string(i));
        ASSERT_EQ(f.add(), 0);
    }
    ASSERT_EQ(folder.storage.commit(), 0);
    struct Case {
        const char* name;
        std::vector<Fld> fixed;
        Fld field;
        std::function<void(Record& low, Record& high)> bounds;
        std::function<bool(const Record&)> holds;
        std::string index;
    };
    auto text = [](const Record& r, Fld field) { return std::string(clip(r.getString(field))); };
    const Case cases[] = {
        {"a group's numbers from 5 to 9, as a key in the other direction reads them",
         {S.GRUPO},
         S.NUMERO,
         [&](Record& low, Record& high) {
             low.set(S.GRUPO, 1);
             low.set(S.NUMERO, 5);
             high.set(S.NUMERO, 9);
         },
         [&](const Record& r) { return r.getLong(S.GRUPO) == 1 && r.getLong(S.NUMERO) >= 5 && r.getLong(S.NUMERO) <= 9; },
         "Sesiones__KeyDescendente"},
        {"a group's names, as a key reads them",
         {S.GRUPO},
         S.NOMBRE,
         [&](Record& low, Record& high) {
             low.set(S.GRUPO, 0);
             low.set(S.NOMBRE, "N2");
             high.set(S.NOMBRE, "N6");
         },
         [&](const Record& r) { return r.getLong(S.GRUPO) == 0 && text(r, S.NOMBRE) >= "N2" && text(r, S.NOMBRE) <= "N6"; },
         "Sesiones__KeyExacta"},
        {"initials of every group, which no key reads exactly",
         {},
         S.SIGLA,
         [&](Record& low, Record& high) {
             low.set(S.SIGLA, "S1");
             high.set(S.SIGLA, "S2");
         },
         [&](const Record& r) { return text(r, S.SIGLA) >= "S1" && text(r, S.SIGLA) <= "S2"; },
         "Sesiones__range___b3"},
        {"a group's initials",
         {S.GRUPO},
         S.SIGLA,
         [&](Record& low, Record& high) {
             low.set(S.GRUPO, 1);
             low.set(S.SIGLA, "S1");
             high.set(S.SIGLA, "S3");
         },
         [&](const Record& r) { return r.getLong(S.GRUPO) == 1 && text(r, S.SIGLA) >= "S1" && text(r, S.SIGLA) <= "S3"; },
         "Sesiones__range___0_b3"},
    };
    auto& backend = dynamic_cast<SqliteBackend&>(folder.storage.backend());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record low(S.decl()), high(S.decl());
        c.bounds(low, high);
        std::vector<long long> expected;
        f.setOrder();
        while (f.next() == 0)
            if (c.holds(f.rec())) expected.push_back(f.pointer());
        ASSERT_FALSE(expected.empty());
        std::vector<Record> rows;
        std::vector<StoredRow> places;
        ASSERT_EQ(f.readBetween(c.fixed, c.field, low, high, rows, places), 0);
        std::vector<long long> read;
        for (size_t i = 0; i < places.size(); ++i) {
            read.push_back(places[i].pos);
            EXPECT_TRUE(c.holds(rows[i]));
        }
        EXPECT_EQ(read, expected);
        std::vector<int> fixed;
        for (Fld field : c.fixed) fixed.push_back(field.slot);
        const std::string plan = backend.explainBetween(f.table(), fixed, c.field.slot);
        EXPECT_TRUE(plan.starts_with("SEARCH ")) << plan;
        EXPECT_NE(plan.find("INDEX " + c.index + " ("), std::string::npos) << plan;
    }
    // A failed read is the storage's error, with nothing read.
    folder.storage.failRangeRead("Sesiones", AccessDenied);
    std::vector<Record> rows;
    std::vector<StoredRow> places;
    Record low(S.decl()), high(S.decl());
    high.set(S.NUMERO, 20);
    EXPECT_EQ(f.readBetween({}, S.NUMERO, low, high, rows, places), AccessDenied);
    EXPECT_TRUE(places.empty());
    // The storage's own indexes are no keys of the file: it opens as it was.
    ASSERT_EQ(f.close(), 0);
    EXPECT_EQ(f.open(), 0);
}

}  // namespace
