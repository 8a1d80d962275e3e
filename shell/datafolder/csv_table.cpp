#include "shell/datafolder/csv_table.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "runtime/errors.h"
#include "runtime/values/fixed_string.h"

namespace sh {

std::vector<std::vector<std::string>> parseCsv(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, fieldStarted = false;
    auto endRow = [&] {
        if (fieldStarted || !row.empty()) {
            row.push_back(field);
            rows.push_back(row);
        }
        row.clear();
        field.clear();
        fieldStarted = false;
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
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
            quoted = fieldStarted = true;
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
    endRow();
    return rows;
}

std::optional<std::string> loadCsv(rt::DataFile& file, const std::filesystem::path& csv) {
    std::ifstream in(csv, std::ios::binary);
    if (!in) return fmt::format("{}: no se pudo leer", csv.string());
    std::stringstream text;
    text << in.rdbuf();
    const auto rows = parseCsv(text.str());
    if (rows.empty()) return fmt::format("{}: falta la línea de campos", csv.string());

    const auto& decl = file.decl();
    std::vector<rt::Fld> fields;
    std::vector<bool> texts;
    for (const auto& name : rows[0]) {
        const int field = decl.findField(name);
        if (field < 0) return fmt::format("{}: {} no tiene el campo {}", csv.string(), decl.name, name);
        fields.push_back(decl.fld(field));
        texts.push_back(rt::slotKind(decl.fields[field].type) == rt::SlotKind::Text);
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() != fields.size())
            return fmt::format("{}, registro {}: {} valores para {} campos", csv.string(), r, rows[r].size(),
                               fields.size());
        auto& rec = file.rec();
        rec.clear();
        for (std::size_t f = 0; f < fields.size(); ++f) {
            rec.set(fields[f], rows[r][f]);
            // A text wider than its field would be cut in silence.
            if (texts[f] && rt::clip(rec.getString(fields[f])) != rt::clip(rows[r][f]))
                return fmt::format("{}, registro {}: \"{}\" no cabe en {}", csv.string(), r, rows[r][f], rows[0][f]);
        }
        if (file.add() != 0)
            return fmt::format("{}, registro {}: {}", csv.string(), r, rt::currentError().text);
    }
    return std::nullopt;
}

}  // namespace sh
