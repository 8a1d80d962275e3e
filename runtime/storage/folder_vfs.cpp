#include "runtime/storage/folder_vfs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "runtime/storage/folder_identity.h"
#include "runtime/storage/folder_names.h"
#include "runtime/storage/journal_fit.h"
#include "runtime/storage/sqlite_backend.h"
#include "runtime/storage/station_files.h"
#include "runtime/storage/storage_notices.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

// What SQLite adds to a name it was given: "-journal", "-mj" and nine digits.
constexpr size_t kSuffixRoom = 16;
constexpr std::string_view kJournalSuffix = "-journal";

FolderVfs& self(sqlite3_vfs* v) { return *static_cast<FolderVfs*>(v->pAppData); }

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The folder a file belongs to: its own, or for a station's file in ".locks" the one above.
fs::path owningFolder(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.filename() == ".locks") folder = folder.parent_path();
    return folder;
}

// Where a journal set aside goes: beside it, under a name that tells when.
fs::path asideName(const fs::path& journal) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path aside = journal.string() + "-apartado-" + stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = journal.string() + "-apartado-" + stamp + "-" + std::to_string(n);
    return aside;
}

}  // namespace

// A database file as SQLite holds it: the lock it holds is known, and its journal is
// checked through SQLite's own handle (a handle of our own, closed, would drop the
// process's locks on the file).
struct FolderVfs::DbFile {
    sqlite3_file base;
    FolderVfs* vfs;
    int lock;
    std::string* path;

    static size_t room() { return (sizeof(DbFile) + 15) / 16 * 16; }
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + room()); }
    const sqlite3_io_methods& calls() { return *inner()->pMethods; }
    static DbFile& of(sqlite3_file* f) { return *reinterpret_cast<DbFile*>(f); }

    static int close(sqlite3_file* f) {
        DbFile& d = of(f);
        const int rc = d.calls().xClose(d.inner());
        auto& open = d.vfs->databases_;
        for (auto it = open.lower_bound(*d.path); it != open.end() && it->first == *d.path; ++it)
            if (it->second == &d) {
                open.erase(it);
                break;
            }
        delete d.path;
        return rc;
    }
    static int takeLock(sqlite3_file* f, int lock) {
        DbFile& d = of(f);
        const int rc = d.calls().xLock(d.inner(), lock);
        if (rc == SQLITE_OK) d.lock = lock;
        return rc;
    }
    static int dropLock(sqlite3_file* f, int lock) {
        DbFile& d = of(f);
        const int rc = d.calls().xUnlock(d.inner(), lock);
        if (rc == SQLITE_OK) d.lock = lock;
        return rc;
    }
    static const sqlite3_io_methods methods;
};

const sqlite3_io_methods FolderVfs::DbFile::methods = {
    1,
    &DbFile::close,
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return of(f).calls().xRead(of(f).inner(), b, n, o); },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return of(f).calls().xWrite(of(f).inner(), b, n, o); },
    [](sqlite3_file* f, sqlite3_int64 size) { return of(f).calls().xTruncate(of(f).inner(), size); },
    [](sqlite3_file* f, int flags) { return of(f).calls().xSync(of(f).inner(), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return of(f).calls().xFileSize(of(f).inner(), size); },
    &DbFile::takeLock,
    &DbFile::dropLock,
    [](sqlite3_file* f, int* out) { return of(f).calls().xCheckReservedLock(of(f).inner(), out); },
    [](sqlite3_file* f, int op, void* arg) { return of(f).calls().xFileControl(of(f).inner(), op, arg); },
    [](sqlite3_file* f) { return of(f).calls().xSectorSize(of(f).inner()); },
    [](sqlite3_file* f) { return of(f).calls().xDeviceCharacteristics(of(f).inner()); },
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr};

