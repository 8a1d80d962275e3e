#include "runtime/storage/folder_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <random>

#include "runtime/storage/folder_names.h"
#include "runtime/storage/sqlite_backend.h"
#include "runtime/storage/station_files.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

constexpr size_t kLength = 32;
constexpr size_t kMostBytes = 256;
constexpr std::string_view kDraftPrefix = ".tarvio.id-";
// A draft this old belongs to no station making one now.
constexpr auto kDraftAge = std::chrono::minutes(1);

bool isIdentity(std::string_view text) {
    if (text.size() != kLength) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// What an identity file says: its identity, the file number it was written at (0 in files
// of earlier versions, which recorded none) and the identity the folder had before.
struct IdentityText {
    std::string id, former;
    unsigned long long mark = 0;
};

std::optional<IdentityText> readIdentity(const fs::path& file) {
    // Read without a stream: every start reads each folder's identity, and a stream's set-up
    // costs more than the few bytes it reads.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text(kMostBytes + 1, '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    text.resize(got);
    if (text.size() > kMostBytes) return std::nullopt;
    std::vector<std::string> parts;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        parts.push_back(std::move(line));
        at = end + 1;
    }
    if (parts.empty() || parts.size() > 3 || !isIdentity(parts[0])) return std::nullopt;
    IdentityText out{parts[0], {}, 0};
    if (parts.size() >= 2) {
        // Digits only, and no more than a file number holds: anything else is damage.
        const char* end = parts[1].data() + parts[1].size();
        const auto [stop, ec] = std::from_chars(parts[1].data(), end, out.mark);
        if (parts[1].empty() || ec != std::errc() || stop != end) return std::nullopt;
    }
    if (parts.size() == 3) {
        if (!isIdentity(parts[2])) return std::nullopt;
        out.former = parts[2];
    }
    return out;
}

// Whether the file is the one its text was written into, not a copy of it.
bool ownFile(const fs::path& file, const IdentityText& text) {
    if (text.mark == 0) return true;
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && static_cast<unsigned long long>(st.st_ino) == text.mark;
}

std::string randomIdentity() {
    static const char digits[] = "0123456789abcdef";
    std::random_device random;
    std::string id;
    while (id.size() < kLength) {
        unsigned bits = random();
        for (int i = 0; i < 8 && id.size() < kLength; ++i, bits >>= 4) id += digits[bits & 0xF];
    }
    return id;
}

bool writeDurably(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return ::fsync(fd) == 0;
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

void removeOldDrafts(const fs::path& folder) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().rfind(kDraftPrefix, 0) != 0) continue;
        std::error_code tec;
        const auto written = fs::last_write_time(entry.path(), tec);
        if (!tec && now - written > kDraftAge) fs::remove(entry.path(), tec);
    }
}

