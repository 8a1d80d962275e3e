#pragma once
// What the recovery and the patient transfer share: the rows of a member file that an
// archive read back, and live records built from them checked before they are added.
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/storage/data_file.h"
#include "runtime/storage/record.h"

namespace factura::exports {

// Every row of the one-table file `file`, declared as `def`, in record order. False when
// the file cannot be opened as that table (a foreign or damaged member).
bool readMemberRows(const rt::FileDef& def, const std::filesystem::path& file, std::vector<rt::Record>& rows);

// Of a clinical history (HClinicas or its copy) only the first text travels: the others
// are emptied.
void keepFirstHistoryText(rt::Record& history);

// The private folder a run extracts into, made under `base` and removed with everything
// below it when the run ends.
class ExtractFolder {
public:
    explicit ExtractFolder(const std::filesystem::path& base);
    ~ExtractFolder();
    ExtractFolder(const ExtractFolder&) = delete;
    ExtractFolder& operator=(const ExtractFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    bool made() const { return made_; }

private:
    std::filesystem::path base_, path_;
    bool made_ = false;
};

}  // namespace factura::exports
