/*
 * Reads and writes one stored table. FileCursor keeps the current record, its place and version,
 * and a sequence position: a key, anchor values and the places that break ties. DataFile adds
 * naming, opening, locking and whole-table operations over its Storage's backend. next and
 * previous fill a batch with one seek and serve rows from it for as long as it stays usable. Each
 * served row becomes the anchor the next seek starts from. Each write passes the write guard and
 * the injected-fault check, and on success tells the storage it wrote.
 */
#include "runtime/storage/data_file.h"

#include <time.h>

#include <climits>
#include <cstdio>
#include <sstream>

#include "runtime/errors.h"
#include "runtime/storage/keyed_rows.h"
#include "runtime/storage/lock_file.h"
#include "runtime/storage/sqlite_backend.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/storage_notices.h"
#include "runtime/storage/write_guard.h"

namespace fs = std::filesystem;

namespace rt {

namespace {
// Upper bound on the rows a single seek asks for, however long a run grows.
constexpr int kMaxReadAhead = 256;
// Rows read ahead are served only this long; after that the file is read again, so a
// sequence never shows another station's older state for longer.
constexpr auto kReadAheadLife = std::chrono::milliseconds(100);

// The clock of the scheduler's tick: a few milliseconds fine, far finer than the life above,
// and read without the hardware counter the precise clock reads at every row served.
std::chrono::steady_clock::time_point coarseNow() {
    // Only ever compared with other coarseNow values, never with steady_clock::now().
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(t.tv_sec) +
                                                                        std::chrono::nanoseconds(t.tv_nsec)));
}

// Sets the current error and hands back the same code, so a failure is reported in one return.
int fail(int code) {
    setError(code);
    return code;
}

// Reals get 17 significant digits so that strtod in decodePosition reads back the same double;
// other kinds use their string form.
std::string slotText(const Record& r, int slot) {
    const auto& sd = r.decl().columns[slot];
    if (slotKind(sd.type) == SlotKind::Real) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", r.slot(slot).r);
        return buf;
    }
    return r.getString(Fld{slot, 1});
}
}  // namespace

// ---- FileCursor -------------------------------------------------------------------------

FileCursor::FileCursor(DataFile& file) : FileCursor(file, file.decl()) {}

FileCursor::FileCursor(DataFile& file, const FileDecl& decl) : file_(&file), rec_(decl), anchor_(decl) {}

// Starts a new sequence. The anchor takes only the key's fields from values. fwdPos and backPos
// are the places a first forward or backward read starts after or before. The run and any batch
// are dropped, so the next read always seeks.
void FileCursor::arm(int key, bool hasValues, const Record* values, long long fwdPos, long long backPos) {
    seqKey_ = key;
    seqSet_ = true;
    anchorValues_ = hasValues;
    if (hasValues && values && key >= 0)
        for (const auto& p : file_->decl().keys[key].parts) anchor_.slot(p.slot) = values->slot(p.slot);
    fwdPos_ = fwdPos;
    backPos_ = backPos;
    run_ = 0;
    dropBatch();
}

void FileCursor::set(Key k) { arm(k.index, false, nullptr, 0, 0); }

// LLONG_MIN and LLONG_MAX let the first read in either direction include every row whose key
// equals the record's, whatever its place.
void FileCursor::setFromRecord(Key k) { arm(k.index, true, &rec_, LLONG_MIN, LLONG_MAX); }

void FileCursor::setOrder() { arm(-1, false, nullptr, 0, 0); }

// setOrder(42) arms places 41 and 43, so next() and previous() both start at row 42 when it
// exists.
void FileCursor::setOrder(long long pointer) { arm(-1, true, nullptr, pointer - 1, pointer + 1); }

void FileCursor::setRange(const std::vector<Fld>& fields, const Record& values) {
    rangeSlots_.clear();
    for (const Fld& f : fields) rangeSlots_.push_back(f.slot);
    // No fields clears the range. Otherwise the values are kept in the cursor's own record, reused
    // when it exists, so the caller's record need not stay alive.
    if (rangeSlots_.empty())
        rangeValues_.reset();
    else if (rangeValues_)
        rangeValues_->copyValues(values);
    else
        rangeValues_.emplace(values);
    dropBatch();  // rows read ahead may lie outside the new range
}

