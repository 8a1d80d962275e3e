#pragma once
// The backup an administration step takes of the data folder before it deletes or copies
// a centre's rows: a ZIP in the folder's "BACKUPS", named by the step and the moment.
#include <filesystem>
#include <string>

namespace factura::admin {

// False after its message when the backup could not be made or read back.
bool backUpBefore(const std::filesystem::path& dataFolder, const std::string& step);

}  // namespace factura::admin
