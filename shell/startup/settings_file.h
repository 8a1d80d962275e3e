#pragma once
// The installation's settings file, "tarvio.ini" beside the program.
#include <filesystem>

namespace sh {

// False, once the person has been told which file and why, when the settings file
// exists but cannot be read (a folder, no permission): the program then ends instead of
// running without its servers, keys and programs. A missing file reads as no settings.
bool settingsReadable(const std::filesystem::path& settingsFile);

}  // namespace sh
