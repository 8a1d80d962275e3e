/*
 * Holds a record's values, one slot per declared column, and converts each value by the slot kind
 * of its column's type. Every getter, setter and copy switches on slotKind, so only the slot
 * member for that kind is read or written. Integer stores wrap to the column's width, text stores
 * are cut to the declared length, and DECIMAL stores refuse lost places and turn values too wide
 * for the units into the tooLarge marker. compareText gives the text order that sameValue and
 * operator== use.
 */
#include "runtime/storage/record.h"

#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace rt {

namespace {

// Casts to the column's stored width, so an out-of-range value wraps as the narrow type would: 300
// into a Byte gives 300 - 256 = 44, and 40000 into a Short gives 40000 - 65536 = -25536. Other
// types keep the full long long.
long long wrapInteger(FieldType t, long long v) {
    switch (t) {
    case FieldType::Byte: return static_cast<std::uint8_t>(v);
    case FieldType::Short: return static_cast<std::int16_t>(v);
    case FieldType::UShort: return static_cast<std::uint16_t>(v);
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: return static_cast<std::int32_t>(v);
    case FieldType::ULong: return static_cast<std::uint32_t>(v);
    default: return v;
    }
}

// Decodes one UTF-8 code point; advances i.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of continuation bytes; for example ñ is C3 B1, so extra is 1
    // and the code point is (0x03 << 6) | 0x31 = 0xF1.
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

// The weight of a character in the Spanish order that ignores case and accents: each
// letter counts as its plain capital (á, Á and a as A), Ñ between N and O.
char32_t spanishWeight(char32_t c) {
    // Small letters, ASCII and Latin-1 à..þ except ÷, move to their capitals first so both cases
    // reach the same base below; ÿ is outside that range but lands on Y.
    if (c >= 'a' && c <= 'z')
        c -= 32;
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        c -= 32;  // à..þ -> À..Þ
    char32_t base = c;
    if (c >= 0xC0 && c <= 0xC5)
        base = 'A';
    else if (c == 0xC7)
        base = 'C';
    else if (c >= 0xC8 && c <= 0xCB)
        base = 'E';
    else if (c >= 0xCC && c <= 0xCF)
        base = 'I';
    else if (c == 0xD1)
        return 'N' * 2 + 1;
    else if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8)
        base = 'O';
    else if (c >= 0xD9 && c <= 0xDC)
        base = 'U';
    else if (c == 0xDD || c == 0xFF)
        base = 'Y';
    // Weights are doubled to leave a slot between letters: N weighs 156, Ñ weighs 157 and O weighs
    // 158.
    return base * 2;
}

// A text stored into STRING(n): cut to n characters, trailing blanks dropped.
std::string fitText(std::string_view text, int chars) {
    // A size of 0 or less skips the cut.
    return std::string(clip(chars > 0 ? cut(text, size_t(chars)) : text));
}

}  // namespace

// Trailing blanks are stripped from both sides first, so "AB  " and "AB" compare equal in either
// mode.
int compareText(std::string_view a, std::string_view b, bool nocase) {
    while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
    while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
    if (!nocase) {
        int c = a.compare(b);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Two plain ASCII characters (most of every name): equal bytes weigh the same,
        // and otherwise only a small letter moves, to its capital.
        const unsigned char p = static_cast<unsigned char>(a[i]), q = static_cast<unsigned char>(b[j]);
        // Both bytes below 0x80 means both are ASCII; for example 'a' (0x61) against 'B' (0x42)
        // compares 0x41 with 0x42 and gives -1. Folding to capitals here orders the same way as
        // the doubled weights of the slow path.
        if ((p | q) < 0x80) {
            ++i, ++j;
            if (p == q) continue;
            const int x = p >= 'a' && p <= 'z' ? p - 32 : p, y = q >= 'a' && q <= 'z' ? q - 32 : q;
            if (x != y) return x < y ? -1 : 1;
            continue;
        }
        char32_t x = spanishWeight(nextCodePoint(a, i)), y = spanishWeight(nextCodePoint(b, j));
        if (x != y) return x < y ? -1 : 1;
    }
    // When one text runs out first, the longer one sorts after.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

namespace {

// 10^38: 39 digits, beyond every DECIMAL a declaration can give, yet held by the units.
constexpr Decimal::Units kTooLarge = [] {
    Decimal::Units u = 1;
    for (int i = 0; i < 38; ++i) u *= 10;
    return u;
}();

// A text whose leading number has a non-zero whole part too long to read reads as 0 by the
// runtime's rule; a field must not take that 0.
bool wholePartTooLong(std::string_view t, const Decimal& read) {
    // A zero read from all-zero digits such as "  +000" stays 0; a non-zero digit before the first
    // non-digit means the 0 came from a whole part too long to read.
    if (!read.isZero()) return false;
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        if (t[i] != '0') return true;
    return false;
}

}  // namespace

// The marker is always 10^38 units at the column's scale, so isTooLarge recognises it at any scale
// by its units alone, of either sign.
Decimal Record::tooLarge(int scale) { return Decimal::fromUnits(kTooLarge, scale); }

bool Record::isTooLarge(const Decimal& d) { return d.units() == kTooLarge || d.units() == -kTooLarge; }

Record::Record(const FileDecl& decl) : decl_(&decl), slots_(decl.columns.size()) {
    // The slots start zero and blank; only a decimal's places remain to be set.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (decl.columns[i].scale) slots_[i].d = Decimal::fromUnits(0, decl.columns[i].scale);
}

void Record::clear() {
    // Only the member a slot's kind uses ever holds a value; the others stay zero.
    for (size_t i = 0; i < slots_.size(); ++i) {
        auto& s = slots_[i];
        const auto& sd = decl_->columns[i];
        switch (slotKind(sd.type)) {
        case SlotKind::Integer: s.i = 0; break;
        case SlotKind::Real: s.r = 0; break;
        case SlotKind::Decimal: s.d = Decimal::fromUnits(0, sd.scale); break;
        case SlotKind::Text: s.s.clear(); break;
        }
    }
}

// Indexes the other record's slots by this record's positions, so the other must have at least as
// many slots.
void Record::copyValues(const Record& o) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const auto& from = o.slots_[i];
        auto& to = slots_[i];
        switch (slotKind(decl_->columns[i].type)) {
        case SlotKind::Integer: to.i = from.i; break;
        case SlotKind::Real: to.r = from.r; break;
        case SlotKind::Decimal: to.d = from.d; break;
        case SlotKind::Text: to.s = from.s; break;
        }
    }
}

