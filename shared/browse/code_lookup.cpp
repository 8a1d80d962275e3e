/*
 * Runs a looked-up code through the related file's record buffer. The code is placed in the
 * buffer's key field and the record is read by the lookup's key. The picker opens when that read
 * fails or when the lookup button asks for it. CodeLookup keeps the current code and refreshes the
 * description of its record through show() after every change.
 */
#include "shared/browse/code_lookup.h"

#include "records/globals.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace sh::browse {

bool findOrPick(const Lookup& lookup) {
    // A get result of 0 counts as the record found; any other result opens the picker.
    if (rt::fileOf(*lookup.file).get(lookup.key) == 0) return true;
    return pick(lookup);
}

bool pick(const Lookup& lookup) {
    GlobalRequest = glo::SelectRecord;
    if (lookup.picker) lookup.picker();
    GlobalRequest = 0;
    // The picker's answer is read from GlobalResponse after the request has been reset to 0.
    return GlobalResponse == glo::RequestCompleted;
}

std::string describe(const Lookup& lookup) {
    return std::string(rt::clip(rt::fileOf(*lookup.file).rec().getString(lookup.description)));
}

namespace {
rt::Record& related(const Lookup& l) { return rt::fileOf(*l.file).rec(); }
}  // namespace

bool CodeLookup::typed(long code) {
    value_ = code;
    // A zero code that is not required skips the lookup; show() then hides the description.
    if (code != 0 || lookup_.required) {
        related(lookup_).clear();
        related(lookup_).set(lookup_.keyField, code);
        // On a cancelled pick, value_ keeps the typed code and show() reads it again for its
        // description.
        if (!findOrPick(lookup_)) {
            show();
            return false;
        }
        // The code is read back from the buffer, because the picker may have chosen a different
        // record than the one typed.
        value_ = long(related(lookup_).getLong(lookup_.keyField));
    }
    show();
    return true;
}

void CodeLookup::button() {
    related(lookup_).clear();
    related(lookup_).set(lookup_.keyField, value_);
    if (pick(lookup_))
        value_ = long(related(lookup_).getLong(lookup_.keyField));
    else if (lookup_.clearOnCancel)
        value_ = 0;
    show();
}

void CodeLookup::set(long code) {
    value_ = code;
    show();
}

void CodeLookup::show() {
    // A zero code hides the description without reading the file.
    if (value_ == 0) {
        description_.reset();
        return;
    }
    related(lookup_).clear();
    related(lookup_).set(lookup_.keyField, value_);
    if (rt::fileOf(*lookup_.file).get(lookup_.key) == 0)
        description_ = describe(lookup_);
    else
        description_.reset();
}

}  // namespace sh::browse