int FileCursor::next() { return read(true); }
int FileCursor::previous() { return read(false); }

// A watch asked for by watch() attaches to the very next row read and to no other; any later read
// clears it.
void FileCursor::took(const StoredRow& meta) {
    curPos_ = meta.pos;
    curVer_ = meta.ver;
    if (watchNext_) {
        watched_ = true;
        watchedVer_ = meta.ver;
        watchNext_ = false;
    } else {
        watched_ = false;
    }
}

int FileCursor::read(bool forward) {
    if (!file_->isOpen()) return fail(FileNotOpen);
    if (!seqSet_) return fail(RecordNotAvailable);
    auto& storage = file_->storage();
    // Batch rows are served only while rows remain, the direction is unchanged, nothing has been
    // written through the storage since the read, and the batch is under 100 ms old.
    bool usable = batchNext_ < batchMeta_.size() && batchForward_ == forward && batchSerial_ == storage.writeSerial() &&
                  coarseNow() - batchTime_ < kReadAheadLife;
    if (!usable) {
        // Turning round restarts the run, so the first seek the other way asks for one row, or
        // readAhead_ rows when that is more.
        if (batchForward_ != forward) run_ = 0;
        // Rows read ahead and left unread because of a write: the sequence writes as it
        // goes, so the next round trip reads only as many as it took since the last one.
        else if (batchNext_ < batchMeta_.size() && batchSerial_ != storage.writeSerial())
            run_ = int(batchNext_);
        dropBatch();
        SeekRequest req;
        req.key = seqKey_;
        req.forward = forward;
        if (anchorValues_) {
            req.boundary = &anchor_;
            req.boundaryPos = forward ? fwdPos_ : backPos_;
        }
        // A sequence that goes on reads more rows per round trip.
        req.limit = std::min(kMaxReadAhead, std::max(readAhead_, run_ < 2 ? 1 : run_));
        if (rangeValues_) {
            req.fixedSlots = rangeSlots_;
            req.fixedValues = &*rangeValues_;
        }
        int rc = storage.backend().seek(file_->table(), req, batch_, batchMeta_);
        if (rc) return rc;
        // An empty answer ends the sequence in this direction; the batch stays dropped, so the
        // next call seeks again.
        if (batchMeta_.empty()) return fail(RecordNotAvailable);
        batchForward_ = forward;
        batchSerial_ = storage.writeSerial();
        batchTime_ = coarseNow();
    }
    Record& row = batch_[batchNext_];
    const StoredRow& meta = batchMeta_[batchNext_];
    ++batchNext_;
    ++run_;
    rec_.swapValues(row);
    // The anchor and both tie places move to the row served. A later seek, after a write or a
    // turn, then resumes just past it in either direction.
    if (seqKey_ >= 0)
        for (const auto& p : file_->decl().keys[seqKey_].parts) anchor_.slot(p.slot) = rec_.slot(p.slot);
    anchorValues_ = true;
    fwdPos_ = backPos_ = meta.pos;
    took(meta);
    clearError();
    return 0;
}

int FileCursor::get(Key k) {
    if (!file_->isOpen()) return fail(FileNotOpen);
    StoredRow meta;
    int rc = 0;
    // Row sets the storage already holds answer first. The first one that claims the lookup ends
    // the search, and its code is returned as is.
    for (const KeyedRows* kept : file_->storage().keyedRows_)
        if (kept->answer(*file_, k.index, rec_, rec_, meta, rc)) {
            if (rc == 0) took(meta);
            return rc;
        }
    // scratch_ is made once and reused. rec_ holds the key being searched, so it is only replaced
    // once a row is found.
    Record& row = scratch_ ? *scratch_ : scratch_.emplace(rec_.decl());
    rc = file_->storage().backend().getByKey(file_->table(), k.index, rec_, row, meta);
    if (rc) return rc;
    rec_.swapValues(row);
    took(meta);
    return 0;
}

