#pragma once
// The file system a connection reaches its folders through. It names every file to SQLite
// by its folder's identity (folder_identity.h) and its place in that folder
// ("/.tarvio-folder/<id>/srv/datos/.locks/station-1.db"), so what SQLite writes down in a
// commit over several folders (the super-journal a journal belongs to, the journals a
// super-journal lists) reads the same on every station, whatever path each station mounts
// each folder under: a station recovering another one's killed commit finds the folders
// where it sees them and rolls them all back alike. The path after the identity is where
// the writing station saw the folder, tried when this station has not reached the folder
// yet. A folder without identity (read-only, or holding only files that travel alone) is
// named relative to the data folder ("/.tarvio-home/../contab/tarvio.db"), as journals of
// earlier versions also read.
//
// A name whose folder this station cannot find is never taken as missing: a super-journal
// that lists one stays, and a journal whose super-journal it is cannot be recovered here
// (reading it fails) until a station that finds it does.
#include <map>
#include <string>

#include <sqlite3.h>

namespace rt {

class FolderVfs {
public:
    // Names relative to `home` (an absolute folder, empty when the connection has none
    // yet) the files of folders without identity; `fallbackHome` reads such names when
    // home is empty.
    FolderVfs(std::string home, const std::string* fallbackHome);
    ~FolderVfs();
    FolderVfs(const FolderVfs&) = delete;
    FolderVfs& operator=(const FolderVfs&) = delete;

    // The name to open a connection with.
    const char* name() const { return vfs_.zName; }
    // The path on this station of a name SQLite wrote down; empty when it names a folder
    // this station does not find.
    std::string real(const std::string& name) const;
    // The name SQLite gets for the file at `path` (an absolute path). Its folder's identity
    // is learnt, and made when the folder has none and the file is the folder's database.
    std::string written(const std::string& path);
    // Whether folders were learnt since the last call.
    bool takeLearnt();

private:
    const char* realName(const char* name);
    // The identity of `folder` on this connection (made when it has none and `make`);
    // empty when it is named without one.
    std::string identityOf(const std::string& folder, bool make);
    std::string homeRelative(const std::string& path) const;
    // Whether every journal the super-journal at `path` lists is found on this station.
    bool findsEveryJournal(const std::string& path) const;

    sqlite3_vfs vfs_{};
    sqlite3_vfs* inner_;
    std::string zName_, home_;
    const std::string* fallback_;
    mutable std::map<std::string, std::string> folderOf_;  // identity -> folder here
    bool learnt_ = false;
    // Names handed to the inner file system stay valid while it may use them.
    std::map<std::string, const char*> names_;
};

}  // namespace rt
