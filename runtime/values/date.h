#pragma once
// Dates are LONG day numbers: day 0 is 28 December 1800, a Sunday, so that the day number
// modulo 7 is the weekday (0 Sunday .. 6 Saturday). 0 also means "no date". The runtime's
// range runs from 1 January 1801 (day 4) to 31 December 9999.
#include <chrono>

namespace rt {

inline constexpr long kFirstDate = 4;       // 1 January 1801
inline constexpr long kLastDate = 2994626;  // 31 December 9999

struct YearMonthDay {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const YearMonthDay&, const YearMonthDay&) = default;
};

bool isLeapYear(int year);
// Days of the month (28..31); months outside 1..12 are carried into the year first.
int daysInMonth(int year, int month);

// The day number of a calendar date, with the runtime's carrying of out-of-range parts:
// the month is carried into the year first (13 is January of the next year, 0 December of
// the previous one), then the day is counted from the first of that month (0 is the last
// day of the month before, 32 runs into the next month). 0 when the result falls outside
// kFirstDate..kLastDate.
long date(int year, int month, int day);

// The calendar date of a day number (any day number, also outside the runtime's range).
YearMonthDay ymd(long day);
int yearOf(long day);
int monthOf(long day);
int dayOf(long day);
// 0 Sunday .. 6 Saturday.
int weekday(long day);

// Today on this workstation's clock, and the date of a moment in local time.
long today();
long localDate(std::chrono::system_clock::time_point at);

// The runtime's age: whole days for the first two months of life, whole months below two
// years, whole years after that. A birth date of 0 or after `on` gives 0 days.
enum class AgeUnit { Days, Months, Years };
struct Age {
    long number = 0;
    AgeUnit unit = AgeUnit::Days;
    friend bool operator==(const Age&, const Age&) = default;
};
Age age(long birth, long on);

}  // namespace rt
