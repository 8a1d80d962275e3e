/*
 * Gathers storage notices per thread and later shows each as a warning message, leaving the
 * current error unchanged.
 */
#include "runtime/storage/storage_notices.h"

#include <utility>
#include <vector>

#include "runtime/errors.h"
#include "runtime/messages/message_service.h"

namespace rt {

namespace {
thread_local std::vector<std::string> pending;
}

void addStorageNotice(std::string text) { pending.push_back(std::move(text)); }

void tellStorageNotices() {
    if (pending.empty()) return;
    // Emptied before showing, so a notice added while messages display waits for the next call.
    const std::vector<std::string> notices = std::exchange(pending, {});
    const ErrorState kept = currentError();
    for (const std::string& text : notices) message(text, "ATENCIÓN !!", Icon::Exclamation);
    restoreError(kept);
}

}  // namespace rt
