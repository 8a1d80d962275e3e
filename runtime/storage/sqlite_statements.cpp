// The SQLite backend's statements: prepared once, and the seeks that read in a key's order.
#include "runtime/storage/sqlite_backend.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "runtime/errors.h"
#include "runtime/storage/folder_vfs.h"
#include "runtime/storage/sqlite_text.h"

namespace rt {

using namespace sqlite_text;

namespace {

// The folder a write that found the disk full most likely went to: of the databases the
// transaction writes (every one attached when it writes none), and the home folder where
// a commit over several folders writes its super-journal, the one with the least room.
std::string fullestFolder(sqlite3* db, const std::map<std::string, std::string>& schemaByPath, const std::string& home) {
    namespace fs = std::filesystem;
    std::vector<fs::path> folders;
    for (const auto& [path, schema] : schemaByPath)
        if (sqlite3_txn_state(db, schema.c_str()) == SQLITE_TXN_WRITE) folders.push_back(fs::path(path).parent_path());
    if (folders.empty())
        for (const auto& [path, schema] : schemaByPath) folders.push_back(fs::path(path).parent_path());
    if (!home.empty()) folders.emplace_back(home);
    std::string fullest;
    std::uintmax_t least = UINTMAX_MAX;
    for (const auto& folder : folders) {
        std::error_code ec;
        const auto room = fs::space(folder, ec);
        if (!ec && (fullest.empty() || room.available < least)) {
            least = room.available;
            fullest = folder.string();
        }
    }
    return fullest.empty() && !folders.empty() ? folders.front().string() : fullest;
}

// Whether a text part of the key compares ignoring case.
bool ignoresCase(const FileDecl& d, const KeyDecl& k, int slot) {
    return k.nocase && slotKind(d.columns[size_t(slot)].type) == SlotKind::Text;
}

// Whether key `c`'s index reads the rows that hold the `fixed` fields at their values as
// one range in the order of `rest` (the order key's other parts; `order` is that key, null
// for record order or for a range between two values, read in either direction): it leads
// with the fixed fields, compared as they are, and goes on exactly as `rest` does. A
// partial index serves only the seek that filters as it does.
bool servesRange(const FileDecl& d, const KeyDecl& c, const std::vector<int>& fixed, const std::vector<KeyPart>& rest,
                 const KeyDecl* order) {
    if (c.optional && &c != order) return false;
    if (c.parts.size() != fixed.size() + rest.size()) return false;
    for (size_t i = 0; i < fixed.size(); ++i) {
        const int slot = c.parts[i].slot;
        if (std::find(fixed.begin(), fixed.end(), slot) == fixed.end() || ignoresCase(d, c, slot)) return false;
    }
    for (size_t i = 0; i < rest.size(); ++i) {
        const KeyPart& p = c.parts[fixed.size() + i];
        if (p.slot != rest[i].slot || (order && p.descending != rest[i].descending) ||
            ignoresCase(d, c, p.slot) != (order && ignoresCase(d, *order, p.slot)))
            return false;
    }
    return true;
}

}  // namespace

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
    // The number stays 90, which the system branches on; the text tells the clerk why.
    if (primary == SQLITE_FULL || (primary == SQLITE_IOERR && sqlite3_system_errno(db_) == ENOSPC)) {
        vfs_->takeRefusal();
        setDiskFullError(rc, fullestFolder(db_, schemaByPath_, mainHome_));
        return FileSystemError;
    }
    // A recovery the folder file system refused says why in its own words.
    const std::string refused = vfs_->takeRefusal();
    setFileError(rc, refused.empty() ? std::string(sqlite3_errmsg(db_)) : refused);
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

int SqliteBackend::step(sqlite3_stmt* st) {
    if (!st) return SQLITE_ERROR;
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc;
}

int SqliteBackend::exec(const std::string& sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) return fail(sqlite3_extended_errcode(db_));
    clearError();
    return 0;
}

std::string SqliteBackend::qualified(const TableRef& t) const { return t.schema + "." + quote(t.decl->table); }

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

std::string SqliteBackend::keyValue(const FileDecl& d, const KeyDecl& k, int part, int param) const {
    // The collation goes on the value, not the column: SQLite then still sees the column
    // itself and turns a row comparison into a range on the key's index.
    std::string v = "?" + std::to_string(param);
    if (k.nocase && slotKind(d.columns[k.parts[part].slot].type) == SlotKind::Text) v += " COLLATE TXTES";
    return v;
}

