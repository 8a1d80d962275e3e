#include "runtime/security/signature.h"

#include "runtime/security/sodium.h"

#include <sodium.h>
#include <array>
#include <fstream>
#include <sstream>
#include <vector>

namespace rt::security {

namespace fs = std::filesystem;

namespace {

// Zeroes a secret key on every way out.
struct SecretKey {
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> bytes{};
    ~SecretKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

bool loadSecretKey(std::string_view text, SecretKey& key) {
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

// Feeds the file into the multi-part state; false when it cannot be read.
bool hashFile(const fs::path& file, crypto_sign_state& state) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        if (in.gcount() > 0)
            crypto_sign_update(&state, reinterpret_cast<unsigned char*>(buffer.data()),
                               static_cast<unsigned long long>(in.gcount()));
    }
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
    return "";
}

fs::path signaturePath(const fs::path& file) {
    fs::path p = file;
    p += ".sig";
    return p;
}

Verdict verifyFile(const fs::path& file, std::string_view publicKey, const fs::path& signatureFile) {
    ensureSodium();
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
    if (!hashFile(file, state)) return Verdict::FileMissing;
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
    crypto_sign_ed25519_sk_to_pk(pk, sk.bytes.data());
    return toHex(pk, sizeof pk);
}

std::optional<std::string> signFile(const fs::path& file, std::string_view secretKey) {
    ensureSodium();
    SecretKey sk;
    if (!loadSecretKey(secretKey, sk)) return std::nullopt;
    crypto_sign_state state;
    crypto_sign_init(&state);
    if (!hashFile(file, state)) return std::nullopt;
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_final_create(&state, sig, nullptr, sk.bytes.data());
    return toBase64(sig, sizeof sig);
}

bool writeSignature(const fs::path& file, std::string_view secretKey) {
    auto sig = signFile(file, secretKey);
    if (!sig) return false;
    std::ofstream out(signaturePath(file), std::ios::binary | std::ios::trunc);
    out << *sig << '\n';
    return bool(out.flush());
}

}  // namespace rt::security
