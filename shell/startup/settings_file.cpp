/*
 * Checks the settings file before start-up goes on, and tells the person why when it cannot be
 * read.
 */
#include "shell/startup/settings_file.h"

#include "runtime/ini/ini_file.h"
#include "runtime/messages/message_service.h"

namespace sh {

bool settingsReadable(const std::filesystem::path& settingsFile) {
    const auto why = rt::ini::IniFile::unreadable(settingsFile);
    // No reason from unreadable means the file can be used.
    if (!why) return true;
    rt::message("No se puede leer la configuración de la instalación.|" + *why, "ATENCIÓN !!", rt::Icon::Exclamation);
    return false;
}

}  // namespace sh
