/*
 * Formats values for the exchange file's text layout and converts patient data into the forms the
 * file carries. The text helpers wrap the runtime's clip, cut and fit, and the number and date
 * helpers wrap its formatting. The code and number conversions return nullopt when a value has no
 * form in the file. fitsTheFile is the check a line must pass before latin1 encodes it, and joined
 * builds a line from its fields.
 */
#include "factura/pami_file/exchange_values.h"

#include <QList>
#include <QString>

#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::pami_file {

std::string clipped(std::string_view text) { return std::string(rt::clip(text)); }

std::string cutClipped(std::string_view text, int n) { return clipped(rt::cut(text, std::size_t(n))); }

std::string fixedWidth(std::string_view text, int n) { return rt::fit(text, std::size_t(n)); }

std::optional<std::string> cuitForm(std::string_view cuit) {
    const std::string digits = clipped(cuit);
    if (digits.size() != 11) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    // Splits the eleven digits 2 + 8 + 1. For example, "20123456789" gives "20", "12345678" and
    // "9", which become "20-12345678-9". Trailing blanks were clipped first, so they do not count
    // against the length.
    return digits.substr(0, 2) + "-" + digits.substr(2, 8) + "-" + digits.substr(10, 1);
}

std::string dateForm(long date) { return clipped(rt::format(static_cast<long long>(date), "@d17")); }

std::string periodForm(long period) {
    const auto d = rt::ymd(period);
    char text[8];
    // Taking % 100 of each part keeps it to two digits. For example, year 2024 and month 3 give
    // "03-24". The 8-byte buffer holds those five characters and the terminator.
    std::snprintf(text, sizeof text, "%02d-%02d", d.month % 100, d.year % 100);
    return text;
}

std::string whole(long long value) { return std::to_string(value); }

std::string plainNumber(double value) { return rt::numberText(value); }
std::string plainNumber(const rt::Decimal& value) { return rt::numberText(value); }

int VALIDAPC(std::string_view text, std::string_view character) {
    // Text past 100 characters is never searched. Shorter text is filled with blanks to 100, so a
    // blank is found in any text shorter than 100. A character argument longer than one is cut to
    // its first character.
    const std::string work = rt::fit(text, 100);
    const std::string one = rt::fit(character, 1);
    // Compares one.size() bytes at every byte offset of the work text, and the first match returns
    // 1.
    for (std::size_t at = 0; at + one.size() <= work.size(); ++at)
        if (work.compare(at, one.size(), one) == 0) return 1;
    return 0;
}

bool fitsTheFile(std::string_view value) {
    const QString text = QString::fromUtf8(value.data(), qsizetype(value.size()));
    // Checks whole code points, not bytes, so any character above 0xFF is refused even when each
    // of its UTF-8 bytes is below it.
    for (const char32_t c : text.toUcs4())
        if (c == U';' || c == U'\r' || c == U'\n' || c > 0xFF) return false;
    // Bytes that were no UTF-8 came back as replacement characters, caught above.
    return true;
}

std::string latin1(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toLatin1().toStdString();
}

std::string joined(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Puts the separator before every field but the first. There is no trailing ';', and an
        // empty vector gives an empty line.
        if (i) line += ';';
        line += fields[i];
    }
    return line;
}

std::optional<Beneficiary> beneficiary(const rt::Decimal& affiliate) {
    // abs and truncated drop the sign and any decimals before the digits are counted. For example,
    // 15012345678900 gives "150123456789" and "00", and 1234567890102 gives "012345678901" and
    // "02".
    const std::string digits = rt::numberText(affiliate.abs().truncated(0));
    if (digits.size() == 14) return Beneficiary{digits.substr(0, 12), digits.substr(12, 2)};
    if (digits.size() == 13) return Beneficiary{"0" + digits.substr(0, 11), digits.substr(11, 2)};
    return std::nullopt;
}

std::optional<std::string> documentText(long code) {
    static const char* const texts[] = {"LE", "LC", "CI", "DNI", "PAS", "LM", "DNI", "DNI"};
    if (code < 1 || code > 8) return std::nullopt;
    // Code n reads texts[n - 1]. For example, code 5 gives "PAS" and code 7 gives "DNI".
    return texts[code - 1];
}

std::optional<std::string> sexLetter(long code) {
    if (code == 1) return "M";
    if (code == 2) return "F";
    return std::nullopt;
}

long nationalityCode(long stored) {
    if (stored == 2) return 3;
    if (stored == 3) return 2;
    return stored;
}

std::optional<Address> splitAddress(std::string_view address) {
    const std::string text = clipped(address);
    // Only the first dash splits, and later dashes stay in the number. For example, "SAN
    // MARTIN-1234" gives "SAN MARTIN" and "1234". Blanks beside the dash are kept.
    const auto dash = text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    return Address{text.substr(0, dash), text.substr(dash + 1)};
}

}  // namespace factura::pami_file
