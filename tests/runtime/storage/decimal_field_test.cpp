// Money in a DECIMAL field stays exact: no double goes in, no place is lost unless the one
// rounding call asks for it, and that call rounds as the runtime does.
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

#include "runtime/storage/record.h"
#include "sample_files.h"

namespace {

using rt::Decimal;

static_assert(!std::is_convertible_v<double, Decimal>, "a double never turns into money by itself");
static_assert(!std::is_constructible_v<Decimal, double>, "not even when asked: fromDouble says how it rounds");
static_assert(!std::is_constructible_v<Decimal, float>);
static_assert(std::is_convertible_v<long long, Decimal>, "whole numbers are exact");

Decimal D(const char* text) { return Decimal::parse(text).value(); }

class DecimalField : public ::testing::Test {
protected:
    const sample::Coverages& C = sample::coverages();  // IMPORTE is DECIMAL(15,2)
    rt::Record r{C.decl()};
};

TEST_F(DecimalField, ADoubleIsRefusedAndTheFieldKeepsItsValue) {
    r.set(C.IMPORTE, D("10.50"));
    EXPECT_THROW(r.set(C.IMPORTE, 0.1), std::invalid_argument);
    EXPECT_THROW(r.set(C.VALORES.at(1), 2.5), std::invalid_argument);
    EXPECT_EQ(r.getDecimal(C.IMPORTE).toString(), "10.50");
    r.set(C.KMS, 0.1);  // a REAL takes it
    EXPECT_THROW(r.setFrom(C.IMPORTE, r, C.KMS), std::invalid_argument) << "nor from a REAL field";
}

TEST_F(DecimalField, PlacesBeyondTheFieldAreRefusedUnlessRoundedExplicitly) {
    EXPECT_THROW(r.set(C.IMPORTE, D("1.005")), std::invalid_argument);
    r.set(C.IMPORTE, D("1.500"));  // trailing zeros lose nothing
    EXPECT_EQ(r.getDecimal(C.IMPORTE).toString(), "1.50");
    r.set(C.IMPORTE, 7);
    EXPECT_EQ(r.getDecimal(C.IMPORTE).toString(), "7.00");
}

TEST_F(DecimalField, TheOneRoundingIsHalfAwayFromZeroAtTheDeclaredPlaces) {
    struct Case {
        const char* value;
        const char* stored;
    };
    const Case cases[] = {
        {"1.005", "1.01"},    {"-1.005", "-1.01"}, {"2.344", "2.34"},        {"-2.344", "-2.34"},
        {"2.345", "2.35"},    {"-2.345", "-2.35"}, {"0.004", "0.00"},        {"-0.005", "-0.01"},
        {"99.995", "100.00"}, {"12.5", "12.50"},   {"0.1250000001", "0.13"}, {"-0.0049999", "0.00"},
    };
    for (const auto& c : cases) {
        r.setRounded(C.IMPORTE, D(c.value));
        EXPECT_EQ(r.getDecimal(C.IMPORTE).toString(), c.stored) << c.value;
    }
    r.setRounded(C.CODIGO, D("2.5"));  // an integer field rounds the same way
    EXPECT_EQ(r.getLong(C.CODIGO), 3);
}

TEST_F(DecimalField, ATypedNumberTakesTheFieldsPlaces) {
    r.set(C.IMPORTE, "1234.565");
    EXPECT_EQ(r.getDecimal(C.IMPORTE).toString(), "1234.57");
}

}  // namespace
