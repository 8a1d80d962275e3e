/*
 * Loads base tables from CSV text into a data file. parseCsv splits the text into rows of raw
 * field strings, each marked with the line it starts on. loadCsv reads the whole file, maps the
 * header names to declared fields, and stores every later row into the file's record buffer
 * through storeValue before adding it. storeValue refuses any text or number its field would cut,
 * round or wrap, and the first refusal ends the load with a message naming file, line and field.
 */
#include "shell/datafolder/csv_table.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "runtime/errors.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixed_string.h"

namespace sh {

namespace {

// Whole digits a 64-bit integer always holds.
constexpr std::size_t kIntegerDigits = 18;

// Stores `text` into the field; why it cannot be stored as it stands (a base table is
// never loaded with a number the field would wrap or round).
std::optional<std::string> storeValue(rt::Record& rec, rt::Fld f, const std::string& text) {
    const auto& slot = rec.decl().columns[f.slot];
    const rt::SlotKind kind = rt::slotKind(slot.type);
    if (kind == rt::SlotKind::Text) {
        rec.set(f, text);
        // A text wider than its field would be cut in silence.
        if (rt::clip(rec.getString(f)) != rt::clip(text)) return fmt::format("\"{}\" no cabe en el campo", text);
        return std::nullopt;
    }
    const std::string_view number = rt::clip(text);
    // A number that is empty after clip is stored as zero.
    const auto parsed = number.empty() ? std::optional<rt::Decimal>(rt::Decimal{}) : rt::Decimal::parse(number);
    if (!parsed) return fmt::format("\"{}\" no es un número", text);
    if (kind == rt::SlotKind::Real) {
        // A Real field takes the double with no range check.
        rec.set(f, parsed->toDouble());
        return std::nullopt;
    }
    const int places = kind == rt::SlotKind::Decimal ? slot.scale : 0;
    const std::size_t digits = kind == rt::SlotKind::Decimal ? std::size_t(slot.size - slot.scale) : kIntegerDigits;
    const rt::Decimal whole = parsed->abs().truncated(0);
    // Example: a Decimal of size 7 and scale 2 allows 5 whole digits and 2 places, so 12345.67
    // fits. 12345.678 fails because truncating to 2 places changes it, and 123456 fails with 6
    // whole digits. A zero whole part counts as no digits.
    const bool fits = parsed->truncated(places) == *parsed && (whole.isZero() ? 0 : whole.toString().size()) <= digits;
    if (fits) rec.set(f, *parsed);
    // For an Integer field the stored value is read back and compared, catching a field that holds
    // less than the parsed number.
    if (!fits || (kind == rt::SlotKind::Integer && rec.getLong(f) != parsed->toLong()))
        return fmt::format("{} no cabe en el campo", text);
    return std::nullopt;
}

}  // namespace

CsvText parseCsv(std::string_view text) {
    CsvText out;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, fieldStarted = false;
    int line = 1, rowLine = 1, quoteLine = 0;
    // A line with no character at all adds no row, which is how blank lines vanish; a line of only
    // commas still makes a row. rowLine then moves to the line the next row starts on.
    auto endRow = [&] {
        if (fieldStarted || !row.empty()) {
            row.push_back(field);
            out.rows.push_back({rowLine, row});
        }
        row.clear();
        field.clear();
        fieldStarted = false;
        rowLine = line;
    };
    // A UTF-8 byte order mark is dropped so it does not join the first field name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Counted first, so a newline inside quotes still advances line numbers.
        if (c == '\n') ++line;
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            // A quote outside quoting opens it even in mid-field: the text a"b" gives the field
            // ab.
            quoted = fieldStarted = true;
            quoteLine = line;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
            fieldStarted = true;
        } else if (c == '\n') {
            endRow();
        } else if (c != '\r') {
            field += c;
            fieldStarted = true;
        }
    }
    // The rest of the text after an unclosed quote has already become one field; the caller
    // decides what to do.
    if (quoted) out.openQuoteLine = quoteLine;
    endRow();
    return out;
}

std::optional<std::string> loadCsv(rt::DataFile& file, const std::filesystem::path& csv, const CsvKeep& keep) {
    // Read in binary, so each '\r' reaches parseCsv, which drops it.
    std::ifstream in(csv, std::ios::binary);
    if (!in) return fmt::format("{}: no se pudo leer", csv.string());
    std::stringstream text;
    text << in.rdbuf();
    const CsvText parsed = parseCsv(text.str());
    if (parsed.openQuoteLine)
        return fmt::format("{}, línea {}: comillas sin cerrar", csv.string(), parsed.openQuoteLine);
    const auto& rows = parsed.rows;
    if (rows.empty()) return fmt::format("{}: falta la línea de campos", csv.string());

    const auto& decl = file.decl();
    std::vector<rt::Fld> fields;
    // Header names may come in any order, but each must be declared; fields the CSV does not name
    // stay cleared.
    for (const auto& name : rows[0].fields) {
        const int field = decl.findField(name);
        if (field < 0) return fmt::format("{}: {} no tiene el campo {}", csv.string(), decl.name, name);
        fields.push_back(decl.fld(field));
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        if (row.fields.size() != fields.size())
            return fmt::format("{}, línea {}: {} valores para {} campos", csv.string(), row.line, row.fields.size(),
                               fields.size());
        auto& rec = file.rec();
        // Cleared for each row so nothing carries over from the previous record.
        rec.clear();
        for (std::size_t f = 0; f < fields.size(); ++f)
            if (auto why = storeValue(rec, fields[f], row.fields[f]))
                return fmt::format("{}, línea {}, campo {}: {}", csv.string(), row.line, rows[0].fields[f], *why);
        // A refused row is skipped without error; keep sees the whole record as it would be added.
        if (keep && !keep(rec)) continue;
        // Records added before a failing one stay added; rolling back is for the caller.
        if (file.add() != 0) return fmt::format("{}, línea {}: {}", csv.string(), row.line, rt::currentError().text);
    }
    return std::nullopt;
}

}  // namespace sh
