#include "runtime/storage/sqlite_backend.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>

#include "runtime/errors.h"
#include "runtime/storage/folder_vfs.h"
#include "runtime/storage/lock_file.h"
#include "runtime/storage/station_files.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

std::string quote(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

int collateCi(void*, int la, const void* a, int lb, const void* b) {
    return compareText(std::string_view(static_cast<const char*>(a), la),
                       std::string_view(static_cast<const char*>(b), lb), true);
}

bool decimalAsText(const SlotDecl& s) { return s.type == FieldType::Decimal && s.size > 18; }

const char* columnType(const SlotDecl& s) {
    switch (slotKind(s.type)) {
    case SlotKind::Integer: return "INTEGER";
    case SlotKind::Real: return "REAL";
    case SlotKind::Decimal: return decimalAsText(s) ? "TEXT" : "INTEGER";
    case SlotKind::Text: return s.type == FieldType::Blob ? "BLOB" : "TEXT";
    }
    return "TEXT";
}

const char* blankValue(const SlotDecl& s) {
    switch (slotKind(s.type)) {
    case SlotKind::Text: return s.type == FieldType::Blob ? "X''" : "''";
    case SlotKind::Decimal: return decimalAsText(s) ? "'0'" : "0";
    default: return "0";
    }
}

// Names the indexes the storage makes for reads of a range (no declared key's).
constexpr const char* kRangeIndexMark = "__range__";

std::string indexName(const FileDecl& d, const KeyDecl& k) {
    std::string n = d.table + "__";
    for (char c : k.name) n += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return n;
}

}  // namespace

SqliteBackend::SqliteBackend() {
    // SQLite keeps memory statistics under a global mutex taken at every allocation, and
    // reading one row allocates once per text column; nothing here reads them. Settable
    // only before SQLite starts, so the first connection of the process does it.
    static const bool quietMemory = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    (void)quietMemory;
    vfs_ = std::make_unique<FolderVfs>(std::string(), &home_);
    db_ = connect(":memory:", *vfs_);
}

SqliteBackend::~SqliteBackend() {
    for (auto& [sql, st] : statements_) sqlite3_finalize(st);
    sqlite3_close(db_);
    forgetMainFile();
}

void SqliteBackend::forgetMainFile() {
    if (mainFile_.empty()) return;
    std::error_code ec;
    fs::remove(mainFile_, ec);
    if (alive_) fs::remove(alive_->path(), ec);
    alive_.reset();
    mainFile_.clear();
}

sqlite3* SqliteBackend::connect(const std::string& mainPath, const FolderVfs& vfs) const {
    sqlite3* db = nullptr;
    // Only the program's one thread uses a connection, so SQLite need not lock it around
    // every call (a row's columns are read one call each).
    if (sqlite3_open_v2(mainPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        vfs.name()) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // A double-quoted name that is no column must be an error, never read as a text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_create_collation(db, "TXTES", SQLITE_UTF8, nullptr, collateCi);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 125);
    sqlite3_busy_timeout(db, busyWaitMs_);
    // The main database holds nothing; it is a file only so that a commit over several
    // folders writes a super-journal beside it. Unsynced, it does not make a one-folder
    // commit take that road too.
    sqlite3_exec(db, "PRAGMA main.journal_mode=DELETE; PRAGMA main.synchronous=OFF", nullptr, nullptr, nullptr);
    return db;
}

void SqliteBackend::setHome(const std::string& folder) {
    home_ = folder;
    // A folder that holds data may hold a killed commit to recover: the connection names
    // files relative to it before anything is read there.
    std::error_code ec;
    if (inTransaction() || !fs::exists(fs::path(home_) / kFolderDatabase, ec)) return;
    const ErrorState kept = currentError();
    if (moveHome()) restoreError(kept);  // the next transaction start tells of it
}

int SqliteBackend::moveHome() {
    std::error_code ec;
    // A folder not made yet is not made here; the connection moves once it exists.
    if (home_ == mainHome_ || !fs::is_directory(home_, ec)) return 0;
    fs::path locks = fs::path(home_) / ".locks";
    fs::create_directories(locks, ec);
    // What killed stations left here goes before this station adds its own.
    auto vfs = std::make_unique<FolderVfs>(home_, &home_);
    removeStationLeftovers(locks, [&](const std::string& name) { return vfs->real(name); });
    // A name of its own: another station's connection must never share it. Its lock is
    // taken before its database exists, so that no station takes it for a dead one's.
    std::random_device random;
    fs::path file;
    std::unique_ptr<LockFile> alive;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        char name[40];
        std::snprintf(name, sizeof name, "station-%08x%08x", random(), random());
        const fs::path lock = locks / (std::string(name) + ".lock");
        fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) continue;
        ::close(fd);
        alive = std::make_unique<LockFile>(lock);
        file = locks / (std::string(name) + ".db");
        fd = alive->lock(true) ? ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666) : -1;
        if (fd < 0) {
            alive.reset();
            fs::remove(lock, ec);
        }
    }
    if (fd < 0) {
        setFileError(errno, "connection file in " + locks.string() + ": " + std::strerror(errno));
        return FileSystemError;
    }
    ::close(fd);
    sqlite3* db = connect(file.string(), *vfs);
    // Every location comes along under the name its files know it by.
    for (auto it = schemaByPath_.begin(); db && it != schemaByPath_.end();) {
        if (!fs::exists(it->first, ec)) {
            it = schemaByPath_.erase(it);
            continue;
        }
        if (attachAs(db, it->first, it->second) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
        ++it;
    }
    if (!db) {
        fs::remove(file, ec);
        fs::remove(alive->path(), ec);
        setFileError(SQLITE_CANTOPEN, "cannot open the connection file " + file.string());
        return FileSystemError;
    }
    for (auto& [sql, st] : statements_) sqlite3_finalize(st);
    statements_.clear();
    ++statementGeneration_;
    sqlite3_close(db_);
    forgetMainFile();
    db_ = db;
    vfs_ = std::move(vfs);  // the old one after its connection closed
    mainFile_ = file;
    alive_ = std::move(alive);
    mainHome_ = home_;
    return 0;
}

