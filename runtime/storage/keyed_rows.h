#pragma once
// The rows of one key range of a file, read in one statement and then handed to the
// file's keyed reads (GET) on that key: a billing run reads a row or two per patient, and
// a statement run per row costs several times the reading itself. The rows answer only
// inside the transaction that read them and only until anything in this process writes
// their table; otherwise a read goes to the
// database as always. Rows are kept only when the backend's transaction keeps other
// stations from writing their table (a backend that locks less reads them each time).
// Keys with a real or a case-blind part are never answered here.
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/storage/backend.h"
#include "runtime/storage/decl.h"
#include "runtime/storage/record.h"

namespace rt {

class DataFile;

class KeyedRows {
public:
    // The rows whose first `parts` fields of `key` equal those of `values` (a record of
    // the file). Reads nothing outside a transaction.
    KeyedRows(DataFile& file, Key key, int parts, const Record& values);
    ~KeyedRows();
    KeyedRows(const KeyedRows&) = delete;
    KeyedRows& operator=(const KeyedRows&) = delete;

    // Answers a keyed read of `file` on `key` for the key values in `values`: true with
    // `rc` 0 and the row in `row`, or `rc` 35 (not found) when the range holds none; false
    // when the read must go to the database.
    bool answer(const DataFile& file, int key, const Record& values, Record& row, StoredRow& meta, int& rc) const;
    // Whether the rows still answer (tests).
    bool answering() const { return !stale_; }

private:
    friend class Storage;
    // Something wrote `file` (null: the transaction ended or part of it was undone).
    void wrote(const DataFile* file);

    DataFile* file_;
    TableRef table_;
    int key_;
    int parts_;
    std::string prefix_;  // the fixed parts' values, as keyText gives them
    bool stale_ = true;
    std::vector<Record> rows_;
    std::vector<StoredRow> meta_;
    std::unordered_map<std::string, size_t> byKey_;  // the first row of each key value
};

}  // namespace rt
