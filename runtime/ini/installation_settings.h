#pragma once
// The installation's settings file ("tarvio.ini" of the program folder), named once by the
// program at start: whatever reads or writes the installation's settings takes it from here,
// so that no part looks for it in a folder of its own.
#include <filesystem>

namespace rt::ini {

// "tarvio.ini" in the current folder until the program names it.
const std::filesystem::path& installationSettings();
void setInstallationSettings(const std::filesystem::path& file);

// Where the person at the station enters them: messages about a missing or wrong setting
// send there, never to the file.
inline constexpr const char* kSettingsPlace = "Generales / 6. Utilidades / 6.16 Configuración de la Instalación";

}  // namespace rt::ini
