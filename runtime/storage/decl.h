#pragma once
// Declarations of data files: fields, arrays, keys and aliases. One declaration per data
// file drives its table, indexes, statements, and the field handles the code uses.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class DataFile;

enum class FieldType {
    Byte,
    Short,
    UShort,
    Long,
    ULong,
    Real,
    SReal,
    Decimal,
    String,
    CString,
    Date,
    Time,
    Memo,
    Blob
};

// How a field's value is held in a record buffer.
enum class SlotKind { Integer, Real, Decimal, Text };

// Inline: the storage layer asks it for every column of every row it reads.
inline SlotKind slotKind(FieldType t) {
    switch (t) {
    case FieldType::Real:
    case FieldType::SReal: return SlotKind::Real;
    case FieldType::Decimal: return SlotKind::Decimal;
    case FieldType::String:
    case FieldType::CString:
    case FieldType::Memo:
    case FieldType::Blob: return SlotKind::Text;
    default: return SlotKind::Integer;
    }
}

// One stored column: a field, or one element of an array field.
struct SlotDecl {
    std::string column;  // the column's name: the field's name, arrays "NAME_1" ...
    FieldType type;
    int size = 0;   // STRING/CSTRING/MEMO characters, DECIMAL digits
    int scale = 0;  // DECIMAL places
    int field = 0;  // index of the field it belongs to
};

struct FieldDecl {
    std::string name;  // without prefix: "CODIGO"
    FieldType type;
    int size = 0;
    int scale = 0;
    int dims = 1;       // array elements
    int firstSlot = 0;  // its first slot
};

// A field handle: the slot of a field (or of one element of an array field).
struct Fld {
    int slot = -1;
    int count = 1;  // elements of an array field
    // Element i of an array field, counted from 1 as the system does.
    Fld at(int i) const { return Fld{slot + i - 1, 1}; }
    bool valid() const { return slot >= 0; }
    friend bool operator==(const Fld&, const Fld&) = default;
};

struct KeyPart {
    int slot;
    bool descending = false;
    KeyPart(Fld f) : slot(f.slot) {}
    KeyPart(int s, bool d) : slot(s), descending(d) {}
};
inline KeyPart desc(Fld f) { return KeyPart(f.slot, true); }

enum KeyFlags : unsigned { Unique = 0, Dup = 1, NoCase = 2, Opt = 4, Primary = 8 };
inline KeyFlags operator|(KeyFlags a, KeyFlags b) { return KeyFlags(unsigned(a) | unsigned(b)); }

struct KeyDecl {
    std::string name;  // without prefix: "KeyCodigo"
    std::vector<KeyPart> parts;
    bool unique = true;
    bool nocase = false;
    bool optional = false;
    bool primary = false;
    int index = 0;  // its place among the file's keys
};

// A key handle.
struct Key {
    int index = -1;
    bool valid() const { return index >= 0; }
    friend bool operator==(const Key&, const Key&) = default;
};

// One change a newer layout makes to a table an older one stored, besides added fields:
// a stored column renamed (`to` its new name) or dropped (`to` empty).
struct LayoutStep {
    int version = 0;  // the layout version that makes the change
    std::string from;
    std::string to;
};

struct FileDecl {
    std::string name;      // "Mutuales"
    std::string prefix;    // "MUT"
    std::string diskName;  // the file's name on disk: "Mutuales.tps"
    std::string table;     // the stored table: the disk name without extension
    int version = 1;       // layout version of the table
    std::vector<FieldDecl> fields;
    std::vector<SlotDecl> columns;
    std::vector<KeyDecl> keys;
    std::vector<LayoutStep> steps;  // in the order of their versions
    std::map<std::string, int> fieldByName;  // upper-case names and aliases -> field

