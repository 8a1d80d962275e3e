/*
 * Reads one record with a short-lived cursor on the definition's file, using a key whose fields
 * the caller fills, and returns the record read or nothing.
 */
#include "shared/files/look_up.h"

#include "runtime/storage/data_file.h"
#include "runtime/storage/storage.h"

namespace sh {

std::optional<rt::Record> lookUp(const rt::FileDef& def, rt::Key key, const std::function<void(rt::Record&)>& fill) {
    rt::FileCursor c(rt::fileOf(def));
    // Clearing first keeps earlier contents out of the key fields that fill leaves unset.
    c.rec().clear();
    fill(c.rec());
    if (c.get(key) != 0) return std::nullopt;
    return c.rec();
}

}  // namespace sh