// A real is cut toward zero by the cast; a text is read as a decimal first.
long long Record::getLong(Fld f) const {
    const auto& sd = decl_->columns[f.slot];
    const auto& s = slots_[f.slot];
    switch (slotKind(sd.type)) {
    case SlotKind::Integer: return s.i;
    case SlotKind::Real: return static_cast<long long>(s.r);
    case SlotKind::Decimal: return s.d.toLong();
    case SlotKind::Text: return textToDecimal(s.s).toLong();
    }
    return 0;
}

double Record::getReal(Fld f) const {
    const auto& sd = decl_->columns[f.slot];
    const auto& s = slots_[f.slot];
    switch (slotKind(sd.type)) {
    case SlotKind::Integer: return double(s.i);
    case SlotKind::Real: return s.r;
    case SlotKind::Decimal: return s.d.toDouble();
    case SlotKind::Text: return textToDecimal(s.s).toDouble();
    }
    return 0;
}

Decimal Record::getDecimal(Fld f) const {
    const auto& sd = decl_->columns[f.slot];
    const auto& s = slots_[f.slot];
    switch (slotKind(sd.type)) {
    case SlotKind::Integer: return Decimal(s.i);
    case SlotKind::Real: return Decimal::fromDouble(s.r, 15).normalized();
    case SlotKind::Decimal: return s.d;
    case SlotKind::Text: return textToDecimal(s.s);
    }
    return {};
}

std::string Record::getString(Fld f) const {
    const auto& sd = decl_->columns[f.slot];
    const auto& s = slots_[f.slot];
    switch (slotKind(sd.type)) {
    case SlotKind::Integer: return std::to_string(s.i);
    case SlotKind::Real: return numberText(s.r);
    case SlotKind::Decimal: return s.d.toString();
    case SlotKind::Text: return s.s;
    }
    return {};
}

void Record::set(Fld f, long long v) {
    const auto& sd = decl_->columns[f.slot];
    auto& s = slots_[f.slot];
    switch (slotKind(sd.type)) {
    case SlotKind::Integer: s.i = wrapInteger(sd.type, v); break;
    // An SReal column passes through float, so it keeps only single precision: 16777217 is stored
    // as 16777216.
    case SlotKind::Real: s.r = sd.type == FieldType::SReal ? double(float(v)) : double(v); break;
    case SlotKind::Decimal: s.d = Decimal(v).rescaled(sd.scale); break;
    // Stored as text through the string setter, so the column's length cut still applies.
    case SlotKind::Text: set(f, std::string_view(std::to_string(v))); break;
    }
}

void Record::set(Fld f, double v) {
    const auto& sd = decl_->columns[f.slot];
    auto& s = slots_[f.slot];
    switch (slotKind(sd.type)) {
    case SlotKind::Integer:
        // The runtime rounds a real stored into an integer field.
        s.i = wrapInteger(sd.type, static_cast<long long>(std::llround(v)));
        break;
    case SlotKind::Real: s.r = sd.type == FieldType::SReal ? double(float(v)) : v; break;
    case SlotKind::Decimal: throw std::invalid_argument(sd.column + ": a DECIMAL takes no double; round it explicitly");
    case SlotKind::Text: set(f, std::string_view(numberText(v))); break;
    }
}

