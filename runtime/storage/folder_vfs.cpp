#include "runtime/storage/folder_vfs.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "runtime/storage/folder_identity.h"
#include "runtime/storage/sqlite_backend.h"
#include "runtime/storage/station_files.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

constexpr std::string_view kHome = "/.tarvio-home";
constexpr std::string_view kFolders = "/.tarvio-folder";
// What SQLite adds to a name it was given: "-journal", "-mj" and nine digits.
constexpr size_t kSuffixRoom = 16;

FolderVfs& self(sqlite3_vfs* v) { return *static_cast<FolderVfs*>(v->pAppData); }

bool under(std::string_view name, std::string_view prefix) {
    return name.substr(0, prefix.size()) == prefix && (name.size() == prefix.size() || name[prefix.size()] == '/');
}

// The folder a file belongs to: its own, or for a station's file in ".locks" the one above.
fs::path owningFolder(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.filename() == ".locks") folder = folder.parent_path();
    return folder;
}

struct FolderName {
    std::string identity, seenAt, rest;
};

// "/.tarvio-folder/<id>/<folder as its writer saw it>/<rest>", rest being the file or
// ".locks/" and the file.
std::optional<FolderName> folderName(std::string_view name) {
    if (!under(name, kFolders) || name.size() <= kFolders.size()) return std::nullopt;
    const std::string_view body = name.substr(kFolders.size() + 1);
    const size_t slash = body.find('/');
    if (slash == std::string_view::npos || slash == 0) return std::nullopt;
    const std::string_view path = body.substr(slash + 1);
    const size_t last = path.rfind('/');
    if (last == std::string_view::npos) return std::nullopt;
    FolderName out{std::string(body.substr(0, slash)), {}, std::string(path.substr(last + 1))};
    std::string_view seenAt = path.substr(0, last);
    constexpr std::string_view locks = ".locks";
    if (seenAt == locks || (seenAt.size() > locks.size() && seenAt.substr(seenAt.size() - locks.size() - 1) == "/.locks")) {
        out.rest = ".locks/" + out.rest;
        seenAt = seenAt.substr(0, seenAt.size() >= locks.size() + 1 ? seenAt.size() - locks.size() - 1 : 0);
    }
    out.seenAt = "/" + std::string(seenAt);
    return out;
}

}  // namespace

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
    vfs_.szOsFile = inner_->szOsFile;
    vfs_.mxPathname = inner_->mxPathname;
    vfs_.zName = zName_.c_str();
    vfs_.pAppData = this;
    vfs_.xOpen = [](sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        FolderVfs& me = self(v);
        const char* real = me.realName(name);
        if (name && !real) return SQLITE_CANTOPEN;
        return me.inner_->xOpen(me.inner_, real, f, flags, outFlags);
    };
    vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
        FolderVfs& me = self(v);
        const std::string path = me.real(name);
        if (path.empty()) return SQLITE_IOERR_DELETE;
        // A super-journal decides the recovery of every journal it lists: while one of
        // them lies in a folder this station does not find, it stays for a station that does.
        if (isSuperJournal(path) && !me.findsEveryJournal(path)) return SQLITE_OK;
        return me.inner_->xDelete(me.inner_, path.c_str(), syncDir);
    };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
        FolderVfs& me = self(v);
        const std::string path = me.real(name);
        if (path.empty()) {
            // Whether a journal's super-journal exists decides between keeping its folder's
            // changes and undoing them: never guessed.
            if (isSuperJournal(name)) return SQLITE_IOERR_ACCESS;
            *out = 0;
            return SQLITE_OK;
        }
        return me.inner_->xAccess(me.inner_, path.c_str(), flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int size, char* out) {
        FolderVfs& me = self(v);
        if (under(name, kHome) || under(name, kFolders)) {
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
    std::string id = folderIdentity(folder, make);
    if (id.empty()) return id;
    auto [at, added] = folderOf_.emplace(id, folder);
    std::error_code ec;
    // A copy of another folder, identity and all: named without it here, so that its
    // journals are never taken for the other one's.
    if (!added && at->second != folder && !fs::equivalent(at->second, folder, ec)) return {};
    learnt_ = learnt_ || added;
    return id;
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
    return std::string(kHome) + "/" + rel.string();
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
    const auto name = [&] { return std::string(kFolders) + "/" + id + "/" + (seenAt.empty() ? "-" : seenAt) + "/" + rest; };
    // Too long to be read back whole from a journal: named without where it was seen.
    if (name().size() + kSuffixRoom >= size_t(vfs_.mxPathname)) seenAt.clear();
    return name();
}

std::string FolderVfs::real(const std::string& name) const {
    if (auto named = folderName(name)) {
        auto known = folderOf_.find(named->identity);
        if (known == folderOf_.end()) {
            // Not reached yet: where its writer saw it, when the folder there is the same one.
            if (folderIdentity(named->seenAt, false) != named->identity) return {};
            known = folderOf_.emplace(named->identity, named->seenAt).first;
        }
        return (fs::path(known->second) / named->rest).string();
    }
    if (!under(name, kHome)) return name;
    const std::string& base = home_.empty() && fallback_ ? *fallback_ : home_;
    if (base.empty()) return name;
    const std::string rest = name.size() > kHome.size() + 1 ? name.substr(kHome.size() + 1) : std::string();
    return (fs::path(base) / rest).lexically_normal().string();
}

bool FolderVfs::findsEveryJournal(const std::string& path) const {
    std::vector<std::string> journals;
    if (!journalsOfSuper(path, journals)) return true;  // SQLite finds it unreadable as well
    for (const std::string& journal : journals)
        if (real(journal).empty()) return false;
    return true;
}

const char* FolderVfs::realName(const char* name) {
    if (!name) return name;
    const std::string path = real(name);
    if (path.empty()) return nullptr;
    if (path == name) return name;  // SQLite's own name, with what it keeps after it
    auto it = names_.find(path);
    if (it == names_.end())
        it = names_.emplace(path, sqlite3_create_filename(path.c_str(), "", "", 0, nullptr)).first;
    return it->second;
}

}  // namespace rt
