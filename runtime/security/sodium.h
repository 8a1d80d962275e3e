#pragma once
// libsodium set-up and the key and signature encodings the settings use.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::security {

// Initialises libsodium once per process; throws std::runtime_error when it cannot.
void ensureSodium();

std::string toHex(const unsigned char* data, size_t size);
std::string toBase64(const unsigned char* data, size_t size);

// Decodes hex or standard base64 (with or without padding; blanks around are ignored)
// into exactly `size` bytes; nothing when the text is neither or has another length.
std::optional<std::vector<unsigned char>> decodeKeyText(std::string_view text, size_t size);

}  // namespace rt::security
