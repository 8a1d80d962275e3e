#include "runtime/storage/unit_of_work.h"

#include <string>

#include "runtime/errors.h"

namespace rt {

namespace {
std::string savepointName(int depth) { return "unit" + std::to_string(depth); }
}  // namespace

UnitOfWork::~UnitOfWork() { rollback(); }

void UnitOfWork::opened() {
    active_ = true;
    outer_ = storage_.innermost_;
    storage_.innermost_ = this;
}

// Units end innermost first; one ended out of turn takes the units inside it along.
void UnitOfWork::ended() {
    active_ = false;
    for (UnitOfWork* u = storage_.innermost_; u; u = u->outer_)
        if (u == this) {
            storage_.innermost_ = outer_;
            return;
        }
}

int UnitOfWork::start(double seconds, std::initializer_list<DataFile*> files) {
    return start(seconds, std::vector<DataFile*>(files));
}

int UnitOfWork::start(double seconds, const std::vector<DataFile*>& files) {
    if (active_) {
        setError(LogoutAlreadyActive);
        return LogoutAlreadyActive;
    }
    if (!storage_.inTransaction()) {
        int rc = storage_.logout(seconds, files);
        if (rc == 0) opened();
        return rc;
    }
    // The caller's transaction holds the database; other stations' locks on these files
    // still keep the unit waiting.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(seconds * 1000));
    if (int rc = storage_.claim(deadline, files)) return rc;
    const int depth = storage_.savepoints_ + 1;
    if (int rc = storage_.backend().savepoint(savepointName(depth))) return rc;
    storage_.savepoints_ = depth;
    savepoint_ = depth;
    opened();
    return 0;
}

int UnitOfWork::commit() {
    if (!active_) {
        setError(NoLogoutActive);
        return NoLogoutActive;
    }
    int rc = 0;
    if (joined()) {
        // The caller's transaction was ended meanwhile (rolled back): nothing is kept.
        if (storage_.savepoints_ < savepoint_ || !storage_.inTransaction()) {
            ended();
            setError(NoLogoutActive);
            return NoLogoutActive;
        }
        rc = storage_.backend().release(savepointName(savepoint_));
        if (rc == 0) {
            storage_.savepoints_ = savepoint_ - 1;
            ended();
        }
    } else {
        rc = storage_.commit();
        if (rc == 0) ended();
    }
    if (rc) rollback();
    return rc;
}

void UnitOfWork::rollback() {
    if (!active_) return;
    ended();
    if (!storage_.inTransaction()) return;
    // Undoing is the way out of a failure: the failure stays the current error.
    const ErrorState kept = currentError();
    if (!joined()) {
        (void)storage_.rollback();  // failing, the database drops the transaction itself
    } else if (storage_.savepoints_ >= savepoint_) {
        (void)storage_.backend().rollbackTo(savepointName(savepoint_));  // failing, the caller's rollback undoes it
        storage_.savepoints_ = savepoint_ - 1;
        storage_.wrote();
    }
    restoreError(kept);
}

}  // namespace rt
