// The invariant every billing test ends with, on a sound folder and on each kind of fault.
#include <gtest/gtest.h>

#include "factura/support/billing_folder.h"

namespace {

using testing_support::billingInvariantFaults;
using testing_support::invariantFaults;

class Invariant : public testing_support::BillingFolder {
protected:
    // These tests look at the faults themselves; the fixture's own check is left out.
    void TearDown() override {}
    void annul(long code) {
        auto& f = file(rec::FactCab());
        f.rec().set(rec::FactCab().CODIGO, code);
        ASSERT_EQ(f.get(rec::FactCab().KeyCodigoRelation), 0);
        f.rec().set(rec::FactCab().ESTADO, 2);
        ASSERT_EQ(f.put(), 0);
    }
};

TEST_F(Invariant, ASoundFolderHasNoFault) {
    ASSERT_EQ(header(121, 12, 27, 150.30), 0);
    ASSERT_EQ(line(121, 100.10), 0);
    ASSERT_EQ(line(121, 50.20), 0);
    ASSERT_EQ(header(122, 12, 30, 0), 0);  // in force, nothing billed
    ASSERT_EQ(header(123, 12, 30, 80.50), 0);
    annul(123);  // annulled: its old total stands without lines
    EXPECT_TRUE(billingInvariantFaults().empty());
}

TEST_F(Invariant, AFaultyFolderShowsEachFault) {
    ASSERT_EQ(header(121, 12, 27, 150.31), 0);
    ASSERT_EQ(line(121, 150.30), 0);
    ASSERT_EQ(line(999, 10), 0);
    ASSERT_EQ(header(124, 12, 27, 20), 0);
    ASSERT_EQ(line(124, 20), 0);
    annul(124);
    EXPECT_EQ(billingInvariantFaults(),
              (std::vector<std::string>{"lines of invoice 999 without a header",
                                        "invoice 121 totals 150.31 but its lines add up to 150.30",
                                        "annulled invoice 124 keeps lines"}));
}

// A folder restored from elsewhere may hold what the code key refuses to write.
TEST(InvariantRows, ACodeHeldByTwoHeadersIsAFault) {
    EXPECT_EQ(invariantFaults({{123, 10}, {123, 0}}, {{123, 10}}),
              std::vector<std::string>{"invoice code 123 held by two headers"});
    EXPECT_TRUE(invariantFaults({{123, 0.1 + 0.2}}, {{123, 0.1}, {123, 0.2}}).empty()) << "compared to the cent";
}

}  // namespace
