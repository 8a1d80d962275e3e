#pragma once
// A temporary folder removed with everything in it when the test ends, and the reading and
// writing of whole files in it.
#include <filesystem>
#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Test folders skip waiting for the disk at each commit: no test kills the machine under
// them, so nothing they hold can be lost that way. Tests that kill a process at a step of
// a commit, and every test run with TARVIO_DURABLE set (the fault tests), keep the syncs.
class DurableFolders {
public:
    DurableFolders();
    ~DurableFolders();
    DurableFolders(const DurableFolders&) = delete;
    DurableFolders& operator=(const DurableFolders&) = delete;

private:
    bool was_;
};

// Writes `text` as the whole file, making its folders first.
void writeFile(const std::filesystem::path& p, const std::string& text);
// The whole file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& p);

}  // namespace testing_support
