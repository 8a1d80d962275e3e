/*
 * Converts between a record field's stored value and the text a list column or entry shows through
 * a picture, and checks typed text before it is stored. declOf finds the declared field whose slot
 * range holds the handle, which gives its type and size. Showing formats by slot kind. Storing
 * first passes textFits: for numbers, the numberFits character check plus a round trip through
 * format and deformatNumber. It then sets the value the way the picture's kind reads it. mayType
 * judges single keystrokes, and pictureInWords describes the picture for the status bar.
 */
#include "shared/browse/field_text.h"

#include <algorithm>

#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace sh::browse {

namespace {
const rt::FieldDecl* declOf(const rt::Record& r, rt::Fld f) {
    for (const auto& field : r.decl().fields)
        if (f.slot >= field.firstSlot && f.slot < field.firstSlot + field.dims) return &field;
    return nullptr;
}
rt::SlotKind kindOf(const rt::Record& r, rt::Fld f) {
    const rt::FieldDecl* d = declOf(r, f);
    // A handle matching no declared field is treated as text.
    return d ? rt::slotKind(d->type) : rt::SlotKind::Text;
}
}  // namespace

int fieldChars(const rt::Record& r, rt::Fld f) {
    const rt::FieldDecl* d = declOf(r, f);
    if (!d) return 0;
    switch (d->type) {
    case rt::FieldType::String:
    case rt::FieldType::Memo: return d->size;
    // A CString's size includes its terminator, so a size of 21 keeps 20 characters.
    case rt::FieldType::CString: return d->size - 1;
    default: return 0;
    }
}

int entryLimit(const rt::Record& r, rt::Fld f, std::string_view picture) {
    const int width = entryWidth(picture);
    // A non-text picture limits by its own width alone. For a text picture, the field's size caps
    // it: a 40-wide picture on a 30-character field takes 30.
    if (!picture.empty() && !isTextPicture(picture)) return width;
    const int kept = fieldChars(r, f);
    if (kept <= 0) return width;
    return width > 0 ? std::min(width, kept) : kept;
}

bool isNumeric(const rt::Record& r, rt::Fld f) { return kindOf(r, f) != rt::SlotKind::Text; }

bool isEmptyValue(const rt::Record& r, rt::Fld f) {
    // A numeric field is empty at zero; a text field is empty when it is blank after clipping.
    if (isNumeric(r, f)) return r.getDecimal(f).isZero();
    return rt::clip(r.getString(f)).empty();
}

std::string shownText(const rt::Record& r, rt::Fld f, std::string_view picture) {
    // Without a picture the field's raw string is shown, whatever its type.
    if (picture.empty()) return r.getString(f);
    switch (kindOf(r, f)) {
    case rt::SlotKind::Integer: return rt::format(r.getLong(f), picture);
    case rt::SlotKind::Real: return rt::format(r.getReal(f), picture);
    case rt::SlotKind::Decimal: return rt::format(r.getDecimal(f), picture);
    case rt::SlotKind::Text: break;
    }
    return rt::format(std::string_view(r.getString(f)), picture);
}

std::string entryText(const rt::Record& r, rt::Fld f, std::string_view picture) {
    std::string s(rt::clip(shownText(r, f, picture)));
    // A number shown by a number picture is right-aligned by blanks, a text one as well.
    auto p = picture.empty() ? std::nullopt : rt::parsePicture(picture);
    // Leading blanks are removed for numeric fields and for any non-string picture; a text field
    // under a string picture keeps them.
    if (isNumeric(r, f) || (p && p->kind != rt::Picture::Kind::String))
        s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    return s;
}

int entryWidth(std::string_view picture) {
    auto p = rt::parsePicture(picture);
    return p ? p->width : 0;
}

bool isTextPicture(std::string_view picture) {
    auto p = picture.empty() ? std::nullopt : rt::parsePicture(picture);
    return p && p->kind == rt::Picture::Kind::String;
}

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// What a number picture can hold: digits with the picture's grouping and decimal marks and
// no more decimals than it shows, blanks around, and a sign only where the picture shows
// one: a "-" at either end, or parentheses around for a picture that shows them so. A
// picture without a sign takes none, since it would show the value unsigned.
bool numberFits(std::string_view text, const rt::Picture& p) {
    const auto first = text.find_first_not_of(' ');
    // An all-blank text fits, since an emptied entry is accepted.
    if (first == std::string_view::npos) return true;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (p.sign != rt::Picture::Sign::None) {
        // Parentheses are stripped only for a picture that shows them and a text longer than one
        // character. Otherwise a single leading or trailing "-" is removed.
        if (text.front() == '(' && text.back() == ')' && p.sign == rt::Picture::Sign::Parentheses && text.size() > 1)
            text = text.substr(1, text.size() - 2);
        else if (text.front() == '-')
            text.remove_prefix(1);
        else if (text.back() == '-')
            text.remove_suffix(1);
    }
    bool mark = false, digit = false;
    int decimals = 0;
    // With 2 places, "." as decimal mark and "," as grouping, "1,234.56" fits. "12.345" fails on
    // its third decimal, and "1.2.3" fails on its second mark. A grouping mark after the decimal
    // mark is refused.
    for (char c : text) {
        if (isDigit(c)) {
            digit = true;
            decimals += mark;
        } else if (p.places > 0 && p.decimalPoint && c == p.decimalPoint && !mark) {
            mark = true;
        } else if (!(p.grouping && c == p.grouping && !mark)) {
            return false;
        }
    }
    // At least one digit is needed, so "-" or "." alone does not fit.
    return digit && decimals <= p.places;
}

