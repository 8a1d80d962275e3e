/*
 * Reads one section of a servers' settings file into Endpoints, and builds server URLs from its
 * bases. loadEndpoints scans the text line by line and keeps only the wanted section's keys in a
 * map, then turns them into fields. Any error returns before out is touched. webUrl and ftpUrl go
 * through join, which adds a default scheme and percent-encodes each path segment.
 */
#include "runtime/net/endpoints.h"

#include "runtime/ini/ini_file.h"
#include "runtime/ini/installation_settings.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

namespace rt::net {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // Goes through unsigned char, since tolower on a negative char is undefined.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string_view trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    auto first = s.find_first_not_of(blanks);
    // An empty or all-blank input gives an empty view.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string percentEncode(std::string_view segment) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : segment) {
        // Letters, digits and "-._~" stay as they are; each other byte becomes "%" and two
        // uppercase hex digits. So "AVISO 1.TXT" becomes "AVISO%201.TXT", and a two-byte character
        // gives two escapes.
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string join(std::string base, std::string_view defaultScheme, std::string_view path) {
    if (base.find("://") == std::string::npos) base = std::string(defaultScheme) + "://" + base;
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string out = base;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view segment = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // Empty segments are skipped, so "//a//b" and "a/b" give the same URL, and an empty path
        // leaves the base alone.
        if (!segment.empty()) out += "/" + percentEncode(segment);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // A path ending in '/' names a folder.
    if (!path.empty() && path.back() == '/') out += '/';
    return out;
}

NetResult settingsError(const fs::path& file, std::string what) {
    NetResult r;
    r.error = NetError::Settings;
    r.text = "Configuración de servidores " + file.string() + ": " + what;
    return r;
}

// A value missing or wrong is mended in the settings window, not in the file.
NetResult settingError(std::string what) {
    NetResult r;
    r.error = NetError::Settings;
    // The "|" starts a new line when the message is shown.
    r.text = "Configuración de servidores: " + what + ".|Se ingresa en: " + rt::ini::kSettingsPlace;
    return r;
}

}  // namespace

std::string Endpoints::webUrl(std::string_view path) const { return join(webBase, "http", path); }
std::string Endpoints::ftpUrl(std::string_view path) const { return join(ftpBase, "ftp", path); }

NetResult loadEndpoints(const fs::path& settingsFile, std::string_view section, Endpoints& out) {
    std::string why;
    const auto text = rt::ini::readText(settingsFile, why);
    if (!text) return settingsError(settingsFile, "no se pudo leer el archivo (" + why + ")");
    std::istringstream in(*text);

    // Section names match ignoring case and surrounding blanks. Asking for "" means the keys
    // before any header, and that section always counts as present.
    const std::string wanted = lower(trim(section));
    std::string current;  // keys before any header belong to the section ""
    bool sectionSeen = wanted.empty();
    std::map<std::string, std::string> values;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view text = trim(line);
        // A three-byte marker at the start of the first line is skipped.
        if (number == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text = trim(text.substr(3));
        if (text.empty() || text.front() == '#' || text.front() == ';') continue;
        if (text.front() == '[') {
            // A lone "[" also fails here, while "[]" names the section "".
            if (text.back() != ']')
                return settingsError(settingsFile, "línea " + std::to_string(number) + " mal formada");
            current = lower(trim(text.substr(1, text.size() - 2)));
            if (current == wanted) sectionSeen = true;
            continue;
        }
        auto eq = text.find('=');
        // This check comes before the section filter, so a line without "=" anywhere in the file
        // fails the whole load.
        if (eq == std::string_view::npos)
            return settingsError(settingsFile, "línea " + std::to_string(number) + " sin '='");
        if (current != wanted) continue;
        std::string key = lower(trim(text.substr(0, eq)));
        std::string_view value = trim(text.substr(eq + 1));
        // A value wrapped in double quotes loses them and keeps the blanks inside.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        static const char* known[] = {"web_url", "ftp_url", "ftp_user", "ftp_password", "ftp_tls", "ca_file"};
        // Unknown keys are refused only in the wanted section; a repeated key keeps its last
        // value.
        if (std::find(std::begin(known), std::end(known), key) == std::end(known))
            return settingsError(settingsFile, "línea " + std::to_string(number) + ": clave desconocida " + key);
        values[key] = std::string(value);
    }
    if (!sectionSeen) return settingError("falta la sección [" + std::string(section) + "]");

    Endpoints e;
    // A key that is absent reads as empty through the map.
    e.webBase = values["web_url"];
    e.ftpBase = values["ftp_url"];
    e.ftpUser = values["ftp_user"];
    e.ftpPassword = values["ftp_password"];
    // Case is ignored; an empty value or "required" keeps the Required default.
    if (auto tls = lower(values["ftp_tls"]); tls == "none") {
        e.ftpTls = FtpTls::None;
    } else if (!tls.empty() && tls != "required") {
        return settingError("ftp_tls de [" + std::string(section) + "] admite required o none");
    }
    if (!values["ca_file"].empty()) {
        e.caFile = values["ca_file"];
        // For example, ca.pem read from conf/servers.ini becomes conf/ca.pem; an absolute path
        // stays as given.
        if (e.caFile.is_relative()) e.caFile = settingsFile.parent_path() / e.caFile;
    }
    out = std::move(e);
    return {};
}

}  // namespace rt::net
