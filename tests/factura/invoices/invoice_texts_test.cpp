// The texts and colours of the billing window's rows, as the clerk reads them.
#include <gtest/gtest.h>

#include "factura/invoices/invoice_texts.h"
#include "records/fac_cue.h"

namespace {

using namespace factura::invoices;

// Only states 1 and 2 and export values 1 and 2 have texts; other values give "". Voucher types 0
// and 8 give no letter.
TEST(HeaderRowTexts, StateLetterExportAndPresentation) {
    EXPECT_EQ(stateText(1), "Normal");
    EXPECT_EQ(stateText(2), "Anulada");
    EXPECT_EQ(stateText(0), "");
    const char* letters[] = {"", "A", "B", "C", "X", "FCE-A", "FCE-B", "FCE-C", ""};
    for (long t = 0; t <= 8; ++t) EXPECT_EQ(voucherLetter(t), letters[t]) << t;
    EXPECT_EQ(exportText(1), "S/Exp.");
    EXPECT_EQ(exportText(2), "Exp.");
    EXPECT_EQ(exportText(3), "");
    // Presentations 90 and 91 ignore the complement acronym. Otherwise the acronym is shown
    // without its trailing spaces, as "C1  " becomes "C1".
    EXPECT_EQ(presentationLabel(90, "C1  "), "AG");
    EXPECT_EQ(presentationLabel(91, ""), "CS");
    EXPECT_EQ(presentationLabel(2, "C1  "), "C1");
}

// The padded name "MSP SALTA   " is shown trimmed. Only coverage 5701 with options 0, 14, 3, 13 or
// 20 gets a suffix; option 7, or coverage 27 with option 14, shows the bare name.
TEST(HeaderRowTexts, OnlyCoverage5701NamesItsBillingOptionRightAfterTheName) {
    const struct {
        long coverage, option;
        const char* shown;
    } cases[] = {
        {5701, 0, "MSP SALTA- Diálisis/Traslados"},
        {5701, 14, "MSP SALTA- Diálsis"},
        {5701, 3, "MSP SALTA- Traslados"},
        {5701, 13, "MSP SALTA- Agudos"},
        {5701, 20, "MSP SALTA- AVT/CI"},
        {5701, 7, "MSP SALTA"},
        {27, 14, "MSP SALTA"},
    };
    for (const auto& c : cases) EXPECT_EQ(coverageNameShown(c.coverage, "MSP SALTA   ", c.option), c.shown);
}

TEST(HeaderRowTexts, AcuteInBlueConsultationsInGreenTheRestInTheListsColour) {
    EXPECT_EQ(presentationColour(90), "#0000FF");
    EXPECT_EQ(presentationColour(91), "#008040");
    // Any presentation other than 90 and 91, including 22 and 89, is left in the list's colour.
    for (long p : {0, 1, 2, 21, 22, 89}) EXPECT_EQ(presentationColour(p), "") << p;
}

class LineRowTexts : public ::testing::Test {
protected:
    const rec::FacCueFile& F = rec::FacCue();
    // One record is reused across every of() call in a test. Fields a test sets directly, such as
    // ESAGUDO or OTRONUMAUX1, persist into every later call of that test.
    rt::Record line{rec::FacCue().decl()};

