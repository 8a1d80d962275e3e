// The acute practices by dialysis type and the amount of an acute line with and without
// the zone surcharge.
#include <gtest/gtest.h>

#include "factura/types/acute/acute_prices.h"

namespace {

using namespace factura::acute;
using rt::Decimal;

// Adult practices carry coverageType equal to the type and no module, except DPCAA (type 6), which
// uses module "8". Paediatric ones carry coverageType 0, a module equal to the type's digit except
// "9" for DPCAA, and text with ".PP". The zone codes run 279133..279138 for adults and
// 279124..279128, then 279130, for children.
TEST(AcutePrices, EachDialysisTypeHasItsPractice) {
    struct Case {
        int type;
        bool child;
        int coverageType;
        const char* module;
        long code, zone;
        const char* text;
    } cases[] = {
        {1, false, 1, "", 279012, 279133, "HDA"},     {1, true, 0, "1", 279106, 279124, "HDA.PP"},
        {2, false, 2, "", 279008, 279134, "HDVCE"},   {2, true, 0, "2", 279107, 279125, "HDVCE.PP"},
        {3, false, 3, "", 279009, 279135, "HDFCV"},   {3, true, 0, "3", 279108, 279126, "HDFCV.PP"},
        {4, false, 4, "", 279005, 279136, "HDFVC"},   {4, true, 0, "4", 279109, 279127, "HDFVC.PP"},
        {5, false, 5, "", 279010, 279137, "UFCV"},    {5, true, 0, "5", 279110, 279128, "UFCV.PP"},
        {6, false, 0, "8", 279103, 279138, "DPCAA"},  {6, true, 0, "9", 279112, 279130, "DPCAA.PP"},
    };
    for (const auto& c : cases) {
        const auto p = dialysisPractice(c.type, c.child);
        ASSERT_TRUE(p) << c.type;
        EXPECT_EQ(p->coverageType, c.coverageType) << c.type;
        EXPECT_EQ(p->module, c.module) << c.type;
        EXPECT_EQ(p->code, c.code) << c.type;
        EXPECT_EQ(p->zoneCode, c.zone) << c.type;
        EXPECT_EQ(p->text, c.text) << c.type;
    }
    // Types outside 1..6, here 0 and 7, yield no practice whatever the child flag.
    EXPECT_FALSE(dialysisPractice(0, false));
    EXPECT_FALSE(dialysisPractice(7, true));
    // The adult phlebotomy prices by module "6", and the paediatric one's text is "FT.PP".
    EXPECT_EQ(phlebotomy(false).module, "6");
    EXPECT_EQ(phlebotomy(true).text, "FT.PP");
    EXPECT_EQ(dialysisName(6), "Dialisis Peritoneal Continua Ambulatoria");
}

TEST(AcutePrices, ZoneSurchargeRaisesEachSession) {
    // Three sessions at 1000: 3000; with a zone additional of 30 %: (1000 x 30 / 100 + 1000) x 3.
    EXPECT_EQ(dialysisAmount(Decimal(1000), 3, std::nullopt), Decimal(3000));
    EXPECT_EQ(dialysisAmount(Decimal(1000), 3, Decimal(30)), Decimal(3900));
    // Zero sessions give zero even with a fractional price and a surcharge.
    EXPECT_EQ(dialysisAmount(*Decimal::parse("1234.56"), 0, Decimal(30)), Decimal());
}

}  // namespace
