/*
 * Runs the online and the local backups of the data folder. BACKUPONLINE shows its notice and
 * archives the data files into volumes named from the centre and the day. It uploads up to three
 * of those volumes to the servers loaded from the settings file and then probes each uploaded
 * volume on the web, counting the volumes made, sent and confirmed. makeLocalBackup writes a new
 * archive into a separate folder and reads it back. Only then does it hand the archive to
 * replaceLocalSet. BACKUPLOCAL runs it and halts. Failures beep and show the per-volume texts or
 * the local failure message.
 */
#include "shell/backups/backups.h"

#include <array>
#include <cctype>
#include <optional>

#include <fmt/format.h>

#include "records/globals.h"
#include "runtime/archive/file_masks.h"
#include "runtime/archive/zip.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/net/transfer.h"
#include "runtime/process/halt.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "shared/files/folder_backup.h"
#include "shell/backups/backup_set.h"
#include "shell/startup/shell_state.h"
#include "shell/updates/probe.h"
#include "shell/updates/servers.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBackups = "BACKUPS";
constexpr std::string_view kServerFolder = "/bkonline/";
constexpr std::string_view kLocalArchive = "Radedozu.rar";

// The three messages for one volume, indexed by volume number 0 to 2. The size of kVolumes also
// limits how many volumes are uploaded.
struct VolumeTexts {
    const char* success;
    const char* error;
    const char* logInUse;
};

const std::array<VolumeTexts, 3> kVolumes = {{
    {"Se ha subido a la web de DRAVEMO S.A. el backup de su Sistema Tarvio .... muchas gracias",
     "Se ha producido un ERROR al intentar realizar el resguardo online...|POR FAVOR CONTÁCTESE CON DRAVEMO S.A.  "
     "Muchas Gracias",
     "Error al controlar respaldo ... Imposible eliminar archivo previo Log.txt"},
    {"Se ha subido a la web de DRAVEMO S.A. backup #2 de su Sistema Tarvio .... muchas gracias",
     "Se ha producido un ERROR al intentar realizar el resguardo online del backup #2 ...|POR FAVOR CONTÁCTESE CON "
     "DRAVEMO S.A.  Muchas Gracias",
     "Error al controlar respaldo del backup #2 ... Imposible eliminar archivo previo Log.txt"},
    {"Se ha subido a la web de DRAVEMO S.A. backup #3 de su Sistema Tarvio .... muchas gracias",
     "Se ha producido un ERROR al intentar realizar el resguardo online del backup #3 ...|POR FAVOR CONTÁCTESE CON "
     "DRAVEMO S.A.  Muchas Gracias",
     "Error al controlar respaldo del backup #3 ... Imposible eliminar archivo previo Log.txt"},
}};

void volumeFailed(int volume) {
    rt::beep();
    rt::message(kVolumes[volume].error, "ATENCIÓN !!", rt::Icon::Exclamation, rt::ButtonOk, rt::ButtonOk);
}

// The web check of one uploaded volume; true when the server shows it.
bool confirmVolume(const Servers& servers, const fs::path& data, const std::string& name, int volume) {
    const fs::path log = data / kProbeLog;
    // The probe writes its answer into this log. If the earlier log cannot be removed, it could be
    // taken for this check's answer, so the volume counts as unconfirmed.
    if (!removeAndCheckGone(log)) {
        rt::message(kVolumes[volume].logInUse);
        return false;
    }
    if (probeIntoLog(servers, std::string(kServerFolder) + name, log)) {
        rt::message(kVolumes[volume].success);
        return true;
    }
    volumeFailed(volume);
    return false;
}

}  // namespace

std::string onlineBackupName(short centre, long day) {
    const auto d = rt::ymd(day);
    // Day and month are padded to two digits and the year to four, but the centre is not padded:
    // centre 5 on 9 January 2024 gives "509012024".
    return fmt::format("{}{:02}{:02}{:04}", centre, d.day, d.month, d.year);
}

