// The SQLite backend's transactions and savepoints.
#include "runtime/storage/sqlite_backend.h"

#include <sqlite3.h>

#include "runtime/errors.h"
#include "runtime/storage/folder_vfs.h"
#include "runtime/storage/sqlite_text.h"

namespace rt {

using namespace sqlite_text;

bool SqliteBackend::beginOwnSavepoint(const char* name, bool& own) {
    own = sqlite3_get_autocommit(db_) != 0;
    return !(own && exec(std::string("SAVEPOINT ") + name));
}

int SqliteBackend::endOwnSavepoint(const char* name, bool own, int r) {
    if (!own) return r;
    // Rolling back and letting go succeed or fail by themselves: the step's error stands.
    const ErrorState err = currentError();
    if (r) exec(std::string("ROLLBACK TO ") + name);
    const int released = exec(std::string("RELEASE ") + name);
    if (released && sqlite3_get_autocommit(db_) == 0) {
        // Letting go of it commits, which waits for other stations' reads; when they kept
        // on, the change is undone whole, never left open for later writes to join.
        const ErrorState failed = currentError();
        exec("ROLLBACK");
        if (!r) {
            restoreError(failed);
            return released;
        }
    }
    if (r) restoreError(err);
    return r;
}

int SqliteBackend::begin(int waitMs) {
    if (sqlite3_get_autocommit(db_) == 0) {
        setError(LogoutAlreadyActive);
        return LogoutAlreadyActive;
    }
    if (int r = moveHome()) return r;
    vfs_->settleReceipts();
    sqlite3_busy_timeout(db_, waitMs);
    int r = exec("BEGIN IMMEDIATE");
    sqlite3_busy_timeout(db_, busyWaitMs_);
    return r;
}

int SqliteBackend::commit() {
    if (sqlite3_get_autocommit(db_) != 0) {
        setError(NoLogoutActive);
        return NoLogoutActive;
    }
    const int r = exec("COMMIT");
    // Its journals gone, a commit over several folders needs its receipt no more.
    vfs_->settleReceipts();
    return r;
}

int SqliteBackend::rollback() {
    if (sqlite3_get_autocommit(db_) != 0) {
        setError(NoLogoutActive);
        return NoLogoutActive;
    }
    rangeIndexes_.clear();  // an index a range read made in it goes too: made again on next use
    return exec("ROLLBACK");
}

bool SqliteBackend::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

bool SqliteBackend::excludesOtherWriters(const TableRef& t) const {
    // A write transaction on the table's database holds its reserved lock: no other
    // connection writes that database before it ends. A transaction that only read it
    // (or none) keeps nobody out.
    return !t.schema.empty() && sqlite3_get_autocommit(db_) == 0 &&
           sqlite3_txn_state(db_, t.schema.c_str()) == SQLITE_TXN_WRITE;
}

// Names come from the storage layer (never from values), so they are written in the text.
int SqliteBackend::savepoint(const std::string& name) {
    if (sqlite3_get_autocommit(db_) != 0) {
        setError(NoLogoutActive);
        return NoLogoutActive;
    }
    return exec("SAVEPOINT " + quote(name));
}

int SqliteBackend::release(const std::string& name) { return exec("RELEASE " + quote(name)); }

int SqliteBackend::rollbackTo(const std::string& name) {
    rangeIndexes_.clear();
    int r = exec("ROLLBACK TO " + quote(name));
    if (r) return r;
    return exec("RELEASE " + quote(name));
}

}  // namespace rt
