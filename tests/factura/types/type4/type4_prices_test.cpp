// The haemodialysis module of a type-4 coverage by its session range, and coverage 6002's
// distance bands.
#include <gtest/gtest.h>

#include "factura/types/type4/type4_prices.h"

namespace {

using namespace factura::type4;
using rt::Decimal;

TEST(Type4Prices, HaemodialysisByTheSessionRange) {
    // Range 12 to 13, module 1000, session 80.
    struct Case {
        int coverage;
        long sessions;
        long expected;
        long extra;
    } cases[] = {
        {5501, 10, 800, 0},  {5501, 12, 1000, 0}, {5501, 13, 1000, 0}, {5501, 15, 1160, 2},
        {5502, 15, 1160, 2}, {5702, 15, 1160, 2}, {6002, 15, 1000, 0},  {6002, 10, 800, 0},
        {6010, 15, 1160, 2},  // a general coverage bills the sessions beyond the range as the others do
        {6010, 12, 1000, 0},
    };
    for (const auto& c : cases) {
        const auto a = haemodialysis(c.coverage, c.sessions, {12, 13}, Decimal(1000), Decimal(80));
        EXPECT_EQ(a.amount, Decimal(c.expected)) << c.coverage << " " << c.sessions;
        EXPECT_EQ(a.extraSessions, c.extra) << c.coverage << " " << c.sessions;
    }
}

TEST(Type4Prices, DistanceBandsOfCoverage6002) {
    struct Case {
        const char* km;
        const char* expected;  // of a base of 1000
    } cases[] = {{"15", "0"}, {"15.01", "150"}, {"40", "150"}, {"60", "150"},
                 {"60.5", "200"}, {"100", "200"}, {"101", "300"}, {"0", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(bandShare(Decimal(1000), *Decimal::parse(c.km)), *Decimal::parse(c.expected)) << c.km;
}

}  // namespace
