#include "runtime/storage/stored_values.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <vector>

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

bool decimalAsText(const SlotDecl& s) { return s.type == FieldType::Decimal && s.size > 18; }

std::string quoted(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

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

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    return Statement(st, sqlite3_finalize);
}

}  // namespace

std::optional<UnfitValue> firstUnfitValue(const std::filesystem::path& file, const FileDecl& decl) {
    const auto unreadable = [&](sqlite3* db) {
        return UnfitValue{
            0, {}, "no se puede leer como tabla " + decl.name + (db ? std::string(": ") + sqlite3_errmsg(db) : "")};
    };
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection db(raw, sqlite3_close);
    if (opened != SQLITE_OK) return unreadable(raw);

    std::set<std::string> present;
    auto info = prepare(db.get(), "PRAGMA table_info(" + quoted(decl.table) + ")");
    if (!info) return unreadable(db.get());
    while (sqlite3_step(info.get()) == SQLITE_ROW)
        present.insert(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
    if (present.empty()) return unreadable(db.get());

    // Texts fit whatever they hold; the numbers, dates and times are what a reading bends.
    std::vector<const SlotDecl*> checked;
    std::string sql = "SELECT _pos";
    for (const auto& s : decl.columns) {
        if (slotKind(s.type) == SlotKind::Text || !present.contains(s.column)) continue;
        checked.push_back(&s);
        sql += ", " + quoted(s.column);
    }
    if (checked.empty()) return std::nullopt;
    auto rows = prepare(db.get(), sql + " FROM " + quoted(decl.table) + " ORDER BY _pos");
    if (!rows) return unreadable(db.get());
    long long row = 0;
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        ++row;
        for (size_t i = 0; i < checked.size(); ++i)
            if (auto why = unfit(rows.get(), int(i) + 1, *checked[i]); !why.empty())
                return UnfitValue{row, checked[i]->column, why};
    }
    if (rc != SQLITE_DONE) return unreadable(db.get());
    return std::nullopt;
}

}  // namespace rt
