#pragma once
// What the storage layer asks of a database engine. SQLite is the one backend today; a
// client-server one can be put behind the same interface. All results are the runtime's
// error codes (0 = done), with the current error set (runtime/errors.h).
#include <string>
#include <vector>

#include "runtime/storage/decl.h"
#include "runtime/storage/record.h"

namespace rt {

// A stored table: where it lives and its declaration.
struct TableRef {
    std::string schema;  // the backend's name for the location
    const FileDecl* decl = nullptr;
};

struct StoredRow {
    long long pos = 0;  // the record's place in the file (stable while it exists)
    long long ver = 0;  // bumped by every write: change detection
};

// One step of reading in an order: from a boundary, forwards or backwards.
struct SeekRequest {
    int key = -1;                      // key index; -1 is record order
    const Record* boundary = nullptr;  // key values to start from; null: from the start/end
    long long boundaryPos = 0;         // record place that breaks ties among equal key values
    bool forward = true;
    int limit = 1;
    // Fields (slots) every row read holds at their value in `fixedValues`: read as a range
    // of an index that leads with them and goes on as the key (the backend's own index
    // where no declared key does).
    std::vector<int> fixedSlots;
    const Record* fixedValues = nullptr;
};

class StorageBackend {
public:
    virtual ~StorageBackend() = default;

    // Makes a location usable: a folder (its database) or a one-table database file.
    // `create` allows making it when it is missing; otherwise a missing one is 2.
    virtual int attach(const std::string& path, bool create, std::string& schema) = 0;
    virtual void detach(const std::string& schema) = 0;

    // 0 usable, 2 missing, 46 keys must be rebuilt, 47 layout differs from the declaration.
    virtual int checkTable(const TableRef& t) = 0;
    virtual int createTable(const TableRef& t) = 0;
    virtual int rebuildKeys(const TableRef& t) = 0;

    // Reads up to req.limit rows in order after (or before) the boundary: meta holds one
    // entry per row read, rows the rows first (records it holds already are read into).
    virtual int seek(const TableRef& t, const SeekRequest& req, std::vector<Record>& rows,
                     std::vector<StoredRow>& meta) = 0;
    virtual int getByPos(const TableRef& t, long long pos, Record& row, StoredRow& meta) = 0;
    // The first record in key order whose key fields equal those of `values`.
    virtual int getByKey(const TableRef& t, int key, const Record& values, Record& row, StoredRow& meta) = 0;
    // Every record whose first `parts` key fields equal those of `values`, in key order;
    // rows and meta as for seek.
    virtual int readKeyRange(const TableRef& t, int key, int parts, const Record& values, std::vector<Record>& rows,
                             std::vector<StoredRow>& meta) = 0;
    // Every record that holds the `fixed` fields (slots) at their values in `low` and field
    // `slot` between its values in `low` and `high` (both included), in record order, read
    // as one range of an index; rows and meta as for seek.
    virtual int readBetween(const TableRef& t, const std::vector<int>& fixed, int slot, const Record& low,
                            const Record& high, std::vector<Record>& rows, std::vector<StoredRow>& meta) = 0;
    virtual int insert(const TableRef& t, const Record& row, StoredRow& meta) = 0;
    // expectVer >= 0: refuse with 89 when the stored version differs.
    virtual int update(const TableRef& t, const Record& row, StoredRow& meta, long long expectVer) = 0;
    virtual int remove(const TableRef& t, long long pos) = 0;
    virtual int count(const TableRef& t, long long& n) = 0;
    virtual int empty(const TableRef& t) = 0;
    // The first unique key (index) that `row` would duplicate, other than row `pos`; -1.
    virtual int duplicateKey(const TableRef& t, const Record& row, long long pos) = 0;

    // A consistent copy of a location's database (what other stations write is wholly in
    // it or not at all) written to `target`.
    virtual int snapshot(const std::string& path, const std::string& target) = 0;

    // The folder (shared by the stations) where the backend keeps what its commits over
    // several folders need to stay whole after a crash.
    virtual void setHome(const std::string& folder) = 0;

    virtual int begin(int waitMs) = 0;
    virtual int commit() = 0;
    virtual int rollback() = 0;
    virtual bool inTransaction() const = 0;
    // Whether the open transaction keeps every other station from writing the table until
    // it ends: only then do rows read in it stay what the table holds.
    virtual bool excludesOtherWriters(const TableRef& t) const = 0;
    // A part of the open transaction that can be undone alone: marked, let go into the
    // transaction, or undone (and let go).
    virtual int savepoint(const std::string& name) = 0;
    virtual int release(const std::string& name) = 0;
    virtual int rollbackTo(const std::string& name) = 0;
};

}  // namespace rt
