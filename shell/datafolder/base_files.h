#pragma once
// The base files a newly chosen data folder receives from the "Tpsneeds" sub-folder of
// the program folder, each only when the data folder lacks it: the code tables, the
// users, their rights and the doors, and the report texts in the Windows folder.
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/storage/decl.h"

namespace sh {

inline constexpr const char* kBaseFolder = "Tpsneeds";

struct BaseFile {
    std::string source;                // in "Tpsneeds"
    const rt::FileDef* table = nullptr;  // a table loaded into the data folder's database
    // When no table: the INI file of that name in the Windows folder (rt::ini).
};

// In the order they are copied.
const std::vector<BaseFile>& baseFiles();

// Copies every base file the data folder lacks. A missing or unreadable source is
// passed over; the problems (for the tests and the log of an installation) are returned.
// The administrator of a User_ loaded here gets the password `adminPassword` when it is
// not blank.
std::vector<std::string> seedDataFolder(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& dataFolder,
                                        const std::string& adminPassword = {});

// The administrator's first password from the settings ([instalacion] admin_password).
std::string adminPasswordFrom(const std::filesystem::path& settingsFile);

}  // namespace sh
