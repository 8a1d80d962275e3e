/*
 * Splits a name given by folder identity into the identity, the folder as its writer saw it, and
 * the file, keeping a station's ".locks" folder with the file.
 */
#include "runtime/storage/folder_names.h"

namespace rt {

bool namedUnder(std::string_view name, std::string_view prefix) {
    // The prefix must end at a '/' or the name's end, so "/.tarvio-folderX" is not under
    // "/.tarvio-folder".
    return name.substr(0, prefix.size()) == prefix && (name.size() == prefix.size() || name[prefix.size()] == '/');
}

std::optional<FolderName> folderName(std::string_view name) {
    if (!namedUnder(name, kFolderNames) || name.size() <= kFolderNames.size()) return std::nullopt;
    const std::string_view body = name.substr(kFolderNames.size() + 1);
    const size_t slash = body.find('/');
    // An empty identity ("/.tarvio-folder//…") or one with nothing after it is refused.
    if (slash == std::string_view::npos || slash == 0) return std::nullopt;
    const std::string_view path = body.substr(slash + 1);
    const size_t last = path.rfind('/');
    if (last == std::string_view::npos) return std::nullopt;
    FolderName out{std::string(body.substr(0, slash)), {}, std::string(path.substr(last + 1))};
    std::string_view seenAt = path.substr(0, last);
    constexpr std::string_view locks = ".locks";
    // "/.tarvio-folder/ab/srv/datos/.locks/station-1.db" gives seenAt "srv/datos/.locks", then
    // rest ".locks/station-1.db" and seenAt "srv/datos".
    if (seenAt == locks ||
        (seenAt.size() > locks.size() && seenAt.substr(seenAt.size() - locks.size() - 1) == "/.locks")) {
        out.rest = ".locks/" + out.rest;
        seenAt = seenAt.substr(0, seenAt.size() >= locks.size() + 1 ? seenAt.size() - locks.size() - 1 : 0);
    }
    // The writer's relative path regains its root: "/srv/datos".
    out.seenAt = "/" + std::string(seenAt);
    return out;
}

}  // namespace rt
