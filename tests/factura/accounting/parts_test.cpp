// The parts of a per-part posting: each family's sums by class and concept (APROSS) or
// by line kind, the sales each choice makes of them, and every line posted somewhere so
// that the sales add up to the invoice.
#include "factura/accounting/parts.h"

#include <gtest/gtest.h>

namespace {

using namespace factura::accounting;

// Dereferences the parse result without checking it, so every text passed here must be a valid
// decimal literal.
rt::Decimal d(const char* text) { return *rt::Decimal::parse(text); }

// One sale the choice should make, compared field by field with the Part at the same position.
// texto1 and texto2 default to empty, which is what the one-sale choices without detail texts
// expect.
struct Expected {
    const char* label;
    const char* amount;
    Voucher voucher;
    const char* notice;
    const char* texto1 = "";
    const char* texto2 = "";
};

// One table row: the family and choice handed to partsOf, the invoice lines that sumLines reduces,
// and the sales expected in order.
struct Case {
    const char* name;
    Family family;
    int choice;
    std::vector<InvoiceLine> lines;
    std::vector<Expected> parts;
};

// These eight lines add up to 224.75. Both APROSS choices must split that total with nothing left
// over: 124.50+53+40+7.25 for separate sales, 164.50+60.25 per class.
const std::vector<InvoiceLine> kApross = {
    {1, 1, d("100")},  {1, 3, d("20.50")}, {1, 2, d("30")},    {2, 1, d("50")},
    {2, 2, d("7.25")}, {2, 25, d("3")},    {0, 4, d("4")},     {1, 46, d("10")},
};
// Nine lines whose second field is always zero, adding up to 237. That is the amount the one-sale
// choices post as a single sale.
const std::vector<InvoiceLine> kKinds = {
    {0, 0, d("100")}, {6, 0, d("50")}, {9, 0, d("20")}, {10, 0, d("5")}, {3, 0, d("40")},
    {4, 0, d("10")},  {1, 0, d("7")},  {5, 0, d("3")},  {2, 0, d("2")},
};

TEST(Parts, EachChoiceMakesItsSalesOfTheSums) {
    // Each case's expected amounts are also checked against the invoice total after the loop. A
    // new case whose sales miss part of the invoice fails even if every listed part matches.
    const Case cases[] = {
        {"APROSS separate sales: every class and concept, a covid line with dialysis, ambulance with transport",
         Family::Apross,
         1,
         kApross,
         {{"APROSS Ob/Mds: ", "124.50", Voucher::Principal, "Fact.Diálisis Obligatorios",
           "Importe Total Facturado por Modulos Dialisis  :   124.5"},
          {"APROSS Vs/Mds.: ", "53.00", Voucher::Voluntary, "Fact.Diálisis Voluntarios",
           "Importe Total Facturado por Diálisis  :   53"},
          {"APROSS Ob/Trs.: ", "40.00", Voucher::ObligatoryTransport, "Fact.Traslados Obligatorios",
           "Importe Total Facturado por Transporte:   40"},
          {"APROSS Vs/Trs: ", "7.25", Voucher::VoluntaryTransport, "Fact.Traslados Voluntarios",
           "Importe Total Facturado por Módulos Transporte:   7.25"}}},
        {"APROSS one sale per class",
         Family::Apross,
         2,
         kApross,
         {{"APROSS Oblig.: ", "164.50", Voucher::Principal, "Fact.Pacientes Obligatorios",
           "Importe Total Facturado por Diálisis  :   124.5", "Importe Total Facturado por Transporte:   40"},
          {"APROSS Vols.(M/T): ", "60.25", Voucher::Voluntary, "Fact.Pacientes Voluntarios",
           "Importe Total Facturado por Diálisis  :   53", "Importe Total Facturado por Transporte:   7.25"}}},
        {"APROSS one sale per class: a class with transport only is posted",
         Family::Apross,
         2,
         {{1, 2, d("30")}, {2, 1, d("50")}},
         {{"APROSS Oblig.: ", "30.00", Voucher::Principal, "Fact.Pacientes Obligatorios",
           "Importe Total Facturado por Diálisis  :   0", "Importe Total Facturado por Transporte:   30"},
          {"APROSS Vols.(M/T): ", "50.00", Voucher::Voluntary, "Fact.Pacientes Voluntarios",
           "Importe Total Facturado por Diálisis  :   50", "Importe Total Facturado por Transporte:   0"}}},
        {"APROSS: a sum below zero is posted, one of zero is not",
         Family::Apross,
         1,
         {{1, 1, d("-12.40")}, {2, 1, d("5")}, {2, 1, d("-5")}},
         {{"APROSS Ob/Mds: ", "-12.40", Voucher::Principal, "Fact.Diálisis Obligatorios",
           "Importe Total Facturado por Modulos Dialisis  :   -12.4"}}},
        {"federal programme separate sales: kinds 1, 2 and 5 go with the modules, 4 with transport",
         Family::Profe,
         1,
         kKinds,
         {{"Módulos: ", "162.00", Voucher::Principal, "Diálisis", "Importe Total Facturado por Módulos :   162"},
          {"St.Sintra: ", "25.00", Voucher::Voluntary, "Status Sintra", "Importe Total Facturado por St.Sintra :   25"},
          {"Traslados: ", "50.00", Voucher::ObligatoryTransport, "Traslados",
           "Importe Total Facturado por Traslados :   50"}}},
        {"federal programme one sale: the header's total",
         Family::Profe,
         2,
         kKinds,
         {{"Mod/SS/Tras", "237.00", Voucher::Principal, "Diálisis/S.Sintra/Traslados"}}},
        {"other coverages separate sales: Status Sintra kinds are modules here",
         Family::Resto,
         1,
         kKinds,
         {{"Mods.", "187.00", Voucher::Principal, "Módulos", "Importe Total Facturado por Módulos Diálisis  :   187"},
          {"Trasl.", "50.00", Voucher::ObligatoryTransport, "Traslados",
           "Importe Total Facturado por Traslados :   50"}}},
        {"other coverages: lines of kinds 1 and 2 alone still make the modules sale",
         Family::Resto,
         1,
         {{1, 0, d("7")}, {2, 0, d("3")}},
         {{"Mods.", "10.00", Voucher::Principal, "Módulos", "Importe Total Facturado por Módulos Diálisis  :   10"}}},
        {"other coverages one sale", Family::Resto, 2, kKinds, {{"Mod/Tras.", "237.00", Voucher::Principal, "Mód/Tras"}}},
    };
    for (const Case& c : cases) {
        // Accumulates the raw line amounts. Only the copy handed to partsOf is rescaled to cents;
        // the final comparison uses this sum as it stands.
        rt::Decimal total;
        for (const InvoiceLine& l : c.lines) total += l.amount;
        // partsOf sees only the family sums and the cents total, never the lines themselves. The
        // one-sale choices post that total, so it must already be rescaled.
        const std::vector<Part> parts = partsOf(c.family, c.choice, sumLines(c.family, c.lines), total.rescaled(2));
        // ASSERT ends the test on a count mismatch, so the loop below never indexes past either
        // vector.
        ASSERT_EQ(parts.size(), c.parts.size()) << c.name;
        rt::Decimal posted;
        for (size_t i = 0; i < parts.size(); ++i) {
            const Part& p = parts[i];
            const Expected& e = c.parts[i];
            EXPECT_EQ(p.label, e.label) << c.name;
            EXPECT_EQ(p.amount, d(e.amount)) << c.name << " " << e.label;
            EXPECT_EQ(p.voucher, e.voucher) << c.name << " " << e.label;
            EXPECT_EQ(p.notice, e.notice) << c.name;
            EXPECT_EQ(p.texto1, e.texto1) << c.name << " " << e.label;
            EXPECT_EQ(p.texto2, e.texto2) << c.name << " " << e.label;
            // These flags are derived from the case rather than listed in it. Only non-APROSS
            // families carry the coverage name, and only the other-coverages one-sale choice takes
            // the header's coverage.
            EXPECT_EQ(p.withCoverageName, c.family != Family::Apross) << c.name;
            EXPECT_EQ(p.headerCoverage, c.family == Family::Resto && c.choice == 2) << c.name;
            // Collects every posted amount so that the check after the loop covers all the sales
            // of each case.
            posted += p.amount;
        }
        // Nothing of the invoice is left out of its sales.
        EXPECT_EQ(posted, total) << c.name;
    }
}

// Each addition is rounded to cents, as the sums are kept.
TEST(Parts, SumsAreRoundedAtEachAddition) {
    // Rounding after each addition gives a different result from rounding the final sum. For the
    // modules, 0.005 first becomes 0.01, then 0.01+0.005=0.015 becomes 0.02. A single rounding at
    // the end would give 0.01.
    const Sums s = sumLines(Family::Resto, {{0, 0, d("0.005")}, {0, 0, d("0.005")}, {3, 0, d("1.004")}});
    EXPECT_EQ(s.modules, d("0.02"));
    // The kind-3 line, 1.004, rounds down to 1.00, which is the value the transport sum must hold.
    EXPECT_EQ(s.transport, d("1.00"));
}

}  // namespace
