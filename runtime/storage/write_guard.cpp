#include "runtime/storage/write_guard.h"

#include <algorithm>

#include "runtime/errors.h"
#include "runtime/storage/data_file.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"

namespace rt {

namespace {
// The innermost guard armed; windows and runs share the one GUI thread.
WriteGuard* innermost = nullptr;
GuardBreach reported;
}  // namespace

WriteGuard::WriteGuard(const UnitOfWork& unit, const std::vector<DataFile*>& files, std::string owner)
    : unit_(unit), storage_(files.empty() ? nullptr : &files.front()->storage()), owner_(std::move(owner)) {
    files_.assign(files.begin(), files.end());
    outer_ = innermost;
    innermost = this;
}

WriteGuard::~WriteGuard() { disarm(); }

void WriteGuard::disarm() {
    if (!armed_) return;
    armed_ = false;
    // Guards end innermost first; one ended out of turn takes those inside it along.
    for (WriteGuard* g = innermost; g; g = g->outer_)
        if (g == this) {
            innermost = outer_;
            return;
        }
}

bool WriteGuard::allows(DataFile& file) const {
    // Another storage is another station: its writes are not this unit's concern.
    if (storage_ == nullptr || &file.storage() != storage_) return true;
    if (!unit_.active() || !storage_->inTransaction()) return false;
    return std::find(files_.begin(), files_.end(), &file) != files_.end();
}

int WriteGuard::check(DataFile& file, std::string_view verb) {
    for (const WriteGuard* g = innermost; g; g = g->outer_) {
        if (g->allows(file)) continue;
        if (reported) reported(file.name(), verb, g->owner_);
        setError(UnableToLogTransaction);
        return UnableToLogTransaction;
    }
    return 0;
}

GuardsLifted::GuardsLifted() : saved_(innermost) { innermost = nullptr; }
GuardsLifted::~GuardsLifted() { innermost = saved_; }

GuardBreach setGuardBreach(GuardBreach breach) {
    GuardBreach previous = std::move(reported);
    reported = std::move(breach);
    return previous;
}

}  // namespace rt
