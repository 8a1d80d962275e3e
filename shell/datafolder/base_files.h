#pragma once
// The base files a newly chosen data folder receives from the "Tpsneeds" sub-folder of
// the program folder, each only when the data folder lacks it: the code tables, the
// presentations of the billing window, the users, their rights and the doors, and the
// report texts in the Windows folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/storage/decl.h"

namespace sh {

inline constexpr const char* kBaseFolder = "Tpsneeds";

struct BaseFile {
    std::string source;                  // in "Tpsneeds"
    const rt::FileDef* table = nullptr;  // a table loaded into the data folder's database
    // When no table: the INI file of that name in the Windows folder (rt::ini).
};

// In the order they are copied.
const std::vector<BaseFile>& baseFiles();

// Copies every base file the data folder lacks, and fills a base table it holds empty.
// A table is made and loaded in one transaction, so a failure or a kill leaves it
// missing (and seeded again next time), never empty. A missing source or a bad value is
// passed over; the problems, each naming the file (and line and field), are returned.
// The administrator of a User_ loaded here gets the first password of `settingsFile`
// ([instalacion] admin_password), which then leaves the file: its hash is all that stays.
std::vector<std::string> seedDataFolder(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& dataFolder,
                                        const std::filesystem::path& settingsFile = {});

// The same for the one base table `table`; the problem, if any.
std::optional<std::string> seedBaseTable(const std::filesystem::path& programFolder,
                                         const std::filesystem::path& dataFolder, const rt::FileDef& table,
                                         const std::filesystem::path& settingsFile = {});

// A data folder seeded before a door of the program existed gets it, with the rights the
// base rights give on it (the administrator's), as a new folder would; a door the folder
// holds is left as it is. Done with the seeding and at every start. The problem, if any.
std::optional<std::string> addMissingDoors(const std::filesystem::path& programFolder,
                                           const std::filesystem::path& dataFolder);

// What the seeding could not do, shown, so that the installer can mend the program's
// base files instead of finding a table empty later.
void showSeedProblems(const std::vector<std::string>& problems);

}  // namespace sh