// What a pattern picture can hold: its own form, or a number.
bool patternFits(std::string_view text, const rt::Picture& p) { return rt::readPattern(text, p).has_value(); }
}  // namespace

bool mayType(std::string_view picture, char32_t c) {
    auto p = picture.empty() ? std::nullopt : rt::parsePicture(picture);
    // Blanks and digits are always allowed, as is any character when no picture parses.
    if (!p || c == ' ' || (c >= '0' && c <= '9')) return true;
    switch (p->kind) {
    case rt::Picture::Kind::String: return true;
    case rt::Picture::Kind::Number:
        if (p->grouping && c == char32_t(p->grouping)) return true;
        if (p->places > 0 && p->decimalPoint && c == char32_t(p->decimalPoint)) return true;
        if (p->sign == rt::Picture::Sign::None) return false;
        return c == '-' || (p->sign == rt::Picture::Sign::Parentheses && (c == '(' || c == ')'));
    // A pattern takes its own ASCII literal characters; '#' is excluded here, since digits were
    // already allowed above.
    case rt::Picture::Kind::Pattern: return c < 0x80 && p->pattern.find(char(c)) != std::string::npos && c != '#';
    case rt::Picture::Kind::Date: return c == '/' || c == '-' || c == '.';
    case rt::Picture::Kind::Time: return c == ':' || c == '.';
    }
    return true;
}

std::string pictureInWords(std::string_view picture) {
    auto p = picture.empty() ? std::nullopt : rt::parsePicture(picture);
    if (!p) return {};
    switch (p->kind) {
    case rt::Picture::Kind::String: return {};
    case rt::Picture::Kind::Number: {
        // Whole digits are the width less the decimal places and their mark, less one for a sign
        // or two for parentheses, and never below 1. Width 10, 2 places with a mark and a minus
        // sign gives 10 - 3 - 1 = 6.
        int digits = p->width - (p->places > 0 ? p->places + (p->decimalPoint ? 1 : 0) : 0);
        if (p->sign == rt::Picture::Sign::Parentheses)
            digits -= 2;
        else if (p->sign != rt::Picture::Sign::None)
            digits -= 1;
        std::string words = "Sólo números, hasta " + std::to_string(std::max(digits, 1)) + " cifras";
        if (p->places > 0) words += " enteras y " + std::to_string(p->places) + " decimales";
        words += p->sign == rt::Picture::Sign::None ? ", sin signo" : ", con signo";
        return words;
    }
    case rt::Picture::Kind::Pattern: {
        std::string shape = p->pattern;
        for (char& c : shape)
            if (c == '#') c = '0';
        return "Sólo números, con la forma " + shape;
    }
    case rt::Picture::Kind::Date: {
        switch (p->form) {
        case 1: return "Una fecha mm/dd/aa";
        case 14: return "Un mes mm/aaaa";
        default: return p->form == 2 ? "Una fecha mm/dd/aaaa" : "Una fecha dd/mm/aaaa";
        }
    }
    case rt::Picture::Kind::Time: return "Una hora hh:mm";
    }
    return {};
}

bool textFits(std::string_view picture, std::string_view text) {
    auto p = picture.empty() ? std::nullopt : rt::parsePicture(picture);
    if (!p) return true;
    switch (p->kind) {
    // A string picture limits the clipped character count to its width; a width of 0 or below sets
    // no limit.
    case rt::Picture::Kind::String: return p->width <= 0 || rt::charCount(rt::clip(text)) <= std::size_t(p->width);
    case rt::Picture::Kind::Number: {
        if (!numberFits(text, *p)) return false;
        // What the entry shows afterwards must read back as what was stored.
        const rt::Decimal v = rt::deformatNumber(text, picture);
        const std::string shown = rt::format(v, picture);
        // The value is refused when its formatted text contains '#' or reads back as a different
        // value.
        return shown.find('#') == std::string::npos && rt::deformatNumber(shown, picture) == v;
    }
    case rt::Picture::Kind::Pattern: return patternFits(text, *p);
    case rt::Picture::Kind::Date:
    // A date or time fits when it reads as a nonzero value, or when it is blank.
    case rt::Picture::Kind::Time: return !rt::deformatNumber(text, picture).isZero() || rt::clip(text).empty();
    }
    return false;
}

bool storeText(rt::Record& r, rt::Fld f, std::string_view picture, std::string_view text) {
    auto p = picture.empty() ? std::nullopt : rt::parsePicture(picture);
    // The length check against the field's size applies only to a string picture or none, and
    // comes before any picture check.
    if (const int kept = fieldChars(r, f); kept > 0 && (!p || p->kind == rt::Picture::Kind::String) &&
                                           rt::charCount(rt::clip(text)) > std::size_t(kept))
        return false;
    if (!p) {
        r.set(f, text);
        return true;
    }
    if (!textFits(picture, text)) return false;
    const bool number = isNumeric(r, f);
    // A string picture on a text field stores the text as typed. A numeric field under a number,
    // date or time picture stores the deformatted number. Every other pairing, such as a pattern,
    // goes through deformat.
    if (p->kind == rt::Picture::Kind::String && !number)
        r.set(f, text);
    else if (number && p->kind != rt::Picture::Kind::String && p->kind != rt::Picture::Kind::Pattern)
        r.set(f, rt::deformatNumber(text, picture));
    else
        r.set(f, rt::deformat(text, picture));
    return true;
}

}  // namespace sh::browse
