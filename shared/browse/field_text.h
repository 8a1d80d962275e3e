#pragma once
// A field's value as a list column or an entry shows it through its picture, and an
// entry's text stored back into the field.
#include <string>
#include <string_view>

#include "runtime/storage/record.h"

namespace sh::browse {

// The field through the picture ("@n2b", "@s40" ...); without a picture, its plain text.
std::string shownText(const rt::Record& r, rt::Fld f, std::string_view picture);

// The same as an entry shows it: without the blanks that pad it.
std::string entryText(const rt::Record& r, rt::Fld f, std::string_view picture);

// The characters an entry with this picture takes (0: no limit).
int entryWidth(std::string_view picture);
// The characters a text field keeps (0: not a text field, or no limit).
int fieldChars(const rt::Record& r, rt::Fld f);
// The characters an entry of the field takes: its picture's width, and for a text picture
// (or none) no more than the field keeps, so that nothing typed is cut off when stored.
int entryLimit(const rt::Record& r, rt::Fld f, std::string_view picture);

// A text column opens at most this many characters wide, whatever its picture or declared
// width allow: names rarely fill a long picture, and the list must fit the screen. A longer
// text shows whole in its cell's tooltip, or when the column is widened.
constexpr int kOpeningTextChars = 40;
// True for a text picture ("@s100").
bool isTextPicture(std::string_view picture);

// Stores an entry's text into the field as the picture reads it. False when the text
// does not fit the picture (letters in a number, a sign the picture does not show, more
// decimals than it shows, a value too wide for it, a date that does not exist) or is longer
// than the text field keeps; the field is then left as it was. What the entry shows
// afterwards is what was stored.
bool storeText(rt::Record& r, rt::Fld f, std::string_view picture, std::string_view text);
// The same test for an entry bound to no field.
bool textFits(std::string_view picture, std::string_view text);

// False for a character an entry with this picture can never take (a letter in a number,
// a sign in a number shown without one); such a keystroke is refused as it is typed.
bool mayType(std::string_view picture, char32_t c);

// What an entry with this picture takes, in words for the status bar: "Sólo números,
// hasta 3 cifras, sin signo". Empty for a picture that takes any text.
std::string pictureInWords(std::string_view picture);

// True for a number field (its locator text is turned into a number).
bool isNumeric(const rt::Record& r, rt::Fld f);

// Zero or blank.
bool isEmptyValue(const rt::Record& r, rt::Fld f);

}  // namespace sh::browse
