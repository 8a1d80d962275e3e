#pragma once
// A record buffer: one value per slot of a file's declaration, with the runtime's
// assignment rules (integers wrap to their width, STRING(n) is cut to n characters and
// compares ignoring trailing blanks). A DECIMAL takes exact values only: a double, or a
// value with more places than it holds, is refused; setRounded is the one rounding.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/decl.h"
#include "runtime/values/decimal.h"

namespace rt {

class Record {
public:
    explicit Record(const FileDecl& decl);
    const FileDecl& decl() const { return *decl_; }

    // Zero numbers, blank texts (the runtime's CLEAR of a record).
    void clear();

    long long getLong(Fld f) const;
    double getReal(Fld f) const;
    Decimal getDecimal(Fld f) const;
    // Text of a text field without trailing blanks; numbers as plain text.
    std::string getString(Fld f) const;

    void set(Fld f, long long v);
    void set(Fld f, int v) { set(f, static_cast<long long>(v)); }
    void set(Fld f, long v) { set(f, static_cast<long long>(v)); }
    // Refused (std::invalid_argument) on a DECIMAL field.
    void set(Fld f, double v);
    // Refused (std::invalid_argument) on a DECIMAL field with fewer places than `v` needs.
    void set(Fld f, const Decimal& v);
    // Rounded half away from zero to the field's declared places, as the runtime rounds.
    void setRounded(Fld f, const Decimal& v);
    void set(Fld f, std::string_view v);
    void set(Fld f, const char* v) { set(f, std::string_view(v)); }
    void set(Fld f, const std::string& v) { set(f, std::string_view(v)); }
    // Copies one field from another record (any file) by the runtime's conversion.
    void setFrom(Fld f, const Record& other, Fld of);

    // What a DECIMAL field holds after it was given a number too large for any field (more
    // digits than the units hold): never a value, so that storing the record is refused
    // instead of storing 0 or a wrapped number.
    static Decimal tooLarge(int scale);
    static bool isTooLarge(const Decimal& d);

    // Field values equal, as the runtime compares them.
    bool sameValue(Fld f, const Record& other, Fld of) const;
    bool operator==(const Record& o) const;

    // Raw slot access for the storage layer.
    struct Slot {
        long long i = 0;
        double r = 0;
        Decimal d;
        std::string s;
    };
    const Slot& slot(int i) const { return slots_[i]; }
    Slot& slot(int i) { return slots_[i]; }
    int slotCount() const { return int(slots_.size()); }
    // Takes a row read of the same file in whole, handing back the old values: a read
    // moves no field value one by one.
    void swapValues(Record& other) noexcept { slots_.swap(other.slots_); }
    // Takes the values of a record of the same file, each slot's kind member only.
    void copyValues(const Record& other);

private:
    const FileDecl* decl_;
    std::vector<Slot> slots_;
};

// Compares as keys do: trailing blanks ignored; `nocase` is the Spanish order that ignores
// case and accents (Ñ after N), without building new texts, since it runs for every key
// comparison.
int compareText(std::string_view a, std::string_view b, bool nocase = false);

}  // namespace rt
