#pragma once
// Where the shell finds the maker's servers and the key that signs update packages: the
// installation's settings file (INI form), never the code.
//   [actualizaciones]  web_url, ca_file: update packages, the notice and the tips document
//   [bkonline]         web_url, ftp_url, ftp_user, ftp_password, ftp_tls, ca_file: the
//                      online backup's FTP account and the web address that publishes it
//   [firmas]           public_key: the Ed25519 public key (hex or base64) of the packages
#include <filesystem>
#include <string>
#include <string_view>

namespace sh {

inline constexpr std::string_view kUpdateServers = "actualizaciones";
inline constexpr std::string_view kBackupServers = "bkonline";
inline constexpr std::string_view kSignatures = "firmas";

// The packages' public key as the settings give it; empty when missing.
std::string packagePublicKey(const std::filesystem::path& settingsFile);

}  // namespace sh
