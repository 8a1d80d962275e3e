#pragma once
// CORRECTOR: the corrector's one run. It finds the data folder through the PathArchivos of
// the folder it was started in (the main program's folder), and applies this update once:
// a data folder whose update log already holds the update's rows is left as it is, so the
// user's own changes to the coverages survive every later start. Otherwise it makes sure
// the backup folders exist, takes the data folder for itself (no other station may work
// there), makes and checks the day's backup, and then, in one transaction, corrects the
// coverages, their billing notes and their validity history and logs the update. Every
// failure is told as one and leaves the data files as they were.
#include <filesystem>

namespace dr {

// The window that shows while the update runs.
class CorrectorWindow {
public:
    virtual ~CorrectorWindow() = default;
    virtual void open() = 0;
    virtual void refresh() = 0;
};

struct CorrectorSetup {
    std::filesystem::path startFolder;  // holds the PathArchivos that names the data folder
    long today = 0;                     // day number
};

enum class CorrectorEnd {
    Applied,         // the update was committed
    AlreadyApplied,  // the data folder held it already: nothing was shown or changed
    Refused,         // no data folder, folders, exclusive use or backup: nothing changed
    Failed,          // a write or the commit failed: everything was undone
};

CorrectorEnd CORRECTOR(const CorrectorSetup& setup, CorrectorWindow& window);

// The program's exit code: 0 when the data folder holds the update.
int exitCode(CorrectorEnd end);

// The day's backup: "BACKSYS/DDMMYYYY.zip" in the data folder.
std::filesystem::path dayBackup(const std::filesystem::path& dataFolder, long today);

}  // namespace dr
