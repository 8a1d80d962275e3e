#pragma once
// Exact fixed-point decimal: an integer count of units of 10^-scale.
// Results of + and - keep the larger scale, * adds the scales (cut back to at most 30
// places); rounding happens only where asked for, half away from zero, as the runtime
// does when it stores into a DECIMAL with fewer places.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Decimal {
public:
    using Units = __int128;
    static constexpr int kMaxScale = 30;
    // Significant digits a text may carry into the units (128 bits hold 38).
    static constexpr int kMaxDigits = 36;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : units_(v), scale_(0) {}
    constexpr Decimal(long v) : units_(v), scale_(0) {}
    constexpr Decimal(long long v) : units_(v), scale_(0) {}
    // Money never comes from binary floating point by accident: fromDouble says how it is rounded.
    Decimal(double) = delete;
    Decimal(float) = delete;
    static constexpr Decimal fromUnits(Units units, int scale) {
        Decimal d;
        d.units_ = units;
        d.scale_ = static_cast<std::int8_t>(scale);
        return d;
    }
    // From a double, rounded half away from zero to `scale` places; 0 for a value that is
    // not finite or too large to hold.
    static Decimal fromDouble(double v, int scale);
    // "-12.50", "3", ".5", "1e3" is not accepted; blanks around are. nullopt when not a number
    // or when its whole part has more than kMaxDigits digits; places beyond kMaxScale or
    // beyond kMaxDigits significant digits are cut.
    static std::optional<Decimal> parse(std::string_view text);

    Units units() const { return units_; }
    int scale() const { return scale_; }

    // Rounded (half away from zero) or widened to exactly `scale` places (0..kMaxScale).
    Decimal rescaled(int scale) const;
    // Cut (toward zero) to `scale` places.
    Decimal truncated(int scale) const;
    // Without trailing zero places.
    Decimal normalized() const;

    double toDouble() const;
    // Integer part, toward zero.
    long long toLong() const;
    // Plain text with exactly scale() places: "-12.50", "0", "0.05".
    std::string toString() const;

    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    int sign() const { return units_ < 0 ? -1 : (units_ > 0 ? 1 : 0); }
    Decimal abs() const { return units_ < 0 ? -*this : *this; }

    Decimal operator-() const { return fromUnits(-units_, scale_); }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Division to `scale` places, rounded half away from zero. Division by zero gives 0,
    // as the runtime does.
    static Decimal divide(const Decimal& a, const Decimal& b, int scale);
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    Units units_ = 0;
    std::int8_t scale_ = 0;
};

}  // namespace rt