    // Field by name (a name, an alias, with or without "PREFIX:"); -1 when none.
    int findField(const std::string& name) const;
    Fld fld(int field) const;
    const KeyDecl& key(Key k) const { return keys.at(k.index); }
    int primaryKey() const;  // index of the primary key, or of the first unique key; -1
    // The key as the system names it: "PREFIX:Name" ("CIU:KeyOrdenCodPostal").
    std::string keyLabel(Key k) const { return prefix + ":" + key(k).name; }
    // A text that changes whenever the stored layout (columns, their types, the keys) does.
    std::string layoutSignature() const;
};

// Base of each file's declaration: a derived struct declares its fields and keys as
// members, in record order, so the handles and the declaration are one thing:
//   struct MutualesFile : FileDef {
//       MutualesFile() : FileDef("Mutuales", "MUT") {}
//       Fld CODIGO = shortField("CODIGO");
//       Key KeyCodigoMutual = key("Key:CodigoMutual", {CODIGO});
//   };
class FileDef {
public:
    const FileDecl& decl() const { return *decl_; }
    const std::string& name() const { return decl_->name; }
    virtual ~FileDef() = default;
    FileDef(const FileDef&) = delete;
    FileDef& operator=(const FileDef&) = delete;

protected:
    // diskName defaults to name + ".tps".
    FileDef(std::string name, std::string prefix, std::string diskName = {}, int version = 1);

    Fld field(const std::string& name, FieldType type, int size = 0, int scale = 0, int dims = 1);
    Fld byteField(const std::string& n, int dims = 1) { return field(n, FieldType::Byte, 0, 0, dims); }
    Fld shortField(const std::string& n, int dims = 1) { return field(n, FieldType::Short, 0, 0, dims); }
    Fld ushortField(const std::string& n, int dims = 1) { return field(n, FieldType::UShort, 0, 0, dims); }
    Fld longField(const std::string& n, int dims = 1) { return field(n, FieldType::Long, 0, 0, dims); }
    Fld ulongField(const std::string& n, int dims = 1) { return field(n, FieldType::ULong, 0, 0, dims); }
    Fld realField(const std::string& n, int dims = 1) { return field(n, FieldType::Real, 0, 0, dims); }
    Fld srealField(const std::string& n, int dims = 1) { return field(n, FieldType::SReal, 0, 0, dims); }
    Fld decimalField(const std::string& n, int digits, int places, int dims = 1) {
        return field(n, FieldType::Decimal, digits, places, dims);
    }
    Fld stringField(const std::string& n, int chars, int dims = 1) {
        return field(n, FieldType::String, chars, 0, dims);
    }
    Fld cstringField(const std::string& n, int chars, int dims = 1) {
        return field(n, FieldType::CString, chars, 0, dims);
    }
    Fld dateField(const std::string& n, int dims = 1) { return field(n, FieldType::Date, 0, 0, dims); }
    Fld timeField(const std::string& n, int dims = 1) { return field(n, FieldType::Time, 0, 0, dims); }
    Fld memoField(const std::string& n, int chars) { return field(n, FieldType::Memo, chars); }
    Fld blobField(const std::string& n) { return field(n, FieldType::Blob); }
    // A second name for a field: reads and writes the same value.
    Fld alias(const std::string& name, Fld of);
    // Layout `version` gave the field `to` the name of a column stored as `from`: a table of
    // an older layout keeps that column's values under the new name.
    void renamedAt(int version, const std::string& from, Fld to);
    // Layout `version` no longer has the stored column `from`. Only a column whose every
    // value is blank goes; any other value stops the upgrade, so nothing is lost unseen.
    void droppedAt(int version, const std::string& from);
    Key key(const std::string& name, std::initializer_list<KeyPart> parts, KeyFlags flags = Unique);
    // A second declaration over the same table (its own buffer), under another prefix.
    void setPrefix(std::string prefix);
    void setName(std::string name);

private:
    friend class Storage;
    std::shared_ptr<FileDecl> decl_;
    // The storage's file for this declaration, as the storage that last looked it up
    // (by its number) found it: the code asks for its files at every step.
    mutable unsigned long long servedBy_ = 0;
    mutable DataFile* served_ = nullptr;
};

}  // namespace rt
