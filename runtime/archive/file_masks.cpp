/*
 * Matches file names against wildcard masks, ignoring case, and gathers the matching regular files
 * of a folder. collectFiles walks the folder, on one level or all of them. It passes each regular
 * file that is not a link to matchAny, which tries each mask with matchesMask. The matches come
 * back relative to the base, sorted.
 */
#include "runtime/archive/file_masks.h"

#include <algorithm>
#include <cctype>

namespace rt::archive {

namespace fs = std::filesystem;

namespace {

// The cast to unsigned char keeps tolower defined for bytes above 127.
bool sameChar(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool matchAny(std::string_view name, const std::vector<std::string>& masks) {
    // An empty mask list lets every file through.
    if (masks.empty()) return true;
    return std::any_of(masks.begin(), masks.end(), [&](const std::string& m) { return matchesMask(name, m); });
}

}  // namespace

bool matchesMask(std::string_view name, std::string_view mask) {
    // Shortcut so that names without a dot also match; the general loop would require a dot.
    if (mask == "*.*") return true;
    // Iterative wildcard match with one backtrack point for the last '*'.
    size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && sameChar(mask[m], name[n])))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            // The star first matches nothing. Its place in mask and name is kept for backtracking.
            starM = m++;
            starN = n;
        } else if (starM != std::string_view::npos) {
            // On a mismatch after a star, the star takes one more name character and the mask
            // resumes just after it. "Tem1.tps" against "Tem*.tps": '.' fails on '1', the star
            // takes '1', then ".tps" matches.
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

std::vector<fs::path> collectFiles(const fs::path& base, const std::vector<std::string>& masks, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    auto consider = [&](const fs::directory_entry& e) {
        // A link is never followed: it may point at a station's private file or out of
        // the folder altogether.
        std::error_code fileEc;
        // A separate error code makes a failing check skip only that entry, without ending the
        // walk.
        if (!e.is_symlink(fileEc) && e.is_regular_file(fileEc) && matchAny(e.path().filename().string(), masks))
            files.push_back(e.path().lexically_relative(base));
    };
    if (recursive) {
        // An error opening the folder or stepping on ends the walk quietly with the files found so
        // far.
        for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    } else {
        for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    }
    // Sorting gives an order that does not depend on the order the directory lists its entries in.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace rt::archive
