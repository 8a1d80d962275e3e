// The SQLite backend's connection: its home folder, its own main file, the folders attached.
#include "runtime/storage/sqlite_backend.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "runtime/errors.h"
#include "runtime/storage/folder_vfs.h"
#include "runtime/storage/lock_file.h"
#include "runtime/storage/sqlite_text.h"
#include "runtime/storage/station_files.h"

namespace rt {

using namespace sqlite_text;

namespace {

int collateCi(void*, int la, const void* a, int lb, const void* b) {
    return compareText(std::string_view(static_cast<const char*>(a), la),
                       std::string_view(static_cast<const char*>(b), lb), true);
}

}  // namespace

namespace fs = std::filesystem;

SqliteBackend::SqliteBackend() {
    // SQLite keeps memory statistics under a global mutex taken at every allocation, and
    // reading one row allocates once per text column; nothing here reads them. Settable
    // only before SQLite starts, so the first connection of the process does it.
    static const bool quietMemory = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    (void)quietMemory;
    vfs_ = std::make_unique<FolderVfs>(std::string(), &home_);
    db_ = connect(":memory:", *vfs_);
}

SqliteBackend::~SqliteBackend() {
    for (auto& [sql, st] : statements_) sqlite3_finalize(st);
    sqlite3_close(db_);
    forgetMainFile();
}

void SqliteBackend::forgetMainFile() {
    if (mainFile_.empty()) return;
    std::error_code ec;
    fs::remove(mainFile_, ec);
    if (alive_) fs::remove(alive_->path(), ec);
    alive_.reset();
    mainFile_.clear();
}

sqlite3* SqliteBackend::connect(const std::string& mainPath, const FolderVfs& vfs) const {
    sqlite3* db = nullptr;
    // Only the program's one thread uses a connection, so SQLite need not lock it around
    // every call (a row's columns are read one call each).
    if (sqlite3_open_v2(mainPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        vfs.name()) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // A double-quoted name that is no column must be an error, never read as a text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_create_collation(db, "TXTES", SQLITE_UTF8, nullptr, collateCi);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 125);
    sqlite3_busy_timeout(db, busyWaitMs_);
    // The main database holds nothing; it is a file only so that a commit over several
    // folders writes a super-journal beside it. Unsynced, it does not make a one-folder
    // commit take that road too.
    sqlite3_exec(db, "PRAGMA main.journal_mode=DELETE; PRAGMA main.synchronous=OFF", nullptr, nullptr, nullptr);
    return db;
}

void SqliteBackend::setHome(const std::string& folder) {
    home_ = folder;
    // A folder that holds data may hold a killed commit to recover: the connection names
    // files relative to it before anything is read there.
    std::error_code ec;
    if (inTransaction() || !fs::exists(fs::path(home_) / kFolderDatabase, ec)) return;
    const ErrorState kept = currentError();
    if (moveHome()) restoreError(kept);  // the next transaction start tells of it
}

int SqliteBackend::moveHome() {
    std::error_code ec;
    // A folder not made yet is not made here; the connection moves once it exists.
    if (home_ == mainHome_ || !fs::is_directory(home_, ec)) return 0;
    fs::path locks = fs::path(home_) / ".locks";
    fs::create_directories(locks, ec);
    // What killed stations left here goes before this station adds its own.
    auto vfs = std::make_unique<FolderVfs>(home_, &home_);
    removeStationLeftovers(locks, [&](const std::string& name) { return vfs->real(name); });
    // A name of its own: another station's connection must never share it. Its lock is
    // taken before its database exists, so that no station takes it for a dead one's.
    std::random_device random;
    fs::path file;
    std::unique_ptr<LockFile> alive;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        char name[40];
        std::snprintf(name, sizeof name, "station-%08x%08x", random(), random());
        const fs::path lock = locks / (std::string(name) + ".lock");
        fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) continue;
        ::close(fd);
        alive = std::make_unique<LockFile>(lock);
        file = locks / (std::string(name) + ".db");
        fd = alive->lock(true) ? ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666) : -1;
        if (fd < 0) {
            alive.reset();
            fs::remove(lock, ec);
        }
    }
    if (fd < 0) {
        if (errno == ENOSPC)
            setDiskFullError(ENOSPC, locks.string());
        else
            setFileError(errno, "connection file in " + locks.string() + ": " + std::strerror(errno));
        return FileSystemError;
    }
    ::close(fd);
    sqlite3* db = connect(file.string(), *vfs);
    // Every location comes along under the name its files know it by.
    for (auto it = schemaByPath_.begin(); db && it != schemaByPath_.end();) {
        if (!fs::exists(it->first, ec)) {
            it = schemaByPath_.erase(it);
            continue;
        }
        if (attachAs(db, it->first, it->second) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
        ++it;
    }
    if (!db) {
        fs::remove(file, ec);
        fs::remove(alive->path(), ec);
        setFileError(SQLITE_CANTOPEN, "cannot open the connection file " + file.string());
        return FileSystemError;
    }
    for (auto& [sql, st] : statements_) sqlite3_finalize(st);
    statements_.clear();
    ++statementGeneration_;
    sqlite3_close(db_);
    forgetMainFile();
    db_ = db;
    vfs_ = std::move(vfs);  // the old one after its connection closed
    mainFile_ = file;
    alive_ = std::move(alive);
    mainHome_ = home_;
    return 0;
}

