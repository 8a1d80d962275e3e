#pragma once
// The local backup's volumes as one set that is replaced whole. A new set is written
// apart and checked, then moved into "BACKUPS/.lista" in one step: from then on it is the
// backup. Its volumes are then put under their own names in "BACKUPS" ("Radedozu.zip"
// last, once every volume of the old set is gone) and ".lista" goes. So at every instant
// one whole backup can be restored: "BACKUPS/Radedozu.zip" and its volumes when no
// ".lista" is there, otherwise the set in ".lista"; and a "Radedozu.zip" in "BACKUPS" is
// always the first volume of a whole set. A replacement cut short is finished by the next
// backup.
#include <filesystem>

#include "runtime/archive/zip.h"

namespace sh {

// The first volume of the local backup to restore, in `backups`.
std::filesystem::path localBackupArchive(const std::filesystem::path& backups);

// Whether `file` is named as a volume of the local backup: "Radedozu.zip", "Radedozu.r00"
// ... "Radedozu.z99".
bool isLocalVolume(const std::filesystem::path& file);

// Makes the checked set in `fresh` (a folder inside `backups`, holding only its volumes)
// the local backup of `backups`, in place of the set there.
rt::archive::Result replaceLocalSet(const std::filesystem::path& fresh, const std::filesystem::path& backups);

// Finishes a replacement cut short; nothing when none is pending.
rt::archive::Result finishLocalSet(const std::filesystem::path& backups);

}  // namespace sh
