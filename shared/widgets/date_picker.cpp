/*
 * Keeps a month view as one day number per cell, rebuilt by refresh after every month or year
 * change, with the cell holding the start date's day marked. Month steps wrap across years, and
 * years are clamped to 1801..2099 with a message. pick turns a cell back into a date through the
 * runtime's date functions.
 */
#include "shared/widgets/date_picker.h"

#include <array>

#include "runtime/messages/message_service.h"
#include "runtime/values/date.h"

namespace sh {

namespace {
// The calendars' own texts are English, as the system has always shown them.
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 12> kMonthShortNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kWeekdayShortNames = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
}  // namespace

std::string_view monthName(int month) {
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : std::string_view{};
}

std::string_view monthShortName(int month) {
    return month >= 1 && month <= 12 ? kMonthShortNames[month - 1] : std::string_view{};
}

std::string_view weekdayShortName(int weekday) {
    return weekday >= 0 && weekday <= 6 ? kWeekdayShortNames[weekday] : std::string_view{};
}

DatePicker::DatePicker(long startDate) : start_(startDate == 0 ? rt::today() : startDate) {
    const rt::YearMonthDay d = rt::ymd(start_);
    month_ = d.month;
    year_ = d.year;
    refresh();
}

std::string DatePicker::caption() const { return std::string(monthName(month_)) + " " + std::to_string(year_); }

// Cells outside 1..37 read as blank, so cellText gives "" and pick gives nullopt for them.
int DatePicker::cellDay(int cell) const { return cell >= 1 && cell <= kCells ? days_[cell] : 0; }

std::string DatePicker::cellText(int cell) const {
    const int day = cellDay(cell);
    return day == 0 ? std::string{} : std::to_string(day);
}

std::optional<long> DatePicker::pick(int cell) const {
    const int day = cellDay(cell);
    if (day == 0) return std::nullopt;
    return rt::date(year_, month_, day);
}

void DatePicker::changeMonth(int month) {
    month_ = month;
    // Any value above 12 becomes January of the next year and any below 1 becomes December of the
    // year before, so 13 and 0 wrap.
    if (month_ > 12) {
        month_ = 1;
        ++year_;
    } else if (month_ < 1) {
        month_ = 12;
        --year_;
    }
    keepYearInRange();
    refresh();
}

void DatePicker::changeYear(int year) {
    year_ = year;
    keepYearInRange();
    refresh();
}

void DatePicker::keepYearInRange() {
    const char* limit = nullptr;
    // The year is clamped after it has changed, so Page Down on 2099 stays on 2099 and only shows
    // the message.
    if (year_ < kFirstYear) {
        year_ = kFirstYear;
        limit = "dates before the year 1801";
    } else if (year_ > kLastYear) {
        year_ = kLastYear;
        limit = "dates after the year 2099";
    }
    if (limit)
        // "|" is the message service's line break.
        rt::message(std::string("You cannot use the calendar for|") + limit, "Date Out Of Range", rt::Icon::Information,
                    rt::ButtonOk);
}

void DatePicker::refresh() {
    marked_ = 0;
    monthLength_ = rt::daysInMonth(year_, month_);
    const int firstWeekday = rt::weekday(rt::date(year_, month_, 1));
    for (int cell = 1; cell <= kCells; ++cell) {
        int day;
        if (cell <= 7) {
            // With the first of the month on weekday 3, cells 1 to 3 stay blank and cell 4 shows
            // 1.
            day = cell > firstWeekday ? cell - firstWeekday : 0;
        } else {
            const int previous = days_[cell - 1];
            day = previous + 1;
            // Cell 7 always holds a day, so cells 8 to 28 reach at most 28 and need no check. From
            // cell 29 on, a blank or a day past the month's end stays blank. A 31-day month
            // starting on weekday 6 puts 31 in cell 37.
            if (cell >= 29 && (previous == 0 || day > monthLength_)) day = 0;
        }
        days_[cell] = day;
    }
    // The mark follows the start date's day of the month into whatever month is shown.
    const int startDay = rt::dayOf(start_);
    // A start day of 31 marks nothing in a 30-day month.
    if (startDay <= monthLength_) {
        for (int cell = 1; cell <= kCells; ++cell) {
            if (days_[cell] == startDay) {
                marked_ = cell;
                break;
            }
        }
    }
}

}  // namespace sh