OnlineBackupResult BACKUPONLINE(const fs::path& settingsFile, BackupViews& views, long today,
                                std::uint64_t volumeSize) {
    OnlineBackupResult result;
    views.onlineBackupNotice();

    const fs::path data = dataFolder();
    const std::string name = onlineBackupName(GLO::Cuenta, today);
    const fs::path first = data / kBackups / rt::archive::archiveName(name + ".rar");
    const rt::archive::Result made =
        backUpFolder(data, data / kBackups / ".copia", {"*.Tps"}, false, first, volumeSize, &result.volumes);
    // When the archive cannot be made, only volume 0's error is shown and nothing is uploaded.
    if (!made) {
        volumeFailed(0);
        return result;
    }

    const Servers servers = loadServers(settingsFile, kBackupServers);
    // Only the first three volumes travel; later ones stay in "BACKUPS".
    enum class Sent { Not, Failed, Done };
    std::array<Sent, kVolumes.size()> sent{};
    for (std::size_t volume = 0; volume < kVolumes.size(); ++volume) {
        const fs::path path = rt::archive::volumePath(first, int(volume));
        // A missing volume stays Sent::Not. With a two-volume archive, volume 2 is neither sent
        // nor reported.
        if (!fileExists(path)) continue;
        // When the server list did not load, each existing volume counts as a failed upload
        // without any transfer being tried.
        rt::net::NetResult upload = servers.loaded;
        if (upload)
            upload = rt::net::upload(servers.endpoints, path, kServerFolder, path.filename().string(),
                                     rt::net::optionsFor(servers.endpoints));
        sent[volume] = upload ? Sent::Done : Sent::Failed;
        if (upload) ++result.uploaded;
    }
    // The first volume is always accounted for; the others when they were sent.
    for (std::size_t volume = 0; volume < kVolumes.size(); ++volume) {
        if (sent[volume] == Sent::Done) {
            const std::string remote = rt::archive::volumePath(first, int(volume)).filename().string();
            if (confirmVolume(servers, data, remote, int(volume))) ++result.confirmed;
        } else if (sent[volume] == Sent::Failed || volume == 0) {
            volumeFailed(int(volume));
        }
    }
    return result;
}

namespace {

void localBackupFailed(const std::string& why) {
    rt::beep();
    rt::message("No se pudo realizar la copia de seguridad local.|" + why, "ATENCIÓN !!", rt::Icon::Exclamation,
                rt::ButtonOk, rt::ButtonOk);
}

// A new archive counts as made when it reads back whole, to its last entry.
rt::archive::Result checkArchive(const fs::path& first) {
    std::vector<rt::archive::Entry> entries;
    return rt::archive::listZip(first, entries);
}

}  // namespace

bool makeLocalBackup(std::uint64_t volumeSize) {
    const fs::path data = dataFolder();
    const fs::path backups = data / kBackups;
    std::error_code ec;
    // Emptying a linked folder would delete whatever it points at.
    if (fs::is_symlink(fs::symlink_status(backups, ec))) {
        localBackupFailed("La carpeta " + backups.string() +
                          " es un enlace a otra carpeta; reemplácela por una carpeta común.");
        return false;
    }

    // The new archive is written apart and checked; the last good one stays until then.
    const fs::path fresh = backups / ".nueva";
    // Clearing the folder first removes leftovers of an interrupted run. replaceLocalSet needs the
    // folder to hold only this run's volumes.
    fs::remove_all(fresh, ec);
    fs::create_directories(fresh, ec);
    const fs::path first = fresh / rt::archive::archiveName(kLocalArchive);
    rt::archive::Result made =
        backUpFolder(data, data / ".copia-local", {"*.Tps", "*.xls", "*.txt"}, true, first, volumeSize);
    // A failed read-back leaves the old set and the rest of "BACKUPS" untouched.
    if (made) made = checkArchive(first);
    if (made) {
        // Only files not named as local volumes go here. The old set stays restorable until
        // replaceLocalSet swaps it, and sub-folders such as ".nueva" and ".lista" are kept.
        for (const auto& entry : fs::directory_iterator(backups, ec))
            if (!entry.is_directory(ec) && !isLocalVolume(entry.path())) fs::remove(entry.path(), ec);
        made = replaceLocalSet(fresh, backups);
    }
    // Removed in every case: on success replaceLocalSet has already moved it away, and on failure
    // it holds a set that must not be used.
    fs::remove_all(fresh, ec);
    if (!made) {
        localBackupFailed(made.error);
        return false;
    }
    // Matching files in the data folder itself go only after a successful replacement.
    for (const auto& entry : fs::directory_iterator(data, ec))
        if (!entry.is_directory(ec) && rt::archive::matchesMask(entry.path().filename().string(), "Radedozu.*"))
            fs::remove(entry.path(), ec);
    return true;
}

void BACKUPLOCAL() {
    makeLocalBackup();
    // Halts with 0 whatever makeLocalBackup returned; a failure has already shown its message.
    rt::halt(0);
}

}  // namespace sh