    // Only these five fields are rewritten per call. The defaults mean no line kind, no code and
    // presentation 1.
    LineTexts of(long coverage, long kind, long factura = 0, const char* code = "", long pres = 1) {
        line.set(F.CODIGOMUTUAL, coverage);
        line.set(F.TIPODIALISIS, kind);
        line.set(F.FACTURA, factura);
        line.set(F.CLAVE, code);
        line.set(F.PRESENTACION, pres);
        return lineTexts(line);
    }
};

// The text depends on more than the kind. Kind 1 reads "DPCA-TM" for coverage 27 but "DPCA" for
// 26. Coverage 7305 is decided by the code, and presentation 90 turns kind 1 into "HA".
TEST_F(LineRowTexts, DialysisKindByCoverageAndPresentation) {
    const struct {
        long coverage, kind;
        const char* code;
        long pres;
        const char* text;
    } cases[] = {
        {27, 1, "", 1, "DPCA-TM"},
        {26, 1, "", 1, "DPCA"},
        {26, 5, "", 1, "DPA"},
        {27, 5, "", 1, "DPA-TM"},
        {27, 12, "", 1, "DPCA-EC"},
        {7307, 12, "", 1, "Módulo 2(PE)"},
        {5006, 15, "", 1, "DPCA-ERCS"},
        {27, 15, "", 1, "DPCA-CEM"},
        {27, 99, "", 1, ""},
        {52, 1, "", 1, "DPCA"},
        {54, 112, "", 1, "DPCA+Tras"},
        {43, 3, "", 1, ""},
        {27, 1, "", 90, "HA"},
        {27, 6, "", 90, "DPCAA"},
        {7307, 1, "", 90, "DPCA-TM"},
        {7305, 1, "270104", 1, "DPCA-CC"},
        {7305, 5, "270106", 1, "DPA-TM"},
        {7305, 2, "270102", 1, "HEMO"},
        {7305, 2, "270115", 90, "TRASLADOS"},
        {7305, 2, "270101", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(of(c.coverage, c.kind, 0, c.code, c.pres).tipoDialisis, c.text)
            << c.coverage << "/" << c.kind << "/" << c.code << "/" << c.pres;
}

TEST_F(LineRowTexts, AcuteInHaemodialysisOnlyForCoverage6002) {
    // ESAGUDO stays set for both calls, so the two results differ only by coverage.
    line.set(F.ESAGUDO, 1);
    EXPECT_EQ(of(6002, 2).tipoDialisis, "AG");
    EXPECT_EQ(of(27, 2).tipoDialisis, "HEMO");
}

TEST_F(LineRowTexts, LineKindWithItsCoverageCorrections) {
    const struct {
        long coverage, factura, aux1;
        const char* code;
        const char* text;
    } cases[] = {
        {27, 1, 0, "", "Obligatorios"},
        {27, 5, 0, "", "Agudo"},
        {5703, 5, 0, "", "Cateter"},
        {7304, 5, 0, "", ""},
        {26, 6, 0, "", "+ 30 %"},
        {27, 8, 0, "", "+ 20 %"},
        {27, 0, 0, "500119", "Doble Lumen"},
        {27, 10, 46, "", "Tras.Amb-Ambulancia"},
        {43, 1, 0, "270401", "COVID-19"},
        {5001, 0, 2, "", "Módulo-Internado"},
        {5002, 4, 0, "", "Tras.Urbano"},
        {52, 1, 2, "", "Obligatorio-Traslados"},
        {54, 2, 25, "", "Voluntario-Covid-19"},
        {52, 1, 9, "", "Obligatorios"},
        {7306, 55, 0, "276004", "AGUDO INT."},
    };
    for (const auto& c : cases) {
        // aux1 is set here on every pass because of() does not reset it. A value left over from
        // one case would otherwise change the next case's text.
        line.set(F.OTRONUMAUX1, c.aux1);
        EXPECT_EQ(of(c.coverage, 0, c.factura, c.code).tipoPte, c.text) << c.coverage << "/" << c.factura;
    }
}

TEST_F(LineRowTexts, InformationTextUnderTheList) {
    line.set(F.OTRONUMAUX1, 2);
    EXPECT_EQ(of(27, 1).esNuevaAlta, "ES TRASLADO");
    // Settings accumulate, so each later text must win over the earlier ones still set. For
    // example, "PED" overrides the transfer text while OTRONUMAUX1 is still 2.
    line.set(F.OTROTEXTO1, "PED");
    EXPECT_EQ(of(27, 1).esNuevaAlta, "PACIENTE PEDIATRICO");
    line.set(F.OTROBYTEAUX2, 1);
    EXPECT_EQ(of(5001, 1).esNuevaAlta, "PACIENTE INTERNADO - C/IVA");
    line.set(F.OTRONUMAUX2, 1);
    EXPECT_EQ(of(7305, 1).esNuevaAlta, "NUEVA ALTA");
    // With presentation 90, no information text is shown even with all the earlier fields set.
    EXPECT_EQ(of(27, 1, 0, "", 90).esNuevaAlta, "");
}

TEST_F(LineRowTexts, PatientStateAndTheRedOfSessionsAndDischarges) {
    line.set(F.ESTADOPACIENTE, 1);
    EXPECT_EQ(of(27, 1).estadoPaciente, "DE ALTA");
    // OTROBYTEAUX2 = 2 with coverage 41 adds "-D". Sessions turn red at 14, not at 13.
    line.set(F.OTROBYTEAUX2, 2);
    EXPECT_EQ(of(41, 1).estadoPaciente, "DE ALTA-D");
    line.set(F.ESTADOPACIENTE, 2);
    EXPECT_EQ(of(27, 1).estadoPaciente, "DE BAJA");
    line.set(F.ESTADOPACIENTE, 0);
    EXPECT_EQ(of(27, 1).estadoPaciente, "");
    EXPECT_EQ(sessionsColour(13), "");
    EXPECT_EQ(sessionsColour(14), "#FF0000");
    EXPECT_EQ(patientStateColour(2), "#FF0000");
    EXPECT_EQ(patientStateColour(1), "");
}

}  // namespace