int SqliteBackend::attachAs(sqlite3* db, const std::string& path, const std::string& name) const {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("ATTACH DATABASE ?1 AS " + name).c_str(), -1, &st, nullptr);
    sqlite3_bind_text(st, 1, path.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return sqlite3_extended_errcode(db);
    // Rollback journal: the database must work on a shared network folder. Changed pages
    // stay in memory until commit, up to kSpillPages: writing them out earlier takes the
    // whole-file lock, and other stations could not read meanwhile.
    const std::string pragmas = "PRAGMA " + name + ".journal_mode=DELETE; PRAGMA " + name +
                                (syncs() ? ".synchronous=FULL" : ".synchronous=OFF") + "; PRAGMA " + name +
                                ".cache_spill=" + std::to_string(kSpillPages);
    sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

namespace {
std::atomic<bool> syncing{true};
}

void SqliteBackend::setSyncs(bool on) { syncing = on; }

bool SqliteBackend::syncs() { return syncing; }

void SqliteBackend::setBusyWait(int ms) {
    busyWaitMs_ = ms;
    sqlite3_busy_timeout(db_, ms);
}

int SqliteBackend::fail(int rc) {
    int primary = rc & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        setError(FileLocked);
        return FileLocked;
    }
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
        setError(DuplicateKey);
        return DuplicateKey;
    }
    setFileError(rc, sqlite3_errmsg(db_));
    return FileSystemError;
}

sqlite3_stmt* SqliteBackend::statement(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        return nullptr;
    statements_.emplace(sql, st);
    return st;
}

int SqliteBackend::exec(const std::string& sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) return fail(sqlite3_extended_errcode(db_));
    clearError();
    return 0;
}

int SqliteBackend::attach(const std::string& path, bool create, std::string& schema) {
    auto it = schemaByPath_.find(path);
    if (it != schemaByPath_.end()) {
        schema = it->second;
        return 0;
    }
    fs::path p(path);
    std::error_code ec;
    if (!fs::exists(p, ec)) {
        if (!create) {
            setError(FileNotFound);
            return FileNotFound;
        }
        if (p.has_parent_path() && !fs::is_directory(p.parent_path(), ec)) {
            // The clerk must see which folder is wanted, not only that one is missing.
            const bool file = fs::exists(p.parent_path(), ec);
            setError(PathNotFound, errorText(PathNotFound) + ": " + p.parent_path().string() +
                                       (file ? " is a file, not a folder" : " does not exist"));
            return PathNotFound;
        }
    }
    if (sqlite3_get_autocommit(db_) == 0) {
        // The engine cannot attach inside a transaction.
        setError(FileNotOpen);
        return FileNotOpen;
    }
    std::string name = "s" + std::to_string(nextSchema_++);
    if (int rc = attachAs(db_, path, name)) return fail(rc);
    int r = exec("CREATE TABLE IF NOT EXISTS " + name +
                 "._layout (tbl TEXT PRIMARY KEY, version INTEGER NOT NULL, signature TEXT NOT NULL)");
    if (r) {
        exec("DETACH DATABASE " + name);
        return r;
    }
    schemaByPath_[path] = name;
    schema = name;
    // A folder reached for the first time may be the last one a dead station's
    // super-journal waited for.
    if (!mainHome_.empty() && vfs_->takeLearnt())
        removeStationLeftovers(fs::path(mainHome_) / ".locks", [&](const std::string& n) { return vfs_->real(n); });
    clearError();
    return 0;
}

void SqliteBackend::detach(const std::string& schema) {
    for (auto it = schemaByPath_.begin(); it != schemaByPath_.end(); ++it) {
        if (it->second != schema) continue;
        // Cached statements may point into the schema.
        for (auto s = statements_.begin(); s != statements_.end();) {
            if (s->first.find(schema + ".") != std::string::npos) {
                sqlite3_finalize(s->second);
                s = statements_.erase(s);
                ++statementGeneration_;
            } else {
                ++s;
            }
        }
        exec("DETACH DATABASE " + schema);
        schemaByPath_.erase(it);
        return;
    }
}

std::string SqliteBackend::qualified(const TableRef& t) const { return t.schema + "." + quote(t.decl->table); }

std::string SqliteBackend::keyColumn(const FileDecl& d, const KeyDecl& k, int part) const {
    const auto& s = d.columns[k.parts[part].slot];
    std::string c = quote(s.column);
    if (k.nocase && slotKind(s.type) == SlotKind::Text) c += " COLLATE TXTES";
    return c;
}

std::string SqliteBackend::optionalFilter(const FileDecl& d, const KeyDecl& k) const {
    if (!k.optional) return {};
    std::string f = "NOT (";
    for (size_t i = 0; i < k.parts.size(); ++i) {
        const auto& s = d.columns[k.parts[i].slot];
        if (i) f += " AND ";
        f += quote(s.column) + " = " + blankValue(s);
    }
    return f + ")";
}