int SqliteBackend::attachAs(sqlite3* db, const std::string& path, const std::string& name) const {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("ATTACH DATABASE ?1 AS " + name).c_str(), -1, &st, nullptr);
    sqlite3_bind_text(st, 1, path.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return sqlite3_extended_errcode(db);
    // Rollback journal: the database must work on a shared network folder. Changed pages
    // stay in memory until commit, up to kSpillPages: writing them out earlier takes the
    // whole-file lock, and other stations could not read meanwhile.
    const std::string pragmas = "PRAGMA " + name + ".journal_mode=DELETE; PRAGMA " + name +
                                (syncs() ? ".synchronous=FULL" : ".synchronous=OFF") + "; PRAGMA " + name +
                                ".cache_spill=" + std::to_string(kSpillPages);
    sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

namespace {
std::atomic<bool> syncing{true};
}

void SqliteBackend::setSyncs(bool on) { syncing = on; }

bool SqliteBackend::syncs() { return syncing; }

void SqliteBackend::setBusyWait(int ms) {
    busyWaitMs_ = ms;
    sqlite3_busy_timeout(db_, ms);
}

int SqliteBackend::attach(const std::string& path, bool create, std::string& schema) {
    auto it = schemaByPath_.find(path);
    if (it != schemaByPath_.end()) {
        schema = it->second;
        return 0;
    }
    fs::path p(path);
    std::error_code ec;
    if (!fs::exists(p, ec)) {
        if (!create) {
            setError(FileNotFound);
            return FileNotFound;
        }
        if (p.has_parent_path() && !fs::is_directory(p.parent_path(), ec)) {
            // The clerk must see which folder is wanted, not only that one is missing.
            const bool file = fs::exists(p.parent_path(), ec);
            setError(PathNotFound, errorText(PathNotFound) + ": " + p.parent_path().string() +
                                       (file ? " is a file, not a folder" : " does not exist"));
            return PathNotFound;
        }
    }
    if (sqlite3_get_autocommit(db_) == 0) {
        // The engine cannot attach inside a transaction.
        setError(FileNotOpen);
        return FileNotOpen;
    }
    std::string name = "s" + std::to_string(nextSchema_++);
    if (int rc = attachAs(db_, path, name)) return fail(rc);
    int r = exec("CREATE TABLE IF NOT EXISTS " + name +
                 "._layout (tbl TEXT PRIMARY KEY, version INTEGER NOT NULL, signature TEXT NOT NULL)");
    if (r) {
        exec("DETACH DATABASE " + name);
        return r;
    }
    schemaByPath_[path] = name;
    schema = name;
    // A folder reached for the first time may be the last one a dead station's
    // super-journal waited for.
    if (!mainHome_.empty() && vfs_->takeLearnt())
        removeStationLeftovers(fs::path(mainHome_) / ".locks", [&](const std::string& n) { return vfs_->real(n); });
    clearError();
    return 0;
}

void SqliteBackend::detach(const std::string& schema) {
    for (auto it = schemaByPath_.begin(); it != schemaByPath_.end(); ++it) {
        if (it->second != schema) continue;
        // Cached statements may point into the schema.
        for (auto s = statements_.begin(); s != statements_.end();) {
            if (s->first.find(schema + ".") != std::string::npos) {
                sqlite3_finalize(s->second);
                s = statements_.erase(s);
                ++statementGeneration_;
            } else {
                ++s;
            }
        }
        exec("DETACH DATABASE " + schema);
        schemaByPath_.erase(it);
        return;
    }
}

int SqliteBackend::snapshot(const std::string& path, const std::string& target) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    // Through this connection's file system: a killed commit found there is read as here.
    int rc = sqlite3_open_v2(path.c_str(), &from, SQLITE_OPEN_READONLY, vfs_->name());
    // The copy goes into a folder of its own: it is named the plain way, and the folder
    // gets no identity.
    if (rc == SQLITE_OK) rc = sqlite3_open_v2(target.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(from, busyWaitMs_);
        sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
        if (!copy) {
            rc = sqlite3_errcode(to);
        } else {
            // One step copies every page under one read lock: a consistent picture.
            do {
                rc = sqlite3_backup_step(copy, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(copy);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
    }
    std::string text = rc == SQLITE_OK ? "" : (to ? sqlite3_errmsg(to) : sqlite3_errstr(rc));
    sqlite3_close(from);
    sqlite3_close(to);
    if (rc != SQLITE_OK) {
        if ((rc & 0xFF) == SQLITE_FULL)
            setDiskFullError(rc, fs::path(target).parent_path().string());
        else
            setFileError(rc, text);
        return FileSystemError;
    }
    clearError();
    return 0;
}

}  // namespace rt
