#pragma once
// A unit of work over named files: the outermost unit starts the transaction and alone
// commits it; a unit started while one is open joins it through a savepoint, so that its
// rollback undoes only its own writes. Whatever is not committed is rolled back when the
// unit goes out of scope, on every way out (return, error, exception).
#include <initializer_list>
#include <vector>

#include "runtime/storage/storage.h"

namespace rt {

class UnitOfWork {
public:
    explicit UnitOfWork(Storage& storage = Storage::current()) : storage_(storage) {}
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    // Starts the unit over the files, waiting up to `seconds` for other stations; the
    // runtime's code of the start (32 locked elsewhere, 33 not open ...).
    [[nodiscard]] int start(double seconds, std::initializer_list<DataFile*> files);
    [[nodiscard]] int start(double seconds, const std::vector<DataFile*>& files);
    // The outermost unit commits the transaction; a joined one hands its writes to the
    // caller's. Not 0: nothing was committed and the unit is rolled back.
    [[nodiscard]] int commit();
    // Undoes the unit's own writes now.
    void rollback();

    bool active() const { return active_; }
    // Runs inside a transaction the caller opened.
    bool joined() const { return savepoint_ > 0; }

private:
    friend class Storage;
    void opened();
    void ended();

    Storage& storage_;
    UnitOfWork* outer_ = nullptr;
    bool active_ = false;
    int savepoint_ = 0;  // the depth of its savepoint; 0 when it owns the transaction
};

}  // namespace rt
