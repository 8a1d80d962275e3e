/*
 * Hashes passwords with Argon2id at libsodium's interactive limits and checks them against stored
 * hash text. Each call first makes sure libsodium is initialised.
 */
#include "runtime/security/password.h"

#include "runtime/security/sodium.h"

#include <sodium.h>
#include <stdexcept>

namespace rt::security {

std::string hashPassword(std::string_view password) {
    ensureSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hash: not enough memory");
    return out;
}

bool verifyPassword(std::string_view password, std::string_view stored) {
    ensureSodium();
    const std::string text(stored);  // the verifier wants it NUL-terminated
    // Text this long cannot fit the buffer hashPassword fills, so it is refused without running
    // the verifier.
    if (text.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(text.c_str(), password.data(), password.size()) == 0;
}

}  // namespace rt::security
