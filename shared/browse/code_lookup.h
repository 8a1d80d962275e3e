#pragma once
// The steps of a looked-up code, one mechanism for a form's field and for a window's own
// entry: the related record read by the code, the picker (GlobalRequest 4) when it is not
// there or when the lookup button asks, and the description shown beside the code.
// CodeLookup is a window's own numeric entry with its lookup, without a display.
#include <optional>
#include <string>

#include "shared/browse/form_declaration.h"

namespace sh::browse {

// The related record read by the value already placed in its key field (the related
// file's buffer); when it is not there, the picker. True when the buffer holds the record
// found or picked.
bool findOrPick(const Lookup& lookup);
// The picker alone, opened on the value in the key field; true when a record was picked.
bool pick(const Lookup& lookup);
// The description of the record in the related file's buffer, trailing blanks removed.
std::string describe(const Lookup& lookup);

class CodeLookup {
public:
    explicit CodeLookup(Lookup lookup) : lookup_(std::move(lookup)) {}

    long value() const { return value_; }
    // The description beside the entry; nullopt hides it.
    const std::optional<std::string>& description() const { return description_; }

    // A code typed: 0 takes nothing (unless required); one the related file lacks opens
    // the picker. False when the picker was cancelled: the code stays as typed and the
    // focus goes back to the entry.
    bool typed(long code);
    // The lookup button: the picker on the current code; a cancel clears the code.
    void button();
    // Sets the code as if found (no picker), showing its description when there is one.
    void set(long code);

private:
    void show();

    Lookup lookup_;
    long value_ = 0;
    std::optional<std::string> description_;
};

}  // namespace sh::browse
