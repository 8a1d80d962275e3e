// The historical-price browse: only the coverages marked for earlier prices, in code
// order, the limit date shown from its day-number text, and no button but "Salir".
#include "matriz/insurers/historic_prices.h"

#include <gtest/gtest.h>

#include "../masters_support.h"
#include "records/mutuales_pre.h"
#include "runtime/values/date.h"
#include "shared/browse/browse_logic.h"

namespace {

using sh::browse::Button;

class HistoricPrices : public masters_test::MasterWindows {
protected:
    // Writes one row. otros is the mark tested by the list, limit is the date text stored in
    // AUDITORIA, and capitaCents is the amount in hundredths.
    void coverage(int code, int otros, const std::string& limit = "", long capitaCents = 0) {
        add(M, [&](rt::Record& r) {
            r.set(M.CODIGO, code);
            r.set(M.NOMBRE, "COBERTURA " + std::to_string(code));
            r.set(M.OTROS, otros);
            r.set(M.AUDITORIA, limit);
            r.set(M.IMPORTECAPITA, rt::Decimal::fromUnits(capitaCents, 2));
        });
    }
    const rec::MutualesPreFile& M = rec::MutualesPre();
};

TEST_F(HistoricPrices, OnlyMarkedCoveragesAreListedInCodeOrder) {
    // The limit is stored as the text of rt::date's number and is expected back as "01/03/2024".
    // 123456 hundredths are expected as "  1,234.56".
    coverage(52, 1, std::to_string(rt::date(2024, 3, 1)), 123456);
    coverage(7, 0);
    coverage(27, 1);
    coverage(43, 2);
    auto b = open(matriz::insurers::historicPrices());
    // Only OTROS 1 is listed: 7 with 0 and 43 with 2 are left out, and 27 comes before 52.
    ASSERT_EQ(shown(*b, M.CODIGO), (masters_test::Strings{"27", "52"}));
    // Row 1 is coverage 52, the second in code order.
    const auto& row = b->rows()[1];
    EXPECT_EQ(row.icons[0], "Aceptar.ico");
    EXPECT_EQ(row.cells[3], "01/03/2024");
    EXPECT_EQ(row.cells[4], "  1,234.56");
    for (Button x : {Button::Insert, Button::Change, Button::Delete, Button::Select}) EXPECT_FALSE(b->visible(x));
    EXPECT_TRUE(b->visible(Button::Exit));
}

TEST_F(HistoricPrices, NoMarkedCoverageShowsAnEmptyList) {
    coverage(7, 0);
    // With no marked coverage, the list opens with no rows at all.
    EXPECT_TRUE(open(matriz::insurers::historicPrices())->rows().empty());
}

}  // namespace
