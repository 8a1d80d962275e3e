// The coverage form's decisions without a display: the checks of "Aceptar" in their order
// with their messages, the affiliate pattern and its picture, the fixed billing type of
// coverages 58 and 588, and the list's texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "matriz/insurers/coverage_rules.h"
#include "records/mutuales.h"
#include "runtime/values/decimal.h"
#include "runtime/values/picture.h"

namespace {

using namespace matriz::insurers;

// Record layout of the coverage file; every field the tests set or read below comes from it.
const auto& MUT = rec::Mutuales();

// A coverage that passes every check: type 2 without pattern, cap or VAT.
rt::Record valid() {
    // The record is cleared first, so every field not set below is blank or zero: no affiliate
    // pattern, no maximum length, no VAT flag and no session cap. The first table row expects such
    // a record to pass.
    rt::Record r(MUT.decl());
    r.clear();
    r.set(MUT.CODIGO, 7);
    r.set(MUT.TIPOFACTURACION, 2);
    return r;
}

// The result is unwrapped with no check, so only literals that parse belong here.
rt::Decimal dec(const char* s) { return rt::Decimal::parse(s).value(); }

// One row of the check table. edit turns valid() into the case. message is the expected refusal
// text, or nullptr when the record should pass. focus is the field the refusal should point at.
// reminders are the texts expected through the callback.
struct Case {
    const char* name;
    std::function<void(rt::Record&)> edit;
    const char* message;  // nullptr: passes
    // Left default where the refusal points at no particular field, as in both pattern-length
    // rows.
    rt::Fld focus;
    std::vector<std::string> reminders;
};

TEST(CoverageChecks, EachCheckRefusesWithItsMessageInOrder) {
    // Each row starts from a fresh valid() record, so rows do not affect each other. The order of
    // the checks shows only in rows that trip two at once: VAT with cap, and type 10 with a bad
    // pattern.
    const std::vector<Case> cases = {
        {"valid", [](rt::Record&) {}, nullptr, {}, {}},
        {"no type", [](rt::Record& r) { r.set(MUT.TIPOFACTURACION, 0); }, kNoBillingType, MUT.TIPOFACTURACION, {}},
        {"type 1 without module",
         [](rt::Record& r) { r.set(MUT.TIPOFACTURACION, 1); },
         kNoModuleAmount,
         MUT.IMPORTECAPITA,
         {}},
        {"type 7 without module",
         [](rt::Record& r) { r.set(MUT.TIPOFACTURACION, 7); },
         kNoModuleAmount,
         MUT.IMPORTECAPITA,
         {}},
        {"type 6 without km from",
         [](rt::Record& r) {
             // The module amount is filled so the type-6 row gets past the module check and
             // reaches the kilometre checks.
             r.set(MUT.TIPOFACTURACION, 6);
             r.set(MUT.IMPORTECAPITA, 10.0);
         },
         kNoKmFrom,
         MUT.KMSDISTANTES,
         {}},
        {"type 6 without km value",
         [](rt::Record& r) {
             r.set(MUT.TIPOFACTURACION, 6);
             r.set(MUT.IMPORTECAPITA, 10.0);
             // With the kilometre start present, the next missing value, the price per kilometre,
             // is the one expected to be refused.
             r.set(MUT.KMSDISTANTES, dec("30"));
         },
         kNoKmValue,
         MUT.KMVALOR,
         {}},
        {"type 5 skips the amounts", [](rt::Record& r) { r.set(MUT.TIPOFACTURACION, 5); }, nullptr, {}, {}},
        {"type 3 reminds and saves",
         [](rt::Record& r) { r.set(MUT.TIPOFACTURACION, 3); },
         nullptr,
         {},
         {kReminderType3}},
        {"type 10 reminds, then the pattern refuses",
         [](rt::Record& r) {
             // Type 10 sends its reminder and then the letter in the pattern refuses, so this row
             // expects both a reminder and a refusal.
             r.set(MUT.TIPOFACTURACION, 10);
             r.set(MUT.FORMATOAFILIADO, "##A");
         },
         kPatternCharacters,
         MUT.FORMATOAFILIADO,
         {kReminderType10}},
        {"pattern digits differ from the maximum",
         [](rt::Record& r) {
             // "##-###" has five digit places, so a maximum of six disagrees with it.
             r.set(MUT.FORMATOAFILIADO, "##-###");
             r.set(MUT.LARGOAFILIADO, 6);
         },
         kPatternLength,
         {},
         {}},
        {"blank pattern with a maximum", [](rt::Record& r) { r.set(MUT.LARGOAFILIADO, 3); }, kPatternLength, {}, {}},
        {"VAT without percentage", [](rt::Record& r) { r.set(MUT.FACTURAIVA, 1); }, kNoVatPercentage, MUT.IMPORTE3, {}},
        {"cap without maximum", [](rt::Record& r) { r.set(MUT.TOPESESIONES, 1); }, kNoSessionCap, MUT.MAXSESIONES, {}},
        {"VAT is checked before the cap",
         [](rt::Record& r) {
             r.set(MUT.FACTURAIVA, 1);
             r.set(MUT.TOPESESIONES, 1);
         },
         kNoVatPercentage,
         MUT.IMPORTE3,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Record r = valid();
        c.edit(r);
        std::vector<std::string> reminders;
        // Reminders come back through the callback rather than in the result, so they are
        // collected and compared even when the record is refused.
        const auto refusal = checkCoverage(r, [&](const char* text) { reminders.push_back(text); });
        EXPECT_EQ(reminders, c.reminders);
        // A null message means the record should pass; the focus is then not compared.
        if (!c.message) {
            EXPECT_FALSE(refusal.has_value());
            continue;
        }
        // ASSERT stops this case here if there is no refusal, so the dereferences below always
        // have a value.
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(refusal->focus, c.focus);
    }
}

// The refused pattern holds a letter, and the test expects it to be wiped from the record as well
// as reported.
TEST(CoverageChecks, APatternWithALetterIsClearedWhenRefused) {
    rt::Record r = valid();
    r.set(MUT.FORMATOAFILIADO, "##X##");
    r.set(MUT.LARGOAFILIADO, 4);
    ASSERT_TRUE(checkCoverage(r, [](const char*) {}).has_value());
    EXPECT_EQ(r.getString(MUT.FORMATOAFILIADO), "");
}

TEST(AffiliatePattern, FiveDigitsFitTheSampleAndSixAreRefused) {
    rt::Record r = valid();
    r.set(MUT.FORMATOAFILIADO, "##-###");
    r.set(MUT.LARGOAFILIADO, 5);
    // Five '#' places against a maximum of 5 pass; raising the maximum to 6 brings the length
    // refusal.
    EXPECT_FALSE(checkCoverage(r, [](const char*) {}).has_value());
    r.set(MUT.LARGOAFILIADO, 6);
    EXPECT_EQ(checkCoverage(r, [](const char*) {})->message, kPatternLength);

    // The stored field carries trailing blanks, and the expected picture has none of them.
    const std::string picture = samplePicture("##-###              ");
    EXPECT_EQ(picture, "@p##-###p");
    // Formatting 12345 with that picture puts the hyphen after the second digit, giving "12-345".
    EXPECT_EQ(rt::format(12345LL, picture), "12-345");
    EXPECT_EQ(readPattern("##-###").digits, 5);
    // Blanks around the hyphen are accepted, while the dot on the next line makes the pattern
    // invalid.
    EXPECT_TRUE(readPattern("### - ##").valid);
    EXPECT_FALSE(readPattern("##.##").valid);
}

TEST(FixedBillingType, Coverages58And588AreSavedAsTypeFive) {
    // 57 is the control case: it keeps type 3 and the call reports false. 58 and 588 make the call
    // return true and become type 5.
    for (long code : {58L, 588L, 57L}) {
        rt::Record r = valid();
        r.set(MUT.CODIGO, code);
        r.set(MUT.TIPOFACTURACION, 3);
        EXPECT_EQ(fixBillingType(r), code != 57);
        EXPECT_EQ(r.getLong(MUT.TIPOFACTURACION), code == 57 ? 3 : 5);
    }
}

TEST(CoverageListTexts, BillingTypeChamberAndVat) {
    EXPECT_EQ(billingTypeText(1), "Módulo (1)");
    EXPECT_EQ(billingTypeText(10), "Sesiones Modularizadas/Módulos-Traslados Modularizados (10)");
    // 0 and 11 sit on either side of the named types 1 to 10, and both are expected to give the
    // unknown text.
    EXPECT_EQ(billingTypeText(0), "Desconocido");
    EXPECT_EQ(billingTypeText(11), "Desconocido");
    rt::Record r = valid();
    r.set(MUT.FACTURAZELTA, "1 ");
    EXPECT_EQ(chamberText(r), "SI");
    r.set(MUT.FACTURAZELTA, "0");
    EXPECT_EQ(chamberText(r), "NO");
    r.set(MUT.FACTURAZELTA, "si");
    EXPECT_EQ(chamberText(r), "NO");
    r.set(MUT.FACTURAIVA, 1);
    EXPECT_EQ(vatText(r), "SI");
}

}  // namespace
