// Date pictures (@d) and time pictures (@t).
#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/values/date.h"
#include "runtime/values/picture_parts.h"
#include "runtime/values/time.h"

namespace rt::picture_parts {

namespace {

// The order in which a form writes its groups; MonthYear has no day group.
enum class Order { DayMonthYear, MonthDayYear, MonthYear };

// One date form: its number after @d, its group order, whether the year takes four digits, and the
// width of its text.
struct DateForm {
    int form;
    Order order;
    bool longYear;
    int width;
};

// @d17 is the workstation's short date; the system runs with Argentina's day/month/year.
const DateForm kDateForms[] = {
    {1, Order::MonthDayYear, false, 8}, {2, Order::MonthDayYear, true, 10},  {6, Order::DayMonthYear, true, 10},
    {14, Order::MonthYear, true, 7},    {17, Order::DayMonthYear, true, 10},
};

// Linear look-up in kDateForms; nullptr for a form number it does not list, such as 3.
const DateForm* dateForm(int form) {
    for (const auto& f : kDateForms)
        if (f.form == form) return &f;
    return nullptr;
}

// "d6b" after the kind letter: the form number and an optional "b".
bool parseForm(std::string_view s, Picture& p) {
    std::size_t i = 0;
    p.form = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i < 3) p.form = p.form * 10 + (s[i++] - '0');
    if (i == 0) return false;
    if (i < s.size() && (s[i] == 'b' || s[i] == 'B')) {
        p.blankWhenZero = true;
        ++i;
    }
    return i == s.size();
}

// The groups of digits of a text, in order.
std::vector<std::string> digitGroups(std::string_view text) {
    std::vector<std::string> groups;
    std::string cur;
    for (char c : text) {
        // Every non-digit ends the current group, so "1/3/2010", "1-3-2010" and "1 3 2010" all
        // give 1, 3, 2010.
        if (c >= '0' && c <= '9') {
            cur += c;
        } else if (!cur.empty()) {
            groups.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) groups.push_back(cur);
    return groups;
}

// One run of digits split at the widths the form writes.
std::vector<std::string> splitRun(const std::string& run, std::initializer_list<std::size_t> widths) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t w : widths) {
        parts.push_back(run.substr(at, w));
        at += w;
    }
    return parts;
}

int number(const std::string& digits) {
    // Groups over six digits read as -1, keeping stoi within int; -1 then fails every range check
    // of readDate and readTime.
    if (digits.empty() || digits.size() > 6) return -1;
    return std::stoi(digits);
}

// A year written with one or two digits, placed from 80 years before to 19 after now.
int fullYear(const std::string& digits) {
    int y = number(digits);
    if (y < 0 || digits.size() > 2) return y;
    int now = yearOf(today());
    // This century's year with those last digits, moved back a century when more than 19 years
    // ahead: with now = 2024, "43" gives 2043 and "44" gives 1944.
    int year = now / 100 * 100 + y;
    if (year > now + 19) year -= 100;
    return year;
}

}  // namespace

bool parseDate(std::string_view spec, Picture& p) {
    p.kind = Picture::Kind::Date;
    if (!parseForm(spec, p)) return false;
    const DateForm* f = dateForm(p.form);
    if (!f) return false;
    p.width = f->width;
    return true;
}

std::string formatDate(long day, const Picture& p) {
    const DateForm* f = dateForm(p.form);
    if (!f) return {};
    if (day < kFirstDate || day > kLastDate) return blanks(p.width);
    YearMonthDay d = ymd(day);
    // A short year keeps its last two digits: 1999 shows as 99 and 2005 as 05.
    std::string year = f->longYear ? fmt::format("{:04}", d.year) : fmt::format("{:02}", d.year % 100);
    switch (f->order) {
    case Order::DayMonthYear: return fmt::format("{:02}/{:02}/{}", d.day, d.month, year);
    case Order::MonthDayYear: return fmt::format("{:02}/{:02}/{}", d.month, d.day, year);
    case Order::MonthYear: return fmt::format("{:02}/{}", d.month, year);
    }
    return {};
}

long readDate(std::string_view text, const Picture& p) {
    const DateForm* f = dateForm(p.form);
    if (!f) return 0;
    std::vector<std::string> g = digitGroups(text);
    bool monthYear = f->order == Order::MonthYear;
    if (g.size() == 1) {
        const std::string& run = g[0];
        // A single run of digits is split at the form's own widths: "01032010" as 01, 03, 2010 and
        // "0310" under @d14 as 03, 10; other lengths read as 0.
        if (monthYear && (run.size() == 6 || run.size() == 4))
            g = splitRun(run, {2, run.size() - 2});
        else if (!monthYear && (run.size() == 8 || run.size() == 6))
            g = splitRun(run, {2, 2, run.size() - 4});
        else
            return 0;
    }
    // Month-year forms have no day group, so day stays 1 and the date is the first of the month.
    int year, month, day = 1;
    if (monthYear) {
        if (g.size() != 2) return 0;
        month = number(g[0]);
        year = fullYear(g[1]);
    } else {
        if (g.size() != 3) return 0;
        bool dayFirst = f->order == Order::DayMonthYear;
        day = number(g[dayFirst ? 0 : 1]);
        month = number(g[dayFirst ? 1 : 0]);
        year = fullYear(g[2]);
    }
    // A day the month does not have reads as 0, so 31/04/2010 under @d6 gives 0.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return 0;
    return date(year, month, day);
}

bool parseTime(std::string_view spec, Picture& p) {
    p.kind = Picture::Kind::Time;
    if (!parseForm(spec, p) || p.form != 1) return false;
    // Only @t1 (hh:mm) is known, five characters wide.
    p.width = 5;
    return true;
}

std::string formatTime(long time, const Picture& p) {
    if (time < kTimeMidnight || time > kTimeLast) return blanks(p.width);
    HourMinuteSecond t = hms(time);
    return fmt::format("{:02}:{:02}", t.hour, t.minute);
}

long readTime(std::string_view text, const Picture&) {
    std::vector<std::string> g = digitGroups(text);
    // A lone run of three or four digits is hours then two digits of minutes: "930" is 9:30,
    // "1745" is 17:45.
    if (g.size() == 1 && (g[0].size() == 3 || g[0].size() == 4)) g = splitRun(g[0], {g[0].size() - 2, 2});
    if (g.size() < 2 || g.size() > 3) return 0;
    int h = number(g[0]), m = number(g[1]), s = g.size() == 3 ? number(g[2]) : 0;
    // Seconds are optional; any part out of range makes the whole time 0.
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return 0;
    return clockTime(h, m, s);
}

}  // namespace rt::picture_parts
