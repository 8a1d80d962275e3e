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
// (reading it fails, with the reason in Spanish) until a station that finds it does. A
// name found only in a folder that once carried its identity (a copy, or the folder
// restored or moved to another disk) is trusted only as far as that folder holds the
// commit's files: its super-journal, or the receipt its commit leaves (station_files.h);
// with neither it is refused the same way.
//
// Before a hot journal is played back, it is checked to belong to the database beside it
// (journal_fit.h); one that does not is set aside, with a notice naming both files
// (storage_notices.h).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    // Removes the receipts of this connection's commits once no journal needs them.
    void settleReceipts();
    // Why the last recovery was refused (Spanish, naming the file); empty when none was.
    std::string takeRefusal();

    struct DbFile;

private:
    struct Resolved {
        std::string path;
        bool trusted = true;  // found in the folder that carries the identity as its own
        std::string seenAt;   // where the writer saw the folder (names by identity)
    };
    std::optional<Resolved> resolve(std::string_view name) const;
    // Names resolved through a folder's own identity, which never moves to another folder
    // here: every read asks again for its database's journal.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, Resolved, NameHash, std::equal_to<>> resolvedNames_;
    const char* realName(const char* name);
    // The identity of `folder` on this connection (made when it has none and `make`);
    // empty when it is named without one.
    std::string identityOf(const std::string& folder, bool make);
    std::string homeRelative(const std::string& path) const;
    // Whether every journal the super-journal at `path` lists is found on this station.
    bool findsEveryJournal(const std::string& path) const;
    int access(const char* name, int flags, int* out);
    int remove(const char* name, int syncDir);
    // Writes the receipt of the commit whose super-journal `name` (at `path`) is about to
    // go; SQLite's code.
    int writeReceipt(const std::string& name, const std::string& path);
    // The database at `path` this connection holds for playing its journal back; null when none.
    DbFile* recovering(const std::string& path) const;
    // Sets the journal at `path` aside when it is not the database's own; true when it did.
    bool setAsideForeign(const std::string& path, DbFile& db);
    void refuse(const std::string& why);

    sqlite3_vfs vfs_{};
    sqlite3_vfs* inner_;
    std::string zName_, home_;
    const std::string* fallback_;
    mutable std::map<std::string, std::string> folderOf_;  // identity -> folder here
    // Former identity -> the folder here that carried it before (a copy or a restored one).
    mutable std::map<std::string, std::string> claimedBy_;
    mutable bool learnt_ = false;
    // Names handed to the inner file system stay valid while it may use them.
    std::map<std::string, const char*> names_;
    std::multimap<std::string, DbFile*> databases_;  // open, by path
    struct Receipt {
        std::string path, superFile;
        std::vector<std::string> journals;
    };
    std::vector<Receipt> receipts_;
    std::string playing_;  // the database whose hot journal is being played back
    std::string refusal_;
};

}  // namespace rt
