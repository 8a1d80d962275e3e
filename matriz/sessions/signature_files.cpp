/*
 * Maps stored signature names to files in the data folder's signature sub-folder, and copies
 * picked files into it. signaturePicture resolves a name against the data folder and accepts it
 * only as a regular file directly inside that folder. importSignature checks existence, size and
 * the JPEG start bytes, then copies the file to the first free numbered name.
 */
#include "matriz/sessions/signature_files.h"

#include <fstream>
#include <system_error>

#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace fs = std::filesystem;

namespace matriz::sessions {

namespace {

fs::path folder() { return rt::Storage::current().dataFolder() / kSignatureFolder; }

bool isJpeg(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[3] = {};
    // A file shorter than three bytes fails the read and counts as not a JPEG.
    return in.read(reinterpret_cast<char*>(head), 3) && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

}  // namespace

fs::path signaturePicture(std::string_view stored) {
    const std::string name(rt::clip(stored));
    if (name.empty()) return {};
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder(), ec);
    if (ec) return {};
    fs::path p(name);
    if (p.is_relative()) p = rt::Storage::current().dataFolder() / p;
    const fs::path file = fs::weakly_canonical(p, ec);
    // Comparing canonical parents rejects names that climb out with ".." and names in sub-folders,
    // because only a direct child of the signature folder matches.
    if (ec || file.parent_path() != base || !fs::is_regular_file(file, ec)) return {};
    return file;
}

SignatureImport importSignature(const fs::path& chosen, std::size_t maxChars) {
    std::error_code ec;
    if (!fs::is_regular_file(chosen, ec)) return {{}, "El archivo no existe"};
    const auto size = fs::file_size(chosen, ec);
    if (ec || size == 0 || size > kSignatureMaxBytes) return {{}, "El archivo de firma supera el tamaño permitido"};
    if (!isJpeg(chosen)) return {{}, "El archivo de firma debe ser una imagen JPG/JPEG"};
    const fs::path dir = folder();
    fs::create_directories(dir, ec);
    // Names run F000001.jpg upward. copy_options::none makes the copy fail instead of overwriting
    // when a name is taken between the exists check and the copy.
    for (int n = 1; n < 1000000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "F%06d.jpg", n);
        const fs::path target = dir / name;
        if (fs::exists(target, ec)) continue;
        if (!fs::copy_file(chosen, target, fs::copy_options::none, ec)) break;
        std::string stored = std::string(kSignatureFolder) + "/" + name;
        // A copy whose stored name would not fit is deleted again, so no unnamed file stays
        // behind.
        if (stored.size() > maxChars) {
            fs::remove(target, ec);
            break;
        }
        return {stored, {}};
    }
    return {{}, "No se pudo copiar el archivo de firma en la carpeta de datos"};
}

}  // namespace matriz::sessions
