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

}  // namespace rt::sqlite_text
