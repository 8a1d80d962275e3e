// The calendar over a sheet's session days: what opening ticks, what a click changes and
// what "Actualizar" writes, rolls back and reports.
#include "matriz/sessions/calendar.h"
#include "runtime/errors.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixed_string.h"
#include "sessions_fixture.h"

namespace sessions_test {
namespace {

using matriz::sessions::Calendar;
namespace texts = matriz::sessions::calendar_texts;

const long kMar25 = rt::date(2025, 3, 1);  // a Saturday: day d on button d + 6
const long kApr25 = rt::date(2025, 4, 1);  // a Tuesday: day d on button d + 2

class CalendarTest : public SessionsStation {
protected:
    void SetUp() override {
        addSheets({{7, "PEREZ JUAN", 1, 0, 0, 1}, {8, "GOMEZ ANA"}});
        addDays({
            {7, kMar25, rt::date(2025, 3, 3), 1, 1},
            {7, kMar25, rt::date(2025, 3, 5), 2, 1},
            {7, kApr25, rt::date(2025, 4, 2), 3, 1},
            // The same day of March in another year and period: not this calendar's.
            {7, rt::date(2024, 3, 1), rt::date(2024, 3, 7), 1, 1},
            {8, kMar25, rt::date(2025, 3, 10), 1, 1},
        });
        // A day's measurements, to see that a kept row keeps them.
        rt::DataFile& f = st.file(rec::PacSesionesMov());
        sh::OpenFiles held{&f};
        rt::FileCursor c(f);
        c.rec().set(rec::PacSesionesMov().CODIGO, 7);
        c.rec().set(rec::PacSesionesMov().PERIODO, kMar25);
        c.rec().set(rec::PacSesionesMov().FECHA, rt::date(2025, 3, 5));
        ASSERT_EQ(c.get(rec::PacSesionesMov().KeyUnica), 0);
        c.rec().set(rec::PacSesionesMov().OBSERVACIONES, "HIPOTENSION");
        ASSERT_EQ(c.put(), 0);
    }

    std::vector<int> tickedDays(const Calendar& c, int grid) {
        std::vector<int> out;
        for (int b = 1; b <= 37; ++b)
            if (c.ticked(grid, b)) out.push_back(c.mark(grid, b));
        return out;
    }

    static int button(long period, int day) { return rt::weekday(period) + day; }

    std::vector<std::string> notes() {
        return days([](const rt::Record& r) {
            return std::string(rt::clip(r.getString(rec::PacSesionesMov().NOMBRE))) + "|" +
                   std::to_string(r.getLong(rec::PacSesionesMov().TRASLADO)) + "|" +
                   std::string(rt::clip(r.getString(rec::PacSesionesMov().OBSERVACIONES)));
        });
    }
};

TEST_F(CalendarTest, OpeningTicksTheSheetsDaysOfThatPeriodOnly) {
    Calendar one(7, {rt::date(2025, 3, 15)});  // a date inside the month stands for its first day
    one.open();
    EXPECT_EQ(one.patient(), "PEREZ JUAN");
    EXPECT_EQ(one.period(0), kMar25);
    EXPECT_EQ(tickedDays(one, 0), (std::vector<int>{3, 5})) << "not the 7th of 2024, not sheet 8's 10th";
    EXPECT_EQ(button(kMar25, 3), 9);
    EXPECT_TRUE(one.ticked(0, 9));

    Calendar two(7, {kMar25, kApr25});
    two.open();
    EXPECT_EQ(tickedDays(two, 0), (std::vector<int>{3, 5}));
    EXPECT_EQ(tickedDays(two, 1), (std::vector<int>{2}));

    Calendar missing(99, {kMar25});
    missing.open();
    EXPECT_EQ(missing.patient(), "");
    EXPECT_TRUE(st.messages().shown().empty()) << "opening never shows a message";
}

TEST_F(CalendarTest, ClicksToggleShownDaysAndCancelWritesNothing) {
    const auto before = notes();
    {
        Calendar c(7, {kMar25});
        c.open();
        c.click(0, button(kMar25, 3));  // clear
        c.click(0, button(kMar25, 4));  // tick
        EXPECT_EQ(tickedDays(c, 0), (std::vector<int>{4, 5}));
        c.click(0, button(kMar25, 4));
        c.click(0, button(kMar25, 3));
        EXPECT_EQ(tickedDays(c, 0), (std::vector<int>{3, 5})) << "two clicks leave a day as it opened";
        c.click(0, 1);  // hidden: March 2025 starts on button 7
        EXPECT_FALSE(c.ticked(0, 1));
        // Closed without "Actualizar".
    }
    EXPECT_EQ(notes(), before);
}

TEST_F(CalendarTest, UpdateAddsTickedDaysDeletesClearedOnesAndKeepsTheRest) {
    Calendar c(7, {kMar25, kApr25});
    c.open();
    c.click(0, button(kMar25, 3));   // clear the 3rd of March
    c.click(0, button(kMar25, 31));  // tick the 31st of March (button 37)
    c.click(1, button(kApr25, 30));  // tick the 30th of April
    EXPECT_EQ(button(kMar25, 31), 37);
    ASSERT_TRUE(c.update());
    EXPECT_TRUE(st.messages().shown().empty());
    EXPECT_EQ(notes(), (std::vector<std::string>{
                           "7 01/03/2024 07/03/2024 1/1 PEREZ JUAN|0|",
                           "7 01/03/2025 05/03/2025 2/1 PEREZ JUAN|0|HIPOTENSION",
                           "7 01/03/2025 31/03/2025 0/0 PEREZ JUAN|1|",
                           "7 01/04/2025 02/04/2025 3/1 PEREZ JUAN|0|",
                           "7 01/04/2025 30/04/2025 0/0 PEREZ JUAN|1|",
                           "8 01/03/2025 10/03/2025 1/1 GOMEZ ANA|0|",
                       }));
}

TEST_F(CalendarTest, AFailedUpdateLeavesEveryRowAsItWasAndSaysWhy) {
    struct Case {
        const char* what;
        long sheet;
        int failAt;  // the nth write to fail; 0 none
        const char* message;
        int beeps;
    };
    const Case cases[] = {
        {"fifth add fails", 7, 6, texts::kAddFailed, 1},  // one delete, then four adds, then the fifth
        {"the delete fails", 7, 1, texts::kDeleteFailed, 1},
        {"the sheet is gone", 99, 0, texts::kNoSheet, 0},
    };
    const auto before = notes();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Calendar c(k.sheet, {kMar25});
        c.open();
        if (k.sheet == 7) {
            c.click(0, button(kMar25, 3));  // one delete first
            for (int day : {10, 11, 12, 13, 14}) c.click(0, button(kMar25, day));
        }
        if (k.failAt) st.storage().failWrite("PacSesionesMov", k.failAt, rt::FileSystemError);
        const int beeps = st.messages().beeps();
        EXPECT_FALSE(c.update());
        st.storage().clearFaults();
        ASSERT_FALSE(st.messages().shown().empty());
        EXPECT_EQ(st.messages().last().text, k.message);
        EXPECT_EQ(st.messages().beeps() - beeps, k.beeps);
        EXPECT_EQ(notes(), before) << "rolled back whole";
    }
}

}  // namespace
}  // namespace sessions_test
