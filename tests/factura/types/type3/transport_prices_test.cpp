// The transport prices of the type-3 transport runs at the edges the rules name.
#include "factura/types/type3/transport_prices.h"

#include <gtest/gtest.h>

#include <optional>


namespace {

using factura::type3::TransportInputs;

// Parses a fixture amount, taking the parsed value without a check.
rt::Decimal money(const char* text) { return rt::Decimal::parse(text).value(); }

// Complement cases are priced by coverage and original cases on the inputs' own sessions. An empty
// amount means no price, which is distinct from Decimal(0), the result at or under the distance
// limit; for example, 31 km on module M gives (62 - 60) x 12 x 20 = 480.
TEST(TransportPrices, TheDistanceRulesAtTheirEdges) {
    const struct {
        const char* what;
        bool complement;
        int coverage;
        TransportInputs in;
        std::optional<rt::Decimal> amount;
    } cases[] = {
        {"M at 30 km bills 0", false, 60, {"M", 12, 0, money("30.00"), money("20.00")}, rt::Decimal(0)},
        {"M at 31 km: (62 - 60) x 12 x 20", false, 60, {"M", 12, 0, money("31.00"), money("20.00")}, money("480")},
        {"5703 A at 10 km bills 0", true, 5703, {"A", 12, 8, money("10.00"), money("50.00")}, rt::Decimal(0)},
        {"5703 A at 12 km: 2 x 4 x 8 x 50", true, 5703, {"A", 12, 8, money("12.00"), money("50.00")}, money("3200")},
        {"5703 I: sessions x value", true, 5703, {"I", 10, 8, money("12.00"), money("30.00")}, money("300")},
        {"43 M has no price", true, 43, {"M", 12, 12, money("40.00"), money("20.00")}, std::nullopt},
        {"R has no price", false, 60, {"R", 12, 0, money("40.00"), money("20.00")}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto price = c.complement ? factura::type3::complementTransport(c.in, c.coverage)
                                        : factura::type3::originalTransport(c.in, c.in.sessions);
        EXPECT_EQ(price.amount, c.amount) << c.what;
        // The line is expected to be written in every case, even those with no price.
        EXPECT_TRUE(price.lineWritten) << c.what;
    }
}

}  // namespace
