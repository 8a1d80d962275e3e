/*
 * Checks StringSteps, which turns a low and a high key into evenly spaced stops between them.
 * STRINGSTEPSETUP takes the key length, the flags choosing which characters sort, an override and
 * the two ends. It sets aside their common prefix and reads the next four characters as digits in
 * a base one above the sort character count. From these it fixes low, high and step values, which
 * the first test reads directly. scrollStops and STRINGSTEPNEXT write those values back as
 * characters after the prefix; the later tests check the 100 stops for their text, order and
 * prefix.
 */
#include "shared/widgets/string_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/values/fixed_string.h"

namespace {

using sh::scrollStops;
using sh::StringSteps;

// Short names for the flag bits; they combine with |.
constexpr long Letters = sh::StepUpperLetters, Punctuation = sh::StepPunctuation, Digits = sh::StepDigits,
               Lower = sh::StepLowerLetters;

// One STRINGSTEPSETUP input and the values it must produce.
struct Extremes {
    const char* name;
    long keyLength;
    long flags;
    int override;
    const char* low;
    const char* high;
    long count, lowValue, highValue, step;
};

// The letters are A-Z and the Latin-1 capitals (56 in all), so with letters alone each
// character is a digit of base 57: BARC is ((2*57 + 1)*57 + 18)*57 + 3.
const Extremes kExtremes[] = {
    {"no common prefix", 5, Letters, 0, "BARCO", "TORRE", 56, 374664, 3753639, 34131},
    {"lower case read as upper", 5, Letters, 0, "barco", "torre", 56, 374664, 3753639, 34131},
    {"case-sensitive key", 5, Letters | Lower, 0, "barco", "torre", 114, 42946664, 70507579, 278393},
    {"digits, first to last", 4, Digits, 0, "1000", "9999", 10, 2795, 14640, 119},
    // The override leaves letters only: no digit of the keys counts.
    {"override", 4, Digits, 1, "1000", "9999", 56, 0, 0, 0},
    // A blank that is not a sort character finds the padding: digit 57.
    {"blank inside the four", 5, Letters, 0, "A B", "C", 56, 370500, 740771, 3740},
    {"equal over the whole key", 5, Letters, 0, "TORRE", "TORRE", 56, 0, 0, 0},
};

// From the first row: TORR is ((20*57 + 15)*57 + 18)*57 + 18 = 3753639, and the step is (3753639 -
// 374664) / 99 = 34131, the remainder dropped. With digits the base is 11 and '0' has value 1,
// since 0 stands for a missing character: 1000 is 2*1331 + 121 + 11 + 1 = 2795, 9999 is 14640, and
// the step is 11845 / 99 = 119. The short high "C" of the blank row reads as 3, 56, 56, 56, giving
// 740771.
TEST(StringSteps, ReadsTheFourCharactersAfterThePrefixAsNumbers) {
    for (const auto& c : kExtremes) {
        SCOPED_TRACE(c.name);
        StringSteps s;
        s.STRINGSTEPSETUP(c.keyLength, c.flags, c.override, c.low, c.high);
        EXPECT_EQ(s.sortCharacterCount(), c.count);
        EXPECT_EQ(s.lowValue(), c.lowValue);
        EXPECT_EQ(s.highValue(), c.highValue);
        EXPECT_EQ(s.stepValue(), c.step);
    }
}

// One scrollStops call and the text expected at one of its stops.
struct StopCase {
    const char* name;
    long keyLength;
    long flags;
    const char* low;
    const char* high;
    int stop;
    const char* expected;
};

TEST(StringSteps, StopsAreTheStepsWrittenBackAsKeyCharacters) {
    const StopCase cases[] = {
        {"first is the low value", 5, Letters, "BARCO", "TORRE", 0, "BARC"},
        {"last is the high value", 5, Letters, "BARCO", "TORRE", 99, "TORR"},
        // 374664 + 50 * 34131 = 2081214 = 11, 13, 32, 30 in base 57.
        {"middle", 5, Letters, "BARCO", "TORRE", 50, "KMÅÃ"},
        {"upper-cased ends", 5, Letters, "barco", "torre", 0, "BARC"},
        {"case kept when case-sensitive", 5, Letters | Lower, "barco", "torre", 0, "barc"},
        {"case-sensitive middle", 5, Letters | Lower, "barco", "torre", 50, "krôÛ"},
        // 2795 + 50 * 119 = 8745 = 6, 6, 3, 0 in base 11: a trailing zero is a trailing blank.
        {"digits, trailing zero", 4, Digits, "1000", "9999", 50, "552 "},
        // 2795 + 119 = 2914 = 2, 2, 0, 10: a zero digit writes nothing, also in the middle.
        {"digits, zero in the middle", 4, Digits, "1000", "9999", 1, "119 "},
        {"digits, last", 4, Digits, "1000", "9999", 99, "9999"},
        {"common prefix kept", 30, Letters, "GONZALES", "GONZALEZ", 50, "GONZALEWBQK"},
        {"common prefix, low end", 30, Letters, "GONZALES", "GONZALEZ", 0, "GONZALES   "},
        // The short high value is filled with the last sort character, Þ.
        {"short high, filled", 30, Letters, "GONZALES", "GONZALEZ", 99, "GONZALEZÞÞÞ"},
        {"short high equal to the start of low", 5, Letters, "ABC", "AB", 0, "ABC   "},
        {"short high equal to the start of low, top", 5, Letters, "ABC", "AB", 99, "ABÞÞÞÞ"},
        {"short high equal to the start of low, middle", 5, Letters, "ABC", "AB", 50, "ABÃOÃÑ"},
        {"letters, digits and punctuation", 6, Letters | Digits | Punctuation, "A-100", "Z 999", 49, "MM#C"},
    };
    // Each expected stop is the common prefix plus four written characters, padded with blanks to
    // that width, as in "GONZALE" plus "S   ".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Override 0, so the flags alone choose the sort characters.
        const auto stops = scrollStops(c.keyLength, c.flags, 0, c.low, c.high);
        // Every case must give exactly 100 stops.
        ASSERT_EQ(stops.size(), 100u);
        EXPECT_EQ(stops[std::size_t(c.stop)], c.expected);
    }
}

