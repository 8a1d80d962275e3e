#include "runtime/storage/folder_identity.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace rt {

namespace {

constexpr size_t kLength = 32;

std::string readIdentity(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text(kLength + 2, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.size() != kLength) return {};
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {};
    return text;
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

}  // namespace

std::string folderIdentity(const fs::path& folder, bool make) {
    const fs::path file = folder / kFolderIdentityFile;
    std::string id = readIdentity(file);
    std::error_code ec;
    if (!id.empty() || !make || fs::exists(fs::symlink_status(file, ec)) || !fs::is_directory(folder, ec)) return id;
    // Written whole under a name of its own, then linked in: another station never reads
    // half of it, and of two stations making one at once the first link wins.
    const std::string made = randomIdentity();
    const fs::path draft = folder / (std::string(".") + kFolderIdentityFile + "-" + made);
    int fd = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return {};
    const bool written = writeDurably(fd, made + "\n");
    ::close(fd);
    if (written && ::link(draft.c_str(), file.c_str()) != 0 && errno != EEXIST) {
        // A file system without links: the file is made in place, and read as no identity
        // by whoever looks before it is whole.
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            (void)writeDurably(fd, made + "\n");
            ::close(fd);
        }
    }
    ::unlink(draft.c_str());
    syncFolder(folder);
    return readIdentity(file);
}

}  // namespace rt
