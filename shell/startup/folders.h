#pragma once
// The sub-folders of the data folder that the start-up makes sure of, each with the
// message shown when it still does not exist afterwards. The start-up never stops for a
// missing folder: later work that needs it fails on its own terms.
#include <filesystem>
#include <string>

namespace sh {

struct DataSubfolder {
    std::string name;
    std::string failure;  // shown without title or icon, one OK button
};

DataSubfolder backSysFolder();             // "BACKSYS", before the centre is chosen
DataSubfolder backupsFolder();             // "BACKUPS"
DataSubfolder mailsFolder();               // "Mails"
DataSubfolder exportFolder(short cuenta);  // "Exp" + the centre in plain digits
DataSubfolder emularFolder();              // "EMULAR"
DataSubfolder tipsFolder();                // "TIPS"

// Makes the folder when it is missing; when it still is, shows its message and goes on.
void ensureFolder(const std::filesystem::path& dataFolder, const DataSubfolder& folder);

}  // namespace sh
