#pragma once
// Breaking a text into the lines a box of a given width holds, for the items that grow.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/report/units.h"

namespace rt::report {

// The width of a text in a font, in report units.
using TextMeasure = std::function<Unit(std::string_view text, const Font& font)>;

// The width as the renderers draw it (needs a QGuiApplication).
Unit measureText(std::string_view text, const Font& font);

// Lines of at most `width`: breaks at blanks and at the text's own line breaks; a word
// wider than the line is cut where it must be. An empty text is no line.
std::vector<std::string> breakLines(std::string_view text, Unit width, const Font& font, const TextMeasure& measure);

}  // namespace rt::report
