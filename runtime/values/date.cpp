/*
 * Converts between calendar dates and the runtime's day numbers. Both directions go through a
 * days-since-1970 count built from 400-year cycles of 146097 days. kEpoch, that count for the
 * runtime's day 0, is subtracted going in and added coming out. The age and today functions are
 * built on date and ymd.
 */
#include "runtime/values/date.h"

#include <ctime>

namespace rt {

namespace {

// Days since 1 January 1970 of a Gregorian date (any year, month 1..12).
constexpr long long civilToDays(long long y, int m, int d) {
    // January and February count as the last months of the year before, so a leap day falls at the
    // end of the counted year.
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

YearMonthDay daysToCivil(long long z) {
    z += 719468;
    // Subtracting 146096 makes the division round down for negative counts.
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    int d = int(doy - (153 * mp + 2) / 5 + 1);
    int m = int(mp < 10 ? mp + 3 : mp - 9);
    long long y = yoe + era * 400 + (m <= 2);
    return {int(y), m, d};
}

constexpr long long kEpoch = civilToDays(1800, 12, 28);

// Month carried into the year: (2010, 13) is (2011, 1), (2010, 0) is (2009, 12).
void carryMonth(long long& year, long long& month) {
    long long m0 = month - 1;
    // Rounds toward minus infinity: for month -12, m0 is -13 and carry is -2, which gives December
    // two years back.
    long long carry = m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12);
    year += carry;
    month = m0 - carry * 12 + 1;
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    long long y = year, m = month;
    carryMonth(y, m);
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && isLeapYear(int(y))) return 29;
    return kDays[m - 1];
}

long date(int year, int month, int day) {
    long long y = year, m = month;
    carryMonth(y, m);
    // Far outside the runtime's years: no date, and no overflow below.
    if (y < 1700 || y > 10100) return 0;
    // The day counts from the first of the month: date(1801, 1, 1) is 4 days after 28 December
    // 1800, which is kFirstDate.
    long long n = civilToDays(y, int(m), 1) - kEpoch + (static_cast<long long>(day) - 1);
    if (n < kFirstDate || n > kLastDate) return 0;
    return long(n);
}

YearMonthDay ymd(long day) { return daysToCivil(kEpoch + day); }
int yearOf(long day) { return ymd(day).year; }
int monthOf(long day) { return ymd(day).month; }
int dayOf(long day) { return ymd(day).day; }

int weekday(long day) {
    long w = day % 7;
    // The C++ remainder keeps the sign, so day -1 gives -1, and adding 7 makes it 6 (Saturday).
    return int(w < 0 ? w + 7 : w);
}

long localDate(std::chrono::system_clock::time_point at) {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    localtime_r(&t, &tm);
    return date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

long today() { return localDate(std::chrono::system_clock::now()); }

Age age(long birth, long on) {
    if (birth <= 0 || on < birth) return {0, AgeUnit::Days};
    YearMonthDay b = ymd(birth), o = ymd(on);
    // A month is taken off while the birthday's day of the month is still ahead. From 15 January
    // to 14 March this gives 1 month, so the age is shown in days.
    long months = (o.year - b.year) * 12L + (o.month - b.month) - (o.day < b.day ? 1 : 0);
    if (months < 2) return {on - birth, AgeUnit::Days};
    if (months < 24) return {months, AgeUnit::Months};
    return {months / 12, AgeUnit::Years};
}

}  // namespace rt
