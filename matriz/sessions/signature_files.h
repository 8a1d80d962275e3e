#pragma once
// Signature pictures of the session sheets: the chosen picture is checked (a JPEG of at
// most 1 MB) and copied into the data folder's "Firmas" folder, and the record keeps the
// copy's name. A name in a record is shown or printed only when it stands for a file of
// that folder, never as a path taken from the shared data.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace matriz::sessions {

inline constexpr const char* kSignatureFolder = "Firmas";
inline constexpr std::uintmax_t kSignatureMaxBytes = 1024 * 1024;
inline constexpr const char* kSignatureRefused =
    "El archivo elegido no es una imagen JPG/JPEG o supera 1 MB; la firma no se ha cambiado.";
inline constexpr const char* kSignatureNotCopied = "No se pudo copiar la firma a la carpeta de datos: ";

struct StoredSignature {
    std::string name;   // to keep in the record ("Firmas/F....jpg"); empty when refused
    std::string error;  // why it was refused
};

StoredSignature storeSignature(const std::filesystem::path& chosen);
// The picture file a record's name stands for; nullopt for a blank name or one outside
// the folder.
std::optional<std::filesystem::path> signatureFile(std::string_view stored);

// The file dialog of the form's file button ("Seleccion de Archivo"); tests replace it.
using SignatureChooser = std::function<std::optional<std::filesystem::path>()>;
void setSignatureChooser(SignatureChooser chooser);
std::optional<std::filesystem::path> chooseSignature();

}  // namespace matriz::sessions
