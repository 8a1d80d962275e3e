#pragma once
// Before the logon: a data folder whose users table is missing or empty would refuse
// everyone without a word. The person is told so and offered the administrator again.
#include <filesystem>

#include "shell/datafolder/path_archivos.h"

namespace sh {

// True when the current storage's data folder holds a user, once the person accepted to
// re-create the administrator (and its rights) from the base tables when none was there.
bool offerAdministrator(const DataFolderSetup& setup, const std::filesystem::path& dataFolder);

}  // namespace sh