// Puts an identity file holding `id` (and `former`) in place, whole or not at all: written
// under a name of its own, then linked in (of two stations making one at once the first
// wins) or, where the file system has no links, renamed in. One already in place is
// replaced only when `replacing` (a damaged or copied one).
void putIdentity(const fs::path& folder, const std::string& id, const std::string& former, bool replacing) {
    const fs::path file = folder / kFolderIdentityFile;
    removeOldDrafts(folder);
    const fs::path draft = folder / (std::string(kDraftPrefix) + randomIdentity());
    const int fd = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return;
    struct stat st {};
    bool written = ::fstat(fd, &st) == 0;
    if (written) {
        // The file number stays with the file through the link or the rename.
        std::string text = id + "\n" + std::to_string(static_cast<unsigned long long>(st.st_ino)) + "\n";
        if (!former.empty()) text += former + "\n";
        written = writeDurably(fd, text);
    }
    ::close(fd);
    bool placed = false;
    if (written && replacing) {
        // Another station opening the folder at the same time may have replaced it already.
        const auto now = readIdentity(file);
        const bool replaced = now && now->mark != 0 && ownFile(file, *now);
        placed = !replaced && ::rename(draft.c_str(), file.c_str()) == 0;
    } else if (written) {
        if (::link(draft.c_str(), file.c_str()) == 0 || errno == EEXIST) {
            // linked, or another station's is in place: ours goes
        } else if (::renameat2(AT_FDCWD, draft.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) {
            placed = true;
        } else if (errno != EEXIST) {
            // Neither links nor a rename that keeps an existing file: renamed in while none is there.
            std::error_code ec;
            placed = !fs::exists(fs::symlink_status(file, ec)) && ::rename(draft.c_str(), file.c_str()) == 0;
        }
    }
    if (!placed) ::unlink(draft.c_str());
    syncFolder(folder);
}

// The identity this folder's own killed commit names it by: its journal names the
// commit's super-journal by the folder's identity, and the super-journal (or the receipt
// of its commit) lies in this folder; or the receipt of a commit written here names it.
// Not when the folder where that commit's station saw it is another one that still
// carries the identity (this one is a copy of it). Else a super-journal or receipt here
// that lists a journal of this folder (its database's, or a station's in its ".locks")
// where this folder is now.
std::string namedByOwnCommit(const fs::path& folder) {
    const std::string journal = std::string(SqliteBackend::kFolderDatabase) + "-journal";
    std::vector<std::string> names, listed;
    names.push_back(superJournalOf(folder / journal));
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder / ".locks", ec)) {
        const std::string file = entry.path().filename().string();
        std::string superName;
        std::vector<std::string> journals;
        if (file.size() > kReceiptSuffix.size() && file.substr(file.size() - kReceiptSuffix.size()) == kReceiptSuffix) {
            if (!readReceipt(entry.path(), superName, journals)) continue;
            if (fs::path(superName).filename().string() + std::string(kReceiptSuffix) == file)
                names.push_back(superName);
        } else if (!isSuperJournal(file) || !journalsOfSuper(entry.path(), journals)) {
            continue;
        }
        listed.insert(listed.end(), journals.begin(), journals.end());
    }
    for (const std::string& name : names) {
        const auto named = folderName(name);
        if (!named || named->rest.rfind(".locks/", 0) != 0) continue;
        const fs::path super = folder / named->rest;
        if (!fs::exists(super, ec) && !fs::exists(receiptOf(super), ec)) continue;
        const fs::path seenAt(named->seenAt);
        if (!fs::equivalent(seenAt, folder, ec) && folderIdentity(seenAt, false).own == named->identity) continue;
        return named->identity;
    }
    for (const std::string& name : listed) {
        const auto named = folderName(name);
        if (named && (named->rest == journal || named->rest.rfind(".locks/", 0) == 0) &&
            fs::equivalent(named->seenAt, folder, ec))
            return named->identity;
    }
    return {};
}

}  // namespace

FolderIdentity folderIdentity(const fs::path& folder, bool make) {
    const fs::path file = folder / kFolderIdentityFile;
    std::error_code ec;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto text = readIdentity(file);
        FolderIdentity out;
        if (text && ownFile(file, *text)) {
            out.own = text->id;
            if (!text->former.empty()) out.former.push_back(text->former);
            // A file of an earlier version records no file number: it gets one.
            if (make && text->mark == 0 && attempt == 0) {
                putIdentity(folder, text->id, text->former, true);
                continue;
            }
            return out;
        }
        if (text) {
            out.former.push_back(text->id);
            if (!text->former.empty()) out.former.push_back(text->former);
        }
        if (!make || attempt > 0 || !fs::is_directory(folder, ec)) return out;
        const bool present = fs::exists(fs::symlink_status(file, ec));
        if (text) {
            putIdentity(folder, randomIdentity(), text->id, true);
        } else {
            const std::string taken = namedByOwnCommit(folder);
            putIdentity(folder, taken.empty() ? randomIdentity() : taken, {}, present);
        }
    }
    return {};
}

}  // namespace rt