std::vector<std::string> SqliteBackend::indexSql(const TableRef& t) const {
    const auto& d = *t.decl;
    std::vector<std::string> out;
    for (const auto& k : d.keys) {
        std::string sql = std::string("CREATE ") + (k.unique ? "UNIQUE " : "") + "INDEX " + t.schema + "." +
                          quote(indexName(d, k)) + " ON " + quote(d.table) + " (";
        for (size_t i = 0; i < k.parts.size(); ++i) {
            if (i) sql += ", ";
            sql += keyColumn(d, k, int(i)) + (k.parts[i].descending ? " DESC" : "");
        }
        sql += ")";
        if (k.optional) sql += " WHERE " + optionalFilter(d, k);
        out.push_back(sql);
    }
    return out;
}

SqliteBackend::MadeText& SqliteBackend::made(const FileDecl& d, const MadeKey& key,
                                             const std::function<std::string()>& make) const {
    MadeText& m = madeTexts_[key];
    if (m.text.empty() || m.table != d.table || m.count != d.columns.size()) {
        m.table = d.table;
        m.count = d.columns.size();
        m.text = make();
        m.st = nullptr;
    }
    return m;
}

sqlite3_stmt* SqliteBackend::madeStatement(const TableRef& t, Made purpose, int index,
                                           const std::function<std::string()>& make, int parts) {
    MadeText& m = made(*t.decl, MadeKey{t.decl, purpose, index, parts, t.schema}, make);
    if (m.st && m.generation == statementGeneration_) {
        // Every user binds all of its parameters, so the old bindings need no clearing.
        sqlite3_reset(m.st);
        return m.st;
    }
    m.st = statement(m.text);
    m.generation = statementGeneration_;
    return m.st;
}

std::string SqliteBackend::columnList(const FileDecl& d) const {
    return made(d, MadeKey{&d, Made::Columns, 0, 0, {}}, [&] {
        std::string cols = "_pos, _ver";
        for (const auto& s : d.columns) cols += ", " + quote(s.column);
        return cols;
    }).text;
}

int SqliteBackend::checkTable(const TableRef& t) {
    const auto& d = *t.decl;
    sqlite3_stmt* st = statement("SELECT type, name, sql FROM " + t.schema + ".sqlite_master WHERE tbl_name = ?1");
    if (!st) return fail(sqlite3_extended_errcode(db_));
    sqlite3_bind_text(st, 1, d.table.c_str(), -1, SQLITE_TRANSIENT);
    bool table = false;
    std::set<std::string> stored;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (type == "table")
            table = true;
        else if (type == "index" && sqlite3_column_type(st, 2) != SQLITE_NULL &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).find(kRangeIndexMark) ==
                     std::string::npos) {
            // Stored without the schema name it was created with.
            std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            stored.insert(sql);
        }
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(db_));
    if (!table) {
        setError(FileNotFound);
        return FileNotFound;
    }
    sqlite3_stmt* lay = statement("SELECT version, signature FROM " + t.schema + "._layout WHERE tbl = ?1");
    sqlite3_bind_text(lay, 1, d.table.c_str(), -1, SQLITE_TRANSIENT);
    bool same = false;
    int storedVersion = 0;
    if (sqlite3_step(lay) == SQLITE_ROW) {
        storedVersion = sqlite3_column_int(lay, 0);
        same = storedVersion == d.version &&
               d.layoutSignature() == reinterpret_cast<const char*>(sqlite3_column_text(lay, 1));
    }
    sqlite3_reset(lay);
    if (!same) {
        // An older layout is brought up to this one; a newer one is never written to.
        if (storedVersion > 0 && storedVersion < d.version) return upgradeTable(t, storedVersion);
        setError(InvalidRecordDeclaration);
        return InvalidRecordDeclaration;
    }
    // The layout record alone does not prove the table: a column dropped or changed by
    // another tool would read wrong values.
    std::map<std::string, std::string> columns;
    if (int r = storedColumns(t, columns)) return r;
    std::map<std::string, std::string> declared{{"_pos", "INTEGER"}, {"_ver", "INTEGER"}};
    for (const auto& sl : d.columns) declared[sl.column] = columnType(sl);
    if (columns != declared) {
        setError(InvalidRecordDeclaration);
        return InvalidRecordDeclaration;
    }
    std::set<std::string> expected;
    for (auto sql : indexSql(t)) {
        auto at = sql.find(t.schema + ".");
        sql.erase(at, t.schema.size() + 1);
        expected.insert(sql);
    }
    if (expected != stored) {
        setError(KeysNeedRebuild);
        return KeysNeedRebuild;
    }
    clearError();
    return 0;
}

