#include "runtime/storage/stored_values.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "runtime/storage/sqlite_text.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/time.h"

namespace rt {

namespace {

struct Range {
    long long low, high;
};

// The whole numbers a column of type `t` holds.
Range rangeOf(const SlotDecl& s) {
    switch (s.type) {
    case FieldType::Byte: return {0, 255};
    case FieldType::Short: return {-32768, 32767};
    case FieldType::UShort: return {0, 65535};
    case FieldType::Long: return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case FieldType::ULong: return {0, std::numeric_limits<std::uint32_t>::max()};
    case FieldType::Date: return {0, kLastDate};
    case FieldType::Time: return {0, kTimeLast};
    case FieldType::Decimal: {
        long long limit = 1;
        for (int i = 0; i < s.size && i < 18; ++i) limit *= 10;
        return {-(limit - 1), limit - 1};
    }
    default: return {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()};
    }
}

using sqlite_text::decimalAsText;
using sqlite_text::quote;

std::string shown(sqlite3_stmt* st, int c) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    std::string s(text ? text : "", size_t(sqlite3_column_bytes(st, c)));
    return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

// Why the value in column `c` does not fit `s`; empty when it fits.
std::string unfit(sqlite3_stmt* st, int c, const SlotDecl& s) {
    const int type = sqlite3_column_type(st, c);
    if (type == SQLITE_NULL) return {};
    if (slotKind(s.type) == SlotKind::Real) {
        return type == SQLITE_INTEGER || type == SQLITE_FLOAT ? std::string()
                                                              : "texto donde va un número: '" + shown(st, c) + "'";
    }
    if (decimalAsText(s)) {
        return Decimal::parse(shown(st, c)) ? std::string() : "texto donde va un número: '" + shown(st, c) + "'";
    }
    if (type == SQLITE_FLOAT) return "número con decimales donde va un entero: " + shown(st, c);
    if (type != SQLITE_INTEGER) return "texto donde va un número: '" + shown(st, c) + "'";
    const long long v = sqlite3_column_int64(st, c);
    const Range r = rangeOf(s);
    if (s.type == FieldType::Date && v != 0 && v < kFirstDate)
        return "fecha fuera del calendario: " + std::to_string(v);
    if (v >= r.low && v <= r.high) return {};
    if (s.type == FieldType::Date) return "fecha fuera del calendario: " + std::to_string(v);
    if (s.type == FieldType::Time) return "hora fuera del día: " + std::to_string(v);
    return "número fuera de rango (" + std::to_string(r.low) + " a " + std::to_string(r.high) +
           "): " + std::to_string(v);
}

constexpr const char* kLayoutTable = "_layout";  // each file's record of its tables' layouts

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    return Statement(st, sqlite3_finalize);
}

std::string textOf(sqlite3_stmt* st, int c) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return text ? text : "";
}

