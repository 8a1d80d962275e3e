// The SQLite backend's rows: bound, read, added, changed and removed.
#include "runtime/storage/sqlite_backend.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/errors.h"
#include "runtime/storage/sqlite_text.h"

namespace rt {

using namespace sqlite_text;

// Tells whether a DECIMAL value needs more digits than its field's declared size, counted at the
// field's scale. Example: DECIMAL(5,2) holding 1234.56 gives 123456 units, which is at least 10^5,
// so it is too wide; 123.45 gives 12345 and fits. Fields of any other kind are never too wide.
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
    // A value that is already flagged too large needs no digit count.
    if (Record::isTooLarge(v)) return true;
    // The value is brought to the field's scale first, so the count covers the digits that would
    // actually be stored. The sign is dropped because only the magnitude is compared.
    Decimal::Units u = (v.scale() == sd.scale ? v : v.rescaled(sd.scale)).units();
    if (u < 0) u = -u;
    // A declared size of 39 or more is past the table and never refused here. A negative size is
    // read as 0, so any nonzero value is too wide.
    return sd.size < int(powers.size()) && u >= powers[size_t(std::max(sd.size, 0))];
}

// Checks the columns in declared order and reports only the first too-wide one. It names the table
// prefix, the column, the value and the declared DECIMAL(size,scale) in the error text.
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

// Binds one slot of the record as parameter `param`, choosing the SQLite type from the field's
// kind. A DECIMAL is bound at the field's scale, either as text or as its integer units, as
// decimalAsText chooses.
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

// Reads the current result row: column 0 is the position, column 1 the version, and declared
// column i is at i+2. Every select read through here must list its columns in that order.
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
                // Stored text that does not parse becomes a zero Decimal. A parsed value at
                // another scale is rescaled, so the slot always carries the field's scale.
                v.d = p && p->scale() == sd.scale ? *p : (p ? *p : Decimal{}).rescaled(sd.scale);
            } else {
                v.d = Decimal::fromUnits(sqlite3_column_int64(st, c), sd.scale);
            }
            break;
        case SlotKind::Text: {
            const void* p = sd.type == FieldType::Blob ? sqlite3_column_blob(st, c) : sqlite3_column_text(st, c);
            int len = sqlite3_column_bytes(st, c);
            // A NULL column gives a null pointer, which is read as an empty string.
            v.s.assign(static_cast<const char*>(p ? p : ""), size_t(len));
            break;
        }
        }
    }
}

// The number of rows read so far is meta's size, and rows may already hold more Records than that.
// Those are reused and only missing ones are made. Example: rows holds 3 and meta is empty, so the
// first three results fill the existing Records and the fourth is appended. rows is never shrunk.
bool SqliteBackend::readRows(sqlite3_stmt* st, const FileDecl& d, std::vector<Record>& rows,
                             std::vector<StoredRow>& meta) const {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (rows.size() == meta.size()) rows.emplace_back(d);
        meta.emplace_back();
        readRow(st, d, rows[meta.size() - 1], meta.back());
    }
    // The statement is reset whatever the outcome, so the cached statement can run again. A step
    // error ends the loop with a code other than SQLITE_DONE.
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

// A missing position is RecordNotFound. Any other step failure goes through fail with SQLite's
// extended code.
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

