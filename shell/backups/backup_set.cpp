#include "shell/backups/backup_set.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <string_view>

namespace sh {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLocalArchive = "Radedozu.rar";
constexpr std::string_view kReady = ".lista";  // the new set, whole, while it is put in place
constexpr std::string_view kDone = ".vieja";   // the emptied ready folder on its way out

fs::path firstVolume(const fs::path& folder) { return folder / rt::archive::archiveName(kLocalArchive); }

// Waits until the disk holds the file (or the folder's entries).
bool syncPath(const fs::path& path, bool folder = false) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

rt::archive::Result failed(const std::string& what, const fs::path& path, const std::error_code& ec) {
    return {false, what + " " + path.string() + ": " + ec.message()};
}

}  // namespace

bool isLocalVolume(const fs::path& file) {
    if (file.stem() != fs::path(kLocalArchive).stem()) return false;
    std::string ext = file.extension().string();
    for (char& c : ext) c = char(std::tolower((unsigned char)c));
    if (ext == ".zip") return true;
    return ext.size() == 4 && ext[1] >= 'r' && ext[1] <= 'z' && std::isdigit((unsigned char)ext[2]) &&
           std::isdigit((unsigned char)ext[3]);
}

fs::path localBackupArchive(const fs::path& backups) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(backups / kReady, ec)) ? firstVolume(backups / kReady)
                                                                       : firstVolume(backups);
}

rt::archive::Result replaceLocalSet(const fs::path& fresh, const fs::path& backups) {
    std::error_code ec;
    if (auto pending = finishLocalSet(backups); !pending) return pending;
    // The new volumes on the disk before they become the backup: a power cut after the
    // step below must not find them half written.
    for (const auto& entry : fs::directory_iterator(fresh, ec))
        if (!syncPath(entry.path())) return {false, "No se pudo grabar " + entry.path().string()};
    fs::rename(fresh, backups / kReady, ec);
    if (ec) return failed("No se pudo reemplazar", backups / kReady, ec);
    syncPath(backups, true);
    return finishLocalSet(backups);
}

rt::archive::Result finishLocalSet(const fs::path& backups) {
    std::error_code ec;
    const fs::path ready = backups / kReady, done = backups / kDone;
    fs::remove_all(done, ec);
    if (!fs::is_directory(fs::symlink_status(ready, ec))) return {};
    const auto volumes = rt::archive::existingVolumes(firstVolume(ready));
    if (!volumes.empty()) {
        // The old set goes first, its first volume before the rest, so that a
        // "Radedozu.zip" never stands beside volumes of another set.
        fs::remove(firstVolume(backups), ec);
        if (ec) return failed("No se pudo quitar", firstVolume(backups), ec);
        for (const auto& entry : fs::directory_iterator(backups, ec)) {
            if (entry.is_directory(ec) || !isLocalVolume(entry.path().filename())) continue;
            fs::remove(entry.path(), ec);
            if (ec) return failed("No se pudo quitar", entry.path(), ec);
        }
        // Linked, so that the ready set stays whole until the last one is in place.
        for (auto volume = volumes.rbegin(); volume != volumes.rend(); ++volume) {
            const fs::path into = backups / volume->filename();
            fs::create_hard_link(*volume, into, ec);
            if (ec) {
                // Without links: copied apart and renamed, never half a volume under its name.
                const fs::path copy = backups / (".copia-" + volume->filename().string());
                fs::copy_file(*volume, copy, fs::copy_options::overwrite_existing, ec);
                if (!ec && !syncPath(copy)) ec = std::make_error_code(std::errc::io_error);
                if (!ec) fs::rename(copy, into, ec);
                if (ec) fs::remove(copy, ec);
            }
            if (ec) return failed("No se pudo copiar", into, ec);
        }
        syncPath(backups, true);
    }
    fs::rename(ready, done, ec);
    if (ec) return failed("No se pudo quitar", ready, ec);
    syncPath(backups, true);
    fs::remove_all(done, ec);
    return {};
}

}  // namespace sh
