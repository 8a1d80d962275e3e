/*
 * Takes an advisory flock on a file, polling without blocking so a wait can have a deadline, and
 * turns a failed try into the runtime's error. The descriptor opens on the first lock() and stays
 * open across unlock() until the destructor closes it.
 */
#include "runtime/storage/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "runtime/errors.h"

namespace rt {

namespace {
// Shared by every LockFile of the process: each lock() adds one at most, when it first finds
// another holder, and takes it back before returning.
std::atomic<int> waits{0};
}

int LockFile::waiting() { return waits; }

LockFile::LockFile(std::filesystem::path path) : path_(std::move(path)) {}

LockFile::~LockFile() {
    unlock();
    if (fd_ >= 0) ::close(fd_);
}

bool LockFile::lock(bool exclusive, std::chrono::milliseconds wait) {
    if (held_) unlock();
    error_ = 0;
    if (fd_ < 0) {
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            error_ = errno;
            return false;
        }
    }
    // With a zero wait the deadline has passed after the first failed try, so lock() makes exactly
    // one attempt.
    auto deadline = std::chrono::steady_clock::now() + wait;
    bool counted = false;
    for (;;) {
        if (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
            held_ = true;
            break;
        }
        if (errno != EWOULDBLOCK) {
            error_ = errno;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        if (!counted) ++waits;
        counted = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (counted) --waits;
    return held_;
}

void LockFile::unlock() {
    if (held_ && fd_ >= 0) ::flock(fd_, LOCK_UN);
    held_ = false;
}

int lockFailure(const LockFile& lock) {
    if (lock.error() == 0) {
        setError(FileLocked);
        return FileLocked;
    }
    if (lock.error() == ENOSPC) {
        setDiskFullError(ENOSPC, lock.path().parent_path().string());
        return FileSystemError;
    }
    setFileError(lock.error(), "lock file " + lock.path().string() + ": " + std::strerror(lock.error()));
    return FileSystemError;
}

}  // namespace rt