int SqliteBackend::upgradeTable(const TableRef& t, int storedVersion) {
    const auto& d = *t.decl;
    std::map<std::string, std::string> stored;
    if (int r = storedColumns(t, stored)) return r;
    std::vector<std::string> ranges;  // range indexes: a column they hold could not be dropped
    sqlite3_stmt* ix = statement("SELECT name FROM " + t.schema + ".sqlite_master WHERE type = 'index' AND tbl_name = ?1");
    if (ix) {
        sqlite3_bind_text(ix, 1, d.table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(ix) == SQLITE_ROW) {
            std::string name = reinterpret_cast<const char*>(sqlite3_column_text(ix, 0));
            if (name.find(kRangeIndexMark) != std::string::npos) ranges.push_back(std::move(name));
        }
        sqlite3_reset(ix);
    }
    bool own = false;
    if (!beginOwnSavepoint("upgrade_table", own)) return errorCode();
    int r = 0;
    for (const auto& name : ranges)
        if (!r) r = exec("DROP INDEX " + t.schema + "." + quote(name));
    rangeIndexes_.clear();
    std::vector<LayoutStep> steps;
    for (const auto& step : d.steps)
        if (step.version > storedVersion && step.version <= d.version) steps.push_back(step);
    std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.version < b.version; });
    for (const auto& step : steps) {
        auto it = stored.find(step.from);
        if (r || it == stored.end()) continue;
        const std::string type = it->second;
        if (step.to.empty()) {
            r = dropBlankColumn(t, step.from, type);
        } else {
            r = exec("ALTER TABLE " + qualified(t) + " RENAME COLUMN " + quote(step.from) + " TO " + quote(step.to));
            stored[step.to] = type;
        }
        stored.erase(step.from);
    }
    // Beyond its steps, only fields added to the declaration are carried over by
    // themselves: every stored column must still be declared with the same stored type.
    std::map<std::string, const SlotDecl*> declared;
    for (const auto& sl : d.columns) declared[sl.column] = &sl;
    for (const auto& [column, type] : stored) {
        if (r || column == "_pos" || column == "_ver") continue;
        auto it = declared.find(column);
        if (it == declared.end() || type != columnType(*it->second)) r = InvalidRecordDeclaration;
    }
    for (const auto& sl : d.columns)
        if (!r && !stored.count(sl.column))
            r = exec("ALTER TABLE " + qualified(t) + " ADD COLUMN " + quote(sl.column) + " " + columnType(sl) +
                     " NOT NULL DEFAULT " + blankValue(sl));
    if (!r) r = rebuildKeys(t);
    if (!r) r = storeLayout(t, "UPDATE " + t.schema + "._layout SET version = ?2, signature = ?3 WHERE tbl = ?1");
    if (const int ended = endOwnSavepoint("upgrade_table", own, r); ended && !r) return ended;
    if (r) {
        setError(InvalidRecordDeclaration);
        return InvalidRecordDeclaration;
    }
    clearError();
    return 0;
}

int SqliteBackend::dropBlankColumn(const TableRef& t, const std::string& column, const std::string& type) {
    const std::string c = quote(column);
    const std::string held = type == "TEXT"   ? "rtrim(" + c + ") <> ''"
                             : type == "BLOB" ? "length(" + c + ") > 0"
                                              : c + " <> 0";
    sqlite3_stmt* probe = nullptr;
    const std::string sql = "SELECT 1 FROM " + qualified(t) + " WHERE " + held + " LIMIT 1";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &probe, nullptr) != SQLITE_OK) return fail(sqlite3_extended_errcode(db_));
    const int rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    if (rc == SQLITE_ROW) return InvalidRecordDeclaration;  // it holds a value: kept as it is
    if (rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(db_));
    return exec("ALTER TABLE " + qualified(t) + " DROP COLUMN " + c);
}

