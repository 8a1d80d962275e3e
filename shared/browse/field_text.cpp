#include "shared/browse/field_text.h"

#include <cctype>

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
    if (isNumeric(r, f)) s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    return s;
}

int entryWidth(std::string_view picture) {
    auto p = rt::parsePicture(picture);
    return p ? p->width : 0;
}

bool storeText(rt::Record& r, rt::Fld f, std::string_view picture, std::string_view text) {
    auto p = picture.empty() ? std::nullopt : rt::parsePicture(picture);
    if (!isNumeric(r, f)) {
        if (p && p->kind == rt::Picture::Kind::String && p->width > 0 && rt::charCount(rt::clip(text)) > std::size_t(p->width))
            return false;
        if (p && p->kind != rt::Picture::Kind::String) r.set(f, rt::deformat(text, picture));
        else r.set(f, text);
        return true;
    }
    if (!p) {
        r.set(f, text);
        return true;
    }
    if (p->kind == rt::Picture::Kind::Number) {
        // Digits, sign, separators and blanks only.
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c)) && std::string_view(" -+.,()").find(c) == std::string_view::npos)
                return false;
        rt::Decimal v = rt::deformatNumber(text, picture);
        if (rt::format(v, picture).find('#') != std::string::npos) return false;
        r.set(f, v);
        return true;
    }
    if (p->kind == rt::Picture::Kind::Date) {
        long d = rt::deformatDate(text, picture);
        if (d == 0 && !rt::clip(text).empty()) return false;
        r.set(f, static_cast<long long>(d));
        return true;
    }
    if (p->kind == rt::Picture::Kind::Time) {
        long t = rt::deformatTime(text, picture);
        if (t == 0 && !rt::clip(text).empty()) return false;
        r.set(f, static_cast<long long>(t));
        return true;
    }
    r.set(f, rt::deformat(text, picture));
    return true;
}

}  // namespace sh::browse
