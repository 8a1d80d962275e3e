#pragma once
// Report units and the small value types of report items.
// Every position and size of a report is in tenths of a millimetre, so that the
// millimetre layouts of the reports are exact integers.
#include <cstdint>
#include <optional>
#include <string>

namespace rt::report {

using Unit = int;  // 0.1 mm
inline constexpr Unit kUnitsPerMm = 10;

// Millimetres to report units, rounded to the nearest tenth.
constexpr Unit mm(double v) { return static_cast<Unit>(v >= 0 ? v * kUnitsPerMm + 0.5 : v * kUnitsPerMm - 0.5); }

struct Rect {
    Unit x = 0, y = 0, w = 0, h = 0;
    Unit right() const { return x + w; }
    Unit bottom() const { return y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The face is asked for by the reports' own names (Arial, Arial Narrow, Bookman Old
// Style); the font configuration maps them to the installed metric-compatible faces.
struct Font {
    std::string family = "Arial";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class Align { Left, Center, Right };

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace rt::report
