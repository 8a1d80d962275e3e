#pragma once
// A journal's bytes as SQLite leaves them for a commit over several folders: a header
// SQLite plays back, its pages, and at its end the name of the super-journal it belongs to.
#include <cstdint>
#include <string>

namespace sample {

inline std::string journalNaming(const std::string& super) {
    std::string tail = "\x40\x00\x00\x01";  // the page number that marks the record
    tail += super;
    auto bigEndian = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) tail += char((v >> shift) & 0xFF);
    };
    std::uint32_t sum = 0;
    for (char c : super) sum += std::uint32_t(static_cast<signed char>(c));
    bigEndian(std::uint32_t(super.size()));
    bigEndian(sum);
    tail += std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return std::string(512, 'p') + tail;
}

}  // namespace sample
