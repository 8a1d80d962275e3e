#pragma once
// Signature pictures of patients and signers. The records name a picture that the system
// keeps in the data folder's "FIRMAS" sub-folder: a file the user picks is checked (a
// JPEG of bounded size) and copied there under a name of its own, and only names that
// lead into that folder are ever shown or printed. A path read from the shared data never
// reaches a file outside it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace matriz::sessions {

inline constexpr const char* kSignatureFolder = "FIRMAS";
inline constexpr std::uintmax_t kSignatureMaxBytes = 2 * 1024 * 1024;

// The managed file a stored name stands for, or empty when the name is blank or does not
// lead to a file inside the data folder's signature folder.
std::filesystem::path signaturePicture(std::string_view stored);

struct SignatureImport {
    std::string stored;  // the name to store in the record; empty on failure
    std::string error;   // why the file was refused
};

// Copies a picked file into the signature folder, after checking that it is a JPEG file
// of at most kSignatureMaxBytes; the stored name fits `maxChars`.
SignatureImport importSignature(const std::filesystem::path& chosen, std::size_t maxChars);

}  // namespace matriz::sessions
