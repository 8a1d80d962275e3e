#include "shell/startup/folders.h"

#include "runtime/messages/message_service.h"

namespace sh {

namespace fs = std::filesystem;

DataSubfolder backSysFolder() {
    return {"BACKSYS", "Error al crear carpeta para realizar copias de seguridad del sistema..."};
}
DataSubfolder backupsFolder() { return {"BACKUPS", "Error al crear carpeta para realizar copias de seguridad ..."}; }
DataSubfolder mailsFolder() { return {"Mails", "Error al crear carpeta de Mails..."}; }
DataSubfolder exportFolder(short cuenta) {
    return {"Exp" + std::to_string(cuenta), "Error al crear carpeta de Archivos de Exportación ..."};
}
DataSubfolder emularFolder() { return {"EMULAR", "Error al crear carpeta resguardo archivos de PRE-EMULACIÓN ..."}; }
DataSubfolder tipsFolder() { return {"TIPS", "Error al crear carpeta resguardo archivos TIPS FACTURACIÓN..."}; }

void ensureFolder(const fs::path& dataFolder, const DataSubfolder& folder) {
    fs::path path = dataFolder / folder.name;
    std::error_code ec;
    if (!fs::exists(path, ec)) fs::create_directories(path, ec);
    if (!fs::exists(path, ec)) rt::message(folder.failure);
}

}  // namespace sh
