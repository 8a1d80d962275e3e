#pragma once
// The backups of the data folder. The online backup (BACKUPONLINE) archives the data
// files into ZIP volumes in "BACKUPS", sends the first three to the maker's FTP folder
// "/bkonline/" with the account in settings and checks on the web server that each one
// arrived. The local backup (BACKUPLOCAL) replaces "Radedozu.zip" in "BACKUPS" and ends
// the program. Every failure is reported as one: an archive that cannot be made or a
// volume whose upload failed shows its error message without asking the web server,
// whose copy may be an earlier backup of the same name.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sh {

inline constexpr std::uint64_t kOnlineVolumeSize = 20'000'000;
inline constexpr std::uint64_t kLocalVolumeSize = 5'000'000;

// The online backup's archive name: the centre in plain digits, then the day, the month
// and the four-digit year (centre 27 on 5 March 2024: "2705032024").
std::string onlineBackupName(short centre, long day);

// WINBACKUPONLINE, shown before the online backup starts.
class BackupViews {
public:
    virtual ~BackupViews() = default;
    virtual void onlineBackupNotice() = 0;
};

struct OnlineBackupResult {
    std::vector<std::filesystem::path> volumes;  // made in "BACKUPS"
    int uploaded = 0;                            // volumes the server took
    int confirmed = 0;                           // volumes the web check found
};

// Works on the data folder of GLO:PathArchivos for the centre GLO:Cuenta and the day
// `today`; the messages go through the message service.
OnlineBackupResult BACKUPONLINE(const std::filesystem::path& settingsFile, BackupViews& views, long today,
                                std::uint64_t volumeSize = kOnlineVolumeSize);

// Writes a new "Radedozu.zip" with every "*.Tps", "*.xls" and "*.txt" of the data folder
// and its sub-folders apart, checks that it reads back whole, and only then empties
// "BACKUPS" (files only) and puts it in place of the old one as one set (backup_set.h);
// the data folder's "Radedozu.*" go too. False, after its message, when the archive could
// not be made or "BACKUPS" is a link: the previous archive is then left as it was.
bool makeLocalBackup(std::uint64_t volumeSize = kLocalVolumeSize);

// BACKUPLOCAL: the local backup, then the end of the program.
[[noreturn]] void BACKUPLOCAL();

}  // namespace sh
