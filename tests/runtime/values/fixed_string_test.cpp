/*
 * Checks the fixed-width text helpers, which count characters rather than bytes. cut shortens a
 * text, fit cuts or pads it with blanks to an exact character count, and clip drops trailing
 * blanks. comparePadded orders texts as if the shorter were padded with blanks, and upper and
 * lower map Latin-1 letters only.
 */
#include "runtime/values/fixed_string.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedString, WidthsCountCharactersNotBytes) {
    struct Case {
        const char* text;
        std::size_t n;
        const char* cut;
        const char* fit;
    };
    const Case cases[] = {
        {"abcdef", 3, "abc", "abc"}, {"ab", 4, "ab", "ab  "}, {"", 2, "", "  "},  {"PEÑA JOSÉ", 4, "PEÑA", "PEÑA"},
        {"ÁÉÍÓÚ", 2, "ÁÉ", "ÁÉ"},    {"ñ", 3, "ñ", "ñ  "},    {"abc", 0, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::cut(c.text, c.n), c.cut) << c.text;
        EXPECT_EQ(rt::fit(c.text, c.n), c.fit) << c.text;
        // charCount of a fitted text is always n, so é or Ñ must count as one character although
        // each takes two bytes in UTF-8.
        EXPECT_EQ(rt::charCount(rt::fit(c.text, c.n)), c.n) << c.text;
    }
    EXPECT_EQ(rt::charCount("GONZÁLEZ MUÑOZ"), 14u);
}

TEST(FixedString, ClipDropsTrailingBlanksOnly) {
    EXPECT_EQ(rt::clip("  ab  "), "  ab");
    EXPECT_EQ(rt::clip("    "), "");
    EXPECT_EQ(rt::clip(""), "");
    // Only blanks are trailing blanks; a tab stays.
    EXPECT_EQ(rt::clip("a\t"), "a\t");
}

TEST(FixedString, ComparisonIgnoresTrailingBlanks) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // \x01 sorts below the blank that pads the shorter text, so AB comes after AB\x01. Lower case
    // comes after upper case, and Ñ after N.
    const Case cases[] = {
        {"AB", "AB  ", 0},     {"", "   ", 0},       {"AB", "AC", -1},
        {"B", "AB", 1},        {"AB", "AB\x01", 1},  // the shorter text counts as blank-padded
        {"AB", "ABC", -1},     {"a", "A", 1},        {" A", "A", -1},
        {"ÑANDÚ", "NANDU", 1}, {"JOSÉ", "JOSE ", 1},
    };
    for (const auto& c : cases) {
        auto o = rt::comparePadded(c.a, c.b);
        int got = o < 0 ? -1 : (o > 0 ? 1 : 0);
        EXPECT_EQ(got, c.order) << "'" << c.a << "' vs '" << c.b << "'";
        EXPECT_EQ(rt::equalPadded(c.a, c.b), c.order == 0);
    }
}

TEST(FixedString, CaseOfSpanishLetters) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"josé ñandú", "JOSÉ ÑANDÚ"},
        {"áéíóúñü", "ÁÉÍÓÚÑÜ"},
        {"àçãõ", "ÀÇÃÕ"},
        {"peña 123-x", "PEÑA 123-X"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::upper(c.lower), c.upper);
        EXPECT_EQ(rt::lower(c.upper), c.lower);
    }
    // signs that share the Latin-1 block and letters without a Latin-1 partner stay
    EXPECT_EQ(rt::upper("×÷ßÿ€"), "×÷ßÿ€");
    EXPECT_EQ(rt::lower("×÷€"), "×÷€");
}

}  // namespace
