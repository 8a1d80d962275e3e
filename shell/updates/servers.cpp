/*
 * Reads the packages' public key from the signatures section of the settings file; a missing key
 * gives an empty string.
 */
#include "shell/updates/servers.h"

#include "runtime/ini/ini_file.h"

namespace sh {

std::string packagePublicKey(const std::filesystem::path& settingsFile) {
    return rt::ini::IniFile::load(settingsFile).get(kSignatures, "public_key").value_or("");
}

}  // namespace sh