FolderVfs::FolderVfs(std::string home, const std::string* fallbackHome)
    // Whatever file system is the default now: a test's one that kills at a step stays under it.
    : inner_(sqlite3_vfs_find(nullptr)), fallback_(fallbackHome) {
    static std::atomic<unsigned> made{0};
    zName_ = "tarvio-folders-" + std::to_string(++made);
    if (!home.empty()) {
        // The folder as SQLite writes a full path, so that the paths it gives compare.
        std::vector<char> full(size_t(inner_->mxPathname) + 1);
        const int rc = inner_->xFullPathname(inner_, home.c_str(), int(full.size()), full.data());
        home_ = (rc & 0xFF) == SQLITE_OK ? std::string(full.data()) : fs::path(home).lexically_normal().string();
        while (home_.size() > 1 && home_.back() == '/') home_.pop_back();
        (void)identityOf(home_, true);
    }
    vfs_.iVersion = 1;
    vfs_.szOsFile = int(DbFile::room()) + inner_->szOsFile;
    vfs_.mxPathname = inner_->mxPathname;
    vfs_.zName = zName_.c_str();
    vfs_.pAppData = this;
    vfs_.xOpen = [](sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        FolderVfs& me = self(v);
        const char* real = me.realName(name);
        if (name && !real) return SQLITE_CANTOPEN;
        if (!(flags & SQLITE_OPEN_MAIN_DB) || !real) return me.inner_->xOpen(me.inner_, real, f, flags, outFlags);
        DbFile& d = DbFile::of(f);
        d.base.pMethods = nullptr;
        d.inner()->pMethods = nullptr;
        const int rc = me.inner_->xOpen(me.inner_, real, d.inner(), flags, outFlags);
        if (rc != SQLITE_OK || !d.inner()->pMethods) {
            if (d.inner()->pMethods) d.calls().xClose(d.inner());
            return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
        }
        d.vfs = &me;
        d.lock = SQLITE_LOCK_NONE;
        d.path = new std::string(real);
        d.base.pMethods = &DbFile::methods;
        me.databases_.emplace(*d.path, &d);
        return SQLITE_OK;
    };
    vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) { return self(v).remove(name, syncDir); };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
        return self(v).access(name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int size, char* out) {
        FolderVfs& me = self(v);
        if (namedUnder(name, kHomeNames) || namedUnder(name, kFolderNames)) {
            if (int(std::strlen(name)) >= size) return SQLITE_CANTOPEN;
            std::strcpy(out, name);
            return SQLITE_OK;
        }
        const int rc = me.inner_->xFullPathname(me.inner_, name, size, out);
        if ((rc & 0xFF) != SQLITE_OK) return rc;
        const std::string named = me.written(out);
        if (int(named.size()) >= size) return SQLITE_CANTOPEN;
        std::memcpy(out, named.c_str(), named.size() + 1);
        return rc;
    };
    vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
        return self(v).inner_->xRandomness(self(v).inner_, n, out);
    };
    vfs_.xSleep = [](sqlite3_vfs* v, int us) { return self(v).inner_->xSleep(self(v).inner_, us); };
    vfs_.xCurrentTime = [](sqlite3_vfs* v, double* t) { return self(v).inner_->xCurrentTime(self(v).inner_, t); };
    vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
        return self(v).inner_->xGetLastError(self(v).inner_, n, out);
    };
    sqlite3_vfs_register(&vfs_, 0);
}

FolderVfs::~FolderVfs() {
    sqlite3_vfs_unregister(&vfs_);
    for (auto& [text, made] : names_) sqlite3_free_filename(made);
}

std::string FolderVfs::identityOf(const std::string& folder, bool make) {
    // Read at each opening, not kept: a folder made again since has another.
    const FolderIdentity identity = folderIdentity(folder, make);
    for (const std::string& former : identity.former) learnt_ = claimedBy_.emplace(former, folder).second || learnt_;
    if (identity.own.empty()) return {};
    auto [at, added] = folderOf_.emplace(identity.own, folder);
    std::error_code ec;
    // Two folders carrying one identity as their own (a file of an earlier version, which
    // does not tell a copy): the second is named without it, so that its journals are
    // never taken for the other one's.
    if (!added && at->second != folder && !fs::equivalent(at->second, folder, ec)) return {};
    learnt_ = learnt_ || added;
    return identity.own;
}

bool FolderVfs::takeLearnt() {
    const bool learnt = learnt_;
    learnt_ = false;
    return learnt;
}

std::string FolderVfs::homeRelative(const std::string& path) const {
    if (home_.empty()) return path;
    const fs::path rel = fs::path(path).lexically_relative(home_);
    if (rel.empty()) return path;
    return std::string(kHomeNames) + "/" + rel.string();
}

std::string FolderVfs::written(const std::string& path) {
    const fs::path file(path);
    const fs::path folder = owningFolder(file);
    // Only a folder's database gives the folder an identity: a file that travels alone
    // leaves nothing beside it in the folder it is written to.
    const bool database = file.filename() == SqliteBackend::kFolderDatabase || folder != file.parent_path();
    const std::string id = identityOf(folder.string(), database);
    if (id.empty()) return homeRelative(path);
    const std::string rest = file.lexically_relative(folder).string();
    std::string seenAt = folder.relative_path().string();
    const auto name = [&] {
        return std::string(kFolderNames) + "/" + id + "/" + (seenAt.empty() ? "-" : seenAt) + "/" + rest;
    };
    // Too long to be read back whole from a journal: named without where it was seen.
    if (name().size() + kSuffixRoom >= size_t(vfs_.mxPathname)) seenAt.clear();
    return name();
}

