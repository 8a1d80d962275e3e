#pragma once
// Advisory lock on a file in a data folder, seen by every process on the machine (and on
// a network folder where the file system honours it).
#include <chrono>
#include <filesystem>

namespace rt {

class LockFile {
public:
    explicit LockFile(std::filesystem::path path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Tries for up to `wait`; false when another holder kept it or the lock file cannot be
    // used (then error() tells why).
    bool lock(bool exclusive, std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    // The system's error number of the last failure that was not another holder; 0 when none.
    int error() const { return error_; }
    void unlock();
    bool held() const { return held_; }
    // How many lock() calls of the process are waiting for another holder right now: what
    // a test waits for before it lets a lock go.
    static int waiting();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool held_ = false;
    int error_ = 0;
};

// Sets and returns the runtime's error for a failed lock(): 32 when another holder kept
// it, otherwise 90 with the lock file and the system's reason.
int lockFailure(const LockFile& lock);

}  // namespace rt