// Each stop must sort strictly after the one before under rt::comparePadded, for ends with and
// without a common prefix.
TEST(StringSteps, LettersStopsRiseFromLowToHigh) {
    for (const auto& [low, high] : {std::pair{"BARCO", "TORRE"}, std::pair{"ABC", "AB"}}) {
        SCOPED_TRACE(low);
        const auto stops = scrollStops(5, Letters, 0, low, high);
        for (std::size_t i = 1; i < stops.size(); ++i)
            EXPECT_TRUE(rt::comparePadded(stops[i - 1], stops[i]) < 0) << stops[i - 1] << " / " << stops[i];
    }
}

TEST(StringSteps, EveryStopSharesTheCommonPrefix) {
    // Punctuation makes the blank a sort character (it heads the list checked below), so the blank
    // after GONZALEZ is part of the common prefix.
    for (const auto& stop : scrollStops(20, Letters | Punctuation, 0, "GONZALEZ ANA", "GONZALEZ JUAN")) {
        // rfind with position 0 returning 0 is a starts-with test.
        EXPECT_EQ(stop.rfind("GONZALEZ ", 0), 0u) << stop;
    }
}

TEST(StringSteps, EqualExtremesGiveOneValueEverywhere) {
    // Identical ends give a step of 0, so all 100 stops are the same key.
    for (const auto& stop : scrollStops(5, Letters, 0, "TORRE", "TORRE"))
        EXPECT_TRUE(rt::equalPadded(stop, "TORRE")) << stop;
}

TEST(StringSteps, PunctuationSortsByCharacterCode) {
    StringSteps s;
    s.STRINGSTEPSETUP(5, Punctuation, 0, "A", "B");
    // Punctuation alone gives 30 sort characters in code order, the blank first and the pound sign
    // last.
    EXPECT_EQ(s.sortCharacterCount(), 30);
    EXPECT_EQ(s.sortCharacters().substr(0, 12), U" !\"#$%&'()*+");
    EXPECT_EQ(s.sortCharacters()[29], U'\u00A3');  // the pound sign, code 163, comes last
    // The table has 255 entries, though only the first sortCharacterCount are in use.
    EXPECT_EQ(s.sortCharacters().size(), 255u);
}

TEST(StringSteps, CallsPastTheHundredthKeepStepping) {
    StringSteps s;
    s.STRINGSTEPSETUP(5, Letters, 0, "BARCO", "TORRE");
    // These 100 calls give stops 0 to 99.
    for (int i = 0; i < 100; ++i) s.STRINGSTEPNEXT();
    // 374664 + 100 * 34131 = 3787764: one step above stop 99's computed value.
    EXPECT_EQ(s.STRINGSTEPNEXT(), "TYÔ ");
    // A new preparation starts again at stop 0.
    s.STRINGSTEPSETUP(5, Letters, 0, "BARCO", "TORRE");
    EXPECT_EQ(s.STRINGSTEPNEXT(), "BARC");
}

}  // namespace
