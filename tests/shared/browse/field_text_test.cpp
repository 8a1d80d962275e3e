// An entry's text into its field: what each picture holds is stored, what it cannot hold
// is refused and leaves the field as it was, never changed in silence.
#include <gtest/gtest.h>

#include "runtime/storage/decl.h"
#include "runtime/storage/record.h"
#include "shared/browse/field_text.h"

namespace {

// One field of each storage kind the cases need: a long, a decimal declared as 9, 2, a
// 15-character string, a date and a real.
struct Sample : rt::FileDef {
    Sample() : FileDef("Muestra", "MUE") {}
    rt::Fld NUMERO = longField("NUMERO");
    rt::Fld IMPORTE = decimalField("IMPORTE", 9, 2);
    rt::Fld DOCUMENTO = stringField("DOCUMENTO", 15);
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld FACTURA = realField("FACTURA");
};
// Built once and shared, so each Record made from its decl in every test uses the same field
// slots.
const Sample& sample() {
    static const Sample s;
    return s;
}

// Each case types a text into one field under a picture. storeText's result says whether the text
// was taken, and entryText then shows what the field holds: the typed text when taken, the
// starting value drawn through the picture when refused.
TEST(EntryText, StoresWhatThePictureHoldsAndRefusesTheRest) {
    const Sample& S = sample();
    struct Case {
        rt::Fld field;
        const char* picture;
        const char* typed;
        bool stored;
        const char* shown;  // the entry's text afterwards
    } cases[] = {
        {S.NUMERO, "@n_15b", "12345", true, "12345"},
        {S.NUMERO, "@n_15b", "MN12345", false, "7"},
        {S.NUMERO, "@n_15b", "12a45", false, "7"},
        {S.NUMERO, "@n_15b", "12 45", false, "7"},
        {S.NUMERO, "@n2b", "123", false, "7"},
        {S.NUMERO, "@n2b", "", true, ""},
        {S.NUMERO, "@n-7", "-12", true, "-12"},
        {S.NUMERO, "@n-7", "--12", false, "7"},
        {S.IMPORTE, "@n10.2", "1,234.50", true, "1,234.50"},
        {S.IMPORTE, "@n10.2", "1.2.3", false, "7.00"},
        {S.IMPORTE, "@n10`2", "1.234,50", true, "1.234,50"},
        {S.DOCUMENTO, "@n_15b", "MN12345", false, "7"},
        {S.DOCUMENTO, "@n_15b", "12a45", false, "7"},
        {S.DOCUMENTO, "@n_15b", "20123456", true, "20123456"},
        {S.DOCUMENTO, "@s5", "abcdef", false, "7"},
        {S.FECHA, "@d6", "31/12/2020", true, "31/12/2020"},
        {S.FECHA, "@d6", "31/13/2020", false, ""},
        {S.FECHA, "@d6", "", true, ""},
        {S.FACTURA, "@p####-########p", "0001-00000023", true, "0001-00000023"},
        {S.FACTURA, "@p####-########p", "1x23", false, "0000-00000007"},
        {S.FACTURA, "@p####-########p", "1234567890123", false, "0000-00000007"},
        // A short group would move the digits after it into the group before.
        {S.FACTURA, "@p####-########p", "0001-23", false, "0000-00000007"},
        {S.DOCUMENTO, "@p###-########pb", "387-4221100", false, "000-00000007"},
        {S.DOCUMENTO, "@p###-########pb", "038-74221100", true, "038-74221100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " <- " + c.typed);
        rt::Record r(S.decl());
        r.clear();
        // The date starts at 0, which entryText shows as nothing, so a refused date shows "".
        // Every other field starts at 7, so a refusal shows "7", "7.00" under "@n10.2", or the 7
        // laid into the pattern, as in "0000-00000007".
        if (c.field.slot == S.FECHA.slot)
            r.set(c.field, 0);
        else
            r.set(c.field, 7);
        // Both checks together show that a refused text leaves the field exactly as it was.
        EXPECT_EQ(sh::browse::storeText(r, c.field, c.picture, c.typed), c.stored);
        EXPECT_EQ(sh::browse::entryText(r, c.field, c.picture), c.shown);
    }
}

// A box takes no more than its field keeps, whatever its picture: a longer text would be
// cut when stored, and the clerk would never know.
TEST(EntryText, ATextLongerThanItsFieldIsRefusedAndTheBoxIsBoundedByTheField) {
    const Sample& S = sample();
    // entryLimit is the smaller of the field's length and the picture's width. "@s20" over the
    // 15-character DOCUMENTO gives 15, and an empty picture gives the field's own 15. A number
    // with no picture gives 0. The invoice pattern gives 13: 4 and 8 digits plus the dash.
    const struct {
        rt::Fld field;
        const char* picture;
        int limit;  // the characters the box takes
    } limits[] = {
        {S.DOCUMENTO, "@s20", 15}, {S.DOCUMENTO, "", 15},       {S.DOCUMENTO, "@s10", 10},
        {S.DOCUMENTO, "@n_15b", 15}, {S.NUMERO, "@n3", 3},      {S.NUMERO, "", 0},
        {S.FACTURA, "@p####-########p", 13},
    };
    for (const auto& c : limits) {
        SCOPED_TRACE(c.picture);
        rt::Record r(S.decl());
        EXPECT_EQ(sh::browse::entryLimit(r, c.field, c.picture), c.limit);
    }
    // Tried both with a width larger than the field and with no picture. The 18-character text is
    // refused whole and "ANTES" stays. The 15-character one fits, and is read back without its
    // trailing blank.
    for (const char* picture : {"@s20", ""}) {
        SCOPED_TRACE(picture);
        rt::Record r(S.decl());
        r.clear();
        r.set(S.DOCUMENTO, "ANTES");
        EXPECT_FALSE(sh::browse::storeText(r, S.DOCUMENTO, picture, "CENTRO DEL SUR SRL"));  // 18 characters
        EXPECT_EQ(r.getString(S.DOCUMENTO), "ANTES");
        EXPECT_TRUE(sh::browse::storeText(r, S.DOCUMENTO, picture, "CENTRO DEL SUR "));  // 15, the blank dropped
        EXPECT_EQ(r.getString(S.DOCUMENTO), "CENTRO DEL SUR");
    }
}

TEST(EntryText, ANumberTakesOnlyTheSignsAndWidthItsPictureShows) {
    // What is stored is what the entry shows afterwards: a prescribed-sessions entry
    // ("@n3") that took "-13" would store -13 and show 13.
    const Sample& S = sample();
    struct Case {
        rt::Fld field;
        const char* picture;
        const char* typed;
        bool stored;
        // Bound to the value column just above: getString there shows what is stored, while shown
        // is the same value drawn through the picture.
        const char* value;  // the field's plain value afterwards (it starts at 7)
        const char* shown;
    } cases[] = {
        {S.NUMERO, "@n3", "13", true, "13", "13"},
        {S.NUMERO, "@n3", " 13 ", true, "13", "13"},
        {S.NUMERO, "@n3", "-13", false, "7", "7"},
        {S.NUMERO, "@n3", "13-", false, "7", "7"},
        {S.NUMERO, "@n3", "(13)", false, "7", "7"},
        {S.NUMERO, "@n3", "-0", false, "7", "7"},
        {S.NUMERO, "@n3", "+13", false, "7", "7"},
        {S.NUMERO, "@n3", "1a", false, "7", "7"},
        {S.NUMERO, "@n3", "999", true, "999", "999"},
        {S.NUMERO, "@n3", "1000", false, "7", "7"},
        {S.NUMERO, "@n3", "1,000", false, "7", "7"},
        {S.NUMERO, "@n3", "1.5", false, "7", "7"},
        {S.NUMERO, "@n-4", "-13", true, "-13", "-13"},
        {S.NUMERO, "@n-4", "13-", true, "-13", "-13"},
        {S.NUMERO, "@n-4", "(13)", false, "7", "7"},
        {S.NUMERO, "@n-4", "-1000", false, "7", "7"},
        {S.NUMERO, "@n4-", "13-", true, "-13", "13-"},
        {S.NUMERO, "@n(5)", "(13)", true, "-13", "(13)"},
        {S.NUMERO, "@n(5)", "-13", true, "-13", "(13)"},
        {S.NUMERO, "@n(5)", "(13", false, "7", "7"},
        {S.NUMERO, "@n(5)", "13)", false, "7", "7"},
        {S.NUMERO, "@n(5)", "((13))", false, "7", "7"},
        {S.IMPORTE, "@n10.2", "-5.00", false, "7.00", "7.00"},
        {S.IMPORTE, "@n10.2", "5.125", false, "7.00", "7.00"},
        {S.IMPORTE, "@n10.2", "5.1", true, "5.10", "5.10"},
        {S.IMPORTE, "@n-11.2", "-5.25", true, "-5.25", "-5.25"},
        {S.FACTURA, "@n6.2", "1.239", false, "7", "7.00"},
    };
    // Unlike the first test, every field starts at 7, the date included.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " <- \"" + c.typed + "\"");
        rt::Record r(S.decl());
        r.clear();
        r.set(c.field, 7);
        EXPECT_EQ(sh::browse::storeText(r, c.field, c.picture, c.typed), c.stored);
        EXPECT_EQ(r.getString(c.field), c.value);
        EXPECT_EQ(sh::browse::entryText(r, c.field, c.picture), c.shown);
    }
}

// mayType decides each key alone. pictureInWords gives the digit counts left once signs and
// separators are taken off the width: "@n-7" leaves 6, "@n(6)" leaves 4, and "@n10.2" leaves 7
// whole digits and 2 decimals. String pictures and the empty one take any key and give no words.
TEST(EntryText, AKeystrokeIsRefusedWhenThePictureCanNeverTakeIt) {
    const struct {
        const char* picture;
        const char* taken;
        const char* refused;
        const char* words;
    } cases[] = {
        {"@n3", "0123456789 ,", "-()a+.e", "Sólo números, hasta 3 cifras, sin signo"},
        {"@n-7", "0123456789-,", "()a.", "Sólo números, hasta 6 cifras, con signo"},
        {"@n(6)", "0123456789-()", "a.", "Sólo números, hasta 4 cifras, con signo"},
        {"@n10.2", "0123456789.,", "-a(", "Sólo números, hasta 7 cifras enteras y 2 decimales, sin signo"},
        {"@n10`2", "0123456789,.", "-a", "Sólo números, hasta 7 cifras enteras y 2 decimales, sin signo"},
        {"@p####-########p", "0123456789-", "a/.", "Sólo números, con la forma 0000-00000000"},
        {"@d6", "0123456789/-.", "a:", "Una fecha dd/mm/aaaa"},
        {"@t1", "0123456789:", "a/", "Una hora hh:mm"},
        {"@s5", "a-(.é", "", ""},
        {"", "a-(", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // Each character of the taken and refused lists is tried on its own, and its character is
        // named on failure.
        for (const char* k = c.taken; *k; ++k) EXPECT_TRUE(sh::browse::mayType(c.picture, char32_t(*k))) << *k;
        for (const char* k = c.refused; *k; ++k) EXPECT_FALSE(sh::browse::mayType(c.picture, char32_t(*k))) << *k;
        EXPECT_EQ(sh::browse::pictureInWords(c.picture), c.words);
    }
}

// The same "12a45" into DOCUMENTO was refused under "@n_15b" in the first test; with an empty
// picture, storeText holds nothing back.
TEST(EntryText, WithoutPictureATextFieldTakesWhatWasTyped) {
    // The document number of a professional: its own check says "SOLO NUMEROS".
    const Sample& S = sample();
    rt::Record r(S.decl());
    r.clear();
    ASSERT_TRUE(sh::browse::storeText(r, S.DOCUMENTO, "", "12a45"));
    EXPECT_EQ(sh::browse::entryText(r, S.DOCUMENTO, ""), "12a45");
}

}  // namespace