std::vector<std::string> SqliteBackend::seekArms(const FileDecl& d, const KeyDecl& k, bool forward,
                                                const std::vector<int>& fixed) const {
    // The key's parts and then the record place, cut into runs of one direction: SQLite
    // ranges a row comparison over index columns of one direction only. Arm i holds the
    // rows equal to the boundary on the runs before run i and beyond it on run i; read
    // from the last arm to the first, they follow each other in key order.
    // SQLite ranges a row comparison over the key's columns only, never on into the record
    // place that ends each index entry: a duplicate key's record place is a run of its own
    // (an arm equal on the whole key and beyond on the place), or every read after a
    // boundary would walk again all rows equal to it. A unique key has at most one.
    // A part the range holds at one value is compared as that value: a constant to SQLite,
    // which then ranges on the parts after it instead of walking the whole range.
    const int nparts = int(k.parts.size());
    const int posParam = nparts + 1;
    auto fixedAt = [&](int i) {
        const auto at = i < nparts ? std::find(fixed.begin(), fixed.end(), k.parts[size_t(i)].slot) : fixed.end();
        return at == fixed.end() ? -1 : int(at - fixed.begin());
    };
    auto column = [&](int i) {
        if (i == nparts) return std::string("_pos");
        const int f = fixedAt(i);
        return f < 0 ? quote(d.columns[size_t(k.parts[size_t(i)].slot)].column) : keyValue(d, k, i, nparts + 3 + f);
    };
    auto value = [&](int i) { return i < nparts ? keyValue(d, k, i, i + 1) : "?" + std::to_string(posParam); };
    auto descending = [&](int i) { return i < nparts && k.parts[size_t(i)].descending; };
    auto joins = [&](int i) {  // whether element i + 1 goes on the run that element i is in
        if (fixedAt(i) >= 0 || fixedAt(i + 1) >= 0 || descending(i + 1) != descending(i)) return false;
        return i + 1 < nparts || k.unique;
    };
    std::vector<std::string> arms;
    std::string equal;
    for (int first = 0; first <= nparts;) {
        int last = first;
        while (last < nparts && joins(last)) ++last;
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

SqliteBackend::SeekArms& SqliteBackend::seekStatements(const TableRef& t, const SeekRequest& req) {
    // Built once per shape: a schema name is never given to another location.
    auto& arms = seekSql_[SeekShape{t.decl, t.schema, req.key, req.forward, req.boundary != nullptr, req.fixedSlots}];
    if (arms.sql.empty()) arms.sql = buildSeekStatements(t, req);
    return arms;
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
        arms = seekArms(d, *k, req.forward, req.fixedSlots);
    for (auto& a : arms) a = head + a + order;
    return arms;
}

void SqliteBackend::ensureRangeIndex(const TableRef& t, int key, const std::vector<int>& fixed) {
    const auto& d = *t.decl;
    const KeyDecl* k = key >= 0 ? &d.keys[size_t(key)] : nullptr;
    std::string name = d.table + kRangeIndexMark;
    for (int slot : fixed) name += "_" + std::to_string(slot);
    name += "_k" + std::to_string(key);
    // The order's parts the fixed fields leave: a part held at one value orders nothing.
    std::vector<KeyPart> rest;
    if (k)
        for (const auto& p : k->parts)
            if (std::find(fixed.begin(), fixed.end(), p.slot) == fixed.end()) rest.push_back(p);
    ensureIndex(t, name, fixed, rest, k);
}

void SqliteBackend::ensureIndex(const TableRef& t, const std::string& name, const std::vector<int>& fixed,
                                const std::vector<KeyPart>& rest, const KeyDecl* order) {
    const auto& d = *t.decl;
    const std::string made = t.schema + "." + name;
    if (!rangeIndexes_.insert(made).second) return;
    if (std::any_of(d.keys.begin(), d.keys.end(), [&](const KeyDecl& c) { return servesRange(d, c, fixed, rest, order); }))
        return;
    std::string columns;
    for (int slot : fixed) columns += (columns.empty() ? "" : ", ") + quote(d.columns[size_t(slot)].column);
    for (const auto& p : rest)
        columns += (columns.empty() ? "" : ", ") + quote(d.columns[size_t(p.slot)].column) +
                   (order && ignoresCase(d, *order, p.slot) ? " COLLATE TXTES" : "") + (p.descending ? " DESC" : "");
    const ErrorState kept = currentError();
    // Never a wait for another station's writes: the read goes on without the index, and
    // a later one makes it.
    if (!inTransaction()) sqlite3_busy_timeout(db_, 0);
    if (exec("CREATE INDEX IF NOT EXISTS " + t.schema + "." + quote(name) + " ON " + quote(d.table) + " (" + columns +
             ")") != 0)
        rangeIndexes_.erase(made);
    sqlite3_busy_timeout(db_, busyWaitMs_);
    restoreError(kept);
}

std::string SqliteBackend::betweenStatement(const TableRef& t, const std::vector<int>& fixed, int slot) const {
    const auto& d = *t.decl;
    std::string sql = "SELECT " + columnList(d) + " FROM " + qualified(t) + " WHERE ";
    for (size_t i = 0; i < fixed.size(); ++i)
        sql += quote(d.columns[size_t(fixed[i])].column) + " = ?" + std::to_string(i + 1) + " AND ";
    const std::string n = std::to_string(fixed.size() + 1);
    return sql + quote(d.columns[size_t(slot)].column) + " BETWEEN ?" + n + " AND ?" + std::to_string(fixed.size() + 2) +
           " ORDER BY _pos";
}

std::string SqliteBackend::explainBetween(const TableRef& t, const std::vector<int>& fixed, int slot) {
    std::string plan;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, ("EXPLAIN QUERY PLAN " + betweenStatement(t, fixed, slot)).c_str(), -1, &st,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            plan += (plan.empty() ? "" : "\n") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return plan;
}

int SqliteBackend::readBetween(const TableRef& t, const std::vector<int>& fixed, int slot, const Record& low,
                               const Record& high, std::vector<Record>& rows, std::vector<StoredRow>& meta) {
    const auto& d = *t.decl;
    meta.clear();
    std::string name = d.table + kRangeIndexMark;
    for (int f : fixed) name += "_" + std::to_string(f);
    name += "_b" + std::to_string(slot);
    ensureIndex(t, name, fixed, {KeyPart(slot, false)}, nullptr);
    sqlite3_stmt* st = statement(betweenStatement(t, fixed, slot));
    if (!st) return fail(sqlite3_extended_errcode(db_));
    for (size_t i = 0; i < fixed.size(); ++i) bindSlot(st, int(i) + 1, low, fixed[i]);
    bindSlot(st, int(fixed.size()) + 1, low, slot);
    bindSlot(st, int(fixed.size()) + 2, high, slot);
    if (!readRows(st, d, rows, meta)) return fail(sqlite3_extended_errcode(db_));
    clearError();
    return 0;
}

std::vector<std::string> SqliteBackend::explainSeek(const TableRef& t, const SeekRequest& req) {
    std::vector<std::string> plan;
    for (const auto& sql : seekStatements(t, req).sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                plan.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
    }
    return plan;
}

int SqliteBackend::seek(const TableRef& t, const SeekRequest& req, std::vector<Record>& rows,
                        std::vector<StoredRow>& meta) {
    const auto& d = *t.decl;
    const KeyDecl* k = req.key >= 0 ? &d.keys[req.key] : nullptr;
    const int nparts = k ? int(k->parts.size()) : 0;
    const int posParam = nparts + 1, limitParam = nparts + 2;
    meta.clear();
    if (!req.fixedSlots.empty()) ensureRangeIndex(t, req.key, req.fixedSlots);
    // One statement per (table, key, direction, range, arm), cached. Outside a transaction
    // the arms read in one of their own: each statement would take the database's read
    // lock and look for other stations' changes anew.
    auto& arms = seekStatements(t, req);
    if (arms.generation != statementGeneration_) {
        arms.st.clear();
        for (const auto& sql : arms.sql) {
            arms.st.push_back(statement(sql));
            // Tried again at the next seek.
            if (!arms.st.back()) return fail(sqlite3_extended_errcode(db_));
        }
        arms.generation = statementGeneration_;
    }
    const bool own = arms.st.size() > 1 && sqlite3_get_autocommit(db_) != 0 && step(statement("BEGIN")) == SQLITE_DONE;
    int rc = SQLITE_OK;
    for (sqlite3_stmt* st : arms.st) {
        const int left = req.limit - int(meta.size());
        if (left <= 0) break;
        // Every parameter is bound below: the shape fixes which.
        sqlite3_reset(st);
        if (req.boundary) {
            for (int i = 0; i < nparts; ++i) bindSlot(st, i + 1, *req.boundary, k->parts[i].slot);
            sqlite3_bind_int64(st, posParam, req.boundaryPos);
        }
        sqlite3_bind_int(st, limitParam, left);
        for (size_t i = 0; i < req.fixedSlots.size(); ++i)
            bindSlot(st, nparts + 3 + int(i), *req.fixedValues, req.fixedSlots[i]);
        if (!readRows(st, d, rows, meta)) {
            rc = sqlite3_extended_errcode(db_);
            break;
        }
    }
    if (own) step(statement("COMMIT"));  // it only read: ending it cannot lose anything
    if (rc != SQLITE_OK) return fail(rc);
    clearError();
    return 0;
}

}  // namespace rt
