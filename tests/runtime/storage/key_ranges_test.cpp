// Every seek a key can take is planned by SQLite as a range on the key's index covering
// the whole key, never as a range on its leading part that walks the rest.
#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "runtime/storage/sqlite_backend.h"
#include "runtime/storage/storage.h"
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
    Key KeyOpcional = key("KeyOpcional", {SIGLA, NUMERO}, Opt);
};
const Sessions& sessions() {
    static const Sessions s;
    return s;
}

struct PlanCase {
    const char* name;
    Key key;
    bool forward;
    // The index constraint of each statement the seek runs, in order.
    std::vector<std::string> ranges;
};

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

TEST_P(KeyRanges, EverySeekIsARangeOnTheWholeKey) {
    SessionsFolder folder;
    auto& f = folder.f;
    const auto& S = sessions();
    const auto& c = GetParam();
    SeekRequest req;
    req.key = c.key.index;
    req.boundary = &f.rec();
    req.forward = c.forward;
    auto plans = dynamic_cast<SqliteBackend&>(folder.storage.backend()).explainSeek(f.table(), req);
    ASSERT_EQ(plans.size(), c.ranges.size());
    const std::string index = "Sesiones__" + S.decl().key(c.key).name;
    for (size_t i = 0; i < plans.size(); ++i) {
        EXPECT_EQ(plans[i].find('\n'), std::string::npos) << plans[i];
        EXPECT_TRUE(plans[i].starts_with("SEARCH ")) << plans[i];
        EXPECT_TRUE(plans[i].ends_with("INDEX " + index + " (" + c.ranges[i] + ")")) << plans[i];
    }
}

const Sessions& S = sessions();
INSTANTIATE_TEST_SUITE_P(
    EachKeyKind, KeyRanges,
    ::testing::Values(PlanCase{"CaseSensitiveForward", S.KeyExacta, true, {"(GRUPO,NOMBRE)>(?,?)"}},
                      PlanCase{"CaseSensitiveBackward", S.KeyExacta, false, {"(GRUPO,NOMBRE)<(?,?)"}},
                      PlanCase{"CaseInsensitiveForward", S.KeySinMayusculas, true, {"(GRUPO,NOMBRE)>(?,?)"}},
                      PlanCase{"CaseInsensitiveBackward", S.KeySinMayusculas, false, {"(GRUPO,NOMBRE)<(?,?)"}},
                      PlanCase{"DescendingPartForward",
                               S.KeyDescendente,
                               true,
                               {"GRUPO=? AND NUMERO=? AND rowid>?", "GRUPO=? AND NUMERO<?", "GRUPO>?"}},
                      PlanCase{"DescendingPartBackward",
                               S.KeyDescendente,
                               false,
                               {"GRUPO=? AND NUMERO=? AND rowid<?", "GRUPO=? AND NUMERO>?", "GRUPO<?"}},
                      PlanCase{"OptionalForward", S.KeyOpcional, true, {"(SIGLA,NUMERO)>(?,?)"}},
                      PlanCase{"OptionalBackward", S.KeyOpcional, false, {"(SIGLA,NUMERO)<(?,?)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The arms of a key with a descending part meet in key order: paging across groups in
// both directions reads every row once, in order.
TEST(KeyRangesPaging, ACaseInsensitiveAndADescendingKeyPageAcrossGroups) {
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
        f.rec().set(S.NOMBRE, std::string(i % 2 ? "nombre " : "NOMBRE ") + char('A' + i / 3));
        ASSERT_EQ(f.add(), 0);
    }
    ASSERT_EQ(storage.commit(), 0);
    for (Key k : {S.KeySinMayusculas, S.KeyDescendente}) {
        std::vector<long long> forward, backward;
        f.setReadAhead(7);
        f.set(k);
        while (f.next() == 0) forward.push_back(f.pointer());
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
        for (const auto& plan : dynamic_cast<SqliteBackend&>(folder.storage.backend()).explainSeek(f.table(), req)) {
            EXPECT_TRUE(plan.starts_with("SEARCH ")) << plan;
            EXPECT_NE(plan.find("INDEX " + c.index + " (GRUPO=?"), std::string::npos) << plan;
            EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
        }
    }
    // The storage's own indexes are no keys of the file: it opens as it was.
    ASSERT_EQ(f.close(), 0);
    EXPECT_EQ(f.open(), 0);
}

}  // namespace
