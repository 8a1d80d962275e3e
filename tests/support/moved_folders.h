#pragma once
// Where a station that recovers another one's killed work sees the shared folders: each
// at the place the killed station saw it, or at another place, as a station that mounts
// the share elsewhere sees it. The move lasts while a MovedFolders lives.
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct Placement {
    const char* name;
    bool dataMoved, otherMoved;  // the data folder; the other folder of the work
};

inline constexpr Placement kPlacements[] = {
    {"both moved", true, true},
    {"only the data folder moved", true, false},
    {"only the other folder moved", false, true},
    {"neither moved", false, false},
};

class MovedFolders {
public:
    // Moves each of `folders` into `elsewhere`, under its own name.
    MovedFolders(const std::vector<std::filesystem::path>& folders, const std::filesystem::path& elsewhere);
    // Moves them back.
    ~MovedFolders();
    MovedFolders(const MovedFolders&) = delete;
    MovedFolders& operator=(const MovedFolders&) = delete;

    // Where `path` (a folder moved or a path under it; any other path) is now.
    std::filesystem::path at(const std::filesystem::path& path) const;

private:
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved_;  // from, to
};

// Makes the files in `folder`'s ".locks" two hours old: the next station to start finds a
// killed station's files as it would some time after the kill, and clears them away.
void ageStationFiles(const std::filesystem::path& folder);

}  // namespace testing_support
