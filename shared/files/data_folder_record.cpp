/*
 * Reads PathArchivos in record order, keeping the PATH of the last record cut to 100 characters.
 * recordedDataFolder points the process-wide file into a folder only while no procedure uses it.
 * It then opens the file through OpenFiles, creating it when missing, and closes it on return.
 */
#include "shared/files/data_folder_record.h"

#include "records/path_archivos.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"

namespace sh {

namespace {
constexpr std::size_t kDataFolderChars = 100;
}  // namespace

std::string lastDataFolder(rt::DataFile& paths) {
    const auto& P = rec::PathArchivos();
    rt::FileCursor reader(paths);
    std::string folder;
    reader.setOrder();
    while (reader.next() == 0) folder = std::string(rt::cut(reader.rec().getString(P.PATH), kDataFolderChars));
    return folder;
}

std::string recordedDataFolder(const std::filesystem::path& folder) {
    const auto& P = rec::PathArchivos();
    auto& paths = rt::fileOf(P);
    // While the file is in use, its name stays as the procedure that opened it set it.
    if (paths.used == 0) paths.setName((folder / P.decl().diskName).string());
    OpenFiles open{&paths};
    return lastDataFolder(paths);
}

}  // namespace sh
