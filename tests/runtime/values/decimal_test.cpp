#include "runtime/values/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using rt::Decimal;

// Unwraps parse for literals the tests know to be well formed.
Decimal D(const char* text) { return Decimal::parse(text).value(); }

TEST(DecimalParse, TextRoundTrips) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Scale is the count of digits written after the point. Trailing zeros survive (-12.50 stays
    // -12.50), while leading zeros and a plus sign do not.
    const Case cases[] = {
        {"-12.50", "-12.50"},
        {"0", "0"},
        {"0.05", "0.05"},
        {"3", "3"},
        {".5", "0.5"},
        {"-.5", "-0.5"},
        {"+7", "7"},
        {" 1.20 ", "1.20"},
        {"007.10", "7.10"},
        {"-0.000001", "-0.000001"},
        {"123456789012345678.25", "123456789012345678.25"},
    };
    for (const auto& c : cases) {
        auto d = Decimal::parse(c.in);
        ASSERT_TRUE(d) << c.in;
        EXPECT_EQ(d->toString(), c.out) << c.in;
        // Parsing the written text again must give an equal value, so toString loses nothing that
        // parse needs.
        EXPECT_EQ(Decimal::parse(d->toString()), d) << c.in;
    }
}

TEST(DecimalParse, RefusesWhatIsNoNumber) {
    // Refused inputs: an empty or blank text, a lone sign or point, exponents, stray letters,
    // inner blanks, and 37 whole digits, one more than the 36 significant digits kept below.
    for (const char* bad :
         {"", " ", "-", ".", "1.2.3", "1e3", "abc", "12a", "1 2", "--1", "1234567890123456789012345678901234567"}) {
        EXPECT_FALSE(Decimal::parse(bad)) << bad;
    }
}

TEST(DecimalParse, CutsPlacesBeyondTheLimit) {
    // At most kMaxScale places...
    auto d = Decimal::parse("1.12345678901234567890123456789012");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->toString(), "1.123456789012345678901234567890");
    // ... and no more significant digits than the units hold.
    auto w = Decimal::parse("123456789012345678901234567890.123456789");
    ASSERT_TRUE(w);
    // With 30 whole digits only 6 places fit, and the rest is cut rather than rounded: .123456789
    // becomes .123456, not .123457.
    EXPECT_EQ(w->toString(), "123456789012345678901234567890.123456");
}