int FileCursor::getPointer(long long pointer) {
    if (!file_->isOpen()) return fail(FileNotOpen);
    StoredRow meta;
    Record& row = scratch_ ? *scratch_ : scratch_.emplace(rec_.decl());
    int rc = file_->storage().backend().getByPos(file_->table(), pointer, row, meta);
    if (rc) return rc;
    rec_.swapValues(row);
    took(meta);
    return 0;
}

bool FileCursor::beforeWrite(int& rc, std::string_view verb) {
    if (!file_->isOpen()) {
        rc = fail(FileNotOpen);
        return false;
    }
    if ((rc = WriteGuard::check(*file_, verb)) != 0) return false;
    // After the write guard, the storage may inject a fault for this file; an injected
    // FileSystemError is set as a file error.
    if (int code = file_->storage().injectedFault(*file_)) {
        if (code == FileSystemError)
            setFileError(5, "Injected write failure");
        else
            setError(code);
        rc = code;
        return false;
    }
    return true;
}

int FileCursor::add() {
    int rc = 0;
    if (!beforeWrite(rc, "add")) return rc;
    StoredRow meta;
    rc = file_->storage().backend().insert(file_->table(), rec_, meta);
    // duplicateKey uses this to search against every stored row rather than leaving out the last
    // place.
    failedAdd_ = rc != 0;
    if (rc) return rc;
    file_->storage().wrote(file_);
    curPos_ = meta.pos;
    curVer_ = meta.ver;
    // A newly added row starts unwatched, so a later put does not check its version.
    watched_ = false;
    return 0;
}

int FileCursor::put() {
    int rc = 0;
    if (!beforeWrite(rc, "put")) return rc;
    // Place 0 means there is no current row, as after open, erase or empty.
    if (curPos_ == 0) return fail(RecordNotAvailable);
    failedAdd_ = false;
    StoredRow meta{curPos_, curVer_};
    // Under a watch, the backend refuses with 89 when another write changed the row since it was
    // read. The new version then becomes the watched one, so repeated puts go on working.
    rc = file_->storage().backend().update(file_->table(), rec_, meta, watched_ ? watchedVer_ : -1);
    if (rc) return rc;
    file_->storage().wrote(file_);
    curVer_ = meta.ver;
    if (watched_) watchedVer_ = meta.ver;
    return 0;
}

int FileCursor::erase() {
    int rc = 0;
    if (!beforeWrite(rc, "delete")) return rc;
    if (curPos_ == 0) return fail(RecordNotAvailable);
    rc = file_->storage().backend().remove(file_->table(), curPos_);
    if (rc) return rc;
    file_->storage().wrote(file_);
    curPos_ = 0;
    watched_ = false;
    return 0;
}

void FileCursor::watch() { watchNext_ = true; }

// Writes the place, then each key field, all separated by the 0x1F unit separator; reset(k,
// position) reads this back to resume a sequence.
std::string FileCursor::position(Key k) const {
    std::string s = std::to_string(curPos_);
    for (const auto& p : file_->decl().keys.at(k.index).parts) s += '\x1f' + slotText(rec_, p.slot);
    return s;
}

std::string FileCursor::position() const { return std::to_string(curPos_); }

long long FileCursor::decodePosition(const std::string& text, int key, Record* values) const {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == '\x1f') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    // Text that does not start with a number gives place 0. Missing key parts leave their values
    // untouched, and extra parts are ignored.
    long long pos = std::atoll(parts[0].c_str());
    if (key >= 0 && values) {
        const auto& kp = file_->decl().keys[key].parts;
        for (size_t i = 0; i < kp.size() && i + 1 < parts.size(); ++i) {
            const auto& sd = file_->decl().columns[kp[i].slot];
            if (slotKind(sd.type) == SlotKind::Real)
                values->slot(kp[i].slot).r = std::strtod(parts[i + 1].c_str(), nullptr);
            else
                values->set(Fld{kp[i].slot, 1}, parts[i + 1]);
        }
    }
    return pos;
}