std::optional<FolderVfs::Resolved> FolderVfs::resolve(std::string_view name) const {
    if (auto kept = resolvedNames_.find(name); kept != resolvedNames_.end()) return kept->second;
    if (auto named = folderName(name)) {
        const auto in = [&](const std::string& folder, bool trusted) {
            return Resolved{(fs::path(folder) / named->rest).string(), trusted, named->seenAt};
        };
        const auto kept = [&](const std::string& folder) {
            // Super-journals take a new name at each commit: the kept names stay few.
            if (resolvedNames_.size() >= 64) resolvedNames_.clear();
            return resolvedNames_.emplace(std::string(name), in(folder, true)).first->second;
        };
        if (auto known = folderOf_.find(named->identity); known != folderOf_.end()) return kept(known->second);
        // Not reached yet: where its writer saw it, when the folder there is the same one.
        const FolderIdentity there = folderIdentity(named->seenAt, false);
        if (there.own == named->identity) return kept(folderOf_.emplace(named->identity, named->seenAt).first->second);
        if (auto claimed = claimedBy_.find(named->identity); claimed != claimedBy_.end())
            return in(claimed->second, false);
        if (std::find(there.former.begin(), there.former.end(), named->identity) != there.former.end())
            return in(claimedBy_.emplace(named->identity, named->seenAt).first->second, false);
        return std::nullopt;
    }
    if (!namedUnder(name, kHomeNames)) return Resolved{std::string(name), true, {}};
    const std::string& base = home_.empty() && fallback_ ? *fallback_ : home_;
    if (base.empty()) return Resolved{std::string(name), true, {}};
    const std::string_view rest = name.size() > kHomeNames.size() + 1 ? name.substr(kHomeNames.size() + 1) : std::string_view();
    return Resolved{(fs::path(base) / rest).lexically_normal().string(), true, {}};
}

std::string FolderVfs::real(const std::string& name) const {
    const auto resolved = resolve(name);
    return resolved ? resolved->path : std::string();
}

bool FolderVfs::findsEveryJournal(const std::string& path) const {
    std::vector<std::string> journals;
    if (!journalsOfSuper(path, journals)) return true;  // SQLite finds it unreadable as well
    for (const std::string& journal : journals)
        if (real(journal).empty()) return false;
    return true;
}

void FolderVfs::refuse(const std::string& why) {
    refusal_ = "El archivo " + (playing_.empty() ? std::string("de datos") : playing_) +
               " no se abrió: tiene una grabación interrumpida que abarca también la carpeta " + why;
}

int FolderVfs::access(const char* name, int flags, int* out) {
    const auto resolved = resolve(name);
    if (!resolved) {
        // Whether a journal's super-journal exists decides between keeping its folder's
        // changes and undoing them: never guessed.
        if (isSuperJournal(name)) {
            const auto named = folderName(name);
            refuse((named ? named->seenAt : std::string(name)) +
                   ", y esta estación no la encuentra. Ábralo desde una estación que vea esa carpeta.");
            return SQLITE_IOERR_ACCESS;
        }
        *out = 0;
        return SQLITE_OK;
    }
    const std::string& path = resolved->path;
    if (endsWith(path, kJournalSuffix)) {
        // SQLite asks for the journal again once it holds the database whole, just before
        // playing it back.
        if (DbFile* db = recovering(path.substr(0, path.size() - kJournalSuffix.size()))) {
            playing_ = *db->path;
            const int rc = inner_->xAccess(inner_, path.c_str(), flags, out);
            if (rc == SQLITE_OK && *out && setAsideForeign(path, *db)) *out = 0;
            return rc;
        }
    }
    int rc = inner_->xAccess(inner_, path.c_str(), flags, out);
    if (rc != SQLITE_OK || *out || resolved->trusted || !isSuperJournal(path)) return rc;
    // A missing super-journal means the commit went through only in the folder it was
    // written in; this one may be a copy made before it.
    int receipt = 0;
    rc = inner_->xAccess(inner_, receiptOf(path).c_str(), SQLITE_ACCESS_EXISTS, &receipt);
    if (rc == SQLITE_OK && receipt) return SQLITE_OK;
    refuse(resolved->seenAt + ", y esta estación sólo encuentra " + owningFolder(path).string() +
           ", una copia de ella que no dice si esa grabación se completó. Ábralo desde una estación que vea la "
           "carpeta original.");
    return SQLITE_IOERR_ACCESS;
}

