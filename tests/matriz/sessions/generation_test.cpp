// Generating a month's session days: which days, how they are numbered, which rows the
// run replaces and that a failed run leaves the file as it was.
#include <gtest/gtest.h>

#include "matriz/sessions/generation.h"
#include "matriz/sessions/session_numbering.h"
#include "runtime/window/end_window.h"
#include "sheets_fixture.h"

namespace {

using matriz::sessions::GENERARPLANILLA;
using matriz::sessions::GenerationRequest;
using sessions_test::DayRow;

// Weekday numbers as ticked on a sheet, with Monday as 1, so Friday is 5.
constexpr int kMon = 1, kTue = 2, kWed = 3, kFri = 5;

class Generation : public sessions_test::Sheets {};

// numberFor maps the n-th session to {number, sheet}. Up to the prescribed count it stays in sheet
// 1 as n; beyond that it goes to sheet 2 as n minus prescribed, so 13 of 12 gives {1, 2}. With 0
// prescribed, session 1 already falls into sheet 2.
TEST(Numbering, SessionsBeyondThePrescribedStartTheComplementarySheetAtOne) {
    using matriz::sessions::ItemKind;
    using matriz::sessions::numberFor;
    const struct {
        int n, prescribed;
        ItemKind want;
    } cases[] = {{1, 12, {1, 1}}, {12, 12, {12, 1}}, {13, 12, {1, 2}}, {14, 12, {2, 2}}, {1, 0, {1, 2}}};
    for (const auto& c : cases) EXPECT_EQ(numberFor(c.n, c.prescribed), c.want) << c.n << " of " << c.prescribed;
}

// The request runs from the 5th to the 20th with 5 prescribed. The Mon/Wed/Fri days in range are
// 6, 9, 11, 13, 16, 18 and 20, seven rows in all, which is the returned count. The first five go
// to sheet 1 as 1 to 5, and the 18th and 20th to sheet 2 as 1 and 2.
TEST_F(Generation, PartOfAMonthGivesRowsOnTheTickedWeekdaysOnlyNumberedIntoBothSheets) {
    addSheet(1, "PEREZ JUAN", 1, 27, {kMon, kWed, kFri});
    GenerationRequest r{day(2026, 3, 5), day(2026, 3, 20), 5};
    EXPECT_EQ(GENERARPLANILLA(r), 7);
    // 5 March 2026 is a Thursday: the first ticked day is Friday the 6th.
    EXPECT_EQ(days(), (std::vector<DayRow>{{1, day(2026, 3, 6), 1, 1},
                                           {1, day(2026, 3, 9), 2, 1},
                                           {1, day(2026, 3, 11), 3, 1},
                                           {1, day(2026, 3, 13), 4, 1},
                                           {1, day(2026, 3, 16), 5, 1},
                                           {1, day(2026, 3, 18), 1, 2},
                                           {1, day(2026, 3, 20), 2, 2}}));
}

// A sheet with no ticked weekdays adds nothing: the run returns 0 and leaves kNothingGenerated as
// its last message.
TEST_F(Generation, ASheetWithoutWeekdaysGetsNothingAndTheRunSaysSo) {
    addSheet(1, "PEREZ JUAN", 1, 27);
    EXPECT_EQ(GENERARPLANILLA({day(2026, 3, 1), day(2026, 3, 31), 12}), 0);
    EXPECT_TRUE(days().empty());
    EXPECT_EQ(st.messages().last().text, matriz::sessions::kNothingGenerated);
}

// The run is limited to coverage 27, so only sheet 1 is regenerated: its Tuesdays 3 and 10 make
// the 2 rows returned. Its March Monday row goes, its February row stays, and the rows of sheets 2
// and 3 stay as they were. days() lists rows by sheet, then by date.
TEST_F(Generation, OtherCentresPeriodsAndCoveragesKeepTheirRows) {
    addSheet(1, "PEREZ JUAN", 1, 27, {kTue});
    addSheet(2, "OTRO CENTRO", 2, 27, {kTue});
    addSheet(3, "OTRA COBERTURA", 1, 30, {kTue});
    addDay(1, day(2026, 2, 10), 1, 1);  // another period
    addDay(1, day(2026, 3, 2), 1, 1);   // a Monday of the period: replaced
    addDay(2, day(2026, 3, 3), 1, 1);   // another centre
    addDay(3, day(2026, 3, 3), 1, 1);   // another coverage
    GenerationRequest r{day(2026, 3, 1), day(2026, 3, 10), 12};
    r.byCoverage = true;
    r.coverage = 27;
    EXPECT_EQ(GENERARPLANILLA(r), 2);
    EXPECT_EQ(days(), (std::vector<DayRow>{{1, day(2026, 2, 10), 1, 1},
                                           {1, day(2026, 3, 3), 1, 1},
                                           {1, day(2026, 3, 10), 2, 1},
                                           {2, day(2026, 3, 3), 1, 1},
                                           {3, day(2026, 3, 3), 1, 1}}));
}

TEST_F(Generation, AFailedFifthAddRollsTheWholeRunBack) {
    addSheet(1, "PEREZ JUAN", 1, 27, {kMon, kWed, kFri});
    addDay(1, day(2026, 3, 3), 4, 1);
    addDay(1, day(2026, 3, 4), 5, 1);
    const auto before = days();
    // Two deletes come first, then the adds.
    st.storage().failWrite("PacSesionesMov", 2 + 5, 90);
    EXPECT_THROW(GENERARPLANILLA({day(2026, 3, 1), day(2026, 3, 31), 12}), rt::EndWindow);
    EXPECT_EQ(st.messages().last().text, matriz::sessions::kGenerationAddFailed);
    EXPECT_EQ(days(), before);
}

// checkRange returns the first refusal's text and the entry to focus. A 0 date counts as missing,
// and a range must fall within one month of one year, so 2026 against 2027 is refused. byCoverage
// with coverage 0 is refused as well.
TEST(GenerationRange, IsRefusedWithItsMessageAndTheEntryToCorrect) {
    using matriz::sessions::RangeField;
    auto d = [](int m, int dd) { return rt::date(2026, m, dd); };
    const struct {
        GenerationRequest r;
        RangeField focus;
        const char* text;
    } cases[] = {
        {{0, d(3, 2), 12}, RangeField::Desde, "Ingrese Desde que fecha desea efectivizar el proceso"},
        {{d(3, 2), 0, 12}, RangeField::Hasta, "Ingrese Hasta que fecha desea efectivizar el proceso"},
        {{d(3, 9), d(3, 2), 12}, RangeField::Desde, "La Fecha Desde NO puede ser superior que la fecha Hasta"},
        {{d(4, 30), d(5, 2), 12},
         RangeField::Hasta,
         "La fecha Desde y Hasta deben estar comprendidas dentro del mismo Mes/Año .. "},
        {{d(3, 1), rt::date(2027, 3, 5), 12},
         RangeField::Hasta,
         "La fecha Desde y Hasta deben estar comprendidas dentro del mismo Mes/Año .. "},
        {{d(3, 1), d(3, 5), 12, true, 0},
         RangeField::Coverage,
         "Especifique sobre que cobertura desea realizar el proceso ..."},
    };
    for (const auto& c : cases) {
        const auto got = matriz::sessions::checkRange(c.r);
        ASSERT_NE(got.text, nullptr) << c.text;
        EXPECT_STREQ(got.text, c.text);
        EXPECT_EQ(got.focus, c.focus) << c.text;
    }
    // A full month within one year, with a coverage given, passes with a null text.
    EXPECT_EQ(matriz::sessions::checkRange({d(3, 1), d(3, 31), 12, true, 27}).text, nullptr);
}

class Renumbering : public sessions_test::Sheets {};

// Days added without numbers carry 0/0. With 2 prescribed, the three March days of sheet 1 become
// 1/1, 2/1 and 1/2; April and sheet 2 are left alone. The two-argument overload then numbers each
// period of sheet 1 from 1 again.
TEST_F(Renumbering, CountsOneSheetAndPeriodOrEachPeriodOfTheSheetFromOne) {
    for (int dd : {2, 4, 6}) addDay(1, day(2026, 3, dd));
    addDay(1, day(2026, 4, 1));
    addDay(2, day(2026, 3, 3));
    matriz::sessions::NUMERARSESIONES(1, day(2026, 3, 1), 2);
    EXPECT_EQ(days(), (std::vector<DayRow>{{1, day(2026, 3, 2), 1, 1},
                                           {1, day(2026, 3, 4), 2, 1},
                                           {1, day(2026, 3, 6), 1, 2},
                                           {1, day(2026, 4, 1), 0, 0},
                                           {2, day(2026, 3, 3), 0, 0}}));
    matriz::sessions::NUMERARSESIONES(1, 2);
    EXPECT_EQ(days()[3], (DayRow{1, day(2026, 4, 1), 1, 1})) << "April counts from 1 again";
    EXPECT_EQ(days()[4], (DayRow{2, day(2026, 3, 3), 0, 0})) << "another sheet stays";
}

// With 1 prescribed, every March sheet of centre 1 ends up numbered 1/1 and 1/2. Sheet 3 belongs
// to centre 2 and keeps 1/1 and 2/1.
TEST_F(Renumbering, ANewPrescribedCountRenumbersEveryOneOfThisCentresSheetsOfThePeriod) {
    addSheet(1, "PEREZ JUAN", 1, 27);
    addSheet(2, "GOMEZ ANA", 1, 27);
    addSheet(3, "OTRO CENTRO", 2, 27);
    for (long sheet : {1, 2, 3})
        for (int dd : {2, 4}) addDay(sheet, day(2026, 3, dd), dd / 2, 1);
    addDay(1, day(2026, 4, 1), 1, 1);
    matriz::sessions::renumberPeriod(day(2026, 3, 1), 1);
    EXPECT_EQ(days(), (std::vector<DayRow>{{1, day(2026, 3, 2), 1, 1},
                                           {1, day(2026, 3, 4), 1, 2},
                                           {1, day(2026, 4, 1), 1, 1},
                                           {2, day(2026, 3, 2), 1, 1},
                                           {2, day(2026, 3, 4), 1, 2},
                                           {3, day(2026, 3, 2), 1, 1},
                                           {3, day(2026, 3, 4), 2, 1}}));
}

TEST_F(Renumbering, AFailedWriteEndsTheWindowWithNothingChanged) {
    for (int dd : {2, 4}) addDay(1, day(2026, 3, dd));
    const auto before = days();
    // The second write fails, so the first renumbered row must be undone as well; `before` is
    // compared after the EndWindow.
    st.storage().failWrite("PacSesionesMov", 2, 90);
    EXPECT_THROW(matriz::sessions::NUMERARSESIONES(1, day(2026, 3, 1), 12), rt::EndWindow);
    EXPECT_EQ(st.messages().last().text, matriz::sessions::kNumberingWriteFailed);
    EXPECT_EQ(days(), before);
}

}  // namespace
