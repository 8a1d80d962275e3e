/*
 * Character-based helpers for STRING(n) text: byte positions are found by skipping UTF-8
 * continuation bytes, so cut and fit never split a multi-byte character and widths count code
 * points. Comparison pads the shorter text with blanks byte by byte, and case changes touch only
 * ASCII letters and two-byte letters whose lead byte is C3.
 */
#include "runtime/values/fixed_string.h"

#include <algorithm>

namespace rt {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte length of the first n characters.
std::size_t bytesOf(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    while (i < text.size() && n > 0) {
        // Each pass takes one lead byte and then its continuation bytes: n = 1 on "ña" (C3 B1 61)
        // stops at byte 2, keeping ñ whole.
        ++i;
        while (i < text.size() && isContinuation(static_cast<unsigned char>(text[i]))) ++i;
        --n;
    }
    return i;
}

// Latin-1 letters sit at U+00C0..U+00DE (capitals) and U+00E0..U+00FE (small), 0x20
// apart, encoded as C3 80..9E and C3 A0..BE; × (C3 97) and ÷ (C3 B7) are not letters.
std::string changeCase(std::string_view text, bool toUpper) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c < 0x80) {
            if (toUpper && c >= 'a' && c <= 'z') out[i] = char(c - 32);
            if (!toUpper && c >= 'A' && c <= 'Z') out[i] = char(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            unsigned char d = static_cast<unsigned char>(out[i + 1]);
            // Small to capital subtracts 0x20 from the second byte: ñ (C3 B1) becomes Ñ (C3 91).
            if (toUpper && d >= 0xA0 && d <= 0xBE && d != 0xB7) out[i + 1] = char(d - 0x20);
            if (!toUpper && d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = char(d + 0x20);
            ++i;
        }
    }
    return out;
}

}  // namespace

std::size_t charCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += !isContinuation(static_cast<unsigned char>(c));
    return n;
}

std::string_view cut(std::string_view text, std::size_t n) { return text.substr(0, bytesOf(text, n)); }

std::string fit(std::string_view text, std::size_t n) {
    std::string out(cut(text, n));
    std::size_t have = charCount(out);
    // Padding counts characters, not bytes: "ñ" fitted to 3 gets two blanks, four bytes in all.
    if (have < n) out.append(n - have, ' ');
    return out;
}

std::string_view clip(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::strong_ordering comparePadded(std::string_view a, std::string_view b) {
    std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Past the end of the shorter text a blank is compared, so "AB" equals "AB  "; bytes
        // compare unsigned, so non-ASCII characters sort after ASCII.
        unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
        unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
        if (ca != cb) return ca <=> cb;
    }
    return std::strong_ordering::equal;
}

bool equalPadded(std::string_view a, std::string_view b) { return comparePadded(a, b) == 0; }

std::string upper(std::string_view text) { return changeCase(text, true); }
std::string lower(std::string_view text) { return changeCase(text, false); }

}  // namespace rt
