#pragma once
// A sub-folder of the data folder that a program or window makes sure of as it opens, with
// the message shown when it still does not exist afterwards. Nothing stops for a missing
// folder: later work that needs it fails on its own terms.
#include <filesystem>
#include <string>

namespace sh {

struct DataSubfolder {
    std::string name;
    std::string failure;  // shown without title or icon, one OK button
};

// Makes the folder when it is missing; when it still is, shows its message and goes on.
void ensureFolder(const std::filesystem::path& dataFolder, const DataSubfolder& folder);

}  // namespace sh
