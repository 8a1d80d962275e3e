/*
 * Checks the text-to-number rule and number text. textToDecimal and textToReal read only the
 * leading number of a text, and numberText writes a number as plain digits with no exponent and no
 * trailing zeros.
 */
#include "runtime/values/number_text.h"

#include <gtest/gtest.h>

namespace {

using rt::Decimal;

TEST(TextToNumber, TheLeadingNumericPartCounts) {
    struct Case {
        const char* text;
        const char* value;
    };
    // Leading blanks and tabs are skipped, then an optional sign, digits and one point are read.
    // Reading stops at the first other character, so a comma, a second point, an exponent or a
    // blank after the sign ends the number; "0x1A" reads only its 0, and nothing read gives 0.
    const Case cases[] = {
        {"12abc", "12"},    {"abc", "0"}, {" 3.5 ", "3.5"}, {"", "0"},    {"   ", "0"},
        {"-.5", "-0.5"},    {"+4", "4"},  {"  -3", "-3"},   {"- 3", "0"}, {"1,5", "1"},
        {"12.5.6", "12.5"}, {"1e3", "1"}, {"0x1A", "0"},    {"007", "7"}, {"270110", "270110"},
        {"5.", "5"},        {".", "0"},   {"-", "0"},       {"\t8", "8"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::textToDecimal(c.text), Decimal::parse(c.value).value()) << "'" << c.text << "'";
        EXPECT_DOUBLE_EQ(rt::textToReal(c.text), Decimal::parse(c.value)->toDouble()) << "'" << c.text << "'";
    }
}

// Forty whole digits are too many for a Decimal, which gives 0, while a double holds the value
// approximately.
TEST(TextToNumber, AWholePartBeyondADecimalReadsAsZeroDecimalButAsAReal) {
    const char* huge = "1234567890123456789012345678901234567890";
    EXPECT_EQ(rt::textToDecimal(huge), Decimal(0));
    EXPECT_DOUBLE_EQ(rt::textToReal(huge), 1.23456789012345678e39);
}

TEST(NumberToText, PlainDigitsWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    // -0.0 prints as 0, 1e15 as all its digits, and 0.1 + 0.2 with just the digits that read back
    // as that double.
    const Case cases[] = {
        {855, "855"},
        {40.0, "40"},
        {0.1, "0.1"},
        {-0.25, "-0.25"},
        {1234.5, "1234.5"},
        {0, "0"},
        {-0.0, "0"},
        {1e15, "1000000000000000"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1500.0, "1500"},
        {200.5, "200.5"},
        {-7, "-7"},
        {123456789.12, "123456789.12"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::numberText(c.value), c.text) << c.value;

    EXPECT_EQ(rt::numberText(Decimal::parse("40.00").value()), "40");
    EXPECT_EQ(rt::numberText(Decimal::parse("-12.50").value()), "-12.5");
    EXPECT_EQ(rt::numberText(Decimal::parse("0.30").value()), "0.3");
}

TEST(NumberToText, TextReadsBackAsTheSameNumber) {
    // The text holds enough digits for textToReal to return the very same double.
    for (double v : {0.1, -2.675, 1234.56, 1e-7, 98765.4321, 0.30000000000000004}) {
        EXPECT_EQ(rt::textToReal(rt::numberText(v)), v) << v;
    }
}

}  // namespace
