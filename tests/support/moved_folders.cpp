/*
 * Moves shared folders aside to show them at another place, and moves them back when the object
 * goes; at() maps a path under an old place to the new one. ageStationFiles back-dates lock files
 * so that the next station treats them as stale.
 */
#include "support/moved_folders.h"

namespace fs = std::filesystem;

namespace testing_support {

MovedFolders::MovedFolders(const std::vector<fs::path>& folders, const fs::path& elsewhere) {
    fs::create_directories(elsewhere);
    for (const fs::path& from : folders) {
        const fs::path to = elsewhere / from.filename();
        fs::rename(from, to);
        moved_.emplace_back(from, to);
    }
}

MovedFolders::~MovedFolders() {
    std::error_code ec;
    // Moves back in reverse order and ignores errors, so the destructor never throws.
    for (auto it = moved_.rbegin(); it != moved_.rend(); ++it) fs::rename(it->second, it->first, ec);
}

fs::path MovedFolders::at(const fs::path& path) const {
    for (const auto& [from, to] : moved_) {
        const fs::path rel = path.lexically_relative(from);
        // With from /a/data, /a/data/x maps to to/x, /a/data gives "." and maps to to, and
        // /a/other gives ../other and is skipped.
        if (!rel.empty() && *rel.begin() != "..") return rel == "." ? to : to / rel;
    }
    return path;
}

void ageStationFiles(const fs::path& folder) {
    std::error_code ec;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    // The error_code forms mean a missing ".locks" yields no entries instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder / ".locks", ec)) fs::last_write_time(entry.path(), old, ec);
}

}  // namespace testing_support
