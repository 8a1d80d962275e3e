#pragma once
// Whether a hot rollback journal belongs to the database beside it. Played back onto
// another database (a backup put in place of the one the journal was written for), it
// would write the old pages into it and tear it.
#include <cstdint>
#include <filesystem>
#include <functional>

namespace rt {

// Reads `n` bytes of the database at `offset`; false when it cannot.
using DatabaseReader = std::function<bool(std::int64_t offset, int n, unsigned char* out)>;

// False when playing `journal` back would change a database (of `databaseSize` bytes, read
// through `read`) that is not the one it was written for: its page 1 is neither the image
// the journal keeps nor one the commit wrote (the change counter one up); or, with no
// page 1 in the journal, the database is not of the size the journal restores or differs
// from the pages it keeps (which only a transaction of `spillRecords` pages or more
// writes out early). True when it belongs, and when SQLite would play none of it.
bool journalFitsDatabase(const std::filesystem::path& journal, std::int64_t databaseSize, const DatabaseReader& read,
                         std::size_t spillRecords);

}  // namespace rt