TEST(DecimalRounding, HalfAwayFromZeroAtTheAskedPlace) {
    struct Case {
        const char* value;
        int scale;
        const char* expected;
    };
    // Half away from zero: 2.345 goes to 2.35 and -2.345 to -2.35, never toward the even digit
    // (2.5 gives 3). A result of zero carries no minus, and 99.995 carries into a new digit.
    const Case cases[] = {
        {"2.345", 2, "2.35"},    {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"}, {"-2.344", 2, "-2.34"},
        {"0.5", 0, "1"},         {"-0.5", 0, "-1"},      {"2.5", 0, "3"},      {"-2.5", 0, "-3"},
        {"0.004", 2, "0.00"},    {"-0.004", 2, "0.00"},  {"1.2", 3, "1.200"},  {"-1.2", 3, "-1.200"},
        {"99.995", 2, "100.00"}, {"1.25", -1, "1"},  // a negative scale counts as 0 places
    };
    for (const auto& c : cases) {
        EXPECT_EQ(D(c.value).rescaled(c.scale).toString(), c.expected) << c.value << " @" << c.scale;
    }
}

TEST(DecimalRounding, TruncationCutsTowardZero) {
    // truncated keeps the asked places by dropping digits, pads with zeros when the value has
    // fewer, and toLong drops the places the same way, toward zero.
    EXPECT_EQ(D("2.349").truncated(2).toString(), "2.34");
    EXPECT_EQ(D("-2.349").truncated(2).toString(), "-2.34");
    EXPECT_EQ(D("2.3").truncated(2).toString(), "2.30");
    EXPECT_EQ(D("-2.9").toLong(), -2);
    EXPECT_EQ(D("2.9").toLong(), 2);
}

TEST(DecimalArithmetic, ExactSumsAndProducts) {
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    // A sum keeps the larger scale of its operands and a product the sum of both scales, so 1.10
    // times 1.10 shows four places.
    EXPECT_EQ((D("0.10") + D("0.2")).scale(), 2);
    EXPECT_EQ((D("1.10") * D("1.10")).toString(), "1.2100");
    EXPECT_EQ((D("-1.5") * D("2")).toString(), "-3.0");
    EXPECT_EQ((D("10") - D("10.01")).toString(), "-0.01");
    Decimal acc;
    // A thousand additions of 0.01 land on exactly 10, where binary doubles would drift.
    for (int i = 0; i < 1000; ++i) acc += D("0.01");
    EXPECT_EQ(acc, Decimal(10));
}

TEST(DecimalArithmetic, DivisionRoundsAtItsScaleAndGivesZeroForZeroDivisor) {
    struct Case {
        const char* a;
        const char* b;
        int scale;
        const char* expected;
    };
    // 1 / 8 = 0.125 rounds half away to 0.13, and the sign comes from both operands. A zero
    // divisor gives zero at the asked scale instead of failing.
    const Case cases[] = {
        {"10", "3", 2, "3.33"},        {"2", "3", 2, "0.67"}, {"-2", "3", 2, "-0.67"},  {"2", "-3", 2, "-0.67"},
        {"-2", "-3", 2, "0.67"},       {"1", "8", 2, "0.13"}, {"-1", "8", 2, "-0.13"},  {"1.5", "0.25", 0, "6"},
        {"100.00", "13", 4, "7.6923"}, {"7", "0", 2, "0.00"}, {"-7.5", "0.00", 0, "0"}, {"0.001", "1000", 2, "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decimal::divide(D(c.a), D(c.b), c.scale).toString(), c.expected) << c.a << " / " << c.b;
    }
}

TEST(DecimalCompare, ValueOrderAcrossScales) {
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_EQ(D("0.00"), Decimal(0));
    EXPECT_LT(D("-1"), D("0.001"));
    EXPECT_LT(D("-1.01"), D("-1.001"));
    EXPECT_GT(D("2"), D("1.999999"));
    EXPECT_EQ(D("-3.10").normalized().toString(), "-3.1");
    EXPECT_EQ(D("40.00").normalized().toString(), "40");
}

TEST(DecimalDouble, ThroughTheShortestText) {
    EXPECT_EQ(Decimal::fromDouble(0.1, 2).toString(), "0.10");
    // 2.675 is stored just below itself; the runtime rounds what it shows, 2.675.
    EXPECT_EQ(Decimal::fromDouble(2.675, 2).toString(), "2.68");
    EXPECT_EQ(Decimal::fromDouble(-2.675, 2).toString(), "-2.68");
    // 1234.5 rounds away from zero to 1235. A tiny value rounds to zero, and 1e40, with more
    // digits than a Decimal keeps, becomes zero, as NaN does.
    EXPECT_EQ(Decimal::fromDouble(1234.5, 0).toString(), "1235");
    EXPECT_EQ(Decimal::fromDouble(1e-25, 2).toString(), "0.00");
    EXPECT_EQ(Decimal::fromDouble(1e40, 2), Decimal(0));
    EXPECT_EQ(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN(), 2), Decimal(0));
    EXPECT_DOUBLE_EQ(D("-1234.56").toDouble(), -1234.56);
}

// A decimal becomes the double nearest to it, the same one its text reads as, on the
// quick road (units within 2^53, up to 22 places) and beyond it.
TEST(DecimalDouble, IsTheDoubleItsTextReadsAs) {
    const char* cases[] = {"0",
                           "-0.00",
                           "0.1",
                           "2.675",
                           "-1234.56",
                           "136513.30",
                           "9007199254740992",   // 2^53, the last exact unit count
                           "9007199254740993",   // beyond it
                           "0.9007199254740993",  // beyond it, with places
                           "1.0000000000000000000001",
                           "123456789012345678.25",
                           "0.0000000000000000000000000001",
                           "-99999999999999999999.99"};
    for (const char* text : cases) EXPECT_EQ(D(text).toDouble(), std::strtod(text, nullptr)) << text;
    // Every scale up to 24 over a spread of unit counts.
    unsigned long long seed = 88172645463325252ull;
    // An xorshift generator with a fixed seed gives the same spread on every run. Shifting the
    // seed right by i % 40 bits spreads the unit counts over many magnitudes; odd rounds are
    // positive and even ones negative, and i % 25 walks every scale from 0 to 24.
    for (int i = 0; i < 20000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const long long units = static_cast<long long>(seed >> (i % 40)) * (i % 2 ? 1 : -1);
        const Decimal d = Decimal::fromUnits(units, i % 25);
        EXPECT_EQ(d.toDouble(), std::strtod(d.toString().c_str(), nullptr)) << d.toString();
    }
}

}  // namespace
