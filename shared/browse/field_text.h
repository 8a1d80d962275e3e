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

// A text column opens at most this many characters wide, whatever its picture or declared
// width allow: names rarely fill a long picture, and the list must fit the screen. A longer
// text shows whole in its cell's tooltip, or when the column is widened.
constexpr int kOpeningTextChars = 40;
// True for a text picture ("@s100").
bool isTextPicture(std::string_view picture);

// Stores an entry's text into the field as the picture reads it. False when the text
// does not fit the picture (letters or a second sign in a number, a value too wide for
// it, a date that does not exist); the field is then left as it was.
bool storeText(rt::Record& r, rt::Fld f, std::string_view picture, std::string_view text);

// True for a number field (its locator text is turned into a number).
bool isNumeric(const rt::Record& r, rt::Fld f);

// Zero or blank.
bool isEmptyValue(const rt::Record& r, rt::Fld f);

}  // namespace sh::browse
