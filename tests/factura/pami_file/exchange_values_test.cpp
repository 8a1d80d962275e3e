// The value forms of the exchange file and the conversions of patient data, each a table.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "factura/pami_file/exchange_values.h"
#include "factura/pami_file/pre_emulation.h"
#include "runtime/values/date.h"

namespace {

using namespace factura::pami_file;

// Each case compares what a form function returns with the text the exchange file must carry.
// clipped drops trailing spaces. cutClipped cuts to a count of characters, not bytes, and then
// drops the spaces the cut leaves at the end: the 28-character cut of the address ends in two
// spaces, so only "CALLE LARGA CON UN ESPACIO" remains. fixedWidth pads or cuts to exactly the
// width and keeps a leading space, so " 123456" at width 5 gives " 1234".
TEST(ExchangeValues, FormsWriteEachValueAsThePeerReadsIt) {
    // cuitForm yields an optional, dereferenced here because every CUIT in this table is accepted;
    // trailing spaces after the eleven digits are allowed, and the digits come out grouped two,
    // eight, one. periodForm writes the month and a two-digit year. plainNumber drops a zero
    // fraction from both a double and a Decimal but keeps a nonzero one.
    const struct {
        std::string written;
        std::string expected;
    } cases[] = {
        {clipped("LOPEZ   "), "LOPEZ"},
        {cutClipped("CENTRO DE DIALISIS DEL SUR DE LA PROVINCIA", 29), "CENTRO DE DIALISIS DEL SUR DE"},
        {cutClipped("ÑANDÚ ÑANDÚ ÑANDÚ ÑANDÚ ÑANDÚ ÑANDÚ", 29), "ÑANDÚ ÑANDÚ ÑANDÚ ÑANDÚ ÑANDÚ"},  // characters, not bytes
        {cutClipped("CALLE LARGA CON UN ESPACIO  X", 28), "CALLE LARGA CON UN ESPACIO"},
        {fixedWidth("123", 5), "123  "},
        {fixedWidth(" 123456", 5), " 1234"},
        {fixedWidth("", 2), "  "},
        {*cuitForm("30712345678"), "30-71234567-8"},
        {*cuitForm("30712345678         "), "30-71234567-8"},
        {dateForm(rt::date(2024, 3, 5)), "05/03/2024"},
        {periodForm(rt::date(2024, 3, 15)), "03-24"},
        {periodForm(rt::date(2009, 12, 1)), "12-09"},
        {whole(6), "6"},
        {plainNumber(270204.0), "270204"},
        {plainNumber(12.5), "12.5"},
        {plainNumber(*rt::Decimal::parse("4477.00")), "4477"},
        {plainNumber(*rt::Decimal::parse("4477.50")), "4477.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.written, c.expected);
}

// A CUIT must be exactly eleven digits with nothing in front of them. Ten or twelve digits, the
// dashed form itself, a letter, a leading space and the empty text each give an empty optional,
// unlike the trailing spaces accepted above.
TEST(ExchangeValues, ACuitIsElevenDigitsOrNothing) {
    for (const char* refused : {"", "3071234567", "307123456789", "30-71234567-8", "3071234567A", " 30712345678"})
        EXPECT_FALSE(cuitForm(refused)) << refused;
}

// fitsTheFile refuses the semicolon, a carriage return, a line feed, a character Latin-1 cannot
// hold such as the euro sign, and a lone UTF-8 lead byte. Accented letters, Ñ, º and the empty
// value pass.
TEST(ExchangeValues, TheFileRefusesItsSeparatorLineBreaksAndWhatLatinOneCannotHold) {
    const struct {
        const char* value;
        bool fits;
    } cases[] = {
        {"PEÑA, JOSÉ", true}, {"CÓRDOBA 1.450 - 2º B", true}, {"", true},          {"A;B", false},
        {"A\rB", false},      {"A\nB", false},                 {"SUR €", false},   {"\xC3", false},  // a broken character
    };
    for (const auto& c : cases) EXPECT_EQ(fitsTheFile(c.value), c.fits) << c.value;
    // latin1 turns each UTF-8 character into one byte, so the four-character name stays four bytes
    // long. The literal is split so the hex escape does not swallow the A that follows it, A being
    // a hex digit.
    EXPECT_EQ(latin1("PEÑA"), "PE\xD1"
                              "A");
}

// VALIDAPC gives 1 when the second text occurs in the first and 0 otherwise, but it looks only at
// the first hundred characters. A semicolon at index 99, the hundredth character, is found; one at
// index 100 is not.
TEST(ExchangeValues, VALIDAPCLooksAmongTheFirstHundredCharacters) {
    EXPECT_EQ(VALIDAPC("PEREZ; JUAN", ";"), 1);
    EXPECT_EQ(VALIDAPC("PEREZ, JUAN", ";"), 0);
    EXPECT_EQ(VALIDAPC(std::string(99, 'A') + ";", ";"), 1);
    EXPECT_EQ(VALIDAPC(std::string(100, 'A') + ";", ";"), 0);
}

// The last two digits of the affiliate number are the relationship, and the rest is padded on the
// left to twelve digits. 15002345678901 gives 150023456789 and 01. 1500234567890 has eleven digits
// before its 90, so they are padded to 015002345678. The twelve-digit number and zero are refused.
TEST(ExchangeValues, AnAffiliateNumberGivesBeneficiaryAndRelationshipOrIsRefused) {
    const struct {
        long long affiliate;
        const char* number;  // null: refused
        const char* relationship;
    } cases[] = {
        {15002345678901, "150023456789", "01"},
        {1500234567890, "015002345678", "90"},
        {150023456789, nullptr, nullptr},
        {0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto b = beneficiary(rt::Decimal(c.affiliate));
        if (!c.number) {
            EXPECT_FALSE(b) << c.affiliate;
            continue;
        }
        // ASSERT ends this test when the result is missing, so the dereferences below never touch
        // an empty optional.
        ASSERT_TRUE(b) << c.affiliate;
        EXPECT_EQ(b->number, c.number);
        EXPECT_EQ(b->relationship, c.relationship);
    }
}

// A new folder's document types are the codes the exchange file reads: a patient entered
// as "DNI" goes out as "DNI" (DNIF and DNIM go out as DNI too).
TEST(ExchangeValues, TheShippedDocumentTypesGoOutUnderTheirOwnName) {
    // The table comes from the shipped base tables in the source tree, so a row added there is
    // checked here with no change to the test.
    std::ifstream csv(std::string(TARVIO_SOURCE_DIR) + "/shell/basetables/TipDoc.csv");
    ASSERT_TRUE(csv) << "TipDoc.csv";
    std::string row;
    std::getline(csv, row);  // the field names
    int rows = 0;
    while (std::getline(csv, row)) {
        const auto comma = row.find(',');
        // Every row must be a code, a comma and a name; a row without a comma stops the test at
        // once.
        ASSERT_NE(comma, std::string::npos) << row;
        // std::stol throws on a code that is not a number, and gtest reports that as a failure of
        // this test.
        const long code = std::stol(row.substr(0, comma));
        std::string name = row.substr(comma + 1);
        if (name == "DNIF" || name == "DNIM") name = "DNI";
        // value_or makes a refused code compare as "(refused)", which no shipped name equals, so
        // the failure message shows the refusal together with its row.
        EXPECT_EQ(documentText(code).value_or("(refused)"), name) << row;
        ++rows;
    }
    // An empty table, or one with only the header, would pass the loop with nothing checked; this
    // demands at least one data row.
    EXPECT_GT(rows, 0);
}

TEST(ExchangeValues, PatientCodesBecomeThePeersTexts) {
    // The array is indexed by code. 0 and 9 are refused, and 4, 7 and 8 all go out as DNI.
    const char* documents[] = {nullptr, "LE", "LC", "CI", "DNI", "PAS", "LM", "DNI", "DNI", nullptr};
    for (int code = 0; code <= 9; ++code) {
        const auto t = documentText(code);
        EXPECT_EQ(t.has_value(), documents[code] != nullptr) << code;
        if (t) {
            EXPECT_EQ(*t, documents[code]);
        }
    }
    // Only 1 and 2 give a letter. Every other code, tried here with 0 and 3, gives an empty
    // optional.
    EXPECT_EQ(sexLetter(1), "M");
    EXPECT_EQ(sexLetter(2), "F");
    EXPECT_FALSE(sexLetter(0));
    EXPECT_FALSE(sexLetter(3));
    // Each pair is a patient code and the peer's code. 2 and 3 swap, 1 and 4 stay as they are, and
    // 0 gives 0 instead of being refused.
    const long nationalities[][2] = {{1, 1}, {2, 3}, {3, 2}, {4, 4}, {0, 0}};
    for (const auto& n : nationalities) EXPECT_EQ(nationalityCode(n[0]), n[1]);
}

// splitAddress cuts at the first dash only. Later dashes stay in the number, the street may be
// empty, and an address with no dash is refused. The spaces beside the dash are kept, but trailing
// spaces are not: "ALEM - 50   " gives "ALEM " and " 50".
TEST(ExchangeValues, AnAddressSplitsAtItsFirstDash) {
    const struct {
        const char* address;
        const char* street;  // null: refused
        const char* number;
    } cases[] = {
        {"SAN JUAN-123", "SAN JUAN", "123"},
        {"ALEM - 50   ", "ALEM ", " 50"},
        {"ARIAS-2-B", "ARIAS", "2-B"},
        {"SAN JUAN 123", nullptr, nullptr},
        {"-123", "", "123"},
    };
    for (const auto& c : cases) {
        const auto a = splitAddress(c.address);
        EXPECT_EQ(a.has_value(), c.street != nullptr) << c.address;
        // A mismatch in presence has already failed above; this skips the field checks whenever
        // either side has no split.
        if (!a || !c.street) continue;
        EXPECT_EQ(a->street, c.street);
        EXPECT_EQ(a->number, c.number);
    }
}

// The name is EMULA, then the first argument. COMP1 or COMP2 follows when the invoice's last value
// is 2 or 3, and nothing when it is 1. Then come the coverage, the year and the two-digit month;
// the day of the date plays no part.
TEST(ExchangeValues, TheKeptCopyIsNamedByCentreKindCoverageAndMonth) {
    const struct {
        EmulatedInvoice invoice;
        const char* name;
    } cases[] = {
        {{1, rt::date(2024, 5, 10), 27, 1}, "EMULA12_27_2024_05.TXT"},
        {{1, rt::date(2025, 1, 1), 2728, 1}, "EMULA12_2728_2025_01.TXT"},
        {{1, rt::date(2024, 12, 1), 27, 2}, "EMULA12_COMP1_27_2024_12.TXT"},
        {{1, rt::date(2024, 12, 1), 27, 3}, "EMULA12_COMP2_27_2024_12.TXT"},  // two complements, two copies
    };
    for (const auto& c : cases) EXPECT_EQ(emulationCopyName(12, c.invoice), c.name);
}

}  // namespace
