/*
 * Polls rt::LockFile::waiting(), yielding between checks, until it reports a waiter or 30 seconds
 * pass on the steady clock.
 */
#include "support/lock_wait.h"

#include <chrono>
#include <thread>

#include "runtime/storage/lock_file.h"

namespace testing_support {

bool lockWaitBegan() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (rt::LockFile::waiting() == 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace testing_support
