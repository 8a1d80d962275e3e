/*
 * Tidies the data folder at start-up. Each removal goes through deleteQuietly, whose error_code
 * overload keeps fs::remove from throwing on a missing or locked file. The one copy, in
 * refreshUpdater, also passes an error_code and ignores it.
 */
#include "shell/startup/housekeeping.h"

#include <string>

#include "runtime/process/run.h"

namespace sh {

namespace fs = std::filesystem;

namespace {
constexpr int kFirstPackage = 1490;
constexpr int kLastPackage = 1600;
}  // namespace

void deleteQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

std::optional<fs::path> deleteLeftoverPackage(const fs::path& dataFolder) {
    // Counts up from 1490 and returns on the first package found, after deleting it. With
    // Actual1500 and Actual1510 both present, only Actual1500 goes on this start.
    for (int n = kFirstPackage; n <= kLastPackage; ++n) {
        fs::path package = dataFolder / ("Actual" + std::to_string(n) + ".EXE");
        std::error_code ec;
        if (fs::exists(package, ec)) {
            deleteQuietly(package);
            return package;
        }
    }
    return std::nullopt;
}

void deleteNoticeLeftovers(const fs::path& dataFolder) {
    deleteQuietly(dataFolder / "AVISO.TXT");
    deleteQuietly(dataFolder / "PSESMV1.TPS");
}

void refreshUpdater(const fs::path& dataFolder) {
    constexpr std::string_view kUpdater = "Renueva.exe";
    auto fresh = rt::process::findProgram(dataFolder / "ACTINICIO", kUpdater);
    // Without a fresh updater in ACTINICIO, nothing is touched.
    if (!fresh) return;
    // The one in place keeps its spelling; a first copy takes the package's.
    auto current = rt::process::findProgram(dataFolder, kUpdater);
    fs::path target = current ? *current : dataFolder / fresh->filename();
    std::error_code ec;
    // overwrite_existing replaces the updater already in place; a failure stays in ec and is
    // ignored.
    fs::copy_file(*fresh, target, fs::copy_options::overwrite_existing, ec);
}

void deleteTemporaryFiles(const fs::path& dataFolder) {
    for (const char* name : {"TCtros.tps", "TemPac.tps", "ImpFcue.tps", "ExpCue.tps", "ExpCab.Tps", "FacCue1.tps",
                             "FacCue.tps", "FacCueA.tps", "LabMov.tps"})
        deleteQuietly(dataFolder / name);
}

void deleteProgramFile(const fs::path& folder, std::string_view name) {
    deleteQuietly(folder / name);
    deleteQuietly(folder / rt::process::programFileName(name));
}

}  // namespace sh
