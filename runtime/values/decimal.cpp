#include "runtime/values/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {

namespace {

using Units = Decimal::Units;

Units pow10(int n) {
    Units r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

// a / b rounded half away from zero.
Units roundDiv(Units a, Units b) {
    if (b < 0) {
        a = -a;
        b = -b;
    }
    Units q = a / b, r = a % b;
    if (r < 0) r = -r;
    if (2 * r >= b) q += (a < 0 ? -1 : 1);
    return q;
}

}  // namespace

Decimal Decimal::fromDouble(double v, int scale) {
    // Beyond what 128-bit units hold: no value (the callers show such numbers as overflow).
    if (!std::isfinite(v) || std::fabs(v) >= 1e36) return Decimal{};
    // Through the shortest text that reads back as v, so 0.1 stays 0.1.
    char buf[64];
    auto shortest = [&](int prec) {
        std::snprintf(buf, sizeof buf, "%.*f", prec, v);
        return std::strtod(buf, nullptr) == v;
    };
    int prec = 0;
    while (prec < 20 && !shortest(prec)) ++prec;
    if (prec >= 20) std::snprintf(buf, sizeof buf, "%.20f", v);
    auto parsed = parse(buf);
    return parsed ? parsed->rescaled(scale) : Decimal{};
}

std::optional<Decimal> Decimal::parse(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    bool neg = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        neg = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    Units u = 0;
    int scale = 0, significant = 0;
    bool dot = false, digit = false;
    for (char c : t) {
        if (c == '.') {
            if (dot) return std::nullopt;
            dot = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
            bool counts = u != 0 || c != '0';
            if (dot) {
                // places beyond what the units hold are cut
                if (scale >= kMaxScale || (counts && significant >= kMaxDigits)) continue;
                ++scale;
            } else if (counts && significant >= kMaxDigits) {
                return std::nullopt;  // a whole part too large to hold
            }
            if (counts) ++significant;
            u = u * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    return fromUnits(neg ? -u : u, scale);
}

Decimal Decimal::rescaled(int scale) const {
    scale = std::clamp(scale, 0, kMaxScale);
    if (scale == scale_) return *this;
    if (scale > scale_) return fromUnits(units_ * pow10(scale - scale_), scale);
    return fromUnits(roundDiv(units_, pow10(scale_ - scale)), scale);
}

Decimal Decimal::truncated(int scale) const {
    scale = std::clamp(scale, 0, kMaxScale);
    if (scale >= scale_) return rescaled(scale);
    return fromUnits(units_ / pow10(scale_ - scale), scale);
}

Decimal Decimal::normalized() const {
    Decimal d = *this;
    while (d.scale_ > 0 && d.units_ % 10 == 0) {
        d.units_ /= 10;
        --d.scale_;
    }
    return d;
}

double Decimal::toDouble() const {
    // Units and a power of ten that a double holds exactly give the nearest double by one
    // division, as the text read back would; money always fits.
    static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr Units kExactUnits = Units(1) << 53;
    if (scale_ >= 0 && scale_ <= 22 && units_ <= kExactUnits && units_ >= -kExactUnits)
        return double(static_cast<long long>(units_)) / kExactPowers[scale_];
    return std::strtod(toString().c_str(), nullptr);
}

long long Decimal::toLong() const { return static_cast<long long>(units_ / pow10(scale_)); }

std::string Decimal::toString() const {
    // Written from the last digit backwards: a sign, up to 39 digits, a point and the
    // zeros before the first digit.
    char buf[80];
    char* end = buf + sizeof buf;
    char* p = end;
    Units a = units_ < 0 ? -units_ : units_;
    int written = 0;
    do {
        *--p = char('0' + int(a % 10));
        a /= 10;
        ++written;
    } while (a != 0 || written <= scale_);
    if (scale_ > 0) {
        // The point goes before the last scale_ digits.
        char* point = end - scale_;
        std::copy(p, point, p - 1);
        --p;
        *(point - 1) = '.';
    }
    if (units_ < 0) *--p = '-';
    return std::string(p, end);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    int s = std::max(a.scale_, b.scale_);
    return Decimal::fromUnits(a.rescaled(s).units_ + b.rescaled(s).units_, s);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
    Decimal r = Decimal::fromUnits(a.units_ * b.units_, a.scale_ + b.scale_);
    return r.scale_ > Decimal::kMaxScale ? r.rescaled(Decimal::kMaxScale) : r;
}

Decimal Decimal::divide(const Decimal& a, const Decimal& b, int scale) {
    scale = std::clamp(scale, 0, kMaxScale);
    if (b.units_ == 0) return fromUnits(0, scale);
    // a/b = (ua/10^sa)/(ub/10^sb); scaled to `scale`: ua*10^(scale+sb-sa)/ub
    int shift = scale + b.scale_ - a.scale_;
    Units num = a.units_, den = b.units_;
    if (shift >= 0)
        num *= pow10(shift);
    else
        den *= pow10(-shift);
    return fromUnits(roundDiv(num, den), scale);
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    int s = std::max(a.scale_, b.scale_);
    return a.rescaled(s).units_ <=> b.rescaled(s).units_;
}

}  // namespace rt