bool sameWord(std::string a, std::string b) {
    for (auto* s : {&a, &b})
        for (char& c : *s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return a == b;
}

sqlite3_vfs* baseOf(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

// The file system the check reads through: SQLite's temporary files (a sort's spill, a
// table of passing results) are refused, so a reading takes no disk beyond its file.
int openWithoutTemporaries(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    constexpr int temporary =
        SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_SUBJOURNAL;
    if (!name || (flags & temporary)) {
        file->pMethods = nullptr;
        return SQLITE_FULL;
    }
    return baseOf(vfs)->xOpen(baseOf(vfs), name, file, flags, outFlags);
}

const char* checkingVfs() {
    // Every call passes on to the default file system as itself: it may keep its own state.
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v{};
        v.iVersion = std::min(base->iVersion, 2);
        v.szOsFile = base->szOsFile;
        v.mxPathname = base->mxPathname;
        v.zName = "tarvio-lectura-miembro";
        v.pAppData = base;
        v.xOpen = openWithoutTemporaries;
        v.xDelete = [](sqlite3_vfs* p, const char* n, int sync) { return baseOf(p)->xDelete(baseOf(p), n, sync); };
        v.xAccess = [](sqlite3_vfs* p, const char* n, int flags, int* out) {
            return baseOf(p)->xAccess(baseOf(p), n, flags, out);
        };
        v.xFullPathname = [](sqlite3_vfs* p, const char* n, int size, char* out) {
            return baseOf(p)->xFullPathname(baseOf(p), n, size, out);
        };
        v.xDlOpen = [](sqlite3_vfs* p, const char* n) { return baseOf(p)->xDlOpen(baseOf(p), n); };
        v.xDlError = [](sqlite3_vfs* p, int size, char* out) { baseOf(p)->xDlError(baseOf(p), size, out); };
        v.xDlSym = [](sqlite3_vfs* p, void* h, const char* n) { return baseOf(p)->xDlSym(baseOf(p), h, n); };
        v.xDlClose = [](sqlite3_vfs* p, void* h) { baseOf(p)->xDlClose(baseOf(p), h); };
        v.xRandomness = [](sqlite3_vfs* p, int size, char* out) { return baseOf(p)->xRandomness(baseOf(p), size, out); };
        v.xSleep = [](sqlite3_vfs* p, int us) { return baseOf(p)->xSleep(baseOf(p), us); };
        v.xCurrentTime = [](sqlite3_vfs* p, double* out) { return baseOf(p)->xCurrentTime(baseOf(p), out); };
        v.xGetLastError = [](sqlite3_vfs* p, int size, char* out) {
            return baseOf(p)->xGetLastError(baseOf(p), size, out);
        };
        v.xCurrentTimeInt64 = [](sqlite3_vfs* p, sqlite3_int64* out) {
            return baseOf(p)->xCurrentTimeInt64(baseOf(p), out);
        };
        return v;
    }();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
}

// A connection that runs none of the file's own SQL: views and triggers are off, and
// functions with side effects are not called from its schema.
Connection openForChecking(const std::filesystem::path& file, int& rc) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, checkingVfs());
    Connection db(raw, sqlite3_close);
    if (rc != SQLITE_OK) return db;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_exec(raw, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
    return db;
}

// Why `name` is not a plain table of rows (nothing when it is): a virtual table runs a
// module, a table without row numbers reads in another order, a computed column runs
// the sender's expression at every read.
std::optional<std::string> notPlain(sqlite3* db, const std::string& name) {
    auto list = prepare(db, "PRAGMA main.table_list(" + quote(name) + ")");
    if (!list || sqlite3_step(list.get()) != SQLITE_ROW) return "no se puede leer la tabla " + name;
    if (textOf(list.get(), 2) != "table" || sqlite3_column_int(list.get(), 4) != 0)
        return name + " no es una tabla simple de datos (" + textOf(list.get(), 2) + ")";
    auto columns = prepare(db, "PRAGMA main.table_xinfo(" + quote(name) + ")");
    if (!columns) return "no se puede leer la tabla " + name;
    while (sqlite3_step(columns.get()) == SQLITE_ROW)
        if (sqlite3_column_int(columns.get(), 6) != 0)
            return name + " tiene la columna calculada " + textOf(columns.get(), 1);
    return std::nullopt;
}

// Why the file is not the table of `decl` and its keys alone (nothing when it is).
std::optional<std::string> foreignObject(sqlite3* db, const FileDecl& decl) {
    std::set<std::string> keys;
    for (const auto& k : decl.keys) keys.insert(sqlite_text::indexStatement(decl, k, ""));
    auto objects = prepare(db, "SELECT type, name, tbl_name, sql FROM main.sqlite_schema");
    if (!objects) return "no es una base de datos legible: " + std::string(sqlite3_errmsg(db));
    bool table = false;
    int rc;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const std::string type = textOf(objects.get(), 0), name = textOf(objects.get(), 1),
                          owner = textOf(objects.get(), 2), sql = textOf(objects.get(), 3);
        if (type == "table" && (name == decl.table || name == kLayoutTable)) {
            table = table || name == decl.table;
            if (auto why = notPlain(db, name)) return why;
            continue;
        }
        // The layout table's key is SQLite's own; the data table's are the declaration's.
        if (type == "index" && owner == kLayoutTable && sql.empty()) continue;
        if (type == "index" && owner == decl.table && keys.contains(sql)) continue;
        if (type == "view") return "contiene la vista " + name + ", que un archivo de datos no lleva";
        if (type == "trigger") return "contiene el disparador " + name + ", que un archivo de datos no lleva";
        if (type == "index") return "contiene el índice " + name + ", que no es una clave de " + decl.name;
        return "contiene " + name + " (" + type + "), que no es la tabla " + decl.table;
    }
    if (rc != SQLITE_DONE) return "no es una base de datos legible: " + std::string(sqlite3_errmsg(db));
    if (!table) return "no contiene la tabla " + decl.table;
    return std::nullopt;
}

