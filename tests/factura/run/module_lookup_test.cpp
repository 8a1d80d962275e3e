// IMPORTEKMS, which the type-3 and type-10 engines price their distance lines with.
#include "factura/run/module_lookup.h"

#include <gtest/gtest.h>

#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/pac_modul.h"
#include "runtime/storage/record.h"

namespace {

rt::Decimal money(const char* text) { return rt::Decimal::parse(text).value(); }

// The expected amount multiplies one factor from each record: a distance of 12.50 doubled is 25,
// times 13 sessions is 325, and times 40.25 per kilometre gives 13081.25.
TEST(Importekms, DistanceTimesTwoTimesTheLinesSessionsTimesTheValuePerKilometre) {
    rt::Record module(rec::PacModul().decl()), line(rec::FacCue().decl()), price(rec::AliasModulos().decl());
    module.set(rec::PacModul().DISTANCIA, money("12.50"));
    line.set(rec::FacCue().SESIONES, 13);
    price.set(rec::AliasModulos().VALORKM, money("40.25"));
    EXPECT_EQ(factura::IMPORTEKMS(module, line, price), money("13081.25"));
}

}  // namespace
