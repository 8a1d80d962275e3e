/*
 * Builds the presence mark's path inside the data folder's lock directory and answers the
 * exclusive-use test by trying to take that mark exclusively.
 */
#include "shared/files/station_mark.h"

namespace sh {

namespace fs = std::filesystem;

fs::path presenceLockPath(const fs::path& dataFolder) { return dataFolder / ".locks" / "tarvio-en-uso"; }

// The lock taken for the test is dropped along with the returned pointer, so this test holds
// nothing afterwards.
bool noOtherStation(const fs::path& dataFolder) { return takeDataFolderAlone(dataFolder) != nullptr; }

std::unique_ptr<rt::LockFile> takeDataFolderAlone(const fs::path& dataFolder) {
    auto mark = std::make_unique<rt::LockFile>(presenceLockPath(dataFolder));
    if (!mark->lock(true)) return nullptr;
    return mark;
}

}  // namespace sh
