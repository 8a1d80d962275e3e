// An entry's text into its field: what each picture holds is stored, what it cannot hold
// is refused and leaves the field as it was, never changed in silence.
#include <gtest/gtest.h>

#include "runtime/storage/decl.h"
#include "runtime/storage/record.h"
#include "shared/browse/field_text.h"

namespace {

struct Sample : rt::FileDef {
    Sample() : FileDef("Muestra", "MUE") {}
    rt::Fld NUMERO = longField("NUMERO");
    rt::Fld IMPORTE = decimalField("IMPORTE", 9, 2);
    rt::Fld DOCUMENTO = stringField("DOCUMENTO", 15);
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld FACTURA = realField("FACTURA");
};
const Sample& sample() {
    static const Sample s;
    return s;
}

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " <- " + c.typed);
        rt::Record r(S.decl());
        r.clear();
        if (c.field.slot == S.FECHA.slot)
            r.set(c.field, 0);
        else
            r.set(c.field, 7);
        EXPECT_EQ(sh::browse::storeText(r, c.field, c.picture, c.typed), c.stored);
        EXPECT_EQ(sh::browse::entryText(r, c.field, c.picture), c.shown);
    }
}

TEST(EntryText, WithoutPictureATextFieldTakesWhatWasTyped) {
    // The document number of a professional: its own check says "SOLO NUMEROS".
    const Sample& S = sample();
    rt::Record r(S.decl());
    r.clear();
    ASSERT_TRUE(sh::browse::storeText(r, S.DOCUMENTO, "", "12a45"));
    EXPECT_EQ(sh::browse::entryText(r, S.DOCUMENTO, ""), "12a45");
}

}  // namespace
