/*
 * Checks numeric pictures, the "@n" texts that tell format how to show a value: an optional sign
 * form, a fill, a width that counts every character, a grouping mark, a decimal mark with its
 * places, and b for blank when zero. Values are rounded half away from zero to the picture's
 * places before they are shown. A value too wide first loses its grouping and then becomes hashes,
 * and deformatNumber reads a shown text back as the rounded value.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/values/picture.h"

namespace {

using rt::Decimal;

Decimal D(const char* text) { return Decimal::parse(text).value(); }

// A value as decimal text, its picture, and the exact text expected, blanks included.
struct Shown {
    const char* value;
    const char* picture;
    const char* text;
};

TEST(NumberPicture, ShowsValuesAsThePiecesDo) {
    // The width is the whole shown text: 1,234.56 takes 8 of @n15.2's 15 characters and is pushed
    // right by 7 blanks.
    const Shown cases[] = {
        // "," groups thousands and "." comes before the decimals (1,234.56)
        {"1234.56", "@n15.2", "       1,234.56"},
        {"0", "@n15.2", "           0.00"},
        {"0.5", "@n10.2", "      0.50"},
        {"1234567.891", "@n16.2", "    1,234,567.89"},
        {"1234", "@n5", "1,234"},
        {"12", "@n3", " 12"},
        {"0", "@n2", " 0"},
        {"5", "@n8.4", "  5.0000"},
        {"1.23456", "@n8.4", "  1.2346"},
        {"2.5", "@n16.3", "           2.500"},
        // "_" fills with blanks and never groups
        {"27", "@n_4", "  27"},
        {"12345678901234", "@n_14", "12345678901234"},
        {"7", "@N_2", " 7"},
        {"1234.6", "@n_13.0", "         1235"},
        {"1234.5", "@n_6.2", "######"},
        // the comma picture: "." groups and "," comes before the decimals (1.234,56)
        {"1234.56", "@n16`2", "        1.234,56"},
        {"1234567.891", "@n16.`2", "    1.234.567,89"},
        {"1234.5", "N_12`2", "     1234,50"},  // no grouping, comma, leading blanks
        // other grouping marks and no decimal mark
        {"1234567.5", "@n12_.2", "1 234 567.50"},
        {"1234567", "@n9-.0", "1-234-567"},
        {"12.34", "@n8v2", "    1234"},
        // fills
        {"42", "@n06", "000042"},
        {"42", "@n*6", "****42"},
    };
    // With v the decimal mark is not shown but its places are, so 12.34 in @n8v2 shows as 1234.
    // 1234.5 in @n_6.2 needs 7 characters and becomes six hashes.
    for (const auto& c : cases) EXPECT_EQ(rt::format(D(c.value), c.picture), c.text) << c.value << " " << c.picture;
}

TEST(NumberPicture, SignForms) {
    // A sign form gives the minus a place of its own: a leading -, a trailing -, or parentheses,
    // where a positive value gets a blank in the closing place. -12345 just fits @n-6.
    const Shown cases[] = {
        {"-1234.5", "@n-13.2", "    -1,234.50"},
        {"1234.5", "@n-13.2", "     1,234.50"},
        {"-3", "@n-6", "    -3"},
        {"-12345", "@n-6", "-12345"},
        {"-1234567.891", "@n-16.2", "   -1,234,567.89"},
        {"-5", "@n9.2-", "    5.00-"},
        {"5", "@n9.2-", "    5.00 "},
        {"-5", "@n(9.2)", "   (5.00)"},
        {"5", "@n(9.2)", "    5.00 "},
        {"-42", "@n-06", "-00042"},
        // without a sign the picture has no room for one: the value shows unsigned
        {"-1234.56", "@n15.2", "       1,234.56"},
        {"-5.5", "@n_6.2", "  5.50"},
        // a value that rounds to zero is not negative
        {"-0.001", "@n-6.2", "  0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::format(D(c.value), c.picture), c.text) << c.value << " " << c.picture;
}

// Blank when zero looks at the rounded value: 0.004 at two places is 0.00 and shows as all blanks,
// while 0.005 rounds up to 0.01 and is shown.
TEST(NumberPicture, BlankWhenZeroAfterRounding) {
    const Shown cases[] = {
        {"0", "@n14.2b", "              "},
        {"0.004", "@n14.2b", "              "},
        {"-0.004", "@n-14.2b", "              "},
        {"0.005", "@n14.2b", "          0.01"},
        {"0", "@n2b", "  "},
        {"0", "@n_5B", "     "},
        {"0", "@n-6b", "      "},
        {"0.4", "@n3b", "   "},
        {"1", "@n3b", "  1"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::format(D(c.value), c.picture), c.text) << c.value << " " << c.picture;
}

TEST(NumberPicture, TooWideDropsGroupingThenFillsWithHashes) {
    // 1234 in @n4 would need 1,234, five characters; without the grouping it fits. 99999.995
    // rounds to 100000.00, nine characters, one over the width of 8.
    const Shown cases[] = {
        {"1234", "@n4", "1234"},  // four digits fit once the grouping goes
        {"5701", "@n4b", "5701"},
        {"1234567.891", "@n10.2", "1234567.89"},
        {"1000", "@n3", "###"},
        {"123", "@n2", "##"},
        {"-123456", "@n-6", "######"},
        {"99999.995", "@n8.2", "########"},  // rounding carries it over the width
        {"-1234.5", "@n-13`2", "    -1.234,50"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::format(D(c.value), c.picture), c.text) << c.value << " " << c.picture;
}

TEST(NumberPicture, RoundsHalfAwayFromZeroAtThePlaces) {
    // Doubles are rounded through their shortest text, so 2.675 and 0.125 give 2.68 and 0.13 as
    // their Decimal forms do.
    EXPECT_EQ(rt::format(2.675, "@n6.2"), "  2.68");
    EXPECT_EQ(rt::format(-2.675, "@n-7.2"), "  -2.68");
    EXPECT_EQ(rt::format(0.125, "@n6.2"), "  0.13");
    EXPECT_EQ(rt::format(2.5, "@n3"), "  3");
    EXPECT_EQ(rt::format(-2.5, "@n-3"), " -3");
    EXPECT_EQ(rt::format(D("0.125"), "@n6.2"), "  0.13");
}

TEST(NumberPicture, AnyValueTypeAndTexts) {
    // format takes doubles, integers of any width and texts; 1e300 has too many digits and fills
    // all 15 places with hashes.
    EXPECT_EQ(rt::format(1234.5, "@n10.2"), "  1,234.50");
    EXPECT_EQ(rt::format(27, "@n_4"), "  27");
    EXPECT_EQ(rt::format(27L, "@n_4"), "  27");
    EXPECT_EQ(rt::format(static_cast<short>(-3), "@n-6"), "    -3");
    EXPECT_EQ(rt::format(1e300, "@n15.2"), "###############");
    // a text is read by the text-to-number rule first
    EXPECT_EQ(rt::format(std::string("12abc"), "@n_4"), "  12");
    EXPECT_EQ(rt::format("abc", "@n2b"), "  ");
    EXPECT_EQ(rt::format(" 1234.5 ", "@n10.2"), "  1,234.50");
}

TEST(NumberPicture, UnknownPicturesShowThePlainValue) {
    // parsePicture refuses each of these, and format then falls back to the plain value: the
    // normalized number text for a number, or the text unchanged.
    for (const char* bad : {"", "@", "@n", "@nx", "@n-", "@n(9.2", "@n-9.2-", "@n9.2x", "@n9.", "@q5", "@e12.3"}) {
        EXPECT_FALSE(rt::parsePicture(bad)) << bad;
        EXPECT_EQ(rt::format(D("-1234.50"), bad), "-1234.5") << bad;
        EXPECT_EQ(rt::format("abc", bad), "abc") << bad;
    }
}

// A shown text, its picture, and the value it should read back as.
struct Read {
    const char* text;
    const char* picture;
    const char* value;
};

TEST(NumberPicture, ReadsShownTextsBack) {
    // Grouping marks, fill and sign forms are undone, and a trailing minus or parentheses make the
    // value negative. v puts back the implied places (1234 becomes 12.34), and a blank or
    // unreadable text reads as 0.
    const Read cases[] = {
        {"       1,234.56", "@n15.2", "1234.56"},
        {"    -1,234.50", "@n-13.2", "-1234.5"},
        {"1.234,56", "@n16`2", "1234.56"},
        {"     1234,50", "N_12`2", "1234.5"},
        {"   (5.00)", "@n(9.2)", "-5"},
        {"    5.00-", "@n9.2-", "-5"},
        {"1234", "@n8v2", "12.34"},
        {"1 234 567.50", "@n12_.2", "1234567.5"},
        {"", "@n2b", "0"},
        {"   ", "@n-14.2b", "0"},
        {"abc", "@n6", "0"},
        {"12", "@n_2", "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::deformatNumber(c.text, c.picture), D(c.value)) << c.text << " " << c.picture;
        // deformat gives the same number as text, with trailing zeros dropped.
        EXPECT_EQ(rt::deformat(c.text, c.picture), rt::deformatNumber(c.text, c.picture).normalized().toString());
    }
}

TEST(NumberPicture, FormatThenReadGivesTheRoundedValue) {
    const char* pictures[] = {"@n-15.2", "@n-16`2", "@n-_12.2", "@n(14.3)", "@n12.2-", "@n-12_.2", "@n-10v2"};
    const char* values[] = {"0", "0.01", "-0.01", "1234.567", "-98765.4", "1000000", "-999.995"};
    for (const char* pic : pictures) {
        auto p = rt::parsePicture(pic);
        ASSERT_TRUE(p) << pic;
        for (const char* v : values) {
            // Reading a shown value back gives the value rounded to the picture's places, so
            // -999.995 comes back as -1000.00 from a two-place picture.
            std::string shown = rt::format(D(v), pic);
            EXPECT_EQ(rt::deformatNumber(shown, pic), D(v).rescaled(p->places))
                << v << " " << pic << " '" << shown << "'";
        }
    }
}

}  // namespace