// When several rows share the key's values, this returns the one first in key order, then lowest
// position.
int SqliteBackend::getByKey(const TableRef& t, int key, const Record& values, Record& row, StoredRow& meta) {
    const auto& d = *t.decl;
    const auto& k = d.keys.at(key);
    // A search value too wide for its field cannot match any stored row, so the query is skipped.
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
    // Parameters ?1..?k follow the key's parts in order, taking each part's value from its slot in
    // `values`.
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

// Reads every row whose first `parts` key parts equal those in `values`, ordered by the whole key
// and then by position. meta is cleared so the count starts afresh, while rows keeps its Records
// for reuse.
int SqliteBackend::readKeyRange(const TableRef& t, int key, int parts, const Record& values, std::vector<Record>& rows,
                                std::vector<StoredRow>& meta) {
    const auto& d = *t.decl;
    const auto& k = d.keys.at(key);
    meta.clear();
    // Out-of-range counts are clamped. For example, 5 on a three-part key gives 3, and a negative
    // count gives 0, which reads the whole table in key order. The clamped count is also part of
    // the cache key, so each prefix length gets its own statement.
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

// The version starts at 1 and parameter ?i is declared column i-1. The new row's position is taken
// from the connection's last inserted rowid, read right after the step.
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

// Reads the row at `pos` into storedRow_, which is reused across calls and remade only when the
// declaration differs. It then lists the columns whose values differ from `row`. The error state
// is saved and restored so that this internal read leaves the caller's error unchanged.
bool SqliteBackend::changedColumns(const TableRef& t, long long pos, const Record& row, std::vector<int>& changed) {
    const auto& d = *t.decl;
    if (!storedRow_ || &storedRow_->decl() != &d) storedRow_.emplace(d);
    const ErrorState kept = currentError();
    StoredRow stored;
    const bool read = getByPos(t, pos, *storedRow_, stored) == 0;
    restoreError(kept);
    if (!read) return false;
    changed.clear();
    for (int i = 0; i < int(d.columns.size()); ++i) {
        const auto& a = row.slot(i);
        const auto& b = storedRow_->slot(i);
        bool same = false;
        switch (slotKind(d.columns[size_t(i)].type)) {
        case SlotKind::Integer: same = a.i == b.i; break;
        // Real values are compared bit for bit, so 0.0 and -0.0 count as changed, while a NaN
        // matches an identical NaN.
        case SlotKind::Real: same = std::memcmp(&a.r, &b.r, sizeof a.r) == 0; break;
        case SlotKind::Decimal: same = a.d == b.d; break;
        case SlotKind::Text: same = a.s == b.s; break;
        }
        if (!same) changed.push_back(i);
    }
    return true;
}

// Parameter numbers are fixed by column, whichever columns are written: column i is ?i+1, the
// position is ?n+1 and the expected version is ?n+2. A partial statement therefore binds the same
// numbers as the full one.
int SqliteBackend::update(const TableRef& t, const Record& row, StoredRow& meta, long long expectVer) {
    const auto& d = *t.decl;
    if (int r = refuseTooWide(row)) return r;
    const int n = int(d.columns.size());
    // Inside a transaction only the fields that changed are written (no other station can
    // change the row between the comparison and the write): an index over fields that kept
    // their values is left alone, and on a long history those index writes are most of a
    // change's cost.
    std::vector<int> columns;
    // Outside a transaction, or when the stored row cannot be read, every column is written.
    const bool partial = sqlite3_get_autocommit(db_) == 0 && changedColumns(t, meta.pos, row, columns);
    if (!partial)
        for (int i = 0; i < n; ++i) columns.push_back(i);
    const auto text = [&] {
        std::string sql = "UPDATE " + qualified(t) + " SET _ver = _ver + 1";
        for (int i : columns) sql += ", " + quote(d.columns[size_t(i)].column) + " = ?" + std::to_string(i + 1);
        sql += " WHERE _pos = ?" + std::to_string(n + 1);
        if (expectVer >= 0) sql += " AND _ver = ?" + std::to_string(n + 2);
        return sql;
    };
    sqlite3_stmt* st =
        partial ? statement(text()) : madeStatement(t, expectVer >= 0 ? Made::UpdateWatched : Made::Update, 0, text);
    if (!st) return fail(sqlite3_extended_errcode(db_));
    for (int i : columns) bindSlot(st, i + 1, row, i);
    sqlite3_bind_int64(st, n + 1, meta.pos);
    if (expectVer >= 0) sqlite3_bind_int64(st, n + 2, expectVer);
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(db_));
    // No row changed means the position is gone or, when a version was expected, the stored
    // version differs. In that case it is reported as a change by another station.
    if (sqlite3_changes(db_) == 0) {
        int code = expectVer >= 0 ? RecordChangedByAnotherStation : RecordNotAvailable;
        setError(code);
        return code;
    }
    // Example: expectVer 4 gives 5. Without a check, the caller's known version is advanced by
    // one.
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

// On failure n is set to 0 before the error is returned.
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

// Deletes every row of the table in one statement and returns exec's result.
int SqliteBackend::empty(const TableRef& t) { return exec("DELETE FROM " + qualified(t)); }

// Returns the index of the first unique key whose values in `row` also belong to another row,
// meaning any position other than `pos`. It returns -1 when none does. A key whose statement fails
// to prepare is skipped.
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

}  // namespace rt
