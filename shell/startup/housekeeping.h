#pragma once
// The start-up's tidying of the data folder: leftover update packages, the last notice,
// temporary files of earlier runs, a newer updater left by an update package. A deletion
// or copy that fails (file missing, or in use by another station) is passed over.
#include <filesystem>
#include <optional>
#include <string_view>

namespace sh {

// Deletes the first existing "Actual1490.EXE" .. "Actual1600.EXE" and stops there: at
// most one package goes per start. The file deleted, if any.
std::optional<std::filesystem::path> deleteLeftoverPackage(const std::filesystem::path& dataFolder);

// "AVISO.TXT" and then "PSESMV1.TPS".
void deleteNoticeLeftovers(const std::filesystem::path& dataFolder);

// "ACTINICIO/Renueva.exe" over the data folder's "Renueva.exe", whenever it is there.
void refreshUpdater(const std::filesystem::path& dataFolder);

// The nine temporary files of billing, exports and transfers, in their order.
void deleteTemporaryFiles(const std::filesystem::path& dataFolder);

// Deletes a program the system names the Windows way ("Derirud.exe"): the name as
// written and its Linux name ("derirud").
void deleteProgramFile(const std::filesystem::path& folder, std::string_view name);

// Deletes a file, ignoring every failure.
void deleteQuietly(const std::filesystem::path& file);

}  // namespace sh
