#include "runtime/storage/folder_vfs.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace rt {

namespace {

constexpr std::string_view kHome = "/.tarvio-home";

FolderVfs& self(sqlite3_vfs* v) { return *static_cast<FolderVfs*>(v->pAppData); }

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
    }
    vfs_.iVersion = 1;
    vfs_.szOsFile = inner_->szOsFile;
    vfs_.mxPathname = inner_->mxPathname;
    vfs_.zName = zName_.c_str();
    vfs_.pAppData = this;
    vfs_.xOpen = [](sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        FolderVfs& me = self(v);
        return me.inner_->xOpen(me.inner_, me.realName(name), f, flags, outFlags);
    };
    vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
        FolderVfs& me = self(v);
        return me.inner_->xDelete(me.inner_, me.real(name).c_str(), syncDir);
    };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
        FolderVfs& me = self(v);
        return me.inner_->xAccess(me.inner_, me.real(name).c_str(), flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int size, char* out) {
        FolderVfs& me = self(v);
        if (std::string_view(name).substr(0, kHome.size()) == kHome) {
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

std::string FolderVfs::written(const std::string& path) const {
    if (home_.empty()) return path;
    const fs::path rel = fs::path(path).lexically_relative(home_);
    if (rel.empty()) return path;
    return std::string(kHome) + "/" + rel.string();
}

std::string FolderVfs::real(const std::string& name) const {
    if (name.compare(0, kHome.size(), kHome) != 0 || (name.size() > kHome.size() && name[kHome.size()] != '/'))
        return name;
    const std::string& base = home_.empty() && fallback_ ? *fallback_ : home_;
    if (base.empty()) return name;
    const std::string rest = name.size() > kHome.size() + 1 ? name.substr(kHome.size() + 1) : std::string();
    return (fs::path(base) / rest).lexically_normal().string();
}

const char* FolderVfs::realName(const char* name) {
    if (!name) return name;
    const std::string path = real(name);
    if (path == name) return name;  // SQLite's own name, with what it keeps after it
    auto it = names_.find(path);
    if (it == names_.end())
        it = names_.emplace(path, sqlite3_create_filename(path.c_str(), "", "", 0, nullptr)).first;
    return it->second;
}

}  // namespace rt
