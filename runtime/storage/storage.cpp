/*
 * Holds one process's database connection, a DataFile per declaration and the test fault lists,
 * and runs the transaction. The first Storage built while none is current becomes current.
 * `logout` first waits on other stations' lock files via `claim`, then starts the backend
 * transaction with whatever time is left. `commit` and `rollback` reset the unit-of-work state and
 * call `wrote` so that kept rows are read again.
 */
#include "runtime/storage/storage.h"

#include <thread>

#include "runtime/errors.h"
#include "runtime/open_transaction.h"
#include "runtime/storage/keyed_rows.h"
#include "runtime/storage/lock_file.h"
#include "runtime/storage/sqlite_backend.h"
#include "runtime/storage/storage_notices.h"
#include "runtime/storage/unit_of_work.h"

namespace rt {

namespace {
Storage* currentStorage = nullptr;
}

// The lambda's static counter gives each Storage the next number from 1. A FileDef's cached
// `servedBy_` therefore matches only the storage that cached it, even one later built at the same
// address.
Storage::Storage(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)), backend_(std::make_unique<SqliteBackend>()), number_([] {
          static unsigned long long last = 0;
          return ++last;
      }()) {
    if (!currentStorage) setCurrent(this);
    setDataFolder(dataFolder_);
}

void Storage::setDataFolder(std::filesystem::path folder) {
    // A relative folder (as older settings recorded it) is taken from where the program
    // runs, once: every path below is built on the whole one.
    std::error_code ec;
    if (!folder.empty() && folder.is_relative()) {
        auto whole = std::filesystem::absolute(folder, ec);
        if (!ec) folder = whole;
    }
    dataFolder_ = folder.lexically_normal();
    // An empty data folder puts the backend's home in the system temp directory.
    auto home = dataFolder_.empty() ? std::filesystem::temp_directory_path(ec) : dataFolder_;
    backend_->setHome(home.lexically_normal().string());
}

Storage::~Storage() {
    // The open transaction is undone before the DataFiles it used are destroyed.
    if (backend_->inTransaction()) backend_->rollback();
    files_.clear();
    if (currentStorage == this) setCurrent(nullptr);
}

Storage& Storage::current() {
    if (!currentStorage) {
        // Built on the working directory only when nothing has set a current storage, and it lives
        // until the program ends.
        static Storage fallback{std::filesystem::current_path()};
        currentStorage = &fallback;
    }
    return *currentStorage;
}

void Storage::setCurrent(Storage* s) {
    currentStorage = s;
    // The hook reads `currentStorage` when it runs, so it rolls back whichever storage is current
    // then, not necessarily `s`.
    setOpenTransactionRollback([] {
        if (currentStorage) currentStorage->rollbackInnermost();
    });
}

DataFile& Storage::file(const FileDef& def) {
    if (def.servedBy_ == number_) return *def.served_;
    DataFile& f = file(def.decl());
    def.servedBy_ = number_;
    def.served_ = &f;
    return f;
}

DataFile& Storage::file(const FileDecl& decl) {
    auto& slot = files_[&decl];
    if (!slot) slot = std::make_unique<DataFile>(*this, decl);
    return *slot;
}

int Storage::logout(double seconds, std::initializer_list<DataFile*> files) {
    return logout(seconds, std::vector<DataFile*>(files));
}

int Storage::logout(double seconds, const std::vector<DataFile*>& files) {
    if (backend_->inTransaction()) {
        setError(LogoutAlreadyActive);
        return LogoutAlreadyActive;
    }
    // For example, 2.5 seconds gives a deadline 2500 ms ahead; `claim` spends part of it, and
    // `begin` gets the rest, clamped at 0.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(seconds * 1000));
    if (int rc = claim(deadline, files)) return rc;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    savepoints_ = 0;
    innermost_ = nullptr;
    wrote();  // rows kept from an earlier transaction no longer answer
    const int rc = backend_->begin(int(std::max<long long>(left.count(), 0)));
    // Runs whether or not `begin` succeeded.
    tellStorageNotices();
    return rc;
}

int Storage::claim(std::chrono::steady_clock::time_point deadline, const std::vector<DataFile*>& files) {
    for (auto* f : files)
        if (!f->isOpen()) {
            setError(FileNotOpen);
            return FileNotOpen;
        }
    // Files locked by another station keep the transaction waiting, as its writes would.
    for (auto* f : files) {
        if (f->lockedHere()) continue;
        LockFile probe(f->lockFolder() / (f->decl().table + ".lock"));
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Every file waits on the same deadline, so all waits together stay within it. The first
        // file that stays locked ends the claim, and later files are not probed.
        if (!probe.lock(false, std::max(left, std::chrono::milliseconds(0)))) return lockFailure(probe);
    }
    return 0;
}

void Storage::wrote(const DataFile* file) {
    ++writeSerial_;
    for (auto* rows : keyedRows_) rows->wrote(file);
}

int Storage::commit() {
    int r = backend_->commit();
    // On a failed commit the transaction may still be open, so its units stay recorded. Kept rows
    // are dropped either way.
    if (r == 0) {
        savepoints_ = 0;
        innermost_ = nullptr;
    }
    wrote();
    return r;
}

int Storage::rollback() {
    // Reset before the backend call, even when no transaction is open.
    savepoints_ = 0;
    innermost_ = nullptr;
    int r = backend_->rollback();
    wrote();
    return r;
}

bool Storage::inTransaction() const { return backend_->inTransaction(); }

void Storage::rollbackInnermost() {
    if (innermost_)
        innermost_->rollback();
    else if (inTransaction())
        (void)rollback();  // 91 only: nothing was open
}

void Storage::setSyncs(bool on) { SqliteBackend::setSyncs(on); }

bool Storage::syncs() { return SqliteBackend::syncs(); }

std::string Storage::folderDatabaseName() { return SqliteBackend::kFolderDatabase; }

int Storage::snapshotFolder(const std::filesystem::path& folder, const std::filesystem::path& target) {
    return backend_->snapshot((folder / folderDatabaseName()).string(), target.string());
}

void Storage::failWrite(const std::string& file, int nth, int code) { faults_.push_back(Fault{file, nth, code}); }

int Storage::injectedFault(const DataFile& f, std::vector<Fault>& faults) {
    // Every matching fault counts down until one reaches zero; that one fires and is removed. For
    // example, failWrite("X",3,c) lets two writes through and fails the third with c.
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (it->file != f.decl().name && it->file != f.decl().diskName && it->file != f.decl().table) continue;
        if (--it->remaining > 0) continue;
        int code = it->code;
        faults.erase(it);
        return code;
    }
    return 0;
}

}  // namespace rt
