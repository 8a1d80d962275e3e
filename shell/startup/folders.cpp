/*
 * Pairs each data sub-folder name with the message shown when it cannot be created; nothing here
 * creates a folder.
 */
#include "shell/startup/folders.h"

namespace sh {

DataSubfolder backSysFolder() {
    return {"BACKSYS", "Error al crear carpeta para realizar copias de seguridad del sistema..."};
}
DataSubfolder backupsFolder() { return {"BACKUPS", "Error al crear carpeta para realizar copias de seguridad ..."}; }
DataSubfolder mailsFolder() { return {"Mails", "Error al crear carpeta de Mails..."}; }
DataSubfolder exportFolder(short cuenta) {
    // std::to_string adds no padding, so centre 7 gives "Exp7".
    return {"Exp" + std::to_string(cuenta), "Error al crear carpeta de Archivos de Exportación ..."};
}
DataSubfolder emularFolder() { return {"EMULAR", "Error al crear carpeta resguardo archivos de PRE-EMULACIÓN ..."}; }
DataSubfolder tipsFolder() { return {"TIPS", "Error al crear carpeta resguardo archivos TIPS FACTURACIÓN..."}; }

}  // namespace sh