// The columns of the file's table, checked against the declaration: the record place
// must be the row number, so that reading in record order is reading the table as it
// lies; any other column must be one the declaration has or had.
std::optional<std::string> unknownColumns(sqlite3* db, const FileDecl& decl, std::set<std::string>& present) {
    std::set<std::string> known = {"_ver"};
    for (const auto& s : decl.columns) known.insert(s.column);
    for (const auto& step : decl.steps) known.insert(step.from);
    auto info = prepare(db, "PRAGMA main.table_xinfo(" + quote(decl.table) + ")");
    if (!info) return "no se puede leer la tabla " + decl.table;
    bool rowNumber = false;
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
        const std::string name = textOf(info.get(), 1);
        const int key = sqlite3_column_int(info.get(), 5);
        if (name == "_pos" && key == 1 && sameWord(textOf(info.get(), 2), "INTEGER")) {
            rowNumber = true;
            continue;
        }
        if (key != 0) return decl.table + " tiene una clave propia (" + name + ")";
        if (!known.contains(name)) return decl.table + " tiene la columna " + name + ", que " + decl.name + " no declara";
        present.insert(name);
    }
    if (!rowNumber) return decl.table + " no numera sus filas como un archivo de datos";
    return std::nullopt;
}

}  // namespace

std::optional<UnfitValue> firstUnfitValue(const std::filesystem::path& file, const FileDecl& decl) {
    const auto refused = [](std::string why) { return UnfitValue{0, {}, std::move(why)}; };
    int opened = 0;
    Connection db = openForChecking(file, opened);
    if (opened != SQLITE_OK)
        return refused("no se puede leer como tabla " + decl.name + (db ? ": " + std::string(sqlite3_errmsg(db.get())) : ""));
    // The whole make-up first: nothing of the file runs or is read before it passes.
    if (auto why = foreignObject(db.get(), decl)) return refused(*why);
    std::set<std::string> present;
    if (auto why = unknownColumns(db.get(), decl, present)) return refused(*why);

    // Texts fit whatever they hold; the numbers, dates and times are what a reading bends.
    std::vector<const SlotDecl*> checked;
    std::string sql = "SELECT _pos";
    for (const auto& s : decl.columns) {
        if (slotKind(s.type) == SlotKind::Text || !present.contains(s.column)) continue;
        checked.push_back(&s);
        sql += ", " + quote(s.column);
    }
    if (checked.empty()) return std::nullopt;
    // In row-number order: the table as it lies, no sort.
    auto rows = prepare(db.get(), sql + " FROM main." + quote(decl.table) + " ORDER BY _pos");
    const auto unreadable = [&] {
        return refused("no se puede leer como tabla " + decl.name + ": " + sqlite3_errmsg(db.get()));
    };
    if (!rows) return unreadable();
    long long row = 0;
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        ++row;
        for (size_t i = 0; i < checked.size(); ++i)
            if (auto why = unfit(rows.get(), int(i) + 1, *checked[i]); !why.empty())
                return UnfitValue{row, checked[i]->column, why};
    }
    if (rc != SQLITE_DONE) return unreadable();
    return std::nullopt;
}

}  // namespace rt
