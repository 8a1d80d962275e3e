#pragma once
// The file system a connection reaches its folders through. It names every file to SQLite
// relative to the station's data folder ("/.tarvio-home/.locks/station-1.db",
// "/.tarvio-home/../contab/tarvio.db"), so what SQLite writes down in a commit over several
// folders (the super-journal a journal belongs to, the journals a super-journal lists)
// reads the same on every station, whatever path it mounts the shared folders under: a
// station recovering another one's killed commit finds its super-journal and rolls both
// folders back alike.
#include <map>
#include <string>

#include <sqlite3.h>

namespace rt {

class FolderVfs {
public:
    // Names files relative to `home` (an absolute folder); an empty home names them as
    // they are and reads names relative to `fallbackHome()` when a journal holds one.
    FolderVfs(std::string home, const std::string* fallbackHome);
    ~FolderVfs();
    FolderVfs(const FolderVfs&) = delete;
    FolderVfs& operator=(const FolderVfs&) = delete;

    // The name to open a connection with.
    const char* name() const { return vfs_.zName; }
    // The path on this station of a name SQLite wrote down.
    std::string real(const std::string& name) const;
    // The name SQLite gets for the file at `path` (an absolute path).
    std::string written(const std::string& path) const;

private:
    const char* realName(const char* name);

    sqlite3_vfs vfs_{};
    sqlite3_vfs* inner_;
    std::string zName_, home_;
    const std::string* fallback_;
    // Names handed to the inner file system stay valid while it may use them.
    std::map<std::string, const char*> names_;
};

}  // namespace rt
