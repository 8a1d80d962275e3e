/*
 * Takes a ZIP of the data folder's "*.Tps" and "*.txt" files into its BACKUPS folder, named by the
 * step and a local date-and-time stamp. It then reads the archive back, and counts the backup as
 * made only if the listing holds the storage's folder database entry.
 */
#include "factura/admin/admin_backup.h"

#include <ctime>
#include <vector>

#include "runtime/archive/zip.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "shared/files/folder_backup.h"

namespace factura::admin {

namespace fs = std::filesystem;

bool backUpBefore(const fs::path& data, const std::string& step) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The stamp starts with a hyphen, so the archive name reads as the step, then the date digits,
    // then the time digits.
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);
    const fs::path archive = data / "BACKUPS" / (step + stamp + ".zip");
    std::error_code ec;
    // A failure here is held in ec and not thrown; a folder that cannot be made shows up below as
    // a failed backup.
    fs::create_directories(archive.parent_path(), ec);
    const auto made = sh::backUpFolder(data, data / ".copia-administracion", {"*.Tps", "*.txt"}, false, archive, 0);
    std::vector<rt::archive::Entry> entries;
    bool readable = made && rt::archive::listZip(archive, entries);
    bool holdsData = false;
    // A ZIP that lists cleanly but lacks the folder database entry still fails the backup.
    for (const auto& e : entries) holdsData = holdsData || e.name == rt::Storage::folderDatabaseName();
    if (!readable || !holdsData) {
        rt::message("No se pudo realizar la copia de seguridad " + archive.string() +
                    (made ? std::string() : "|" + made.error));
        return false;
    }
    return true;
}

}  // namespace factura::admin
