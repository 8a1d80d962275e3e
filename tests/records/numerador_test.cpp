// Counters are taken inside the caller's unit of work, or in one of their own.
#include <gtest/gtest.h>

#include "records/numerador.h"
#include "runtime/errors.h"
#include "runtime/storage/unit_of_work.h"
#include "support/station.h"

namespace {

// The counter file is created and opened once per test; n is initialised from st and N, so those
// two members must stay declared above it.
class Counters : public ::testing::Test {
protected:
    testing_support::Station st;
    const rec::NumeradorFile& N = rec::Numerador();
    rt::DataFile& n = st.file(N);

    void SetUp() override {
        ASSERT_EQ(n.create(), 0);
        ASSERT_EQ(n.open(), 0);
    }
    rec::numerador::Taken take() {
        return rec::numerador::takeNumber(n, rec::numerador::kFacturas, "Facturas", 1, false);
    }
    // Reads the counter through a fresh cursor keyed by CODIGO, so it sees what storage holds
    // rather than n's record buffer; it gives 0 when no counter record is found.
    long long stored() {
        rt::FileCursor c(n);
        c.rec().set(N.CODIGO, rec::numerador::kFacturas);
        return c.get(N.KeyNumerador) == 0 ? c.rec().getLong(N.NUMERADOR) : 0;
    }
};

TEST_F(Counters, ACounterTakenInARunThatRollsBackKeepsItsNumber) {
    EXPECT_TRUE(take().added);
    ASSERT_EQ(take().rc, 0);
    EXPECT_EQ(stored(), 2) << "each number taken alone is committed";
    {
        // The run is started but never committed, so leaving this block rolls it back and undoes
        // the step from 2 to 3 that n's buffer showed.
        rt::UnitOfWork run(st.storage());
        ASSERT_EQ(run.start(1, {&n}), 0);
        ASSERT_EQ(take().rc, 0);
        EXPECT_EQ(n.rec().getLong(N.NUMERADOR), 3);
        EXPECT_TRUE(st.storage().inTransaction()) << "the counter joined the run";
    }  // the run rolls back
    EXPECT_EQ(stored(), 2);
}

TEST_F(Counters, AFailedCounterWriteKeepsTheCounter) {
    ASSERT_EQ(take().rc, 0);
    // The next write to the Numerador file fails with AccessDenied; the take reports it, leaves no
    // transaction open, and the stored counter stays at 1.
    st.storage().failWrite("Numerador", 1, rt::AccessDenied);
    EXPECT_EQ(take().rc, rt::AccessDenied);
    EXPECT_FALSE(st.storage().inTransaction());
    EXPECT_EQ(stored(), 1);
}

}  // namespace