int FileCursor::reset(Key k, const std::string& position) {
    Record values(file_->decl());
    long long pos = decodePosition(position, k.index, &values);
    // The places on either side make the first read in either direction return the saved row
    // itself, if it still exists.
    arm(k.index, true, &values, pos - 1, pos + 1);
    clearError();
    return 0;
}

int FileCursor::reset(const std::string& position) {
    long long pos = decodePosition(position, -1, nullptr);
    arm(-1, true, nullptr, pos - 1, pos + 1);
    clearError();
    return 0;
}

// Only the place is used; any key values in the text are ignored.
int FileCursor::reget(const std::string& position) { return getPointer(decodePosition(position, -1, nullptr)); }

Key FileCursor::duplicateKey() const {
    // After a failed add, 0 is passed so that no stored row is left out. Otherwise the current row
    // is left out, since it cannot clash with itself.
    return Key{file_->storage().backend().duplicateKey(file_->table(), rec_, failedAdd_ ? 0 : curPos_)};
}

// ---- DataFile ---------------------------------------------------------------------------

DataFile::DataFile(Storage& storage, const FileDecl& decl)
    : FileCursor(*this, decl), storage_(&storage), decl_(&decl) {}

DataFile::~DataFile() = default;

// A standalone path wins. Otherwise the name set by setName is used, or the declaration's disk
// name when none is set.
std::string DataFile::name() const {
    if (!standalone_.empty()) return standalone_.string();
    return name_.empty() ? decl_->diskName : name_;
}

void DataFile::setName(const std::string& path) {
    name_ = path;
    standalone_.clear();
}

void DataFile::setStandalone(const fs::path& path) {
    standalone_ = path;
    name_.clear();
}

fs::path DataFile::databasePath() const {
    if (!standalone_.empty()) return standalone_;
    fs::path n(name_.empty() ? decl_->diskName : name_);
    // The data folder is already whole (Storage resolves it once); only a name's own
    // relative folder lies inside it.
    fs::path folder = storage_->dataFolder();
    // A relative folder in the name lies inside the data folder and an absolute one is used as is:
    // sub/X gives dataFolder/sub/ plus the folder database name.
    if (n.has_parent_path()) folder = n.parent_path().is_relative() ? folder / n.parent_path() : n.parent_path();
    return folder / SqliteBackend::kFolderDatabase;
}

// Every DataFile that resolves to the same database uses the same lock files.
fs::path DataFile::lockFolder() const { return databasePath().parent_path() / ".locks"; }

int DataFile::locate(bool create) {
    std::string path = databasePath().lexically_normal().string();
    return storage_->backend().attach(path, create, schema_);
}

int DataFile::open(int mode) {
    const int rc = [&] {
        if (open_) return fail(FileAlreadyOpen);
        if (int rc = locate(false)) return rc;
        bool exclusive = (mode & 0xF0) != 0x40;  // anything but deny none keeps others out
        openLock_ = std::make_unique<LockFile>(lockFolder() / (decl_->table + ".open"));
        auto wait = std::chrono::milliseconds(0);
        // The RECOVER wait applies to this one open and is capped by the storage: RECOVER=30 under
        // a 10 s cap waits 10 s.
        if (recoverSeconds_ > 0) {
            wait = std::min<std::chrono::milliseconds>(std::chrono::seconds(recoverSeconds_), storage_->recoverCap_);
            recoverSeconds_ = 0;
        }
        if (!openLock_->lock(exclusive, wait)) {
            int rc = lockFailure(*openLock_);
            openLock_.reset();
            return rc;
        }
        // The open lock is released whenever the table is unusable, so a failed open holds
        // nothing.
        if (int rc = storage_->backend().checkTable(table())) {
            openLock_.reset();
            return rc;
        }
        open_ = true;
        // A fresh open has no sequence and no current row: next and previous give
        // RecordNotAvailable until a key or order is set.
        seqSet_ = false;
        curPos_ = 0;
        clearError();
        return 0;
    }();
    // Reaching the folder may have set a journal aside that the clerk must hear of.
    tellStorageNotices();
    return rc;
}

