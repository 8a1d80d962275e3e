/*
 * Tests that LockSet takes its files all or none. When another station holds one file through all
 * the tries, the set ends with nothing locked here, and a third station can lock the first file.
 * When that file is let go during the wait, both are taken. Second and third Storage objects on
 * the same folder act as the other stations.
 */
#include "shared/files/lock_set.h"

#include <gtest/gtest.h>

#include <thread>

#include "runtime/errors.h"
#include "shared/files/checkopen.h"
#include "support/lock_wait.h"
#include "support/station.h"

namespace {

struct Scratch : rt::FileDef {
    Scratch() : FileDef("PacUnicos", "PAC7") {}
    rt::Fld X = longField("X");
};
struct Other : rt::FileDef {
    Other() : FileDef("Numerador", "NUM") {}
    rt::Fld X = longField("X");
};
const Scratch scratch;
const Other other;

TEST(LockSet, TakesAllOrNoneAndRetriesTheWholeSet) {
    testing_support::Station st;
    auto& a = st.file(scratch);
    auto& b = st.file(other);
    sh::OpenFiles open{&a, &b};

    rt::Storage second(st.folder());
    auto& b2 = second.file(other);
    ASSERT_EQ(b2.open(), 0);
    ASSERT_EQ(b2.lock(0), 0);

    {
        // Held for good by the other station: after the tries nothing stays locked here.
        sh::LockSet set({&a, &b}, 2, 0);
        EXPECT_FALSE(set.locked());
        EXPECT_EQ(rt::errorCode(), rt::FileLocked);
        EXPECT_FALSE(a.lockedHere());
        rt::Storage third(st.folder());
        auto& a3 = third.file(scratch);
        ASSERT_EQ(a3.open(), 0);
        EXPECT_EQ(a3.lock(0), 0) << "the first file was let go";
        a3.unlock();
    }
    {
        // Let go while the set waits for it: the set is taken.
        std::thread release([&] {
            EXPECT_TRUE(testing_support::lockWaitBegan());
            b2.unlock();
        });
        sh::LockSet set({&a, &b}, 5, 1);
        release.join();
        EXPECT_TRUE(set.locked());
        EXPECT_TRUE(a.lockedHere());
        EXPECT_TRUE(b.lockedHere());
    }
    // Leaving the second block releases both locks.
    EXPECT_FALSE(a.lockedHere());
}

}  // namespace
