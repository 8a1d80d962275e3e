#pragma once
// The runtime's INI access: an entry read from a named INI file, or written into it.
// A name without a folder lives in the Windows folder, and a blank name means WIN.INI
// there; that folder is a setting of the program, never a fixed path.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt::ini {

// The folder of WIN.INI and of every INI file named without a folder. Until the program
// sets it, the current folder.
void setWindowsFolder(std::filesystem::path folder);
std::filesystem::path windowsFolder();

// Where the INI file `name` is: blank -> WIN.INI in `windowsFolder`; a bare name -> that
// name in `windowsFolder`; a relative or absolute path as given ("\" separates folders).
// The file name matches an existing file regardless of case, as it did on the original
// stations. A name on a drive letter ("C:\...") names no file here: nullopt.
std::optional<std::filesystem::path> resolve(std::string_view name, const std::filesystem::path& windowsFolder);
std::optional<std::filesystem::path> resolve(std::string_view name);

// The entry's value, or `fallback` when the file, the section or the entry is missing.
std::string read(std::string_view file, std::string_view section, std::string_view entry,
                 std::string_view fallback = {});
// Sets the entry, creating the file, the section or the entry as needed. False when the
// file cannot be written (its folder is missing, a drive letter, no permission).
bool write(std::string_view file, std::string_view section, std::string_view entry, std::string_view value);

}  // namespace rt::ini