FolderVfs::DbFile* FolderVfs::recovering(const std::string& path) const {
    for (auto it = databases_.lower_bound(path); it != databases_.end() && it->first == path; ++it)
        if (it->second->lock == SQLITE_LOCK_EXCLUSIVE) return it->second;
    return nullptr;
}

bool FolderVfs::setAsideForeign(const std::string& path, DbFile& db) {
    sqlite3_int64 size = 0;
    if (db.calls().xFileSize(db.inner(), &size) != SQLITE_OK) return false;
    const auto read = [&](std::int64_t offset, int n, unsigned char* out) {
        return db.calls().xRead(db.inner(), out, n, offset) == SQLITE_OK;
    };
    if (journalFitsDatabase(path, size, read, SqliteBackend::kSpillPages)) return false;
    const fs::path aside = asideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) return false;
    addStorageNotice("La base de datos " + *db.path +
                     " fue reemplazada (por ejemplo, al restaurar una copia de seguridad) mientras tenía una "
                     "grabación interrumpida sin deshacer.|Esa grabación no se aplicó a la base de datos actual: se "
                     "guardó aparte en " +
                     aside.string() + ".");
    return true;
}

int FolderVfs::remove(const char* name, int syncDir) {
    const std::string path = real(name);
    if (path.empty()) return SQLITE_IOERR_DELETE;
    if (isSuperJournal(path)) {
        // A super-journal decides the recovery of every journal it lists: while one of
        // them lies in a folder this station does not find, it stays for a station that does.
        if (!findsEveryJournal(path)) return SQLITE_OK;
        // Deleting it with the folder synced is what commits.
        if (syncDir) {
            if (int rc = writeReceipt(name, path)) return rc;
            const int rc = inner_->xDelete(inner_, path.c_str(), syncDir);
            if (rc != SQLITE_OK) {
                (void)inner_->xDelete(inner_, receipts_.back().path.c_str(), 0);
                receipts_.pop_back();
            }
            return rc;
        }
    }
    return inner_->xDelete(inner_, path.c_str(), syncDir);
}

int FolderVfs::writeReceipt(const std::string& name, const std::string& path) {
    std::string contents;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return SQLITE_IOERR_DELETE;
        contents.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string text = receiptText(name, contents);
    Receipt receipt{receiptOf(path).string(), fs::path(path).filename().string(), {}};
    (void)journalsOfSuper(path, receipt.journals);
    (void)inner_->xDelete(inner_, receipt.path.c_str(), 0);  // one a killed attempt left
    // Through the same file system as the super-journal: written, synced (with its folder)
    // before the commit, as the super-journal was.
    std::vector<std::max_align_t> room(size_t(inner_->szOsFile) / sizeof(std::max_align_t) + 1);
    auto* file = reinterpret_cast<sqlite3_file*>(room.data());
    int rc = inner_->xOpen(
        inner_, receipt.path.c_str(), file,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_SUPER_JOURNAL, nullptr);
    if (rc != SQLITE_OK) {
        if (file->pMethods) file->pMethods->xClose(file);
        return rc;
    }
    rc = file->pMethods->xWrite(file, text.data(), int(text.size()), 0);
    if (rc == SQLITE_OK && SqliteBackend::syncs()) rc = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
    const int closed = file->pMethods->xClose(file);
    if (rc == SQLITE_OK) rc = closed;
    if (rc != SQLITE_OK) {
        (void)inner_->xDelete(inner_, receipt.path.c_str(), 0);
        return rc;
    }
    receipts_.push_back(std::move(receipt));
    return SQLITE_OK;
}

void FolderVfs::settleReceipts() {
    const auto real = [this](const std::string& n) { return this->real(n); };
    std::erase_if(receipts_, [&](const Receipt& r) {
        if (anyJournalNeeds(r.journals, r.superFile, real)) return false;
        (void)inner_->xDelete(inner_, r.path.c_str(), 0);
        return true;
    });
}

std::string FolderVfs::takeRefusal() { return std::exchange(refusal_, std::string()); }

const char* FolderVfs::realName(const char* name) {
    if (!name) return name;
    const std::string path = real(name);
    if (path.empty()) return nullptr;
    if (path == name) return name;  // SQLite's own name, with what it keeps after it
    auto it = names_.find(path);
    if (it == names_.end()) it = names_.emplace(path, sqlite3_create_filename(path.c_str(), "", "", 0, nullptr)).first;
    return it->second;
}

}  // namespace rt
