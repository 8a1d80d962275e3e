/*
 * Loads a text file of SVI validation codes into SVITRADITUM, all or nothing. importSvi reads the
 * file line by line, skips blank lines and turns each line into an SviRow or an SviLineFault
 * through parseSviLine. It refuses a second line for the same coverage, affiliate, letter, centre
 * and period, and any fault returns before storage is touched. The rows are then written in one
 * UnitOfWork, each replacing the stored row of its key or being added; a failed write or commit
 * zeroes both counts. importOutcome turns the result into the message IMPORTASVI shows once the
 * clerk picks a file.
 */
#include "factura/procedures/apross/svi_import.h"

#include <fstream>
#include <map>
#include <tuple>

#include "factura/admin/file_dialog.h"
#include "records/svi_traditum.h"
#include "runtime/messages/message_service.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"

namespace factura::apross {

namespace {

const rec::SviTraditumFile& SVI = rec::SviTraditum();

constexpr std::size_t kMostDates = 15;
constexpr std::size_t kCodeWidth = 20;
constexpr std::size_t kMostAffiliateDigits = 15;

// Spaces and tabs are removed from both ends, and a trailing carriage return too, so lines from a
// file with CRLF endings parse like the others.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Always yields at least one piece: "a;;b" gives "a", "", "b", and an empty text gives one empty
// piece. The pieces are trimmed views into s, so the text must outlive them.
std::vector<std::string_view> split(std::string_view s, char by) {
    std::vector<std::string_view> out;
    for (;;) {
        const auto at = s.find(by);
        out.push_back(trimmed(s.substr(0, at)));
        if (at == std::string_view::npos) return out;
        s.remove_prefix(at + 1);
    }
}

bool digits(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<long> number(std::string_view s, long most) {
    // Nine digits at most, which std::stol converts without overflow even where long is 32 bits.
    // Leading zeros pass, so "0012" reads as 12.
    if (!digits(s) || s.size() > 9) return std::nullopt;
    const long n = std::stol(std::string(s));
    return n <= most ? std::optional<long>(n) : std::nullopt;
}

// "dd/mm/yyyy" or, with `monthOnly`, "mm/yyyy" (the first of the month).
std::optional<long> dateOf(std::string_view s, bool monthOnly) {
    const auto parts = split(s, '/');
    if (parts.size() != (monthOnly ? 2u : 3u)) return std::nullopt;
    // A month alone reads as its first day: "05/2024" gives day 1, month 5, year 2024. A day or
    // month of 0 and years before 1900 are refused below.
    const auto day = monthOnly ? std::optional<long>(1) : number(parts[0], 31);
    const auto month = number(parts[monthOnly ? 0 : 1], 12);
    const auto year = number(parts[monthOnly ? 1 : 2], 9999);
    if (!day || !month || !year || *day < 1 || *month < 1 || *year < 1900) return std::nullopt;
    const long d = rt::date(int(*year), int(*month), int(*day));
    if (rt::dayOf(d) != *day || rt::monthOf(d) != *month) return std::nullopt;  // 31/04 and the like
    return d;
}

std::optional<std::string> codes(std::string_view field, const char* what, std::vector<std::string>& out) {
    // An empty field means no codes and no fault, while "7001,,7002" fails on its empty middle
    // piece. Codes are appended as they pass, and the count is checked only after all of them.
    if (field.empty()) return std::nullopt;
    for (std::string_view c : split(field, ',')) {
        if (!digits(c) || c.size() > kCodeWidth)
            return std::string("código ") + what + " inválido: \"" + std::string(c) + "\"";
        out.emplace_back(c);
    }
    if (out.size() > std::size_t(rec::kSviCodes))
        return std::string("más de ") + std::to_string(rec::kSviCodes) + " códigos " + what;
    return std::nullopt;
}

int write(const SviRow& row, bool& replaced) {
    auto& f = rt::fileOf(SVI);
    f.rec().clear();
    f.rec().set(SVI.MUTUAL, row.coverage);
    f.rec().set(SVI.AFILIADO, row.affiliate);
    f.rec().set(SVI.LETRA, row.letter);
    f.rec().set(SVI.CENTRO, row.centre);
    f.rec().set(SVI.PERIODO, row.period);
    // The lookup tells a replacement from an addition; every code and date field of the loaded row
    // is overwritten below.
    replaced = f.get(SVI.KeyMutualAfiCentro) == 0;
    rt::clearError();
    // A month loaded again keeps nothing of the codes it had.
    for (int i = 1; i <= rec::kSviCodes; ++i) {
        const size_t k = size_t(i - 1);
        f.rec().set(SVI.DIALISIS.at(i), k < row.dialysis.size() ? row.dialysis[k] : std::string());
        f.rec().set(SVI.TRASLADOS.at(i), k < row.transports.size() ? row.transports[k] : std::string());
    }
    for (int i = 1; i <= int(kMostDates); ++i) {
        const size_t k = size_t(i - 1);
        // Date slots past the row's own dates are written as 0.
        f.rec().set(SVI.FECHAS.at(i), k < row.dates.size() ? row.dates[k] : 0L);
    }
    return replaced ? f.put() : f.add();
}

}  // namespace

std::variant<SviRow, SviLineFault> parseSviLine(std::string_view text, int line) {
    const auto fault = [line](std::string reason) { return SviLineFault{line, std::move(reason)}; };
    const auto f = split(text, ';');
    // A trailing ';' with no dates gives eight fields with an empty last one, which is accepted.
    if (f.size() != 7 && f.size() != 8) return fault("se esperaban 7 u 8 campos separados por ';'");
    SviRow row;
    const auto coverage = number(f[0], 99999);
    // Only coverages 52 and 54 are accepted; a field that is not a number up to 99999 gets the
    // same refusal text.
    if (!coverage || (*coverage != 52 && *coverage != 54)) return fault("cobertura no controlada: " + std::string(f[0]));
    row.coverage = int(*coverage);
    // An empty affiliate is refused because digits needs at least one digit, and more than 15
    // digits are refused too.
    if (!digits(f[1]) || f[1].size() > kMostAffiliateDigits) return fault("afiliado inválido: " + std::string(f[1]));
    row.affiliate = *rt::Decimal::parse(f[1]);
    if (f[2].size() > 3) return fault("letra de más de 3 caracteres: " + std::string(f[2]));
    row.letter = std::string(f[2]);
    const auto centre = number(f[3], 32767);
    if (!centre || *centre == 0) return fault("centro inválido: " + std::string(f[3]));
    row.centre = int(*centre);
    const auto period = dateOf(f[4], true);
    if (!period) return fault("periodo inválido (mm/aaaa): " + std::string(f[4]));
    row.period = *period;
    if (auto bad = codes(f[5], "de diálisis", row.dialysis)) return fault(*bad);
    if (auto bad = codes(f[6], "de traslado", row.transports)) return fault(*bad);
    // Dates are optional: a seven-field line or an empty eighth field has none, and each date
    // given must be dd/mm/yyyy.
    if (f.size() == 8 && !f[7].empty()) {
        for (std::string_view d : split(f[7], ',')) {
            const auto day = dateOf(d, false);
            if (!day) return fault("fecha inválida: " + std::string(d));
            row.dates.push_back(*day);
        }
        if (row.dates.size() > kMostDates) return fault("más de 15 fechas");
    }
    return row;
}

SviImport importSvi(const std::filesystem::path& file) {
    SviImport result;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.faults.push_back({0, "no se pudo leer el archivo " + file.string()});
        return result;
    }
    std::vector<SviRow> rows;
    // Keys on coverage, affiliate as text, letter, centre and period; the value is the line that
    // first used the key.
    std::map<std::tuple<int, std::string, std::string, int, long>, int> seen;
    std::string text;
    // Blank lines still count, so the line numbers in faults match the file.
    for (int n = 1; std::getline(in, text); ++n) {
        if (trimmed(text).empty()) continue;
        auto parsed = parseSviLine(text, n);
        if (auto* fault = std::get_if<SviLineFault>(&parsed)) {
            result.faults.push_back(*fault);
            continue;
        }
        SviRow& row = std::get<SviRow>(parsed);
        const auto key = std::make_tuple(row.coverage, row.affiliate.toString(), row.letter, row.centre, row.period);
        if (const auto [at, fresh] = seen.emplace(key, n); !fresh) {
            result.faults.push_back({n, "paciente y periodo repetidos (línea " + std::to_string(at->second) + ")"});
            continue;
        }
        rows.push_back(std::move(row));
    }
    // Any fault returns with both counts 0 and no file opened, so every line is checked before
    // anything is written.
    if (!result.faults.empty()) return result;

