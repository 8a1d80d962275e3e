#pragma once
// Base tables ship as CSV text (shell/basetables/README.md): the first line names the
// declared fields, each further line is one record.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/data_file.h"

namespace sh {

struct CsvRow {
    int line = 0;  // where the row starts, from 1
    std::vector<std::string> fields;
};

struct CsvText {
    std::vector<CsvRow> rows;
    int openQuoteLine = 0;  // a quote left open at the end: the line it opened on
};

// The rows of a CSV text: fields split at commas, '"' quotes a field ("" inside is one
// quote, and a quoted field may span lines). Blank lines are skipped.
CsvText parseCsv(std::string_view text);

// Adds every record of `csv` to the open file `file`, in file order. The problem (file,
// line, field and what) when the text does not fit the declaration, a value does not fit
// its field (a number out of range or with places the field lacks) or a record cannot be added; the
// records added before it are for the caller to roll back. With `keep`, a record it refuses
// (read into the file's buffer) is passed over.
using CsvKeep = std::function<bool(const rt::Record&)>;
std::optional<std::string> loadCsv(rt::DataFile& file, const std::filesystem::path& csv, const CsvKeep& keep = {});

}  // namespace sh
