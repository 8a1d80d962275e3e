#pragma once
// The names the folder file system (folder_vfs.h) gives SQLite for files: by the folder's
// identity and where the writing station saw the folder
// ("/.tarvio-folder/<id>/srv/datos/.locks/station-1.db"), or relative to the data folder
// for a folder without identity ("/.tarvio-home/../contab/tarvio.db").
#include <optional>
#include <string>
#include <string_view>

namespace rt {

inline constexpr std::string_view kHomeNames = "/.tarvio-home";
inline constexpr std::string_view kFolderNames = "/.tarvio-folder";

struct FolderName {
    std::string identity;
    std::string seenAt;  // the folder as its writer saw it
    std::string rest;    // the file, or ".locks/" and the file
};

// Whether `name` is `prefix` or a path under it.
bool namedUnder(std::string_view name, std::string_view prefix);
// The parts of a name given by identity; nullopt for any other name.
std::optional<FolderName> folderName(std::string_view name);

}  // namespace rt
