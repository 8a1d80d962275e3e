#pragma once
// Data files and the verbs the system uses on them. A DataFile is the process-wide record
// buffer, open counter and sequential position of one declared file; a FileCursor is a
// reading position with its own record copy, for windows that must not disturb the
// process-wide buffer. Verbs return the runtime's error code (0 = done) and set the
// current error.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/backend.h"
#include "runtime/storage/decl.h"
#include "runtime/storage/record.h"

namespace rt {

class Storage;
class DataFile;
class LockFile;

// Open modes: access (0 read, 1 write, 2 read/write) plus sharing (16 deny all, 32 deny
// write, 48 deny read, 64 deny none).
enum OpenMode : int {
    ReadOnlyDenyNone = 0x40,
    ReadWriteDenyNone = 0x42,
    ReadWriteDenyAll = 0x12,
    ReadWriteDenyWrite = 0x22
};

class FileCursor {
public:
    explicit FileCursor(DataFile& file);
    virtual ~FileCursor() = default;
    FileCursor(const FileCursor&) = delete;
    FileCursor& operator=(const FileCursor&) = delete;

    Record& rec() { return rec_; }
    const Record& rec() const { return rec_; }
    DataFile& file() { return *file_; }

    // Sequence in key order from its start (next) or end (previous).
    void set(Key k);
    // Sequence in key order from the key values now in the record (the runtime's SET(key,key)).
    void setFromRecord(Key k);
    // Sequence in record order, from the start or from a record's place.
    void setOrder();
    void setOrder(long long pointer);
    [[nodiscard]] int next();
    [[nodiscard]] int previous();

    // The first record whose key fields equal those in the record.
    [[nodiscard]] int get(Key k);
    // The record at a place in the file.
    [[nodiscard]] int getPointer(long long pointer);
    [[nodiscard]] int add();
    // Writes the record last read (or added); 89 when watched and changed meanwhile.
    [[nodiscard]] int put();
    // Deletes the record last read.
    [[nodiscard]] int erase();
    // Arms change detection for the next read.
    void watch();

    // The place of the record last read (0 when none).
    long long pointer() const { return curPos_; }
    // The position of the record last read in key order / record order, as a text.
    std::string position(Key k) const;
    std::string position() const;
    // Positions the sequence so that next (or previous) reads the record at `position`.
    [[nodiscard]] int reset(Key k, const std::string& position);
    [[nodiscard]] int reset(const std::string& position);
    // Reads the record at `position` again.
    [[nodiscard]] int reget(const std::string& position);

    // Sequences set from now on read only the records whose `fields` hold the values they
    // have in `values` (a record of the file); no fields: every record.
    void setRange(const std::vector<Fld>& fields, const Record& values);

    // Records read per round trip once a sequence is under way (hint, grows by itself).
    void setReadAhead(int rows) { readAhead_ = rows > 0 ? rows : 1; }

    // The unique key the record would duplicate (after an add or put failed with 40).
    Key duplicateKey() const;

protected:
    FileCursor(DataFile& file, const FileDecl& decl);
    int read(bool forward);
    void arm(int key, bool hasValues, const Record* values, long long fwdPos, long long backPos);
    void took(const StoredRow& meta);
    // The records stay allocated: the next batch is read into them.
    void dropBatch() {
        batchMeta_.clear();
        batchNext_ = 0;
    }
    bool beforeWrite(int& rc, std::string_view verb);
    long long decodePosition(const std::string& text, int key, Record* values) const;

    DataFile* file_;
    Record rec_;
    // A keyed read lands here and is swapped into rec_; it keeps its texts' room for the
    // next read. Made at the first such read.
    std::optional<Record> scratch_;
    // Sequence: key (-1 record order), anchor values (key fields of the record read last,
    // or of the starting values), places on either side.
    int seqKey_ = -1;
    bool seqSet_ = false;
    bool anchorValues_ = false;
    Record anchor_;
    long long fwdPos_ = 0, backPos_ = 0;
    // Rows read ahead in the current direction: the first batchMeta_.size() of batch_.
    std::vector<Record> batch_;
    std::vector<StoredRow> batchMeta_;
    size_t batchNext_ = 0;
    bool batchForward_ = true;
    unsigned long long batchSerial_ = 0;
    std::chrono::steady_clock::time_point batchTime_;
    int readAhead_ = 1;
    std::vector<int> rangeSlots_;
    std::optional<Record> rangeValues_;
    int run_ = 0;  // rows read in this direction since the last positioning
    // Current record.
    long long curPos_ = 0;
    long long curVer_ = 0;
    bool failedAdd_ = false;  // the last write was an add that failed
    bool watchNext_ = false;
    bool watched_ = false;
    long long watchedVer_ = -1;
};

class DataFile : public FileCursor {
public:
    DataFile(Storage& storage, const FileDecl& decl);
    ~DataFile() override;

    const FileDecl& decl() const { return *decl_; }
    Storage& storage() { return *storage_; }

    // The process-wide open counter of the file.
    int used = 0;

    // The file's name as shown in messages: its disk name, or the path it was pointed at.
    std::string name() const;
    // Points the file at another place: a bare name stays in the data folder, a path with
    // a folder lives in that folder's database.
    void setName(const std::string& path);
    // A file that travels alone: a one-table database file at `path`.
    void setStandalone(const std::filesystem::path& path);

    [[nodiscard]] int open(int mode = ReadWriteDenyNone);
    [[nodiscard]] int close();
    bool isOpen() const { return open_; }
    // Makes the file (empty), replacing one that exists.
    [[nodiscard]] int create();
    // Driver options: "Recover=n" (the next open waits up to n seconds for a file held
    // exclusively by another station), "QUICKSCAN=on|off" (accepted).
    [[nodiscard]] int send(const std::string& option);
    // Rebuilds the file's keys.
    [[nodiscard]] int build();
    long long records();
    [[nodiscard]] int empty();
    // Locks the file against other stations' locks and transactions, waiting up to
    // `seconds`; 32 when another station holds it.
    [[nodiscard]] int lock(int seconds = 0);
    void unlock();
    bool lockedHere() const;

    TableRef table() const { return TableRef{schema_, decl_}; }

    // Every record whose first `parts` fields of `key` equal those of `values`, in key
    // order, read in one statement into rows (records it holds already are read into; the
    // rows read are the first places.size()).
    [[nodiscard]] int readRange(Key key, int parts, const Record& values, std::vector<Record>& rows,
                                std::vector<StoredRow>& places);

    // Records kept for reading many rows at once (a run's patients, rows kept to answer
    // keyed reads): taken for the length of the work and given back, so that the next
    // run reads into them instead of making them again.
    std::vector<Record> takeSpareRows() { return std::move(spareRows_); }
    void keepSpareRows(std::vector<Record>&& rows);
    // Reaches the database of the file's folder (making it when `create`): the engine
    // cannot do that inside a transaction, so a transaction that creates the file comes
    // after it.
    int locate(bool create);

private:
    friend class FileCursor;
    friend class Storage;
    std::filesystem::path databasePath() const;
    std::filesystem::path lockFolder() const;

    Storage* storage_;
    const FileDecl* decl_;
    std::string name_;
    std::filesystem::path standalone_;
    std::string schema_;
    bool open_ = false;
    int recoverSeconds_ = 0;
    std::unique_ptr<LockFile> openLock_;
    std::unique_ptr<LockFile> fileLock_;
    std::vector<Record> spareRows_;
};

}  // namespace rt
