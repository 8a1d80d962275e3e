#pragma once
// What a tree of folders holds, as text to compare before and after a step: each data
// file's rows (every non-empty table of every database, read as another tool would) and
// every other file's bytes. The stations' lock folders and journals, empty tables and the
// storage's own bookkeeping are left out: they come and go as files are opened.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// File path (relative to `root`, with the table after a colon for a database) -> its
// rows or bytes, sorted.
std::map<std::string, std::vector<std::string>> folderContents(const std::filesystem::path& root);

}  // namespace testing_support