int SqliteBackend::storedColumns(const TableRef& t, std::map<std::string, std::string>& columns) {
    sqlite3_stmt* info = statement("SELECT name, type FROM pragma_table_info(?1, ?2)");
    if (!info) return fail(sqlite3_extended_errcode(db_));
    sqlite3_bind_text(info, 1, t.decl->table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(info, 2, t.schema.c_str(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW)
        columns[reinterpret_cast<const char*>(sqlite3_column_text(info, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
    sqlite3_reset(info);
    return rc == SQLITE_DONE ? 0 : fail(sqlite3_extended_errcode(db_));
}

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

int SqliteBackend::storeLayout(const TableRef& t, const std::string& sql) {
    const auto& d = *t.decl;
    sqlite3_stmt* st = statement(sql);
    sqlite3_bind_text(st, 1, d.table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, d.version);
    std::string sig = d.layoutSignature();
    sqlite3_bind_text(st, 3, sig.c_str(), -1, SQLITE_TRANSIENT);
    int r = 0;
    if (sqlite3_step(st) != SQLITE_DONE) r = fail(sqlite3_extended_errcode(db_));
    sqlite3_reset(st);
    return r;
}

int SqliteBackend::createTable(const TableRef& t) {
    const auto& d = *t.decl;
    std::string sql = "CREATE TABLE " + qualified(t) + " (_pos INTEGER PRIMARY KEY, _ver INTEGER NOT NULL DEFAULT 0";
    for (const auto& s : d.columns)
        sql += std::string(", ") + quote(s.column) + " " + columnType(s) + " NOT NULL DEFAULT " + blankValue(s);
    sql += ")";
    bool own = false;
    if (!beginOwnSavepoint("create_table", own)) return errorCode();
    int r = exec("DROP TABLE IF EXISTS " + qualified(t));
    if (!r) r = exec(sql);
    for (const auto& ix : indexSql(t))
        if (!r) r = exec(ix);
    if (!r)
        r = storeLayout(
            t, "INSERT OR REPLACE INTO " + t.schema + "._layout (tbl, version, signature) VALUES (?1, ?2, ?3)");
    r = endOwnSavepoint("create_table", own, r);
    rangeIndexes_.clear();
    if (own && r) return r;
    clearError();
    return r;
}

int SqliteBackend::rebuildKeys(const TableRef& t) {
    std::vector<std::string> names;
    sqlite3_stmt* st = statement("SELECT name FROM " + t.schema +
                                 ".sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL");
    sqlite3_bind_text(st, 1, t.decl->table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_reset(st);
    bool own = false;
    if (!beginOwnSavepoint("rebuild_keys", own)) return errorCode();
    int r = 0;
    for (const auto& n : names)
        if (!r) r = exec("DROP INDEX " + t.schema + "." + quote(n));
    for (const auto& ix : indexSql(t))
        if (!r) r = exec(ix);
    r = endOwnSavepoint("rebuild_keys", own, r);
    rangeIndexes_.clear();  // dropped with the rest: made again when a range is read
    for (auto it = statements_.begin(); it != statements_.end();) {
        // Plans made against the old indexes are prepared again on next use.
        sqlite3_finalize(it->second);
        it = statements_.erase(it);
    }
    ++statementGeneration_;
    if (!r) clearError();
    return r;
}

bool SqliteBackend::tooWide(const Record& r, int slot) const {
    const auto& sd = r.decl().columns[slot];
    if (slotKind(sd.type) != SlotKind::Decimal) return false;
    // Every insert and update asks this of each DECIMAL column.
    static const auto powers = [] {
        std::array<Decimal::Units, 39> p{};
        p[0] = 1;
        for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
        return p;
    }();
    const Decimal& v = r.slot(slot).d;
    if (Record::isTooLarge(v)) return true;
    Decimal::Units u = (v.scale() == sd.scale ? v : v.rescaled(sd.scale)).units();
    if (u < 0) u = -u;
    return sd.size < int(powers.size()) && u >= powers[size_t(std::max(sd.size, 0))];
}

int SqliteBackend::refuseTooWide(const Record& row) const {
    const auto& d = row.decl();
    for (int i = 0; i < int(d.columns.size()); ++i) {
        if (!tooWide(row, i)) continue;
        const auto& sd = d.columns[i];
        const Decimal& v = row.slot(i).d;
        const std::string value = Record::isTooLarge(v) ? std::string("a number of more digits than any field holds")
                                                        : v.toString();
        setFileError(SQLITE_CONSTRAINT_CHECK, d.prefix + ":" + sd.column + " " + value + " does not fit DECIMAL(" +
                                                  std::to_string(sd.size) + "," + std::to_string(sd.scale) + ")");
        return FileSystemError;
    }
    return 0;
}

void SqliteBackend::bindSlot(sqlite3_stmt* st, int param, const Record& r, int slot) const {
    const auto& sd = r.decl().columns[slot];
    const auto& v = r.slot(slot);
    switch (slotKind(sd.type)) {
    case SlotKind::Integer: sqlite3_bind_int64(st, param, v.i); break;
    case SlotKind::Real: sqlite3_bind_double(st, param, v.r); break;
    case SlotKind::Decimal:
        if (decimalAsText(sd)) {
            std::string s = v.d.rescaled(sd.scale).toString();
            sqlite3_bind_text(st, param, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(st, param, static_cast<long long>(v.d.rescaled(sd.scale).units()));
        }
        break;
    case SlotKind::Text:
        if (sd.type == FieldType::Blob)
            sqlite3_bind_blob(st, param, v.s.data(), int(v.s.size()), SQLITE_STATIC);
        else
            sqlite3_bind_text(st, param, v.s.data(), int(v.s.size()), SQLITE_STATIC);
        break;
    }
}

void SqliteBackend::readRow(sqlite3_stmt* st, const FileDecl& d, Record& row, StoredRow& meta) const {
    meta.pos = sqlite3_column_int64(st, 0);
    meta.ver = sqlite3_column_int64(st, 1);
    const int n = int(d.columns.size());
    for (int i = 0; i < n; ++i) {
        const auto& sd = d.columns[i];
        auto& v = row.slot(i);
        const int c = i + 2;
        switch (slotKind(sd.type)) {
        case SlotKind::Integer: v.i = sqlite3_column_int64(st, c); break;
        case SlotKind::Real: v.r = sqlite3_column_double(st, c); break;
        case SlotKind::Decimal:
            if (decimalAsText(sd)) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                auto p = Decimal::parse(std::string_view(text ? text : "", size_t(sqlite3_column_bytes(st, c))));
                v.d = p && p->scale() == sd.scale ? *p : (p ? *p : Decimal{}).rescaled(sd.scale);
            } else {
                v.d = Decimal::fromUnits(sqlite3_column_int64(st, c), sd.scale);
            }
            break;
        case SlotKind::Text: {
            const void* p = sd.type == FieldType::Blob ? sqlite3_column_blob(st, c) : sqlite3_column_text(st, c);
            int len = sqlite3_column_bytes(st, c);
            v.s.assign(static_cast<const char*>(p ? p : ""), size_t(len));
            break;
        }
        }
    }
}

bool SqliteBackend::readRows(sqlite3_stmt* st, const FileDecl& d, std::vector<Record>& rows,
                             std::vector<StoredRow>& meta) const {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (rows.size() == meta.size()) rows.emplace_back(d);
        meta.emplace_back();
        readRow(st, d, rows[meta.size() - 1], meta.back());
    }
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

std::string SqliteBackend::keyValue(const FileDecl& d, const KeyDecl& k, int part, int param) const {
    // The collation goes on the value, not the column: SQLite then still sees the column
    // itself and turns a row comparison into a range on the key's index.
    std::string v = "?" + std::to_string(param);
    if (k.nocase && slotKind(d.columns[k.parts[part].slot].type) == SlotKind::Text) v += " COLLATE TXTES";
    return v;
}

std::vector<std::string> SqliteBackend::seekArms(const FileDecl& d, const KeyDecl& k, bool forward) const {
    // The key's parts and then the record place, cut into runs of one direction: SQLite
    // ranges a row comparison over index columns of one direction only. Arm i holds the
    // rows equal to the boundary on the runs before run i and beyond it on run i; read
    // from the last arm to the first, they follow each other in key order.
    const int nparts = int(k.parts.size());
    const int posParam = nparts + 1;
    auto column = [&](int i) { return i < nparts ? quote(d.columns[k.parts[i].slot].column) : std::string("_pos"); };
    auto value = [&](int i) { return i < nparts ? keyValue(d, k, i, i + 1) : "?" + std::to_string(posParam); };
    auto descending = [&](int i) { return i < nparts && k.parts[i].descending; };
    std::vector<std::string> arms;
    std::string equal;
    for (int first = 0; first <= nparts;) {
        int last = first;
        while (last < nparts && descending(last + 1) == descending(first)) ++last;
        std::string lhs, rhs;
        for (int i = first; i <= last; ++i) {
            lhs += (i > first ? ", " : "") + column(i);
            rhs += (i > first ? ", " : "") + value(i);
        }
        if (last > first) {
            lhs = "(" + lhs + ")";
            rhs = "(" + rhs + ")";
        }
        arms.push_back(equal + lhs + ((forward != descending(first)) ? " > " : " < ") + rhs);
        for (int i = first; i <= last; ++i) equal += column(i) + " = " + value(i) + " AND ";
        first = last + 1;
    }
    return {arms.rbegin(), arms.rend()};
}

const std::vector<std::string>& SqliteBackend::seekStatements(const TableRef& t, const SeekRequest& req) {
    // Built once per shape: a schema name is never given to another location.
    auto& sql = seekSql_[SeekShape{t.decl, t.schema, req.key, req.forward, req.boundary != nullptr, req.fixedSlots}];
    if (sql.empty()) sql = buildSeekStatements(t, req);
    return sql;
}

std::vector<std::string> SqliteBackend::buildSeekStatements(const TableRef& t, const SeekRequest& req) const {
    const auto& d = *t.decl;
    const KeyDecl* k = req.key >= 0 ? &d.keys[req.key] : nullptr;
    const int nparts = k ? int(k->parts.size()) : 0;
    std::string head = "SELECT " + columnList(d) + " FROM " + qualified(t) + " WHERE ";
    if (k && k->optional) head += optionalFilter(d, *k) + " AND ";
    for (size_t i = 0; i < req.fixedSlots.size(); ++i)
        head += quote(d.columns[size_t(req.fixedSlots[i])].column) + " = ?" + std::to_string(nparts + 3 + int(i)) + " AND ";
    std::string order = " ORDER BY ";
    if (k)
        for (int i = 0; i < nparts; ++i)
            order += keyColumn(d, *k, i) + ((k->parts[i].descending == req.forward) ? " DESC, " : ", ");
    order += req.forward ? "_pos" : "_pos DESC";
    order += " LIMIT ?" + std::to_string(nparts + 2);
    std::vector<std::string> arms;
    if (!req.boundary)
        arms.push_back("1");
    else if (!k)
        arms.push_back(std::string("_pos ") + (req.forward ? "> ?" : "< ?") + std::to_string(nparts + 1));
    else
        arms = seekArms(d, *k, req.forward);
    for (auto& a : arms) a = head + a + order;
    return arms;
}

void SqliteBackend::ensureRangeIndex(const TableRef& t, int key, const std::vector<int>& fixed) {
    const auto& d = *t.decl;
    const KeyDecl* k = key >= 0 ? &d.keys[size_t(key)] : nullptr;
    // A key that leads with the fixed fields serves as it is.
    if (k && k->parts.size() >= fixed.size() &&
        std::all_of(fixed.begin(), fixed.end(), [&](int slot) {
            return std::any_of(k->parts.begin(), k->parts.begin() + long(fixed.size()),
                               [&](const KeyPart& p) { return p.slot == slot; });
        }))
        return;
    std::string name = d.table + kRangeIndexMark;
    std::string columns;
    for (int slot : fixed) {
        name += "_" + std::to_string(slot);
        columns += (columns.empty() ? "" : ", ") + quote(d.columns[size_t(slot)].column);
    }
    name += "_k" + std::to_string(key);
    if (!rangeIndexes_.insert(t.schema + "." + name).second) return;
    if (k)
        for (size_t i = 0; i < k->parts.size(); ++i)
            columns += ", " + keyColumn(d, *k, int(i)) + (k->parts[i].descending ? " DESC" : "");
    const ErrorState kept = currentError();
    exec("CREATE INDEX IF NOT EXISTS " + t.schema + "." + quote(name) + " ON " + quote(d.table) + " (" + columns + ")");
    restoreError(kept);
}

std::vector<std::string> SqliteBackend::explainSeek(const TableRef& t, const SeekRequest& req) {
    std::vector<std::string> plans;
    for (const auto& sql : seekStatements(t, req)) {
        sqlite3_stmt* st = nullptr;
        std::string plan;
        if (sqlite3_prepare_v2(db_, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                plan +=
                    (plan.empty() ? "" : "\n") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        plans.push_back(plan);
    }
    return plans;
}

int SqliteBackend::seek(const TableRef& t, const SeekRequest& req, std::vector<Record>& rows,
                        std::vector<StoredRow>& meta) {
    const auto& d = *t.decl;
    const KeyDecl* k = req.key >= 0 ? &d.keys[req.key] : nullptr;
    const int nparts = k ? int(k->parts.size()) : 0;
    const int posParam = nparts + 1, limitParam = nparts + 2;
    meta.clear();
    if (!req.fixedSlots.empty()) ensureRangeIndex(t, req.key, req.fixedSlots);
    // One statement per (table, key, direction, arm), cached.
    for (const auto& sql : seekStatements(t, req)) {
        const int left = req.limit - int(meta.size());
        if (left <= 0) break;
        sqlite3_stmt* st = statement(sql);
        if (!st) return fail(sqlite3_extended_errcode(db_));
        if (req.boundary) {
            for (int i = 0; i < nparts; ++i) bindSlot(st, i + 1, *req.boundary, k->parts[i].slot);
            sqlite3_bind_int64(st, posParam, req.boundaryPos);
        }
        sqlite3_bind_int(st, limitParam, left);
        for (size_t i = 0; i < req.fixedSlots.size(); ++i)
            bindSlot(st, nparts + 3 + int(i), *req.fixedValues, req.fixedSlots[i]);
        if (!readRows(st, d, rows, meta)) return fail(sqlite3_extended_errcode(db_));
    }
    clearError();
    return 0;
}

int SqliteBackend::getByPos(const TableRef& t, long long pos, Record& row, StoredRow& meta) {
    sqlite3_stmt* st = madeStatement(t, Made::GetByPos, 0, [&] {
        return "SELECT " + columnList(*t.decl) + " FROM " + qualified(t) + " WHERE _pos = ?1";
    });
    if (!st) return fail(sqlite3_extended_errcode(db_));
    sqlite3_bind_int64(st, 1, pos);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) readRow(st, *t.decl, row, meta);
    sqlite3_reset(st);
    if (rc == SQLITE_ROW) {
        clearError();
        return 0;
    }
    if (rc == SQLITE_DONE) {
        setError(RecordNotFound);
        return RecordNotFound;
    }
    return fail(sqlite3_extended_errcode(db_));
}

int SqliteBackend::getByKey(const TableRef& t, int key, const Record& values, Record& row, StoredRow& meta) {
    const auto& d = *t.decl;
    const auto& k = d.keys.at(key);
    for (const auto& p : k.parts)
        if (tooWide(values, p.slot)) {
            // No stored record holds a value its field cannot.
            setError(RecordNotFound);
            return RecordNotFound;
        }
    sqlite3_stmt* st = madeStatement(t, Made::Get, key, [&] {
        std::string text = "SELECT " + columnList(d) + " FROM " + qualified(t) + " WHERE ";
        for (size_t i = 0; i < k.parts.size(); ++i)
            text += (i ? " AND " : "") + keyColumn(d, k, int(i)) + " = ?" + std::to_string(i + 1);
        if (k.optional) text += " AND " + optionalFilter(d, k);
        text += " ORDER BY ";
        for (size_t i = 0; i < k.parts.size(); ++i)
            text += keyColumn(d, k, int(i)) + (k.parts[i].descending ? " DESC, " : ", ");
        return text + "_pos LIMIT 1";
    });
    if (!st) return fail(sqlite3_extended_errcode(db_));
    for (size_t i = 0; i < k.parts.size(); ++i) bindSlot(st, int(i) + 1, values, k.parts[i].slot);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) readRow(st, d, row, meta);
    sqlite3_reset(st);
    if (rc == SQLITE_ROW) {
        clearError();
        return 0;
    }
    if (rc == SQLITE_DONE) {
        setError(RecordNotFound);
        return RecordNotFound;
    }
    return fail(sqlite3_extended_errcode(db_));
}

int SqliteBackend::readKeyRange(const TableRef& t, int key, int parts, const Record& values, std::vector<Record>& rows,
                                std::vector<StoredRow>& meta) {
    const auto& d = *t.decl;
    const auto& k = d.keys.at(key);
    meta.clear();
    parts = std::clamp(parts, 0, int(k.parts.size()));
    for (int i = 0; i < parts; ++i)
        if (tooWide(values, k.parts[i].slot)) {
            clearError();
            return 0;  // no stored record holds such a value
        }
    sqlite3_stmt* st = madeStatement(
        t, Made::KeyRange, key,
        [&] {
            std::string text = "SELECT " + columnList(d) + " FROM " + qualified(t) + " WHERE 1";
            for (int i = 0; i < parts; ++i) text += " AND " + keyColumn(d, k, i) + " = ?" + std::to_string(i + 1);
            if (k.optional) text += " AND " + optionalFilter(d, k);
            text += " ORDER BY ";
            for (size_t i = 0; i < k.parts.size(); ++i)
                text += keyColumn(d, k, int(i)) + (k.parts[i].descending ? " DESC, " : ", ");
            return text + "_pos";
        },
        parts);
    if (!st) return fail(sqlite3_extended_errcode(db_));
    for (int i = 0; i < parts; ++i) bindSlot(st, i + 1, values, k.parts[i].slot);
    if (!readRows(st, d, rows, meta)) return fail(sqlite3_extended_errcode(db_));
    clearError();
    return 0;
}

int SqliteBackend::insert(const TableRef& t, const Record& row, StoredRow& meta) {
    const auto& d = *t.decl;
    if (int r = refuseTooWide(row)) return r;
    sqlite3_stmt* st = madeStatement(t, Made::Insert, 0, [&] {
        std::string text = "INSERT INTO " + qualified(t) + " (_ver";
        std::string vals = "1";
        for (size_t i = 0; i < d.columns.size(); ++i) {
            text += ", " + quote(d.columns[i].column);
            vals += ", ?" + std::to_string(i + 1);
        }
        return text + ") VALUES (" + vals + ")";
    });
    if (!st) return fail(sqlite3_extended_errcode(db_));
    for (int i = 0; i < int(d.columns.size()); ++i) bindSlot(st, i + 1, row, i);
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(db_));
    meta.pos = sqlite3_last_insert_rowid(db_);
    meta.ver = 1;
    clearError();
    return 0;
}

int SqliteBackend::update(const TableRef& t, const Record& row, StoredRow& meta, long long expectVer) {
    const auto& d = *t.decl;
    if (int r = refuseTooWide(row)) return r;
    const int n = int(d.columns.size());
    sqlite3_stmt* st = madeStatement(t, expectVer >= 0 ? Made::UpdateWatched : Made::Update, 0, [&] {
        std::string sql = "UPDATE " + qualified(t) + " SET _ver = _ver + 1";
        for (int i = 0; i < n; ++i) sql += ", " + quote(d.columns[i].column) + " = ?" + std::to_string(i + 1);
        sql += " WHERE _pos = ?" + std::to_string(n + 1);
        if (expectVer >= 0) sql += " AND _ver = ?" + std::to_string(n + 2);
        return sql;
    });
    if (!st) return fail(sqlite3_extended_errcode(db_));
    for (int i = 0; i < n; ++i) bindSlot(st, i + 1, row, i);
    sqlite3_bind_int64(st, n + 1, meta.pos);
    if (expectVer >= 0) sqlite3_bind_int64(st, n + 2, expectVer);
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(db_));
    if (sqlite3_changes(db_) == 0) {
        int code = expectVer >= 0 ? RecordChangedByAnotherStation : RecordNotAvailable;
        setError(code);
        return code;
    }
    meta.ver = (expectVer >= 0 ? expectVer : meta.ver) + 1;
    clearError();
    return 0;
}

int SqliteBackend::remove(const TableRef& t, long long pos) {
    sqlite3_stmt* st =
        madeStatement(t, Made::Remove, 0, [&] { return "DELETE FROM " + qualified(t) + " WHERE _pos = ?1"; });
    if (!st) return fail(sqlite3_extended_errcode(db_));
    sqlite3_bind_int64(st, 1, pos);
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(db_));
    if (sqlite3_changes(db_) == 0) {
        setError(RecordNotAvailable);
        return RecordNotAvailable;
    }
    clearError();
    return 0;
}

int SqliteBackend::count(const TableRef& t, long long& n) {
    sqlite3_stmt* st = statement("SELECT count(*) FROM " + qualified(t));
    if (!st) return fail(sqlite3_extended_errcode(db_));
    int rc = sqlite3_step(st);
    n = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_reset(st);
    if (rc != SQLITE_ROW) return fail(sqlite3_extended_errcode(db_));
    clearError();
    return 0;
}

int SqliteBackend::empty(const TableRef& t) { return exec("DELETE FROM " + qualified(t)); }

int SqliteBackend::duplicateKey(const TableRef& t, const Record& row, long long pos) {
    const auto& d = *t.decl;
    for (const auto& k : d.keys) {
        if (!k.unique) continue;
        std::string sql = "SELECT 1 FROM " + qualified(t) + " WHERE _pos <> ?1";
        for (size_t i = 0; i < k.parts.size(); ++i)
            sql += " AND " + keyColumn(d, k, int(i)) + " = ?" + std::to_string(i + 2);
        if (k.optional) sql += " AND " + optionalFilter(d, k);
        sql += " LIMIT 1";
        sqlite3_stmt* st = statement(sql);
        if (!st) continue;
        sqlite3_bind_int64(st, 1, pos);
        for (size_t i = 0; i < k.parts.size(); ++i) bindSlot(st, int(i) + 2, row, k.parts[i].slot);
        bool found = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_reset(st);
        if (found) {
            // An optional key holds no record whose key fields are all blank.
            bool blank = k.optional;
            for (const auto& p : k.parts) {
                if (!blank) break;
                const auto& v = row.slot(p.slot);
                blank = v.i == 0 && v.r == 0 && v.d.isZero() && v.s.empty();
            }
            if (!blank) return k.index;
        }
    }
    return -1;
}

int SqliteBackend::snapshot(const std::string& path, const std::string& target) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    // Through this connection's file system: a killed commit found there is read as here.
    int rc = sqlite3_open_v2(path.c_str(), &from, SQLITE_OPEN_READONLY, vfs_->name());
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(target.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs_->name());
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(from, busyWaitMs_);
        sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
        if (!copy) {
            rc = sqlite3_errcode(to);
        } else {
            // One step copies every page under one read lock: a consistent picture.
            do {
                rc = sqlite3_backup_step(copy, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(copy);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
    }
    std::string text = rc == SQLITE_OK ? "" : (to ? sqlite3_errmsg(to) : sqlite3_errstr(rc));
    sqlite3_close(from);
    sqlite3_close(to);
    if (rc != SQLITE_OK) {
        setFileError(rc, text);
        return FileSystemError;
    }
    clearError();
    return 0;
}

int SqliteBackend::begin(int waitMs) {
    if (sqlite3_get_autocommit(db_) == 0) {
        setError(LogoutAlreadyActive);
        return LogoutAlreadyActive;
    }
    if (int r = moveHome()) return r;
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
    return exec("COMMIT");
}

int SqliteBackend::rollback() {
    if (sqlite3_get_autocommit(db_) != 0) {
        setError(NoLogoutActive);
        return NoLogoutActive;
    }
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
    int r = exec("ROLLBACK TO " + quote(name));
    if (r) return r;
    return exec("RELEASE " + quote(name));
}

}  // namespace rt
