#pragma once
// Every folder that holds data files carries a name of its own, "tarvio.id" beside its
// database: a random text made once, the same on every station whatever path it reaches
// the folder by. What SQLite writes down in a commit over several folders names the
// folders by it, so a station recovering another one's killed commit finds each folder
// where it sees it.
#include <filesystem>
#include <string>

namespace rt {

inline constexpr const char* kFolderIdentityFile = "tarvio.id";

// The identity `folder` carries; when it has none and `make`, one is made and on the disk
// before it is returned. Empty when none can be read or made (a read-only folder, a
// damaged file: never replaced, another station may have named journals by it).
std::string folderIdentity(const std::filesystem::path& folder, bool make);

}  // namespace rt
