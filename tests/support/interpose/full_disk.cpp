// The calls are defined here under the C library's own names, so that every library of
// the process reaches them first; each one passes on to the C library's.
#undef _FORTIFY_SOURCE
#include "support/full_disk.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/uio.h>
#include <unistd.h>

#include <string>

namespace testing_support::full_disk {

namespace {

std::string folder;  // with a trailing '/'; empty: no disk is full
int writesLeft = 0;
int refusedWrites = 0;

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool under(const std::string& path) {
    return !folder.empty() && (path + "/").compare(0, folder.size(), folder) == 0;
}

// Whether a write of `n` bytes at `offset` (-1: where the file stands) into `fd` finds
// room. Only a write that makes a file under the folder longer needs it: one over bytes
// the file has goes through, as on a real full disk.
bool roomFor(int fd, off_t offset, size_t n) {
    char link[4096];
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(proc.c_str(), link, sizeof link - 1);
    if (length <= 0 || !under(std::string(link, size_t(length)))) return true;
    struct stat st;
    if (::fstat(fd, &st) != 0) return true;
    if (offset < 0) offset = (::fcntl(fd, F_GETFL) & O_APPEND) ? st.st_size : ::lseek(fd, 0, SEEK_CUR);
    if (offset >= 0 && offset + off_t(n) <= st.st_size) return true;
    if (writesLeft > 0) {
        --writesLeft;
        return true;
    }
    return false;
}

bool full(int fd, off_t offset, size_t n) {
    if (folder.empty() || n == 0) return false;
    const int kept = errno;  // looking leaves the caller's errno as it was
    if (roomFor(fd, offset, n)) {
        errno = kept;
        return false;
    }
    ++refusedWrites;
    errno = ENOSPC;
    return true;
}

size_t total(const struct iovec* v, int n) {
    size_t bytes = 0;
    for (int i = 0; i < n; ++i) bytes += v[i].iov_len;
    return bytes;
}

}  // namespace

void fill(const std::filesystem::path& f, int left) {
    std::error_code ec;
    folder = std::filesystem::weakly_canonical(std::filesystem::absolute(f), ec).string() + "/";
    writesLeft = left;
    refusedWrites = 0;
}

void clear() { folder.clear(); }

int refused() { return refusedWrites; }

}  // namespace testing_support::full_disk

using testing_support::full_disk::full;
using testing_support::full_disk::next;
using testing_support::full_disk::total;

#define REFUSED_WHEN_FULL(ret, name, params, where, args)   \
    extern "C" ret name params {                           \
        if (full where) return -1;                         \
        static const auto real = next<ret(*) params>(#name); \
        return real args;                                  \
    }
REFUSED_WHEN_FULL(ssize_t, write, (int fd, const void* b, size_t n), (fd, -1, n), (fd, b, n))
REFUSED_WHEN_FULL(ssize_t, pwrite, (int fd, const void* b, size_t n, off_t o), (fd, o, n), (fd, b, n, o))
REFUSED_WHEN_FULL(ssize_t, pwrite64, (int fd, const void* b, size_t n, off64_t o), (fd, o, n), (fd, b, n, o))
REFUSED_WHEN_FULL(ssize_t, writev, (int fd, const struct iovec* v, int n), (fd, -1, total(v, n)), (fd, v, n))
REFUSED_WHEN_FULL(int, fallocate, (int fd, int mode, off_t o, off_t n), (fd, o, size_t(n)), (fd, mode, o, n))

extern "C" int posix_fallocate(int fd, off_t o, off_t n) {
    if (full(fd, o, size_t(n))) return ENOSPC;
    static const auto real = next<int (*)(int, off_t, off_t)>("posix_fallocate");
    return real(fd, o, n);
}

// Streams write through the C library's inside, past the calls above.
extern "C" size_t fwrite(const void* b, size_t size, size_t n, FILE* f) {
    if (!testing_support::full_disk::folder.empty()) {
        const int kept = errno;
        const off_t at = ftello(f);
        errno = kept;
        if (full(fileno(f), at, size * n)) return 0;
    }
    static const auto real = next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    return real(b, size, n, f);
}

// The folder's file system has no room left.
#define NO_ROOM(name, type)                                                                        \
    extern "C" int name(const char* path, struct type* out) noexcept {                            \
        static const auto real = next<int (*)(const char*, struct type*)>(#name);                  \
        const int rc = real(path, out);                                                            \
        std::error_code ec;                                                                        \
        if (rc == 0 && testing_support::full_disk::under(                                          \
                           std::filesystem::weakly_canonical(std::filesystem::absolute(path), ec))) \
            out->f_bavail = out->f_bfree = 0;                                                      \
        return rc;                                                                                 \
    }
NO_ROOM(statvfs, statvfs)
NO_ROOM(statvfs64, statvfs64)
