#include "shared/browse/field_text.h"

#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace sh::browse {

namespace {
rt::SlotKind kindOf(const rt::Record& r, rt::Fld f) {
    for (const auto& field : r.decl().fields)
        if (f.slot >= field.firstSlot && f.slot < field.firstSlot + field.dims) return rt::slotKind(field.type);
    return rt::SlotKind::Text;
}
}  // namespace

bool isNumeric(const rt::Record& r, rt::Fld f) { return kindOf(r, f) != rt::SlotKind::Text; }

bool isEmptyValue(const rt::Record& r, rt::Fld f) {
    if (isNumeric(r, f)) return r.getDecimal(f).isZero();
    return rt::clip(r.getString(f)).empty();
}

std::string shownText(const rt::Record& r, rt::Fld f, std::string_view picture) {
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

// What a number picture can hold: digits with the picture's grouping and decimal marks,
// one sign at either end, blanks around. Anything else would be dropped by the reading.
bool numberFits(std::string_view text, const rt::Picture& p) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.front() == '-' || text.front() == '(') text.remove_prefix(1);
    if (!text.empty() && (text.back() == '-' || text.back() == ')')) text.remove_suffix(1);
    bool mark = false, digit = false;
    for (char c : text) {
        if (isDigit(c))
            digit = true;
        else if (p.places > 0 && p.decimalPoint && c == p.decimalPoint && !mark)
            mark = true;
        else if (!(p.grouping && c == p.grouping && !mark))
            return false;
    }
    return digit;
}

// What a pattern picture can hold: its digits and the characters it writes itself.
bool patternFits(std::string_view text, const rt::Picture& p) {
    std::size_t digits = 0, slots = 0;
    for (char c : p.pattern) slots += c == '#';
    for (char c : text) {
        if (isDigit(c))
            ++digits;
        else if (c != ' ' && p.pattern.find(c) == std::string::npos)
            return false;
    }
    return digits <= slots;
}
}  // namespace

bool storeText(rt::Record& r, rt::Fld f, std::string_view picture, std::string_view text) {
    auto p = picture.empty() ? std::nullopt : rt::parsePicture(picture);
    const bool number = isNumeric(r, f);
    if (!p) {
        r.set(f, text);
        return true;
    }
    switch (p->kind) {
    case rt::Picture::Kind::String:
        if (p->width > 0 && rt::charCount(rt::clip(text)) > std::size_t(p->width)) return false;
        if (number)
            r.set(f, rt::deformat(text, picture));
        else
            r.set(f, text);
        return true;
    case rt::Picture::Kind::Number: {
        if (!numberFits(text, *p)) return false;
        rt::Decimal v = rt::deformatNumber(text, picture);
        if (rt::format(v, picture).find('#') != std::string::npos) return false;
        if (number)
            r.set(f, v);
        else
            r.set(f, rt::deformat(text, picture));
        return true;
    }
    case rt::Picture::Kind::Pattern:
        if (!patternFits(text, *p)) return false;
        r.set(f, rt::deformat(text, picture));
        return true;
    case rt::Picture::Kind::Date:
    case rt::Picture::Kind::Time: {
        const rt::Decimal value = rt::deformatNumber(text, picture);
        if (value.isZero() && !rt::clip(text).empty()) return false;
        if (number)
            r.set(f, value);
        else
            r.set(f, rt::deformat(text, picture));
        return true;
    }
    }
    return false;
}

}  // namespace sh::browse
