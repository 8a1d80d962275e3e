#pragma once
// Display pictures: how the runtime shows a value in a field, a list column, a report or
// a text, and how it reads a shown text back. A picture is written with or without its
// leading "@", in either case ("@n15.2", "N_12`2", "d14b", "p####-########p").
//
// Numbers  @n[sign][fill]size[grouping][places][sign][b]
//   size      characters of the whole field, sign and separators included; the value is
//             right-aligned and rounded half away from zero to its places.
//   sign      a leading "-" or a trailing "-" shows a minus on negative values, "(" with
//             ")" shows them in parentheses; without a sign the value shows unsigned.
//   fill      "_" blanks (the default look, but without thousands grouping), "0" leading
//             zeros, "*" leading asterisks; any fill drops the default grouping.
//   grouping  "," by default; "." "-" or "_" (a blank) written before the places instead.
//   places    ".2" point and two decimals (1,234.56); "`2" comma and two decimals with
//             "." grouping (1.234,56); "v2" two decimals without a separator.
//   b         blank when the shown value is zero.
//   A value that does not fit drops its grouping; when it still does not fit the field is
//   filled with "#".
// Dates    @d1 mm/dd/yy, @d2 mm/dd/yyyy, @d6 dd/mm/yyyy, @d14 mm/yyyy, @d17 the short
//          date of the workstation, day/month/year as in Argentina (dd/mm/yyyy).
//          A day number outside the runtime's range (0 included) shows blank.
// Times    @t1 hh:mm. Time 0 (no time) shows blank.
// Patterns @p<pattern>p: each "#" takes one digit of the whole value, zero-filled on the
//          left, without sign; every other character stands as written
//          ("@p####-########p" shows 1234 as 0000-00001234). Too many digits fill the
//          field with "#".
// Strings  @s<n>: the text cut or blank-padded to n characters.
// A trailing "b" blanks any zero value (a date or time of 0 shows blank anyway).
// A number, date, time or pattern picture given a text reads it by the text-to-number
// rule (number_text.h) first; a string picture given a number takes its plain text.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"

namespace rt {

struct Picture {
    enum class Kind { Number, Date, Time, Pattern, String };
    enum class Sign { None, LeadingMinus, TrailingMinus, Parentheses };

    Kind kind = Kind::String;
    int width = 0;  // characters of the shown text
    bool blankWhenZero = false;
    // Number
    Sign sign = Sign::None;
    char fill = ' ';          // ' ', '0' or '*'
    char grouping = 0;        // ',', '.', '-', ' ' or 0 for none
    char decimalPoint = '.';  // '.', ',' or 0 for none
    int places = 0;
    // Date and time: the form number (6 for @d6, 1 for @t1 ...)
    int form = 0;
    // Pattern: '#' takes a digit, anything else stands as written
    std::string pattern;
};

// nullopt when the text is not a picture the runtime knows.
std::optional<Picture> parsePicture(std::string_view picture);

// The value as the picture shows it. An unknown picture shows the plain text of the value.
std::string format(const Decimal& value, std::string_view picture);
std::string format(double value, std::string_view picture);
std::string format(long long value, std::string_view picture);
template <std::integral T>
std::string format(T value, std::string_view picture) {
    return format(static_cast<long long>(value), picture);
}
std::string format(std::string_view text, std::string_view picture);

// The value a shown text stands for, as plain text: a number's plain text (number_text.h),
// a date's or time's number in digits ("0" when the text is no date or time), the digits
// of a pattern, a string unchanged. Grouping, blanks and literals of the picture are
// skipped; a "-" or parentheses around the number make it negative. A date is read from
// its groups of digits in the picture's order ("1/3/2010" and "01/03/2010" alike, or all
// digits run together); a two-digit year falls from 80 years before to 19 years after
// this year; a blank text, or a day or month that does not exist, reads as 0.
std::string deformat(std::string_view text, std::string_view picture);

// What a typed text gives a pattern picture, read left to right: a text that writes the
// pattern's own characters ("0001-00001234") must put a digit in every '#' and each of the
// pattern's characters in its place, so that no digit moves into another group; a text of
// digits alone is a number, shown zero-filled on the left, and may have fewer digits than
// the pattern has '#'s. Blanks around the text are ignored. The digits read ("" for a blank
// text), or nullopt when the text does not fit the pattern.
std::optional<std::string> readPattern(std::string_view text, const Picture& pattern);
// The same, as a number or a day number / time.
Decimal deformatNumber(std::string_view text, std::string_view picture);
long deformatDate(std::string_view text, std::string_view picture);
long deformatTime(std::string_view text, std::string_view picture);

}  // namespace rt
