#pragma once
// Ed25519 signatures of downloaded packages and programs: nothing downloaded runs unless
// its detached signature checks against the public key in settings.
//
// The signature of "<file>" lies beside it in "<file>.sig": one line, the 64-byte
// signature in base64. The signature is Ed25519ph (libsodium's multi-part API), so a
// large package is read in slices, never whole into memory. It covers what the file is
// signed as (`signedAs`, for an update package its name and number) before the bytes:
// the same bytes checked as something else do not verify.
// Keys are text: hex or base64. A public key is 32 bytes; a secret key is libsodium's
// 64 bytes (seed followed by public key) or the 32-byte seed alone.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt::security {

enum class Verdict {
    Valid,
    Invalid,  // the file or the signature was changed, or another key signed it
    FileMissing,
    SignatureMissing,
    BadPublicKey,      // the key text is not a 32-byte hex or base64 key
    BadSignatureText,  // the signature file does not hold a 64-byte signature
};

std::string_view verdictText(Verdict v);

std::filesystem::path signaturePath(const std::filesystem::path& file);

// Checks `file`, as `signedAs`, against the signature in `signatureFile` (empty:
// signaturePath(file)).
Verdict verifyFile(const std::filesystem::path& file, std::string_view signedAs, std::string_view publicKey,
                   const std::filesystem::path& signatureFile = {});

struct KeyPair {
    std::string publicKey;  // hex, 64 characters
    std::string secretKey;  // hex, 128 characters
};
KeyPair generateKeyPair();

// The public key (hex) belonging to a secret key; nothing when the text is no key.
std::optional<std::string> publicKeyOf(std::string_view secretKey);

// The base64 signature of `file` as `signedAs`; nothing when the key is bad or the file
// unreadable.
std::optional<std::string> signFile(const std::filesystem::path& file, std::string_view signedAs,
                                    std::string_view secretKey);

// Signs `file` as `signedAs` into signaturePath(file); false when it could not.
bool writeSignature(const std::filesystem::path& file, std::string_view signedAs, std::string_view secretKey);

// Update packages: "ACTUAL" + the update number + ".exe", signed as their name and number.
std::string updatePackageName(long number);
// The number a package's name carries ("ACTUAL1505.exe": 1505); nothing for another name.
std::optional<long> updatePackageNumber(std::string_view fileName);
std::string updatePackageSignedAs(long number);

}  // namespace rt::security
