#pragma once
// The system's archives (exports, patient transfers, backups) are ZIP files written and
// read with libarchive. An archive keeps the stem of the name the system gives it, with
// ".zip" where the system says ".rar" (see archiveName).
//
// Volumes: where the system splits an archive at a size, the one ZIP stream is cut in
// order into pieces of that many bytes. The first piece carries the archive's own name,
// the next ones the old-style volume names the system looks for: "2705032024.zip",
// "2705032024.r00", "2705032024.r01" ... (".r99" is followed by ".s00"). The pieces put
// back together in that order are the plain ZIP; reading and extracting do that on
// the fly.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::archive {

struct Result {
    bool ok = true;
    std::string error;  // what failed and on which file
    explicit operator bool() const { return ok; }
};

struct Entry {
    std::string name;  // relative, '/'-separated, UTF-8; folders end without '/'
    std::uint64_t size = 0;
    bool directory = false;
    bool regular = true;  // a plain file: not a folder, link or device
    std::filesystem::file_time_type modified;
};

// "Radedozu.rar" -> "Radedozu.zip" (extension compared ignoring case); "DatosPac.V00"
// and every other name stay as they are.
std::string archiveName(std::string_view systemName);

// Volume `index` of the set whose first volume is `first` (index 0 is `first`).
std::filesystem::path volumePath(const std::filesystem::path& first, int index);

// The volumes of the set that exist, in order, up to the first one missing.
std::vector<std::filesystem::path> existingVolumes(const std::filesystem::path& first);

// Writes a new archive `zip` holding `items`, given relative to `base`: a file is stored
// under its relative path, a folder with everything below it. Symbolic links are left
// out, never followed. An archive of that name, and any volume of the same set, is
// replaced.
Result createZip(const std::filesystem::path& zip, const std::filesystem::path& base,
                 const std::vector<std::filesystem::path>& items);

// Like createZip, cut into volumes of at most `volumeSize` bytes (0: no cut). Volumes
// of an earlier, larger archive of the same name are removed, so no stale piece stays
// behind to be uploaded. `written` receives the volumes made, in order.
Result createZipVolumes(const std::filesystem::path& first, std::uint64_t volumeSize, const std::filesystem::path& base,
                        const std::vector<std::filesystem::path>& items,
                        std::vector<std::filesystem::path>* written = nullptr);

// Lists an archive; `zip` may be the first volume of a set.
Result listZip(const std::filesystem::path& zip, std::vector<Entry>& entries);

// What an extraction may write. An archive's header declares each member's size; a
// hostile one declares little and holds much, so the declared sizes are checked against
// these and against the free space before anything is written, and no member is written
// beyond its declared size.
struct Limits {
    std::uint64_t memberBytes = UINT64_MAX;
    std::uint64_t totalBytes = UINT64_MAX;
    // The most bytes a member may unfold to per byte it takes in the archive (0: no
    // bound): a member of zeros fits in a thousandth of its size, far under the cap.
    std::uint64_t ratio = 0;
    // The bytes free where `folder` lies; the file system's answer unless a test says.
    std::function<std::uint64_t(const std::filesystem::path& folder)> freeBytes;
};

// Extracts an archive (or a volume set) into `target` with the stored paths,
// replacing files of the same name. An entry naming a place outside `target` (absolute,
// or climbing with ".."), or whose path below `target` passes through an existing
// symbolic link, fails the extraction before anything of it is written; so does a
// declared size beyond `limits` (a member unfolding beyond their ratio included) or the
// free space. A member holding more or less than
// it declares fails it when met, and the files it wrote are removed.
Result extractZip(const std::filesystem::path& zip, const std::filesystem::path& target, const Limits& limits = {});

}  // namespace rt::archive
