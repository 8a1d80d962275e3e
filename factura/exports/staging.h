#pragma once
// A run's own staging folder: each export builds its tables in a folder of its own under
// the centre's export folder, so that two stations exporting at once never share files,
// and the folder goes when the run ends, by any way out.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "factura/exports/export_archive.h"
#include "runtime/storage/data_file.h"

namespace factura::exports {

class Staging {
public:
    // Under "Exp" and the centre in `dataFolder`; throws ExportFailure when it cannot be made.
    Staging(const std::filesystem::path& dataFolder, int centre);
    // Under `folder`, likewise.
    explicit Staging(const std::filesystem::path& folder);
    ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The tables of `members` made empty in the staging folder's database, open, and closed
// again when this goes (or at close()). writeMembers then gives each member its own
// one-table file, as the set travels.
class StagedTables {
public:
    // `onRow`, when given, is called after every row the export writes while these are staged.
    StagedTables(const Staging& staging, const std::vector<Member>& members, std::function<void()> onRow = {});
    ~StagedTables();
    StagedTables(const StagedTables&) = delete;
    StagedTables& operator=(const StagedTables&) = delete;
    rt::DataFile& operator[](const char* table);
    std::vector<rt::DataFile*> all() const { return files_; }
    // Each of `members` (staged here) written into its file in the staging folder.
    void writeMembers(const std::vector<Member>& members);
    void close();

private:
    std::filesystem::path folder_;
    std::function<void()> onRow_;
    std::function<void()>* outerRow_ = nullptr;
    std::vector<rt::DataFile*> files_;
    std::vector<const char*> names_;
};

struct ExportFailure : std::exception {
    // Archive: the archive could not be made; each window words that its own way.
    enum Step { Fill, Archive };
    explicit ExportFailure(std::string text, Step step = Fill) : text(std::move(text)), step(step) {}
    const char* what() const noexcept override { return text.c_str(); }
    std::string text;  // the message the window shows
    Step step;
};

// `rc` not 0: the export ends with `text` and the code.
void check(int rc, const std::string& text, bool withCode = true);

// `count` slots of `from` from `fromFirst` into `to` from `toFirst` (-1: as many as both hold).
void copySlots(rt::Record& to, const rt::Record& from, int toFirst = 0, int fromFirst = 0, int count = -1);
// The first DECIMAL of `r` given a value it cannot hold; empty when none.
std::string overflowingField(const rt::Record& r);
// Adds the cursor's record; a value that did not fit, or a refused add, ends the export.
void addRow(rt::FileCursor& f, const std::string& text, bool withCode = true);
// Every row of `source` in record order (those `keep` takes) copied into `target`.
void copyAll(const rt::FileDef& source, rt::DataFile& target, const std::string& text,
             const std::function<bool(const rt::Record&)>& keep = {});

}  // namespace factura::exports
