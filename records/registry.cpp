/*
 * Gathers the accessors every Registered object adds and returns their declarations sorted by
 * name.
 */
#include "records/registry.h"

#include <algorithm>

namespace rec {

namespace {
// Filled during static initialisation, so built on first use.
std::vector<FileAccessor>& accessors() {
    static std::vector<FileAccessor> list;
    return list;
}
}  // namespace

void Registered::add(FileAccessor accessor) { accessors().push_back(std::move(accessor)); }

std::vector<const rt::FileDef*> allFiles() {
    std::vector<const rt::FileDef*> files;
    // Calling each accessor builds its declaration here if no earlier call has.
    for (const FileAccessor& a : accessors()) files.push_back(&a());
    std::sort(files.begin(), files.end(),
              [](const rt::FileDef* a, const rt::FileDef* b) { return a->name() < b->name(); });
    // unique compares pointers: it drops repeated registrations of one declaration, while distinct
    // declarations sharing a name all stay.
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

}  // namespace rec
