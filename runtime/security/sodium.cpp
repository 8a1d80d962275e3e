/*
 * Initialises libsodium once per process and converts between bytes and the hex or base64 text
 * that keys and signatures are kept as. Decoding accepts only text that yields exactly the
 * requested number of bytes.
 */
#include "runtime/security/sodium.h"

#include <sodium.h>
#include <mutex>
#include <stdexcept>

namespace rt::security {

void ensureSodium() {
    static std::once_flag once;
    static bool ok = false;
    // Concurrent first callers all wait for the single sodium_init. A failure is remembered and
    // thrown on every later call.
    std::call_once(once, [] { ok = sodium_init() >= 0; });
    if (!ok) throw std::runtime_error("libsodium could not be initialised");
}

std::string toHex(const unsigned char* data, size_t size) {
    // The extra byte is for the terminator sodium_bin2hex writes; it is popped, leaving exactly 2
    // × size characters.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, size);
    out.pop_back();
    return out;
}

std::string toBase64(const unsigned char* data, size_t size) {
    const int variant = sodium_base64_VARIANT_ORIGINAL;
    std::string out(sodium_base64_ENCODED_LEN(size, variant), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, variant);
    // The encoded length counts a terminator, so the string is cut at the first NUL.
    out.resize(out.find('\0'));
    return out;
}

std::optional<std::vector<unsigned char>> decodeKeyText(std::string_view text, size_t size) {
    ensureSodium();
    const char* blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);

    std::vector<unsigned char> out(size);
    size_t len = 0;
    const char* end = nullptr;
    // Hex is tried only at exactly two characters per byte and must use the whole text. Otherwise
    // padded and then unpadded base64 are tried, each needing the whole text and exactly size
    // bytes.
    if (text.size() == size * 2 &&
        sodium_hex2bin(out.data(), size, text.data(), text.size(), nullptr, &len, &end) == 0 && len == size &&
        end == text.data() + text.size())
        return out;
    for (int variant : {sodium_base64_VARIANT_ORIGINAL, sodium_base64_VARIANT_ORIGINAL_NO_PADDING}) {
        if (sodium_base642bin(out.data(), size, text.data(), text.size(), nullptr, &len, &end, variant) == 0 &&
            len == size && end == text.data() + text.size())
            return out;
    }
    return std::nullopt;
}

}  // namespace rt::security
