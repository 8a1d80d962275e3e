/*
 * Trims, cuts and lowers UTF-8 text byte by byte, stepping over continuation bytes so that a
 * multi-byte character is kept whole.
 */
#include "shared/warnings/texts.h"

namespace sh {

std::string_view clipRight(std::string_view text) {
    // An empty or all-blank text gives an empty view; any other result views the caller's own
    // bytes.
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string cutChars(std::string_view text, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t n = 0; i < text.size(); ++n) {
        if (n == chars) return std::string(text.substr(0, i));
        // Moves past the lead byte and every 10xxxxxx byte after it, so cutting "Ñu" to 1
        // character keeps both bytes of Ñ.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return std::string(text);
}

std::string lowerText(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = char(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00DE, all but the multiplication sign, lower by 0x20.
            auto d = static_cast<unsigned char>(out[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = char(d + 0x20);
            ++i;
        }
    }
    return out;
}

}  // namespace sh
