#pragma once
// The picture file a printout or the signer form shows for a stored signature name: the
// copy in the data folder's signature folder, or nothing.
#include <string>
#include <string_view>

#include "matriz/sessions/signature_files.h"

namespace matriz::sessions {

inline std::string signaturePicture(std::string_view stored) {
    const auto file = signatureFile(stored);
    return file ? file->string() : std::string();
}

}  // namespace matriz::sessions
