#pragma once
// Salted, deliberately slow password hashing (Argon2id through libsodium's crypto_pwhash).
#include <string>
#include <string_view>

namespace rt::security {

// A storable text ("$argon2id$v=19$m=...,t=...,p=1$salt$hash", under 128 characters)
// with its own random salt, so two hashes of one password differ.
// Throws std::runtime_error when the memory the hash needs cannot be had.
std::string hashPassword(std::string_view password);

// True when `stored` is a hash made by hashPassword of `password`.
bool verifyPassword(std::string_view password, std::string_view stored);

}  // namespace rt::security
