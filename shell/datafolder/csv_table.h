#pragma once
// Base tables ship as CSV text (shell/basetables/README.md): the first line names the
// declared fields, each further line is one record.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/data_file.h"

namespace sh {

// The rows of a CSV text: fields split at commas, '"' quotes a field ("" inside is one
// quote, and a quoted field may span lines). Blank lines are skipped.
std::vector<std::vector<std::string>> parseCsv(std::string_view text);

// Adds every record of `csv` to the open file `file`, in file order. The problem (file,
// line and what) when the text does not fit the declaration or a record cannot be added.
std::optional<std::string> loadCsv(rt::DataFile& file, const std::filesystem::path& csv);

}  // namespace sh
