#pragma once
// The maker's servers as this installation reaches them. They live in a settings file
// whose path the caller gives, never in code; the FTP password is read from there and
// goes nowhere but to libcurl.
//
// The file is INI or plain key=value ("#" or ";" start a comment line). Keys, ignoring
// case:
//   web_url       base of the web server: "http://host", "https://host/base" or "host"
//   ftp_url       base of the FTP server: "ftp://host", "ftps://host" or "host"
//   ftp_user      FTP account
//   ftp_password  its password
//   ftp_tls       "required" (default: the password never travels in clear) or "none"
//   ca_file       PEM certificates to trust instead of the system's (a server with its
//                 own certificate); relative to the settings file's folder
// Each group of servers the system uses is one [section]; keys before any section are
// the section "".
#include "runtime/net/result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace rt::net {

enum class FtpTls { Required, None };

struct Endpoints {
    std::string webBase;
    std::string ftpBase;
    std::string ftpUser;
    std::string ftpPassword;
    FtpTls ftpTls = FtpTls::Required;
    std::filesystem::path caFile;

    // Full URLs of a path on each server, e.g. webUrl("/actualizaciones/AVISO.TXT").
    // Each path segment is percent-encoded, so names with blanks are safe; a base
    // without a scheme gets "http://" or "ftp://".
    std::string webUrl(std::string_view path) const;
    std::string ftpUrl(std::string_view path) const;
};

// Reads `section` of the settings file into `out`. The error names the file, the line
// and the key at fault, never a value.
NetResult loadEndpoints(const std::filesystem::path& settingsFile, std::string_view section, Endpoints& out);

}  // namespace rt::net
