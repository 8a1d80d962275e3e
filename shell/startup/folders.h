#pragma once
// The sub-folders of the data folder that the start-up makes sure of, each with the
// message shown when it still does not exist afterwards. The start-up never stops for a
// missing folder: later work that needs it fails on its own terms.
#include <string>

#include "shared/files/data_subfolder.h"

namespace sh {

DataSubfolder backSysFolder();             // "BACKSYS", before the centre is chosen
DataSubfolder backupsFolder();             // "BACKUPS"
DataSubfolder mailsFolder();               // "Mails"
DataSubfolder exportFolder(short cuenta);  // "Exp" + the centre in plain digits
DataSubfolder emularFolder();              // "EMULAR"
DataSubfolder tipsFolder();                // "TIPS"

}  // namespace sh
