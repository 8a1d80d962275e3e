/*
 * Signs and verifies files with libsodium's multi-part Ed25519 API, and names update packages.
 * signFile and verifyFile each start a sign state, feed it through hashFile and finish it, so both
 * sides must feed the same bytes in the same order. That order is a fixed domain line, the length
 * of signedAs, signedAs itself, then the file in 64 KiB slices. Secret keys are held in a
 * SecretKey that wipes itself, and each decoded copy is wiped right after use.
 */
#include "runtime/security/signature.h"

#include "runtime/security/sodium.h"

#include <sodium.h>
#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <vector>

namespace rt::security {

namespace fs = std::filesystem;

namespace {

// Zeroes a secret key on every way out.
struct SecretKey {
    // Sized for libsodium's full 64-byte secret key; a 32-byte seed is expanded into it.
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> bytes{};
    ~SecretKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

bool loadSecretKey(std::string_view text, SecretKey& key) {
    // The full key is tried first. For a 32-byte seed the key pair is regenerated from it, and
    // only the secret half is kept.
    if (auto full = decodeKeyText(text, crypto_sign_SECRETKEYBYTES)) {
        std::copy(full->begin(), full->end(), key.bytes.begin());
        sodium_memzero(full->data(), full->size());
        return true;
    }
    if (auto seed = decodeKeyText(text, crypto_sign_SEEDBYTES)) {
        unsigned char pk[crypto_sign_PUBLICKEYBYTES];
        crypto_sign_seed_keypair(pk, key.bytes.data(), seed->data());
        sodium_memzero(seed->data(), seed->size());
        return true;
    }
    return false;
}

// Feeds what the file is signed as, then the file, into the multi-part state; false when
// the file cannot be read. The length goes first, so no name and bytes read as another.
bool hashFile(const fs::path& file, std::string_view signedAs, crypto_sign_state& state) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    static constexpr std::string_view kDomain = "tarvio firma\n";
    crypto_sign_update(&state, reinterpret_cast<const unsigned char*>(kDomain.data()), kDomain.size());
    // For signedAs "ab", the state receives "2\n" and then "ab" before any byte of the file.
    const std::string length = std::to_string(signedAs.size()) + "\n";
    crypto_sign_update(&state, reinterpret_cast<const unsigned char*>(length.data()), length.size());
    crypto_sign_update(&state, reinterpret_cast<const unsigned char*>(signedAs.data()), signedAs.size());
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        if (in.gcount() > 0)
            crypto_sign_update(&state, reinterpret_cast<unsigned char*>(buffer.data()),
                               static_cast<unsigned long long>(in.gcount()));
    }
    // The loop ends on end of file or on a read error; only a clean end of file counts as fully
    // hashed.
    return in.eof();
}

}  // namespace

std::string_view verdictText(Verdict v) {
    switch (v) {
    case Verdict::Valid: return "Firma válida";
    case Verdict::Invalid: return "La firma no corresponde al archivo";
    case Verdict::FileMissing: return "No se encontró el archivo a verificar";
    case Verdict::SignatureMissing: return "No se encontró el archivo de firma";
    case Verdict::BadPublicKey: return "La clave pública configurada no es válida";
    case Verdict::BadSignatureText: return "El archivo de firma no es válido";
    }
    // Reached only for a value outside the listed verdicts.
    return "";
}

fs::path signaturePath(const fs::path& file) {
    fs::path p = file;
    // Appends to the whole name: pkg/ACTUAL1505.exe becomes pkg/ACTUAL1505.exe.sig, and the
    // extension is kept.
    p += ".sig";
    return p;
}

Verdict verifyFile(const fs::path& file, std::string_view signedAs, std::string_view publicKey,
                   const fs::path& signatureFile) {
    ensureSodium();
    // The key is checked before the files, so a wrong setting reports BadPublicKey even when the
    // package is missing as well.
    auto pk = decodeKeyText(publicKey, crypto_sign_PUBLICKEYBYTES);
    if (!pk) return Verdict::BadPublicKey;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return Verdict::FileMissing;
    const fs::path sigPath = signatureFile.empty() ? signaturePath(file) : signatureFile;
    std::ifstream sigIn(sigPath, std::ios::binary);
    if (!sigIn) return Verdict::SignatureMissing;
    std::stringstream sigText;
    sigText << sigIn.rdbuf();
    auto sig = decodeKeyText(sigText.str(), crypto_sign_BYTES);
    if (!sig) return Verdict::BadSignatureText;

    crypto_sign_state state;
    crypto_sign_init(&state);
    // Reading can still fail after the existence check above; that failure is reported as
    // FileMissing too.
    if (!hashFile(file, signedAs, state)) return Verdict::FileMissing;
    return crypto_sign_final_verify(&state, sig->data(), pk->data()) == 0 ? Verdict::Valid : Verdict::Invalid;
}

KeyPair generateKeyPair() {
    ensureSodium();
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    SecretKey sk;
    crypto_sign_keypair(pk, sk.bytes.data());
    return {toHex(pk, sizeof pk), toHex(sk.bytes.data(), sk.bytes.size())};
}

std::optional<std::string> publicKeyOf(std::string_view secretKey) {
    ensureSodium();
    SecretKey sk;
    if (!loadSecretKey(secretKey, sk)) return std::nullopt;
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    // A libsodium Ed25519 secret key ends with its public key, which this reads out.
    crypto_sign_ed25519_sk_to_pk(pk, sk.bytes.data());
    return toHex(pk, sizeof pk);
}

std::optional<std::string> signFile(const fs::path& file, std::string_view signedAs, std::string_view secretKey) {
    ensureSodium();
    SecretKey sk;
    if (!loadSecretKey(secretKey, sk)) return std::nullopt;
    crypto_sign_state state;
    crypto_sign_init(&state);
    if (!hashFile(file, signedAs, state)) return std::nullopt;
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_final_create(&state, sig, nullptr, sk.bytes.data());
    return toBase64(sig, sizeof sig);
}

bool writeSignature(const fs::path& file, std::string_view signedAs, std::string_view secretKey) {
    auto sig = signFile(file, signedAs, secretKey);
    if (!sig) return false;
    // Any older signature is truncated; the result says whether the line got through the flush.
    std::ofstream out(signaturePath(file), std::ios::binary | std::ios::trunc);
    out << *sig << '\n';
    return bool(out.flush());
}

std::string updatePackageName(long number) { return "ACTUAL" + std::to_string(number) + ".exe"; }

std::optional<long> updatePackageNumber(std::string_view name) {
    constexpr std::string_view head = "ACTUAL", tail = ".exe";
    // At most 9 digits, so stol always fits even a 32-bit long; a name with no digits is too short
    // to pass.
    if (name.size() <= head.size() + tail.size() || name.size() > head.size() + tail.size() + 9) return std::nullopt;
    if (!name.starts_with(head) || !name.ends_with(tail)) return std::nullopt;
    const std::string_view digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    // A leading zero is refused so that each number has exactly one name. ACTUAL01.exe gives
    // nothing, ACTUAL1.exe gives 1, and updatePackageName(1) gives ACTUAL1.exe back.
    if (digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stol(std::string(digits));
}

std::string updatePackageSignedAs(long number) {
    // For 1505 this is "paquete de actualización ACTUAL1505.exe número 1505".
    return "paquete de actualización " + updatePackageName(number) + " número " + std::to_string(number);
}

}  // namespace rt::security
