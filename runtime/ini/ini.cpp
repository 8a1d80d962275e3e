/*
 * Resolves INI file names against a process-wide Windows folder and reads or writes single entries
 * through IniFile, loading the whole file each time. The folder lives in a function-local static
 * behind a mutex, so it is built on first use and any thread may set or read it. Writes take a
 * second static mutex, so one thread's load-modify-save cannot overwrite another's.
 */
#include "runtime/ini/ini.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "runtime/ini/ini_file.h"

namespace rt::ini {

namespace fs = std::filesystem;

namespace {

std::mutex& folderMutex() {
    static std::mutex m;
    return m;
}

fs::path& folderSetting() {
    static fs::path folder;
    return folder;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The existing file in the same folder whose name differs only in case, else `p`.
fs::path matchCase(const fs::path& p) {
    // An existing exact path is kept. Otherwise only the file name is matched without case, the
    // folder must exist as spelled, and the first match the listing yields is taken. A folder that
    // cannot be listed gives p back.
    std::error_code ec;
    if (fs::exists(p, ec)) return p;
    fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    std::string want = p.filename().string();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (equalNoCase(name, want)) return p.has_parent_path() ? dir / name : fs::path(name);
    }
    return p;
}

}  // namespace

void setWindowsFolder(fs::path folder) {
    std::lock_guard lock(folderMutex());
    folderSetting() = std::move(folder);
}

fs::path windowsFolder() {
    std::lock_guard lock(folderMutex());
    return folderSetting();
}

std::optional<fs::path> resolve(std::string_view name, const fs::path& folder) {
    std::string n(trimmed(name));
    if (n.empty()) n = "WIN.INI";
    // Tested on the trimmed name before backslashes become slashes; "C:x" counts too.
    if (n.size() >= 2 && n[1] == ':' && std::isalpha(static_cast<unsigned char>(n[0]))) return std::nullopt;
    std::replace(n.begin(), n.end(), '\\', '/');
    fs::path p(n);
    // Only a bare name goes into folder; with an empty folder it stays relative to the current
    // folder.
    if (!p.has_parent_path()) p = folder.empty() ? p : folder / p;
    return matchCase(p);
}

std::optional<fs::path> resolve(std::string_view name) { return resolve(name, windowsFolder()); }

std::string read(std::string_view file, std::string_view section, std::string_view entry, std::string_view fallback) {
    auto path = resolve(file);
    if (!path) return std::string(fallback);
    auto value = IniFile::load(*path).get(section, entry);
    return value ? *value : std::string(fallback);
}

bool write(std::string_view file, std::string_view section, std::string_view entry, std::string_view value) {
    auto path = resolve(file);
    if (!path) return false;
    // Two windows of this process writing the same file must not lose each other's entry.
    static std::mutex writeMutex;
    std::lock_guard lock(writeMutex);
    IniFile f = IniFile::load(*path);
    f.set(section, entry, value);
    return f.save(*path);
}

}  // namespace rt::ini
