#pragma once
// Values a one-table file from elsewhere holds that its declaration cannot: a number out
// of its type's range, a text or a fraction where a whole number goes, a date or time
// off the calendar. The storage reads such a value as another number (59391 in a SHORT
// as -6145, "ABC" as 0), so a file that travelled (an archive's member) is checked
// before its rows are used.
//
// Such a file is the sender's own database: before any row is read it must be a plain
// table of the declaration and nothing else. A view, a trigger, a computed column or
// another table would run the sender's SQL on this station (a view can be endless, a
// sort over it fill the disk).
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/storage/decl.h"

namespace rt {

struct UnfitValue {
    long long row = 0;  // in record order, from 1; 0 when the file could not be read as the table
    std::string field;  // the column
    std::string why;    // in words for the clerk
};

// The first unfit value of the table `decl` declares in the database file `file`, read
// on a connection of its own (the file must not be open in the storage meanwhile) that
// runs none of the file's own SQL and makes no temporary files; nothing when every
// value fits. A file that is not that plain table comes back as row 0 with the reason.
// Columns the file lacks are not looked at.
std::optional<UnfitValue> firstUnfitValue(const std::filesystem::path& file, const FileDecl& decl);

}  // namespace rt
