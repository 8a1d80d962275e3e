#include "shared/files/folder_backup.h"

#include <optional>

#include "runtime/archive/file_masks.h"
#include "runtime/errors.h"
#include "runtime/storage/folder_identity.h"
#include "runtime/storage/storage.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

// What a backup archives, gathered in `staging` (beside the data, so links work): the
// folder's database as a consistent copy and the other files linked (or copied) in.
// Returns the items, relative to `staging`, or nullopt when the copy could not be made.
std::optional<std::vector<fs::path>> stageBackup(const fs::path& data, const fs::path& staging,
                                                 const std::vector<std::string>& masks, bool recursive) {
    std::error_code ec;
    fs::remove_all(staging, ec);
    fs::create_directories(staging, ec);
    std::vector<fs::path> items;
    for (const fs::path& item : rt::archive::collectFiles(data, dataFileMasks(masks), recursive)) {
        if (item.begin() != item.end() && *item.begin() == staging.filename()) continue;
        const fs::path into = staging / item;
        fs::create_directories(into.parent_path(), ec);
        if (item == rt::Storage::folderDatabaseName()) {
            if (rt::Storage::current().snapshotFolder(data, into) != 0) return std::nullopt;
        } else {
            ec.clear();
            // The identity's bytes, never the file itself: the folder restored from the
            // backup is told apart from this one, and keeps this one's identity as its former.
            const bool identity = item.filename() == rt::kFolderIdentityFile;
            if (!identity) fs::create_hard_link(data / item, into, ec);
            // A copy would follow a link put in the file's place since it was listed.
            std::error_code kindEc;
            if (identity || ec) {
                if (fs::is_regular_file(fs::symlink_status(data / item, kindEc)))
                    fs::copy_file(data / item, into, fs::copy_options::overwrite_existing, ec);
                else
                    ec = std::make_error_code(std::errc::not_supported);
            }
            if (ec) continue;
        }
        items.push_back(item);
    }
    return items;
}

// The staging folder goes when the backup is done, whichever way.
struct Staging {
    fs::path path;
    ~Staging() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

std::vector<std::string> dataFileMasks(std::vector<std::string> systemMasks) {
    // The data files of a folder live in its database, beside its identity; files that
    // travel alone keep the system's masks.
    systemMasks.push_back(rt::Storage::folderDatabaseName());
    systemMasks.push_back(rt::kFolderIdentityFile);
    return systemMasks;
}

rt::archive::Result backUpFolder(const fs::path& data, const fs::path& staging, const std::vector<std::string>& masks,
                                 bool recursive, const fs::path& first, std::uint64_t volumeSize,
                                 std::vector<fs::path>* volumes) {
    Staging held{staging};
    auto items = stageBackup(data, staging, masks, recursive);
    if (!items) return {false, rt::currentError().fileText};
    return rt::archive::createZipVolumes(first, volumeSize, staging, *items, volumes);
}

}  // namespace sh
