#pragma once
// Damages a stored table the way a crash or a foreign tool would, so that tests can see
// the system mend it.
#include <filesystem>
#include <string>

namespace testing_support {

// Drops the first index of `table` in the folder's database; returns false when none.
bool dropOneKey(const std::filesystem::path& folder, const std::string& table);
// Runs `sql` on the folder's database as another tool would; false when it fails.
bool alterDatabase(const std::filesystem::path& folder, const std::string& sql);
// The same on a database file of its own (a file that travels alone).
bool alterDatabaseFile(const std::filesystem::path& file, const std::string& sql);
// Whether the database file passes SQLite's integrity check, read only, as another tool
// would: a journal still to be played back beside it fails it too.
bool databaseIsWhole(const std::filesystem::path& file);

}  // namespace testing_support
