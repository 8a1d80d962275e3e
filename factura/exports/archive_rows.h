#pragma once
// What the recovery and the patient transfer share: the rows of a member file that an
// archive read back, checked against their fields before any is used, and the private
// folder the archive is read into.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/storage/data_file.h"
#include "runtime/storage/lock_file.h"
#include "runtime/storage/record.h"

namespace factura::exports {

// Why the member file `file` (travelling as `member`, declared as `def`) may not be read
// for its rows: it is not a plain table of that declaration, or a value does not fit its
// field; "<member>: why" or "<member>, fila n, campo F: why". Nothing when its rows may
// be used. Asked before the file is opened for its rows, and before anything is written.
std::optional<std::string> memberRefusal(const rt::FileDef& def, const std::filesystem::path& file,
                                         const std::string& member);

// The rows of a one-table member file, a batch at a time, so that a large archive never
// sits whole in memory. Opened before the unit of work that adds them starts (a file
// joins the connection only outside one) and closed after it ends.
class MemberRows {
public:
    MemberRows(const rt::FileDef& def, std::filesystem::path file);
    ~MemberRows();
    MemberRows(const MemberRows&) = delete;
    MemberRows& operator=(const MemberRows&) = delete;
    // False when the file cannot be opened as that table (a foreign or damaged member);
    // why() then says so.
    bool open();
    const std::string& why() const { return why_; }
    // The next rows in record order, up to `most`; false when none is left or a read
    // failed (then failed() says so).
    bool next(std::vector<rt::Record>& batch, size_t most = 500);
    bool failed() const { return failed_; }

private:
    std::unique_ptr<rt::DataFile> file_;
    bool failed_ = false;
    std::string why_;
};

// Of a clinical history (HClinicas or its copy) only the first text travels: the others
// are emptied.
void keepFirstHistoryText(rt::Record& history);

// The private folder a run extracts into, made under `base`'s ".lectura" and removed
// with everything below it when the run ends. A run holds a lock beside its folder while
// it lives, so the folders of runs that were killed are told from those of runs still
// going (on this station or another) and removed by the next run under the same base.
class ExtractFolder {
public:
    explicit ExtractFolder(const std::filesystem::path& base);
    ~ExtractFolder();
    ExtractFolder(const ExtractFolder&) = delete;
    ExtractFolder& operator=(const ExtractFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    bool made() const { return made_; }

    // Removes what runs killed under `base` left behind; the program's start calls it too.
    static void removeLeftovers(const std::filesystem::path& base);

private:
    std::filesystem::path base_, path_;
    std::unique_ptr<rt::LockFile> alive_;
    bool made_ = false;
};

}  // namespace factura::exports
