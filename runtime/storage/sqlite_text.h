#pragma once
// How the SQLite backend writes names, column types and blank values into its SQL; shared
// by its files (connections, tables, statements, rows, transactions).
#include <cctype>
#include <string>

#include "runtime/storage/decl.h"

namespace rt::sqlite_text {

// A name as SQL reads it, whatever it holds.
inline std::string quote(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

inline bool decimalAsText(const SlotDecl& s) { return s.type == FieldType::Decimal && s.size > 18; }

inline const char* columnType(const SlotDecl& s) {
    switch (slotKind(s.type)) {
    case SlotKind::Integer: return "INTEGER";
    case SlotKind::Real: return "REAL";
    case SlotKind::Decimal: return decimalAsText(s) ? "TEXT" : "INTEGER";
    case SlotKind::Text: return s.type == FieldType::Blob ? "BLOB" : "TEXT";
    }
    return "TEXT";
}

inline const char* blankValue(const SlotDecl& s) {
    switch (slotKind(s.type)) {
    case SlotKind::Text: return s.type == FieldType::Blob ? "X''" : "''";
    case SlotKind::Decimal: return decimalAsText(s) ? "'0'" : "0";
    default: return "0";
    }
}

// Names the indexes the storage makes for reads of a range (no declared key's).
inline constexpr const char* kRangeIndexMark = "__range__";

inline std::string indexName(const FileDecl& d, const KeyDecl& k) {
    std::string n = d.table + "__";
    for (char c : k.name) n += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return n;
}

// A key's column as its index and its reads name it: a text part ignoring case compares
// through the system's collation.
inline std::string keyColumn(const FileDecl& d, const KeyDecl& k, int part) {
    const auto& s = d.columns[k.parts[part].slot];
    std::string c = quote(s.column);
    if (k.nocase && slotKind(s.type) == SlotKind::Text) c += " COLLATE TXTES";
    return c;
}

// An optional key leaves out the rows whose key fields are all blank.
inline std::string optionalFilter(const FileDecl& d, const KeyDecl& k) {
    if (!k.optional) return {};
    std::string f = "NOT (";
    for (size_t i = 0; i < k.parts.size(); ++i) {
        const auto& s = d.columns[k.parts[i].slot];
        if (i) f += " AND ";
        f += quote(s.column) + " = " + blankValue(s);
    }
    return f + ")";
}

// The statement that makes key `k`'s index; `schema` names where ("s3."), or is empty
// for the text the database keeps of it.
inline std::string indexStatement(const FileDecl& d, const KeyDecl& k, const std::string& schema) {
    std::string sql = std::string("CREATE ") + (k.unique ? "UNIQUE " : "") + "INDEX " + schema +
                      quote(indexName(d, k)) + " ON " + quote(d.table) + " (";
    for (size_t i = 0; i < k.parts.size(); ++i) {
        if (i) sql += ", ";
        sql += keyColumn(d, k, int(i)) + (k.parts[i].descending ? " DESC" : "");
    }
    sql += ")";
    if (k.optional) sql += " WHERE " + optionalFilter(d, k);
    return sql;
}

}  // namespace rt::sqlite_text
