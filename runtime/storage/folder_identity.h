#pragma once
// Every folder that holds data files carries a name of its own, "tarvio.id" beside its
// database: a random text made once, the same on every station whatever path it reaches
// the folder by. What SQLite writes down in a commit over several folders names the
// folders by it, so a station recovering another one's killed commit finds each folder
// where it sees it.
//
// The file also records itself (its file number on the disk), which a copy of it does not
// keep: a copied or restored folder is found out at its next opening and takes a name of
// its own, keeping the one it came with as a former name. Names under a former name may
// mean the folder (it may be the original, moved to another disk), but may as well mean
// the folder it was copied from: recovery trusts such a folder only where it holds the
// commit's own files (folder_vfs.h).
#include <filesystem>
#include <string>
#include <vector>

namespace rt {

inline constexpr const char* kFolderIdentityFile = "tarvio.id";

struct FolderIdentity {
    std::string own;                  // the folder's own identity; empty when it has none
    std::vector<std::string> former;  // identities it carried before (copied, restored)
};

// The identity `folder` carries. When it has none of its own and `make`, one is made and
// on the disk before it is returned: a missing, empty or damaged file is replaced by the
// identity its own killed commit's journals name (taken back), or by a new one; a copied
// one by a new one that names it as former. Own is empty when none can be made (a
// read-only folder).
FolderIdentity folderIdentity(const std::filesystem::path& folder, bool make);

}  // namespace rt
