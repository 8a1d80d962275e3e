#pragma once
// The installation's settings file ("tarvio.ini" of the program folder), named once by the
// program at start: whatever reads or writes the installation's settings takes it from here,
// so that no part looks for it in a folder of its own.
#include <filesystem>

namespace rt::ini {

// "tarvio.ini" in the current folder until the program names it.
const std::filesystem::path& installationSettings();
void setInstallationSettings(const std::filesystem::path& file);

}  // namespace rt::ini
