#pragma once
// Where the shell finds the maker's servers and the key that signs update packages: the
// installation's settings file (INI form), never the code.
//   [actualizaciones]  web_url, ca_file: update packages, the notice and the tips document
//   [bkonline]         web_url, ftp_url, ftp_user, ftp_password, ftp_tls, ca_file: the
//                      online backup's FTP account and the web address that publishes it
//   [firmas]           public_key: the Ed25519 public key (hex or base64) of the packages
#include <string_view>

#include "shared/updates/update_package.h"

namespace sh {

inline constexpr std::string_view kBackupServers = "bkonline";

}  // namespace sh
