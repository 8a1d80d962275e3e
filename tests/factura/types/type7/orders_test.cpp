// The dates typed on an authorisation order: the two checks, their ordinal words as the
// order control's users know them, and the day a chronic-inpatient dialysis may not fall on.
#include <gtest/gtest.h>

#include "factura/types/type7/orders.h"
#include "runtime/values/date.h"

namespace {

using namespace factura::type7;

// The billed period, May 2024, used by the period check.
const long kMay2024 = rt::date(2024, 5, 1);

// The two word lists spell some slots differently, such as Décima and Decima or Vigésima and
// Vigécima, and each spelling is pinned exactly.
TEST(OrderDates, OrdinalWordsStandAsTheUsersKnowThem) {
    struct Case {
        int slot;
        const char* periodCheck;
        const char* emulationLimit;
    };
    const Case cases[] = {
        {1, "Primer", "Primera"},           {3, "Tercer", "Tercer"},
        {7, "Séptima", "Séptima"},          {10, "Décima", "Decima"},
        {11, "Decimoprimer", "Decimoprimer"}, {17, "Decimoseptima", "Decimoseptima"},
        {20, "Vigésima", "Vigécima"},       {21, "Vigésimaprimera", "Vigécimaprimer"},
        {23, "Vigésimatercera", "Vigécimatercer"}, {27, "Vigésimaseptima", "Vigécimaseptima"},
        {30, "Trigésima", "Trigécima"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ordinalWord(Ordinals::PeriodCheck, c.slot), c.periodCheck) << c.slot;
        EXPECT_EQ(ordinalWord(Ordinals::EmulationLimit, c.slot), c.emulationLimit) << c.slot;
    }
    // Slots run from 1 to 30, one per date slot; 31 gives an empty word.
    for (int n = 1; n <= 30; ++n) EXPECT_FALSE(ordinalWord(Ordinals::PeriodCheck, n).empty()) << n;
    EXPECT_TRUE(ordinalWord(Ordinals::PeriodCheck, 31).empty());
}

// slotsOutsidePeriod reports 1-based slots, so indices 2 and 4 come back as 3 and 5. The empty
// slot is skipped, and datesEntered counts the 4 nonzero dates.
TEST(OrderDates, EveryFilledDateMustLieInTheBilledMonthAndYear) {
    Order o;
    o.dialysisDates[0] = rt::date(2024, 5, 2);
    o.dialysisDates[1] = 0;                       // an empty slot is no date
    o.dialysisDates[2] = rt::date(2023, 5, 9);    // the same month of another year
    o.dialysisDates[4] = rt::date(2024, 4, 30);   // the month before
    o.dialysisDates[29] = rt::date(2024, 5, 31);
    EXPECT_EQ(slotsOutsidePeriod(o, kMay2024), (std::vector<int>{3, 5}));
    EXPECT_EQ(o.datesEntered(), 4);
    // The message takes its ordinal from the period-check list, Tercer, writes the date as
    // day/month/year and drops the name's trailing spaces.
    EXPECT_EQ(outsidePeriodMessage(3, o.dialysisDates[2], "PEREZ JUAN   "),
              "La Tercer fecha Ingresada: 09/05/2023 sobre la OP del Paciente: PEREZ JUAN"
              "|SE ENCUENTRA FUERA DEL PERIODO A FACTURAR ... ||EL PROCESO ABORTARÁ");
}

// The limit is the period's last day, or the interruption date when one is set; a discharge date
// wins over both.
TEST(OrderDates, TheEmulationLimitIsTheMonthsRealLastDayUnlessTheTreatmentEndedBefore) {
    struct Case {
        long period, interruption, discharged, limit;
    };
    const Case cases[] = {
        {kMay2024, 0, 0, rt::date(2024, 5, 31)},
        {rt::date(2024, 2, 1), 0, 0, rt::date(2024, 2, 29)},  // a leap February ends on the 29th
        {rt::date(2023, 2, 1), 0, 0, rt::date(2023, 2, 28)},
        {rt::date(2024, 4, 1), 0, 0, rt::date(2024, 4, 30)},
        {kMay2024, rt::date(2024, 5, 12), 0, rt::date(2024, 5, 12)},
        {kMay2024, rt::date(2024, 5, 12), rt::date(2024, 5, 20), rt::date(2024, 5, 20)},  // discharge wins
    };
    for (const Case& c : cases) EXPECT_EQ(emulationLimit(c.period, c.interruption, c.discharged), c.limit);
}

// slotOnLimit returns the 1-based slot, 6 for index 5. A limit of 0 matches nothing rather than
// every empty slot.
TEST(OrderDates, OnlyAFilledSlotMeetsTheLimit) {
    Order o;
    o.dialysisDates[5] = rt::date(2024, 2, 29);
    EXPECT_EQ(slotOnLimit(o, rt::date(2024, 2, 29)), 6);
    EXPECT_EQ(slotOnLimit(o, rt::date(2024, 2, 28)), std::nullopt);
    EXPECT_EQ(slotOnLimit(o, 0), std::nullopt) << "an unknown limit is not every empty slot";
    EXPECT_EQ(onLimitMessage(6, o.dialysisDates[5], "GOMEZ ANA ", rt::date(2024, 2, 29)),
              "La Fecha: 29/02/2024 de la Sexta Diálisis del paciente (CRÓNICO INTERNADO): |GOMEZ ANA coincide "
              "con la FECHA LIMITE DE EMULACIÓN AMBULATORIA: 29/02/2024||EL PROCESO ABORTARÁ");
}

}  // namespace
