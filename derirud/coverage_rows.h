#pragma once
// The coverage corrections of one update, as data. A row names a coverage code, what the
// update does with that coverage (add or update it, update it only when present, delete
// it when present), the values it writes (some only into a new record), the billing
// notes that replace the coverage's own, and the messages of its failed steps. One
// routine applies every row the same way (corrections.h).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/decl.h"
#include "runtime/storage/record.h"

namespace dr {

enum class RowKind { AddOrUpdate, UpdateOnly, DeleteIfPresent };

// One value as the tables give it: a number for a numeric field ("338517", "1762.63"), the
// text itself for a text field ("" writes blanks). `addOnly` values go only into a new
// record; an existing one keeps its own.
struct Cell {
    Cell() = default;
    Cell(const char* v) : text(v) {}
    const char* text = nullptr;  // null: the row does not write the field
    bool addOnly = false;
};
// A value written only into a new record.
inline Cell onAdd(const char* v) {
    Cell c(v);
    c.addOnly = true;
    return c;
}

struct Write {
    rt::Fld field;
    std::string value;
    bool addOnly = false;
};

// One field and its value, for the values a table lists by name.
struct Set {
    rt::Fld field;
    Cell cell;
};

// Builds the text of a coverage's billing notes from the coverage as its row has just
// left it (cleared when there is none) and whether the coverage had notes before.
using NotesText = std::function<std::string(const rt::Record& coverage, bool hadNotes)>;
NotesText fixedNotes(std::string text);

struct CoverageRow {
    short code = 0;
    RowKind kind = RowKind::AddOrUpdate;
    std::vector<Write> writes;
    NotesText notes;  // empty: the row leaves the notes alone
    std::string addFailed;
    std::string updateFailed;
    std::string notesFailed;

    // The failure messages; an add that fails shows `update` when `add` is not given.
    CoverageRow& failures(std::string update, std::string add = {});
    CoverageRow& withNotes(NotesText text, std::string failed);
};

// A row whose values stand in table columns, written as the table's row reads:
// "IAPOS | 10 * | 8 * | ######## * | 338517 | 405656 |  | ...". The cells follow `columns`
// one to one; an empty cell leaves its field alone and a value marked "*" goes only into a
// new record. `other` lists the row's further values by field.
CoverageRow coverage(short code, RowKind kind, const std::vector<rt::Fld>& columns, std::string_view cells,
                     const std::vector<Set>& other = {});

// The correction routines in the order the run applies them.
struct Routine {
    const char* name;
    std::vector<CoverageRow> rows;
};

// One validity period of a coverage's earlier amounts.
struct HistoryRow {
    short code = 0;
    std::string label;  // how the messages name the coverage
    long from = 0;      // day numbers
    long to = 0;
    std::string name;
    std::vector<Write> amounts;
    std::string addFailed;
    std::string updateFailed;
};

// One row of the update log this update adds.
struct LogRow {
    long number;
    const char* description;
};

// Sets one value on a record by the field's type; throws std::invalid_argument for a
// value the field cannot take (a number that is not one).
void setValue(rt::Record& rec, rt::Fld field, const std::string& value);

}  // namespace dr
