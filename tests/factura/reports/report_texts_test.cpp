// The per-line texts of the invoice reports: each from its own values, blank where the
// rule has nothing, never carried over from the line before.
#include <gtest/gtest.h>

#include "factura/reports/imprime_factura.h"
#include "factura/reports/report_texts.h"
#include "runtime/values/date.h"

namespace reports_test {
namespace {

using namespace factura::reports;

// Coverage changes the text as well as kind: kind 1 gives "DPCA" for coverage 26 but "DPCA-TM" for
// 27. Kind 6 gives "HDF" for 7304 and 47 but nothing for 27.
TEST(ReportTexts, DialysisKindByPresentationKindAndCoverage) {
    struct Case {
        long presentation, kind, coverage;
        const char* text;
    };
    const Case cases[] = {
        {90, 1, 7304, "HA"},        {90, 6, 7304, "HDF"},         {90, 7, 7304, ""},
        {1, 1, 26, "DPCA"},         {1, 1, 27, "DPCA-TM"},        {2, 5, 26, "DPA"},
        {1, 5, 40, "DPA-TM"},       {1, 6, 7304, "HDF"},          {1, 6, 47, "HDF"},
        {1, 6, 27, ""},             {1, 15, 5006, "DPCA-ERCS"},   {1, 15, 5007, ""},
        {1, 2, 27, "HEMO"},         {1, 3, 27, "HEMO ACETATO"},   {1, 4, 27, "DPI"},
        {1, 11, 27, "DPCA-CC"},     {1, 53, 27, "DPA-RC"},        {1, 99, 27, ""},
    };
    // The streamed triple names the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(dialysisKindText(c.presentation, c.kind, c.coverage), c.text)
            << c.presentation << "/" << c.kind << "/" << c.coverage;
}

// Kind 15 gets a different label under coverage 7307 than under 27, and kind 3 gets none.
TEST(ReportTexts, AmountLabelsOfTheOtherCoverages) {
    struct Case {
        long kind, coverage;
        const char* label;
    };
    const Case cases[] = {
        {1, 27, "Tratamiento Mensual-DPCA: "},
        {15, 7307, "DPCA(Control Mensual Mod. 3): "},
        {15, 27, "DPCA(Extración y Recolocación de cateter simultáneo): "},
        {55, 7307, "DPA(Control Mensual Mod. 3): "},
        {55, 40, "DPA(Extración y Recolocación de cateter simultáneo): "},
        {2, 27, "Importe Facturado-HD: "},
        {6, 27, "Importe Facturado-HDF: "},
        {17, 27, "Diálisis Peritoneal Agudo: "},
        {3, 27, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(amountLabelByKind(c.kind, c.coverage), c.label) << c.kind;
    // Four coverages are expected to take their labels from the patient type and four are expected
    // not to.
    for (long coverage : {7304L, 7306L, 7324L, 24L}) EXPECT_TRUE(labelsByPatientType(coverage)) << coverage;
    for (long coverage : {7305L, 7307L, 27L, 25L}) EXPECT_FALSE(labelsByPatientType(coverage)) << coverage;
}

TEST(ReportTexts, PatientTextsBlankForUnknownValues) {
    EXPECT_EQ(sexText(1), "Masculino");
    EXPECT_EQ(sexText(2), "Femenino");
    EXPECT_EQ(sexText(0), "") << "a patient without sex must not show the previous line's";
    EXPECT_EQ(clinicalHistoryText(2), "La Obra Social NO solicitó Historia Clínica del Paciente");
    EXPECT_EQ(clinicalHistoryText(9), "");
    // A transplantable patient (1) gets no reasons text even when reasons are given. Status 0 gets
    // a blank line.
    EXPECT_EQ(transplantTexts(1, "X").reasons, "");
    const auto no = transplantTexts(2, "EDAD AVANZADA");
    EXPECT_EQ(no.line, "El paciente NO está en condiciones de ser transplantado");
    EXPECT_EQ(no.reasons, "Motivos: EDAD AVANZADA");
    EXPECT_EQ(transplantTexts(0, "X").line, "");

    // A fixed "today" keeps the ages independent of the clock. From 1950-06-01 that gives 76
    // years, written with a leading space, while nine months gives "Meses" and twelve days "Días".
    const long today = rt::date(2026, 12, 13);
    EXPECT_EQ(ageTexts(rt::date(1950, 6, 1), today).unit, "Años");
    EXPECT_EQ(ageTexts(rt::date(1950, 6, 1), today).number, " 76");
    EXPECT_EQ(ageTexts(rt::date(2026, 3, 1), today).unit, "Meses");
    EXPECT_EQ(ageTexts(rt::date(2026, 12, 1), today).unit, "Días");
    EXPECT_EQ(ageTexts(0, today).unit, "") << "no birth date, no age";
}

TEST(ReportTexts, AddressLocalityAndPhoneLines) {
    // Trailing spaces are dropped and a floor other than "0" is shown as Piso, leaving out the
    // department. Floor "0" shows the department instead.
    EXPECT_EQ(centreAddress("SAN MARTIN 12  ", "3", "B"), "SAN MARTIN 12 Piso:3");
    EXPECT_EQ(centreAddress("SAN MARTIN 12", "0", "4"), "SAN MARTIN 12 Depto:4");
    EXPECT_EQ(localityLine(5500, "MENDOZA", "MENDOZA"), "5500-MENDOZA (MENDOZA)");
    EXPECT_EQ(phoneLine("4200", ""), "4200");
    // The fax follows the phone after five spaces, and an empty province still prints its empty
    // parentheses.
    EXPECT_EQ(phoneLine("4200", "4201"), "4200     Fax: 4201");
    EXPECT_EQ(patientAddress("CALLE 1", 5500, "", "MENDOZA"), "") << "no locality, no address";
    EXPECT_EQ(patientAddress("CALLE 1", 5500, "GODOY CRUZ", ""), "CALLE 1 / 5500-GODOY CRUZ()");
}

TEST(ReportTexts, NumbersAndGuardedPercentages) {
    // A text that is not a number reads as zero. `cents` rounds 10.125 up to 10.13 and one third
    // as a percent is 33.33.
    EXPECT_EQ(numberIn("12.50").toString(), "12.50");
    EXPECT_TRUE(numberIn("C19").isZero());
    EXPECT_EQ(cents(10.125).toString(), "10.13");
    EXPECT_EQ(percentOf(rt::Decimal(3), rt::Decimal(0)).toString(), "0.00") << "no division by zero";
    EXPECT_EQ(percentOf(rt::Decimal(1), rt::Decimal(3)).toString(), "33.33");
}

}  // namespace
}  // namespace reports_test