    sh::OpenFiles open;
    auto& f = open.take(rt::fileOf(SVI));
    rt::UnitOfWork unit;
    if ((result.storageError = unit.start(1, {&f})) != 0) return result;
    for (const SviRow& row : rows) {
        bool replaced = false;
        if ((result.storageError = write(row, replaced)) != 0) {
            result.added = result.replaced = 0;
            return result;  // the unit rolls back
        }
        ++(replaced ? result.replaced : result.added);
    }
    // A failed commit leaves nothing loaded either, so the counts are zeroed as after a failed
    // write.
    if ((result.storageError = unit.commit()) != 0) result.added = result.replaced = 0;
    return result;
}

std::string importOutcome(const SviImport& r) {
    if (r.storageError != 0)
        return "Error al grabar las validaciones SVI ... no se cargó ninguna. Error: " + std::to_string(r.storageError);
    if (!r.faults.empty()) {
        constexpr std::size_t kShown = 10;
        std::string text = "El archivo no se cargó: corrija estas líneas y vuelva a importarlo|";
        for (std::size_t i = 0; i < r.faults.size() && i < kShown; ++i)
            text += "|Línea " + std::to_string(r.faults[i].line) + ": " + r.faults[i].reason;
        // Example: with 13 faults, the first 10 are shown and the text ends with "... y 3 más".
        if (r.faults.size() > kShown) text += "|... y " + std::to_string(r.faults.size() - kShown) + " más";
        return text;
    }
    return "Validaciones SVI cargadas: " + std::to_string(r.added) + " nuevas, " + std::to_string(r.replaced) +
           " reemplazadas.";
}

void IMPORTASVI() {
    const std::string file = admin::chooseFileDialog("Validaciones SVI|*.txt", "");
    if (file.empty()) return;
    rt::message(importOutcome(importSvi(file)));
}

}  // namespace factura::apross
