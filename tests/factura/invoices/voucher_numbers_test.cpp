// Voucher numbers as the clerk types them and as they are kept, and the checks of each
// billing type that compare them with the totals of the invoice's lines.
#include "factura/invoices/voucher_numbers.h"

#include <gtest/gtest.h>

#include "factura/invoices/body_panel.h"
#include "factura/invoices/voucher_checks.h"
#include "runtime/values/picture.h"

namespace {

using namespace factura::invoices;

// Typed numbers are padded to twelve digits. When no more than eight significant digits are typed,
// the point of sale fills the four digits in front: "1234" with "5" gives 0005 then 00001234. Nine
// or more digits keep their own front part. More than twelve gives no value.
TEST(VoucherNumbers, TypedNumbersAreKeptInTwelveDigits) {
    struct Case {
        const char* typed;
        const char* pointOfSale;
        std::optional<std::string> kept;
    };
    // Blanks around the typed number are ignored, as "  77 " shows. A typed "0" with no point of
    // sale keeps twelve zeros rather than no value.
    const Case cases[] = {
        {"1234", "", "000000001234"},
        {"1234", "5", "000500001234"},
        {"12345678", "5", "000512345678"},        // eight digits still take the point of sale
        {"300001234", "5", "000300001234"},       // nine digits carry their own
        {"300001234", "", "000300001234"},
        {"000300001234", "5", "000300001234"},    // leading zeros do not count as digits typed
        {"  77 ", "2", "000200000077"},
        {"123456789012", "5", "123456789012"},
        {"1234567890123", "", std::nullopt},      // more than the voucher holds
        {"0", "", "000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(mainVoucher(c.typed, c.pointOfSale), c.kept);
    }
    // Through the entry's picture, as the form shows and reads it.
    EXPECT_EQ(rt::format(std::string_view("000500001234"), kVoucherPicture), "0005-00001234");
    // deformat removes the picture's dash. "0005-00001234" then has eight significant digits, so
    // its own 0005 stays and the "7" is not used.
    EXPECT_EQ(mainVoucher(rt::deformat("0005-00001234", kVoucherPicture), "7"), "000500001234");
    // Here the deformatted number has only four significant digits, 1234, so the point of sale "7"
    // fills the front: 0007 then 00001234.
    EXPECT_EQ(mainVoucher(rt::deformat("0000-00001234", kVoucherPicture), "7"), "000700001234");
}

// otherVoucher pads to twelve digits but leaves "0" and "" unchanged. sameVoucher compares the
// numbers after padding, so "45" matches 000000000045 but not "450". A zero number counts as not
// given and matches nothing.
TEST(VoucherNumbers, OtherNumbersGetTwelveDigitsButNoPointOfSale) {
    EXPECT_EQ(otherVoucher("45"), "000000000045");
    EXPECT_EQ(otherVoucher("0"), "0");
    EXPECT_EQ(otherVoucher(""), "");
    EXPECT_TRUE(sameVoucher("45", "000000000045"));
    EXPECT_FALSE(sameVoucher("0", "000000000000")) << "numbers not given never match";
    EXPECT_FALSE(sameVoucher("45", "450"));
}

// One voucher check and its expected result. An empty refusal means accepted. focus is compared
// only when a refusal comes back. clears is compared with clearsCodes in every case.
struct CheckCase {
    const char* what;
    int type;
    long coverage;
    std::array<std::string, 5> numbers;
    PanelTotals totals;
    std::string refusal;  // empty: accepted
    int focus = 0;
    bool clears = false;
};

// Fills only the dialysis and transport totals. Every other PanelTotals field keeps its default.
PanelTotals transport(double dialysis, double traslados) {
    PanelTotals t;
    t.dialisis = dialysis;
    t.traslados = traslados;
    return t;
}
// Fills the obligatory and voluntary totals. The obligatory transport, voluntary transport and
// ambulance totals are optional, in that order, and default to zero.
PanelTotals sides(double obl, double vol, double trasObl = 0, double trasVol = 0, double amb = 0) {
    PanelTotals t;
    t.obligatorios = obl;
    t.voluntarios = vol;
    t.traslados = trasObl;
    t.trasladosVol = trasVol;
    t.ambulancia = amb;
    return t;
}

// numbers[0] is number 1 and numbers[2] is number 3. Numbers are compared after padding, so in the
// 5360 case "1" and "000000000001" are refused as equal. Coverage 5302, type 6 and coverage 5701
// accept a transport total with no number 3.
TEST(VoucherChecks, EachBillingTypeComparesTheNumbersWithItsTotals) {
    const std::string voluntaryMissing =
        "La factura contiene registros de Pacientes|Voluntarios y NO ha cargado el Nro. de|Factura correspondiente....";
    const std::string genericTransport =
        "La factura contiene registros de |Traslados y NO ha ingresado el Nro.|de Factura correspondiente....";
    const std::string posee =
        "Posee importe facturado por TRASLADOS, |por favor ingrese el nro. de comprobante correspondiente";
    const CheckCase cases[] = {
        {"type 1 without transport", 1, 10, {"1", "", "", "", ""}, transport(100, 0), ""},
        {"type 1 transport without its number", 1, 10, {"1", "", "", "", ""}, transport(100, 5), genericTransport, 3},
        {"type 1 transport on the dialysis number", 1, 10, {"1", "", "1", "", ""}, transport(100, 5),
         "El Nro de factura por Dialisis |NO puede ser igual que el Nro. de factura por Traslados ", 3},
        {"type 1 both numbers", 1, 10, {"1", "", "2", "", ""}, transport(100, 5), ""},
        {"5360 transport without number 3", 2, 5360, {"1", "", "", "", ""}, transport(100, 5), posee, 3},
        {"5302 asks nothing", 2, 5302, {"1", "", "", "", ""}, transport(100, 5), ""},
        {"5360 same numbers", 2, 5360, {"1", "", "000000000001", "", ""}, transport(100, 5),
         "Los nros. de factura NO pueden ser iguales..", 1},
        {"7307 clears the codes", 2, 7307, {"1", "", "", "", ""}, transport(100, 0), "", 0, true},
        {"other type 2", 2, 7315, {"1", "", "", "", ""}, transport(100, 5),
         "La presente factura posee importe facturado por: \"pacientes gravados\" ó \"traslados\" , |por favor "
         "ingrese el nro. de comprobante correspondiente",
         3},
        {"43 voluntary without number 2", 3, 43, {"1", "", "", "", ""}, sides(0, 50), voluntaryMissing, 2},
        {"43 number 2 equals number 1", 3, 43, {"1", "1", "", "", ""}, sides(10, 50),
         "Los Nros. de Comprobantes NO pueden ser iguales", 1},
        {"43 voluntary transport without number 4", 3, 43, {"1", "2", "", "", ""}, sides(10, 50, 0, 7),
         "La factura contiene registros de |Traslados de Ptes.Voluntarios y NO ha |ingresado el Nro. de Factura "
         "correspondiente....",
         4},
        {"43 transports on one number", 3, 43, {"1", "2", "3", "3", ""}, sides(10, 50, 7, 7),
         "El Nro de factura por Traslados Ptes. Obligatorios |NO puede ser igual que el Nro. de factura |Por "
         "Traslados Ptes. Voluntarios",
         4},
        {"60 has no totals", 3, 60, {"1", "", "", "", ""}, PanelTotals{}, ""},
        {"5003 transport on number 1", 3, 5003, {"1", "", "1", "", ""}, transport(0, 0),
         "El Nro de factura por Dialisis |NO puede ser igual que el Nro. de factura |Por Traslados", 3},
        {"54 ambulance without number 5", 10, 54, {"1", "", "", "", ""}, sides(10, 0, 0, 0, 3),
         "La factura contiene registros por |Traslados en ambulancia y no ha |ingresado el Nro. de Factura "
         "correspondiente....",
         5},
        {"7316 same text", 10, 7316, {"1", "", "1", "", ""}, transport(100, 5),
         "Los Nros. de comprobantes no pueden ser iguales", 0},
        {"7313 clears the codes", 10, 7313, {"1", "", "2", "", ""}, transport(100, 5), "", 0, true},
        {"2728 transport without number 3", 7, 2728, {"1", "", "", "", ""}, transport(100, 5),
         "Posee facturación por traslados ... Por favor, ingrese el nro de factura correspondiente...", 3},
        {"type 9 numbers 2 and 3 alike", 9, 900, {"1", "5", "5", "", ""}, PanelTotals{},
         "Los nros. de facturas no pueden ser iguales ...", 0},
        {"5701 skips the generic checks", 8, 5701, {"1", "", "", "", ""}, transport(100, 5), ""},
        // Type 6 shows no transport number: its extra kilometres cannot ask for one.
        {"type 6 extra kilometres", 6, 7360, {"1", "", "", "", ""}, transport(100, 5), ""},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        VoucherCheckInput in{c.type, c.coverage, c.numbers, c.totals};
        // The second argument asks whether another invoice already holds number 2. Here it always
        // answers no, so no case in the table is refused for that reason.
        const auto r = checkVouchers(in, [] { return false; });
        // A missing refusal is read as empty text, which the table uses to mean accepted.
        EXPECT_EQ(r.refusal ? r.refusal->text : "", c.refusal);
        if (r.refusal) {
            EXPECT_EQ(r.refusal->focus, c.focus);
        }
        EXPECT_EQ(r.clearsCodes, c.clears);
    }
}

// With type 3, coverage 43 and a number 2 typed, the lookup is asked once. Its yes gives a refusal
// with empty text, because the check has already shown its own messages. When number 2 is cleared
// and there is no voluntary total, the lookup is not asked and the invoice is accepted.
TEST(VoucherChecks, AnotherInvoiceHoldingNumberTwoRefusesAfterItsOwnMessages) {
    VoucherCheckInput in{3, 43, {"1", "2", "", "", ""}, sides(10, 50)};
    int asked = 0;
    // The comma expression counts the call and then answers yes.
    auto r = checkVouchers(in, [&] { return ++asked, true; });
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->text, "") << "the check has shown its own messages";
    in.numbers[1] = "";
    in.totals = sides(10, 0);
    r = checkVouchers(in, [&] { return ++asked, true; });
    EXPECT_EQ(asked, 1) << "no number 2, nothing to compare";
    EXPECT_FALSE(r.refusal);
}

// Coverages 43 and 60 show each side's totals once number 2 has passed, refused after it
// or not; 52 and 54 check alike but keep their panel.
TEST(VoucherChecks, OnlyTheSidesOf43And60AreShownOnceNumberTwoPassed) {
    const struct {
        const char* what;
        int type;
        long coverage;
        std::array<std::string, 5> numbers;
        PanelTotals totals;
        bool exProfeRefuses;
        bool shown;
    } cases[] = {
        {"43 refused on number 2", 3, 43, {"1", "", "", "", ""}, sides(0, 50), false, false},
        {"43 refused on number 3", 3, 43, {"1", "2", "", "", ""}, sides(10, 50, 7), false, true},
        {"43 number 2 of another invoice", 3, 43, {"1", "2", "", "", ""}, sides(10, 50), true, false},
        {"60 accepted", 3, 60, {"1", "", "", "", ""}, PanelTotals{}, false, true},
        {"54 refused on number 3", 10, 54, {"1", "2", "", "", ""}, sides(10, 50, 7), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VoucherCheckInput in{c.type, c.coverage, c.numbers, c.totals};
        // Each case's flag decides the other-invoice lookup. Only the 43 case with a number 2
        // answers yes, which stops the sides from being shown.
        EXPECT_EQ(checkVouchers(in, [&] { return c.exProfeRefuses; }).sidesRewritten, c.shown);
    }
}

// Each line is given as an amount and a kind, with more fields optional. The panel returns the
// summed totals, the text lines, and the number prompts and lines, which may be absent.
TEST(BodyPanel, LinesAreSummedAndShownAsTheCoverageSplitsThem) {
    // Billing type 1: a kind-7 line is transport and asks for number 3.
    auto p = buildPanel(1, 10, {{100.5, 0}, {20, 7}});
    EXPECT_EQ(p.totals.dialisis, 100.5);
    EXPECT_EQ(p.totals.traslados, 20);
    EXPECT_EQ(p.lines[1], "Total facturado por traslados: ...... 20");
    EXPECT_EQ(p.numbers[1], "Nro.Factura Traslados:");
    // Coverage 43: voluntary normal dialysis only.
    p = buildPanel(3, 43, {{1234.5, 2, "270102"}, {10, 2, "270102"}});
    // 1234.5 + 10 = 1244.5. It is shown in the voluntary line with a dot for thousands and a comma
    // for decimals, while the empty obligatory line keeps only its padding.
    EXPECT_EQ(p.totals.voluntarios, 1244.5);
    EXPECT_EQ(p.lines[3], "Total diálisis normales (Voluntarios): ....         1.244,50");
    EXPECT_EQ(p.lines[0], "Total diálisis normales y SD (Obl.): ......                 ");
    EXPECT_EQ(p.firstPrompt, "Nro.Comprobante Obligatorios:");
    // Type 8: kind 5 is COVID-19 for 7304 and in no total for 26.
    EXPECT_EQ(buildPanel(8, 7304, {{50, 5}}).lines[9], " Total facturado Adicional Covid-19: .           50.00");
    // For coverage 26 the kind-5 line gets no text line and adds nothing to the dialysis total.
    EXPECT_FALSE(buildPanel(8, 26, {{50, 5}}).lines[9]);
    EXPECT_EQ(buildPanel(8, 26, {{50, 5}}).totals.dialisis, 0);
    // Coverage 2728 with transport only bills no patient.
    EXPECT_EQ(buildPanel(7, 2728, {{30, 3}}).lines[10], " Total Pacientes Facturados: ......... 0");
    // A type-2 invoice of 7315 without transport asks no number 3.
    EXPECT_FALSE(buildPanel(2, 7315, {{30, 0}}).numbers[1]);
    // The number 3 prompt appears only when a transport line, kind 3, is present.
    EXPECT_TRUE(buildPanel(2, 7315, {{30, 3}}).numbers[1]);
    // 5501 sums again and hides numbers 2 to 4, whatever its type's panel showed.
    p = buildPanel(1, 5501, {{30, 0, "", 0, 0, "", 0, 1}, {5, 33}}, true);
    EXPECT_FALSE(p.numbers[1]);
    EXPECT_EQ(p.lines[2], "Total Facturado por Diálisis Agudas: ...... 30");
    // Coverage 5501 also sets the panel's hint.
    EXPECT_TRUE(p.hint);
}

}  // namespace
