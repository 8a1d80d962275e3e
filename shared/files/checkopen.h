#pragma once
// Opening data files: every procedure opens each file it needs through CHECKOPEN, which
// opens for shared read and write and mends what it can (one recovery try of a file held
// by another station, creating a missing file, rebuilding damaged keys after asking);
// anything else ends the program. A caller that gets control back has the file open.
#include <optional>
#include <vector>

#include "runtime/storage/data_file.h"

namespace sh {

void CHECKOPEN(rt::DataFile& file, std::optional<int> OVERRIDECREATE = std::nullopt,
               std::optional<int> OVERRIDEOPENMODE = std::nullopt);

// The open-counter convention: the first user opens the file, the last one closes it.
// Holds the files it opened for a procedure and lets them go, in the order they were
// taken, when the procedure returns by any way.
class OpenFiles {
public:
    OpenFiles() = default;
    explicit OpenFiles(std::initializer_list<rt::DataFile*> files) {
        for (auto* f : files) take(*f);
    }
    ~OpenFiles() { release(); }
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;

    // Opens the file when its counter is 0 (through CHECKOPEN, creating a missing file),
    // then raises the counter.
    rt::DataFile& take(rt::DataFile& file);
    // Lowers each counter and closes each file at 0.
    void release();

private:
    std::vector<rt::DataFile*> files_;
};

}  // namespace sh
