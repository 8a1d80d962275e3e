/*
 * Creates a missing data subfolder and shows the subfolder's failure message when it still does
 * not exist. Errors go into an error code, so nothing is thrown.
 */
#include "shared/files/data_subfolder.h"

#include "runtime/messages/message_service.h"

namespace sh {

namespace fs = std::filesystem;

void ensureFolder(const fs::path& dataFolder, const DataSubfolder& folder) {
    fs::path path = dataFolder / folder.name;
    std::error_code ec;
    if (!fs::exists(path, ec)) fs::create_directories(path, ec);
    // The check is made again, so a creation that failed is reported.
    if (!fs::exists(path, ec)) rt::message(folder.failure);
}

}  // namespace sh
