/*
 * Turns the text of a coverage table row into field writes, and sets one value on a record by the
 * type of its field. coverage() splits a row's cell string on '|' and pairs each cell with the
 * next column in order. fixedNotes wraps a constant notes text. The two chained builders fill in a
 * row's failure messages and its notes. setValue parses a value by the field's slot kind and
 * throws through refuse when the value does not fit.
 */
#include "derirud/coverage_rows.h"

#include <charconv>
#include <stdexcept>

#include "runtime/values/decimal.h"

namespace dr {

namespace {

// The message joins the record's prefix and the field's column name, so the field that failed can
// be found in the tables.
[[noreturn]] void refuse(const rt::Record& rec, rt::Fld field, const std::string& value) {
    throw std::invalid_argument(rec.decl().prefix + ":" + rec.decl().columns[field.slot].column +
                                " no admite el valor \"" + value + "\"");
}

// Only spaces are stripped; a tab or any other blank stays in the cell.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

NotesText fixedNotes(std::string text) {
    return [text = std::move(text)](const rt::Record&, bool) { return text; };
}

CoverageRow& CoverageRow::failures(std::string update, std::string add) {
    // addFailed must read `update` before the next line moves it away; swapping the two lines
    // would copy an emptied string.
    addFailed = add.empty() ? update : std::move(add);
    updateFailed = std::move(update);
    return *this;
}

CoverageRow& CoverageRow::withNotes(NotesText text, std::string failed) {
    notes = std::move(text);
    notesFailed = std::move(failed);
    return *this;
}

CoverageRow coverage(short code, RowKind kind, const std::vector<rt::Fld>& columns, std::string_view cells,
                     const std::vector<Set>& other) {
    CoverageRow row;
    row.code = code;
    row.kind = kind;
    auto column = columns.begin();
    for (std::string_view rest = cells; !rest.empty();) {
        const auto bar = rest.find('|');
        std::string_view cell = trimmed(rest.substr(0, bar));
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        // This is checked before the cell is used, so a row with more cells than columns throws. A
        // row with fewer cells leaves the later columns unwritten.
        if (column == columns.end())
            throw std::logic_error("la fila " + std::to_string(code) + " tiene más valores que columnas");
        // Example: "2 *" gives the cell "2" marked add-only. An empty cell still advances the
        // column, so " |  | 8" writes only the third column.
        const bool addOnly = cell.ends_with('*');
        if (addOnly) cell = trimmed(cell.substr(0, cell.size() - 1));
        if (!cell.empty()) row.writes.push_back({*column, std::string(cell), addOnly});
        ++column;
    }
    for (const Set& s : other)
        if (s.cell.text) row.writes.push_back({s.field, s.cell.text, s.cell.addOnly});
    return row;
}

void setValue(rt::Record& rec, rt::Fld field, const std::string& value) {
    switch (rt::slotKind(rec.decl().columns[field.slot].type)) {
    case rt::SlotKind::Text: rec.set(field, value); return;
    case rt::SlotKind::Integer: {
        long long v = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // from_chars rejects an empty value, a leading '+' or space, and, through the end check,
        // trailing text such as "12a" or "11.00".
        if (ec != std::errc() || end != value.data() + value.size()) refuse(rec, field, value);
        rec.set(field, v);
        return;
    }
    case rt::SlotKind::Real: {
        double v = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (ec != std::errc() || end != value.data() + value.size()) refuse(rec, field, value);
        rec.set(field, v);
        return;
    }
    case rt::SlotKind::Decimal: {
        auto v = rt::Decimal::parse(value);
        // An empty value is refused here even when parse accepts it, so a decimal field never
        // takes blanks.
        if (!v || value.empty()) refuse(rec, field, value);
        rec.set(field, *v);
        return;
    }
    }
}

}  // namespace dr