int DataFile::close() {
    if (!open_) return fail(FileNotOpen);
    // Releases the file lock before the open lock.
    unlock();
    openLock_.reset();
    open_ = false;
    dropBatch();
    seqSet_ = false;
    // A standalone database stays attached while a transaction is open.
    if (!standalone_.empty() && !storage_->inTransaction()) storage_->backend().detach(schema_);
    clearError();
    return 0;
}

int DataFile::create() {
    if (int rc = locate(true)) return rc;
    int rc = storage_->backend().createTable(table());
    if (!rc) storage_->wrote(this);
    return rc;
}

int DataFile::send(const std::string& option) {
    auto eq = option.find('=');
    // Options are NAME=VALUE, with the name in any case. Only RECOVER is acted on; others are
    // accepted and ignored, and RECOVER=abc sets 0.
    std::string name = option.substr(0, eq), value = eq == std::string::npos ? "" : option.substr(eq + 1);
    for (auto& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (name == "RECOVER") recoverSeconds_ = std::atoi(value.c_str());
    clearError();
    return 0;
}

int DataFile::build() {
    if (int rc = locate(false)) return rc;
    int rc = storage_->backend().rebuildKeys(table());
    if (!rc) storage_->wrote(this);
    return rc;
}

long long DataFile::records() {
    // A file that is not open gives 0 with FileNotOpen set, so only the error tells it apart from
    // an empty table.
    if (!open_) {
        setError(FileNotOpen);
        return 0;
    }
    long long n = 0;
    storage_->backend().count(table(), n);
    return n;
}

int DataFile::empty() {
    if (!open_) return fail(FileNotOpen);
    if (int rc = WriteGuard::check(*this, "empty")) return rc;
    int rc = storage_->backend().empty(table());
    if (!rc) storage_->wrote(this);
    // The current place is cleared, so put and erase refuse until a row is read again.
    curPos_ = 0;
    return rc;
}

int DataFile::lock(int seconds) {
    if (!open_) return fail(FileNotOpen);
    if (!fileLock_) fileLock_ = std::make_unique<LockFile>(lockFolder() / (decl_->table + ".lock"));
    // A lock already held here returns at once, without waiting.
    if (fileLock_->held()) return 0;
    if (!fileLock_->lock(true, std::chrono::seconds(seconds))) return lockFailure(*fileLock_);
    clearError();
    return 0;
}

void DataFile::unlock() {
    if (fileLock_) fileLock_->unlock();
}

int DataFile::readRange(Key key, int parts, const Record& values, std::vector<Record>& rows,
                        std::vector<StoredRow>& places) {
    // Cleared before any check, so every failure leaves places empty.
    places.clear();
    if (!open_) return fail(FileNotOpen);
    if (int code = storage_->injectedReadFault(*this)) return fail(code);
    return storage_->backend().readKeyRange(table(), key.index, parts, values, rows, places);
}

int DataFile::readBetween(const std::vector<Fld>& fixed, Fld field, const Record& low, const Record& high,
                          std::vector<Record>& rows, std::vector<StoredRow>& places) {
    places.clear();
    if (!open_) return fail(FileNotOpen);
    if (int code = storage_->injectedReadFault(*this)) return fail(code);
    std::vector<int> slots;
    for (const Fld& f : fixed) slots.push_back(f.slot);
    return storage_->backend().readBetween(table(), slots, field.slot, low, high, rows, places);
}

void DataFile::keepSpareRows(std::vector<Record>&& rows) {
    // A file keeps at most this many back: a rare huge run does not hold all its memory.
    constexpr size_t kMostKept = 1024;
    // For example, 3000 rows are cut to 1024. The set replaces the kept one only when it is
    // larger, so the largest set seen stays.
    if (rows.size() > kMostKept) rows.erase(rows.begin() + kMostKept, rows.end());
    if (rows.size() > spareRows_.size()) spareRows_ = std::move(rows);
}

bool DataFile::lockedHere() const { return fileLock_ && fileLock_->held(); }

}  // namespace rt
