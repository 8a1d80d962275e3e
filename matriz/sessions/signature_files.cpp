#include "matriz/sessions/signature_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace matriz::sessions {

namespace {

SignatureChooser& chooser() {
    static SignatureChooser c;
    return c;
}

std::filesystem::path folder() { return rt::Storage::current().dataFolder() / kSignatureFolder; }

// The copy is named by its content, so choosing the same picture again reuses it.
std::string contentName(const std::vector<char>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string("F") + hex + ".jpg";
}

bool isJpeg(const std::vector<char>& b) {
    return b.size() > 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
           static_cast<unsigned char>(b[2]) == 0xFF;
}

}  // namespace

StoredSignature storeSignature(const std::filesystem::path& chosen) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(chosen, ec);
    if (ec || size > kSignatureMaxBytes || !std::filesystem::is_regular_file(chosen, ec))
        return {{}, kSignatureRefused};
    std::ifstream in(chosen, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return {{}, kSignatureRefused};
    if (!isJpeg(bytes)) return {{}, kSignatureRefused};
    const std::string name = contentName(bytes);
    std::filesystem::create_directories(folder(), ec);
    const auto target = folder() / name;
    if (!std::filesystem::exists(target, ec)) {
        const auto partial = folder() / (name + ".tmp");
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        if (!out) return {{}, kSignatureNotCopied + partial.string()};
        std::filesystem::rename(partial, target, ec);
        if (ec) return {{}, kSignatureNotCopied + ec.message()};
    }
    return {std::string(kSignatureFolder) + "/" + name, {}};
}

std::optional<std::filesystem::path> signatureFile(std::string_view stored) {
    const std::string name(rt::clip(stored));
    const std::string prefix = std::string(kSignatureFolder) + "/";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const std::string file = name.substr(prefix.size());
    // A bare file name of the folder: no folder of its own, no way out of it.
    if (file.find_first_of("/\\:") != std::string::npos || file == "." || file == "..") return std::nullopt;
    return folder() / file;
}

void setSignatureChooser(SignatureChooser c) { chooser() = std::move(c); }

std::optional<std::filesystem::path> chooseSignature() {
    if (!chooser()) return std::nullopt;
    return chooser()();
}

}  // namespace matriz::sessions
