#pragma once
// The storage of one process: its database connection, its data folder, the process-wide
// DataFile of each declared file, the transaction, and the fault injection tests use.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/storage/backend.h"
#include "runtime/storage/data_file.h"

namespace rt {

class UnitOfWork;
class KeyedRows;

class Storage {
public:
    explicit Storage(std::filesystem::path dataFolder = {});
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // The storage the process works on; set by the program (or a test) at start.
    static Storage& current();
    static void setCurrent(Storage* s);

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    void setDataFolder(std::filesystem::path folder);

    // The process-wide file of a declaration.
    DataFile& file(const FileDef& def);
    DataFile& file(const FileDecl& decl);

    // Starts a transaction over the files, waiting up to `seconds` for other stations
    // (their locks and transactions); 32 when they kept them, 56 when one is open already.
    // Code above the storage layer works through a UnitOfWork (unit_of_work.h), which nests.
    [[nodiscard]] int logout(double seconds, std::initializer_list<DataFile*> files);
    [[nodiscard]] int logout(double seconds, const std::vector<DataFile*>& files);
    [[nodiscard]] int commit();
    // Ends the open transaction undone; 91 when none is open (nothing to undo).
    int rollback();
    bool inTransaction() const;
    // Rolls back the innermost unit of work (its own writes only), or the whole
    // transaction when no unit is open: the way out of a failure kept by the system.
    void rollbackInnermost();

    // Whether a commit waits until the disk holds it (the default). Test folders that no
    // test kills turn it off to run fast, at the price of their last commits on a power
    // cut; production never does. Taken by the folders reached after the change.
    static void setSyncs(bool on);
    static bool syncs();

    // The file that holds a folder's data files, and a consistent copy of it: what other
    // stations write is wholly in the copy or not at all.
    static std::string folderDatabaseName();
    [[nodiscard]] int snapshotFolder(const std::filesystem::path& folder, const std::filesystem::path& target);

    // Test hook: the nth write (add, put or delete) from now on the named file (its
    // declared name or disk name) fails with `code` and writes nothing.
    void failWrite(const std::string& file, int nth, int code);
    // Test hook: the next read of many rows at once (readRange, readBetween) of the named
    // file fails with `code`.
    void failRangeRead(const std::string& file, int code) { readFaults_.push_back(Fault{file, 1, code}); }
    void clearFaults() {
        faults_.clear();
        readFaults_.clear();
    }
    // Test hook: caps the wait of "Recover=n".
    void setRecoverWaitCap(std::chrono::milliseconds cap) { recoverCap_ = cap; }

    StorageBackend& backend() { return *backend_; }
    // Bumped by every write and rollback in this process: read-ahead rows older than the
    // last write are read again.
    unsigned long long writeSerial() const { return writeSerial_; }

private:
    friend class FileCursor;
    friend class DataFile;
    friend class UnitOfWork;
    friend class KeyedRows;
    // Waits up to the deadline for other stations' locks on the files; 0, 33 or 32.
    int claim(std::chrono::steady_clock::time_point deadline, const std::vector<DataFile*>& files);
    int injectedFault(const DataFile& f) { return injectedFault(f, faults_); }
    int injectedReadFault(const DataFile& f) { return injectedFault(f, readFaults_); }
    // A write to `file`, or (null) an end or undoing of transaction work: rows kept to
    // answer reads from may no longer be what the database holds.
    void wrote(const DataFile* file = nullptr);

    std::filesystem::path dataFolder_;
    std::unique_ptr<StorageBackend> backend_;
    std::unordered_map<const FileDecl*, std::unique_ptr<DataFile>> files_;
    struct Fault {
        std::string file;
        int remaining;
        int code;
    };
    std::vector<Fault> faults_, readFaults_;
    static int injectedFault(const DataFile& f, std::vector<Fault>& faults);
    std::chrono::milliseconds recoverCap_{std::chrono::hours(1)};
    unsigned long long writeSerial_ = 1;
    const unsigned long long number_;  // unique in the process, never reused
    std::vector<KeyedRows*> keyedRows_;  // those alive, which keyed reads ask first
    int savepoints_ = 0;               // units joined into the open transaction
    UnitOfWork* innermost_ = nullptr;  // the unit a kept error rolls back
};

// The process-wide file of a declaration in the current storage.
inline DataFile& fileOf(const FileDef& def) { return Storage::current().file(def); }

}  // namespace rt