void Record::set(Fld f, const Decimal& v) {
    const auto& sd = decl_->columns[f.slot];
    auto& s = slots_[f.slot];
    switch (slotKind(sd.type)) {
    case SlotKind::Integer: s.i = wrapInteger(sd.type, v.rescaled(0).toLong()); break;
    case SlotKind::Real: s.r = v.toDouble(); break;
    case SlotKind::Decimal: {
        // Extra places pass only when they are zeros: 1.50 into a one-place field is kept because
        // rescaling leaves it equal, while 1.55 is refused.
        if (v.scale() > sd.scale && v.rescaled(sd.scale) != v)
            throw std::invalid_argument(sd.column + ": " + v.toString() +
                                        " has more places than the field; round it explicitly");
        // Widened to the field's places, a value the units cannot hold would wrap around.
        Decimal::Units limit = kTooLarge;
        // The limit drops by a factor of ten for each place the value gains. A scale-0 value going
        // into a 2-place field gets a limit of 10^36, because 10^36 units would widen to 10^38 and
        // so becomes the marker.
        for (int p = v.scale(); p < sd.scale; ++p) limit /= 10;
        const Decimal::Units u = v.units() < 0 ? -v.units() : v.units();
        s.d = isTooLarge(v) || u >= limit ? tooLarge(sd.scale) : v.rescaled(sd.scale);
        break;
    }
    case SlotKind::Text: set(f, std::string_view(v.toString())); break;
    }
}

void Record::setRounded(Fld f, const Decimal& v) {
    const auto& sd = decl_->columns[f.slot];
    // Only places are dropped here: widening is left to set, which knows when it would wrap.
    const bool round = slotKind(sd.type) == SlotKind::Decimal && v.scale() > sd.scale && !isTooLarge(v);
    set(f, round ? v.rescaled(sd.scale) : v);
}

void Record::set(Fld f, std::string_view v) {
    const auto& sd = decl_->columns[f.slot];
    auto& s = slots_[f.slot];
    switch (slotKind(sd.type)) {
    case SlotKind::Text:
        // A CString column holds one character fewer than its declared size; a Blob is kept whole.
        if (sd.type == FieldType::Blob)
            s.s = std::string(v);
        else
            s.s = fitText(v, sd.type == FieldType::CString ? sd.size - 1 : sd.size);
        break;
    case SlotKind::Decimal: {
        const Decimal d = textToDecimal(v);
        if (wholePartTooLong(v, d))
            s.d = tooLarge(sd.scale);
        else
            setRounded(f, d);  // a typed number takes the field's places
        break;
    }
    // Integer and real columns also read the text as a decimal; setRounded passes it to
    // set(Decimal) unchanged, because their kind is not Decimal.
    default: setRounded(f, textToDecimal(v)); break;
    }
}

// Dispatches on the source's kind so the value goes through the target's setter for that type; a
// Real source into a DECIMAL target therefore throws.
void Record::setFrom(Fld f, const Record& o, Fld of) {
    const auto& sd = o.decl_->columns[of.slot];
    const auto& s = o.slots_[of.slot];
    switch (slotKind(sd.type)) {
    case SlotKind::Integer: set(f, s.i); break;
    case SlotKind::Real: set(f, s.r); break;
    case SlotKind::Decimal: set(f, s.d); break;
    case SlotKind::Text: set(f, std::string_view(s.s)); break;
    }
}

// Text against text compares exactly, apart from trailing blanks; any real makes both sides
// doubles; other mixes, such as text "12" against integer 12, compare as decimals.
bool Record::sameValue(Fld f, const Record& o, Fld of) const {
    const auto& sd = decl_->columns[f.slot];
    const auto& od = o.decl_->columns[of.slot];
    SlotKind a = slotKind(sd.type), b = slotKind(od.type);
    if (a == SlotKind::Text && b == SlotKind::Text) return compareText(slots_[f.slot].s, o.slots_[of.slot].s) == 0;
    if (a == SlotKind::Integer && b == SlotKind::Integer) return slots_[f.slot].i == o.slots_[of.slot].i;
    if (a == SlotKind::Real || b == SlotKind::Real) return getReal(f) == o.getReal(of);
    return getDecimal(f) == o.getDecimal(of);
}

// The column count is the only shape check; slots are then matched by position.
bool Record::operator==(const Record& o) const {
    if (decl_->columns.size() != o.decl_->columns.size()) return false;
    for (int i = 0; i < slotCount(); ++i)
        if (!sameValue(Fld{i, 1}, o, Fld{i, 1})) return false;
    return true;
}

}  // namespace rt
