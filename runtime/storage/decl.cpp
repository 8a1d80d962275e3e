/*
 * Builds one data file's declaration and answers questions about it. The FileDef constructor makes
 * the shared FileDecl. field, alias and key then append to it in declaration order, and each
 * returns the handle that later code uses. findField, fld, primaryKey and layoutSignature read the
 * finished declaration.
 */
#include "runtime/storage/decl.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace rt {

namespace {
// Names are matched without regard to case, so fieldByName keys are always stored upper-cased.
std::string upper(std::string s) {
    for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
const char* typeName(FieldType t) {
    switch (t) {
    case FieldType::Byte: return "BYTE";
    case FieldType::Short: return "SHORT";
    case FieldType::UShort: return "USHORT";
    case FieldType::Long: return "LONG";
    case FieldType::ULong: return "ULONG";
    case FieldType::Real: return "REAL";
    case FieldType::SReal: return "SREAL";
    case FieldType::Decimal: return "DECIMAL";
    case FieldType::String: return "STRING";
    case FieldType::CString: return "CSTRING";
    case FieldType::Date: return "DATE";
    case FieldType::Time: return "TIME";
    case FieldType::Memo: return "MEMO";
    case FieldType::Blob: return "BLOB";
    }
    return "?";
}
}  // namespace

// A "PREFIX:" part is stripped only when it matches this file's own prefix: with prefix "MUT",
// "mut:codigo" looks up "CODIGO". Any other prefix stays in the name, so the lookup gives -1.
int FileDecl::findField(const std::string& n) const {
    std::string u = upper(n);
    auto colon = u.find(':');
    if (colon != std::string::npos && upper(prefix) == u.substr(0, colon)) u = u.substr(colon + 1);
    auto it = fieldByName.find(u);
    return it == fieldByName.end() ? -1 : it->second;
}

Fld FileDecl::fld(int f) const {
    const auto& fd = fields.at(f);
    return Fld{fd.firstSlot, fd.dims};
}

// A key flagged Primary wins; otherwise the first unique key in declaration order is used.
int FileDecl::primaryKey() const {
    for (const auto& k : keys)
        if (k.primary) return k.index;
    for (const auto& k : keys)
        if (k.unique) return k.index;
    return -1;
}

// Each column gives "NAME TYPE(size,scale);", then '|', then each key with its flags and its parts
// by column name, with '-' after descending ones. For example, a SHORT column CODIGO gives "CODIGO
// SHORT(0,0);".
std::string FileDecl::layoutSignature() const {
    std::string s;
    for (const auto& sl : columns)
        s +=
            sl.column + ' ' + typeName(sl.type) + '(' + std::to_string(sl.size) + ',' + std::to_string(sl.scale) + ");";
    s += '|';
    for (const auto& k : keys) {
        s += k.name + (k.unique ? "" : " DUP") + (k.nocase ? " NOCASE" : "") + (k.optional ? " OPT" : "") + '(';
        for (const auto& p : k.parts) s += columns.at(p.slot).column + (p.descending ? "-," : ",");
        s += ");";
    }
    return s;
}

// The table name drops everything from the last dot of the disk name: "Mutuales.tps" becomes
// "Mutuales". A name without a dot is kept whole.
FileDef::FileDef(std::string name, std::string prefix, std::string diskName, int version)
    : decl_(std::make_shared<FileDecl>()) {
    decl_->name = name;
    decl_->prefix = std::move(prefix);
    decl_->diskName = diskName.empty() ? name + ".tps" : std::move(diskName);
    auto dot = decl_->diskName.rfind('.');
    decl_->table = dot == std::string::npos ? decl_->diskName : decl_->diskName.substr(0, dot);
    decl_->version = version;
}

// Names already registered, aliases included, are rejected. An array with dims 3 named X adds the
// columns X_1, X_2 and X_3 after all existing columns, and firstSlot points at X_1.
Fld FileDef::field(const std::string& name, FieldType type, int size, int scale, int dims) {
    auto& d = *decl_;
    std::string u = upper(name);
    if (d.fieldByName.count(u)) throw std::logic_error("field declared twice: " + d.name + "." + name);
    FieldDecl f{name, type, size, scale, dims, int(d.columns.size())};
    int index = int(d.fields.size());
    d.fields.push_back(f);
    d.fieldByName[u] = index;
    for (int i = 1; i <= dims; ++i)
        d.columns.push_back(SlotDecl{dims == 1 ? name : name + "_" + std::to_string(i), type, size, scale, index});
    return Fld{f.firstSlot, dims};
}

Fld FileDef::alias(const std::string& name, Fld of) {
    auto& d = *decl_;
    d.fieldByName[upper(name)] = d.columns.at(of.slot).field;
    return of;
}

// Every part must name an already declared column, so keys must come after their fields. A key is
// unique unless Dup is given.
Key FileDef::key(const std::string& name, std::initializer_list<KeyPart> parts, KeyFlags flags) {
    auto& d = *decl_;
    KeyDecl k;
    k.name = name;
    k.parts = parts;
    k.unique = !(flags & Dup);
    k.nocase = flags & NoCase;
    k.optional = flags & Opt;
    k.primary = flags & Primary;
    k.index = int(d.keys.size());
    for (const auto& p : k.parts)
        if (p.slot < 0 || p.slot >= int(d.columns.size()))
            throw std::logic_error("key over an undeclared field: " + d.name + "." + name);
    d.keys.push_back(std::move(k));
    return Key{int(d.keys.size()) - 1};
}

// Records the target column's current name, so `to` must be a declared slot.
void FileDef::renamedAt(int version, const std::string& from, Fld to) {
    decl_->steps.push_back(LayoutStep{version, from, decl_->columns.at(to.slot).column});
}

// An empty `to` marks the column as dropped.
void FileDef::droppedAt(int version, const std::string& from) { decl_->steps.push_back(LayoutStep{version, from, {}}); }

void FileDef::setPrefix(std::string prefix) { decl_->prefix = std::move(prefix); }
void FileDef::setName(std::string name) { decl_->name = std::move(name); }

}  // namespace rt
