/*
 * Checks pattern pictures and string pictures. In a pattern, "@p...p", each # is a digit slot and
 * every other character is shown as written; a string picture, "@s", gives a width in characters.
 * A number fills the slots right-aligned with leading zeros, deformat strips the separators and
 * keeps the digits as text, and readPattern decides whether a typed text fits the slots.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/values/picture.h"

namespace {

using rt::Decimal;

TEST(PatternPicture, DigitsZeroFilledIntoTheSlots) {
    struct Case {
        long long value;
        const char* picture;
        const char* text;
    };
    // Digits fill the slots from the right with zeros in front: 1234 in ####-######## is
    // 0000-00001234. With b, zero shows as blanks over the whole picture's width; a value with
    // more digits than slots shows as hashes, and a sign is dropped.
    const Case cases[] = {
        {1234, "@p####-########p", "0000-00001234"},
        {100001234, "@p####-########p", "0001-00001234"},
        {0, "@p####-########p", "0000-00000000"},
        {0, "@p####-########pb", "             "},
        {20123456789, "@p##-########-#p", "20-12345678-9"},
        {123, "@p##-########-#p", "00-00000012-3"},
        {3, "@p##p", "03"},
        {12, "p##p", "12"},
        {123456789, "@p#.#.##.##.###p", "1.2.34.56.789"},
        {0, "@p#.#.##.##.###pB", "             "},
        {12345, "@P########Pb", "00012345"},
        {12345678901234, "@p############-##p", "123456789012-34"},
        {12345678901234, "@p##############p", "12345678901234"},
        {12345, "@p###-####-#####-#-####pb", "000-0000-00000-1-2345"},
        {123456, "@p##.##.##p", "12.34.56"},
        {1234, "@p#### ##p", "0012 34"},
        {123, "@p##p", "##"},  // more digits than slots
        {-5, "@p##p", "05"},   // the whole value, without sign
    };
    for (const auto& c : cases) EXPECT_EQ(rt::format(c.value, c.picture), c.text) << c.value << " " << c.picture;
}

TEST(PatternPicture, VoucherNumbersHeldAsTextAndReadBack) {
    // A text of digits fills the slots as a number would, and a double is rounded first, 1234.6 to
    // 1235.
    EXPECT_EQ(rt::format("000100001234", "@p####-########p"), "0001-00001234");
    EXPECT_EQ(rt::format("", "@p####-########pb"), "             ");
    EXPECT_EQ(rt::format(1234.6, "@p####p"), "1235");
    // deformat keeps the leading zeros, since the digits come back as text; deformatNumber gives
    // their value.
    EXPECT_EQ(rt::deformat("0001-00001234", "@p####-########p"), "000100001234");
    EXPECT_EQ(rt::deformatNumber("0001-00001234", "@p####-########p"), Decimal(100001234));
    EXPECT_EQ(rt::deformat("20-12345678-9", "@p##-########-#p"), "20123456789");
    EXPECT_EQ(rt::deformat("", "@p##p"), "");
}

// Typed left to right: a group short of digits would shift every digit after it into the
// group before ("387-4221100" read as 038-74221100), so it is refused; digits alone are a
// number, as the picture shows numbers.
TEST(PatternPicture, ATypedTextIsReadLeftToRightOrRefused) {
    const struct {
        const char* picture;
        const char* typed;
        std::optional<std::string> digits;
    } cases[] = {
        {"@p###-########pb", "038-74221100", "03874221100"},
        {"@p###-########pb", "387-4221100", std::nullopt},
        {"@p###-########pb", "3874-221100", std::nullopt},
        {"@p###-########pb", "03874221100", "03874221100"},
        {"@p###-########pb", "3874221100", "3874221100"},
        {"@p###-########pb", "038742211001", std::nullopt},
        {"@p###-########pb", "  038-74221100 ", "03874221100"},
        {"@p###-########pb", "038 74221100", std::nullopt},
        {"@p###-########pb", "038-7422110x", std::nullopt},
        {"@p###-########pb", "", ""},
        {"@p####-########pb", "1234", "1234"},
        {"@p####-########pb", "0001-123", std::nullopt},
        {"@p####-########pb", "0001-00000123", "000100000123"},
        {"@p##-########-#pb", "20-12345678-9", "20123456789"},
        {"@p##-########-#pb", "20-1234567-89", std::nullopt},
        {"@p#.#.##.##.###p", "1.1.20.10.005", "112010005"},
        {"@p#### ##p", "0012 34", "001234"},
    };
    // Blanks around the text are dropped, and digits alone are taken up to the slot count, so 12
    // digits for 11 slots are refused. Each separator must match the picture's own (a blank where
    // - belongs is refused), and an empty text reads as empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " <- \"" + c.typed + "\"");
        // The result of parsePicture is dereferenced unchecked, so every picture in the table must
        // parse.
        EXPECT_EQ(rt::readPattern(c.typed, *rt::parsePicture(c.picture)), c.digits);
    }
}

TEST(PatternPicture, PatternsBuiltFromAStoredFormat) {
    // A coverage's affiliate format, clipped, between "@p" and "p".
    std::string picture = "@p" + std::string("############-##") + "p";
    EXPECT_EQ(rt::format(1234567890123LL, picture), "012345678901-23");
    // A pattern without its closing p does not parse.
    EXPECT_FALSE(rt::parsePicture("@p####"));
    EXPECT_EQ(rt::format(5, "@pp"), "");  // an empty format has no room
}

TEST(StringPicture, CutOrPaddedToItsWidthInCharacters) {
    struct Case {
        const char* text;
        const char* picture;
        const char* shown;
    };
    // Texts are cut or blank-padded to the width in characters, so áéí fills all three places of
    // @s3.
    const Case cases[] = {
        {"abc", "@s5", "abc  "}, {"abcdefg", "@s5", "abcde"}, {"áéíóúñ", "@s3", "áéí"}, {"ÑANDÚ", "s6", "ÑANDÚ "},
        {"", "@s2", "  "},       {"abc", "@S3b", "abc"},      {"  x ", "@s4", "  x "},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::format(c.text, c.picture), c.shown) << c.text << " " << c.picture;
    // Numbers are first written as number text and then cut: 40.0 is 40, and 1234567 keeps only
    // 123.
    EXPECT_EQ(rt::format(40.0, "@s5"), "40   ");
    EXPECT_EQ(rt::format(Decimal::parse("-12.50").value(), "@s6"), "-12.5 ");
    EXPECT_EQ(rt::format(1234567, "@s3"), "123");
    // deformat gives a string picture's text back unchanged, blanks included, and deformatNumber
    // reads it by the text-to-number rule.
    EXPECT_EQ(rt::deformat("  x  ", "@s5"), "  x  ");
    EXPECT_EQ(rt::deformatNumber(" 12abc", "@s10"), Decimal(12));
}

}  // namespace
