#pragma once
// What SELECTFECHA shows and returns, without a display: the month grid of 37 day cells,
// the marked start day, month and year navigation with its range message, and the date a
// day click returns. The Qt dialog (select_fecha.h) only draws this state and forwards
// keys, spin boxes and clicks.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sh {

class DatePicker {
public:
    // Rows 1 to 5 have seven cells, row 6 two: the most a month can need (31 days that
    // start on a Saturday).
    static constexpr int kCells = 37;
    static constexpr int kFirstYear = 1801;
    static constexpr int kLastYear = 2099;

    // A start date of 0 means today.
    explicit DatePicker(long startDate = 0);

    long startDate() const { return start_; }
    int month() const { return month_; }
    int year() const { return year_; }
    int monthLength() const { return monthLength_; }
    // The month name and the year: "March 2007".
    std::string caption() const;
    // Cell 1..37 in row-major order, Sunday first: the day it shows, 0 when blank.
    int cellDay(int cell) const;
    // The day as the cell shows it, "" when blank.
    std::string cellText(int cell) const;
    // The highlighted cell, 0 when none.
    int markedCell() const { return marked_; }

    // Up or Left, Down or Right: the month before or after, wrapping into the year.
    void previousMonth() { changeMonth(month_ - 1); }
    void nextMonth() { changeMonth(month_ + 1); }
    // Page Up, Page Down.
    void previousYear() { changeYear(year_ - 1); }
    void nextYear() { changeYear(year_ + 1); }
    // A new value in the month spin box wraps like the keys; the year spin box's does not.
    void setMonth(int month) { changeMonth(month); }
    void setYear(int year) { changeYear(year); }

    // The day number of a clicked cell; nullopt for a blank cell, which does nothing.
    std::optional<long> pick(int cell) const;
    // Escape, a right click or any other way out gives back the start date.
    long cancel() const { return start_; }

private:
    void changeMonth(int month);
    void changeYear(int year);
    // Keeps the year inside the calendar's range, telling the user when it had to.
    void keepYearInRange();
    void refresh();

    long start_;
    int month_;
    int year_;
    int monthLength_ = 0;
    std::array<int, kCells + 1> days_{};  // [0] unused
    int marked_ = 0;
};

// "January" .. "December" for 1 .. 12; "Jan" .. "Dec"; "Su" .. "Sa" for 0 (Sunday) .. 6.
std::string_view monthName(int month);
std::string_view monthShortName(int month);
std::string_view weekdayShortName(int weekday);
// The captions of the month and year controls of the calendars.
inline constexpr std::string_view kMonthCaption = "Month";
inline constexpr std::string_view kYearCaption = "Year";

}  // namespace sh
