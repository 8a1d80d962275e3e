/*
 * Holds an INI file as a list of classified lines and edits it in place. parse strips a UTF-8 byte
 * order mark, converts non-UTF-8 text from Windows-1252 and splits on '\n'. It records the line
 * ending and whether the text ended with one, so text() rebuilds untouched lines in the same
 * layout. get, set and remove find a section through findSection, then scan the lines up to the
 * next section line. save writes text() to a ".tmp" file beside the target and renames it over the
 * target.
 */
#include "runtime/ini/ini_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace rt::ini {

namespace {

std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool validUtf8(std::string_view s) {
    // Checks each lead byte and its count of 10xxxxxx continuation bytes. Bytes 0x80..0xC1 and
    // 0xF5 up can never lead, so they fail at once, as does a sequence cut off by the end; the
    // added (extra == 0) keeps a single byte from tripping the end test.
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = c < 0x80                ? 0
                       : c >= 0xC2 && c < 0xE0 ? 1
                       : c >= 0xE0 && c < 0xF0 ? 2
                       : c >= 0xF0 && c < 0xF5 ? 3
                                               : 99;
        if (extra == 99 || i + extra >= s.size() + (extra == 0)) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// At most three bytes, enough for every value toUtf8 passes; e.g. 0xE9 gives C3 A9.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 code points for 0x80..0x9F; 0 where the code page leaves a hole.
constexpr unsigned kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::string toUtf8(std::string_view text) {
    // Valid UTF-8 is returned as is; otherwise every byte is converted, so text mixing both
    // encodings is read wholly as Windows-1252.
    if (validUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char ch : text) {
        unsigned c = static_cast<unsigned char>(ch);
        // Other bytes, and a hole in the table, keep the byte's own value as code point.
        if (c >= 0x80 && c < 0xA0) c = kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : c;
        appendUtf8(out, c);
    }
    return out;
}

IniFile::Line IniFile::classify(std::string raw) {
    Line line;
    std::string_view body = trim(raw);
    // A '[' line without ']' is neither section nor entry and is kept only as text, as are ';'
    // comments and lines without '='.
    if (!body.empty() && body.front() == '[') {
        auto close = body.find(']');
        if (close != std::string_view::npos) {
            line.isSection = true;
            line.section = std::string(trim(body.substr(1, close - 1)));
        }
    } else if (!body.empty() && body.front() != ';') {
        auto eq = body.find('=');
        if (eq != std::string_view::npos) {
            line.isEntry = true;
            line.key = std::string(trim(body.substr(0, eq)));
        }
    }
    line.raw = std::move(raw);
    return line;
}

IniFile IniFile::parse(std::string_view input) {
    IniFile f;
    if (input.substr(0, 3) == "\xEF\xBB\xBF") {
        f.bom_ = true;
        input.remove_prefix(3);
    }
    std::string text = toUtf8(input);
    // One "\r\n" anywhere makes every line end in "\r\n" on output.
    if (text.find("\r\n") != std::string::npos) f.eol_ = "\r\n";
    // Empty text counts as ending with a line ending; a final '\n' adds no empty line: "a\nb"
    // gives lines a and b, endsWithEol_ false.
    f.endsWithEol_ = text.empty() || text.back() == '\n';
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        size_t end = nl == std::string::npos ? text.size() : nl;
        std::string raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        f.lines_.push_back(classify(std::move(raw)));
        start = end + 1;
    }
    return f;
}

std::optional<std::string> readText(const std::filesystem::path& file, std::string& why) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = std::filesystem::is_directory(status) ? "es una carpeta, no un archivo" : "no es un archivo común";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "no se puede leer (permisos)";
        return std::nullopt;
    }
    try {
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    } catch (const std::ios_base::failure& e) {
        why = e.what();
        return std::nullopt;
    }
}

IniFile IniFile::load(const std::filesystem::path& file) {
    std::string why;
    auto text = readText(file, why);
    return text ? parse(*text) : IniFile{};
}

std::optional<std::string> IniFile::unreadable(const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status lets a link to nothing count as existing, so readText then reports why it
    // cannot be read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
    std::string why;
    if (readText(file, why)) return std::nullopt;
    return file.string() + ": " + why;
}

int IniFile::findSection(std::string_view section) const {
    std::string_view wanted = trim(section);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].isSection && sameName(lines_[i].section, wanted)) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view entry) const {
    int s = findSection(section);
    if (s < 0) return std::nullopt;
    std::string_view wanted = trim(entry);
    // Only the first matching section is searched, up to the next section line; the first matching
    // key wins.
    for (size_t i = s + 1; i < lines_.size() && !lines_[i].isSection; ++i) {
        const Line& l = lines_[i];
        if (!l.isEntry || !sameName(l.key, wanted)) continue;
        // The value is everything after the first '='; e.g. key = "a b" gives a b, while a lone
        // quote stays.
        std::string_view v = trim(std::string_view(l.raw).substr(l.raw.find('=') + 1));
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return std::string(v);
    }
    return std::nullopt;
}

void IniFile::set(std::string_view section, std::string_view entry, std::string_view value) {
    std::string sectionName(trim(section));
    std::string key(trim(entry));
    int s = findSection(sectionName);
    if (s < 0) {
        // The new section and entry go at the end, and the file then ends with a line ending.
        endsWithEol_ = true;
        lines_.push_back(classify("[" + sectionName + "]"));
        lines_.push_back(classify(key + "=" + std::string(value)));
        return;
    }
    size_t insertAt = s + 1;
    for (size_t i = s + 1; i < lines_.size() && !lines_[i].isSection; ++i) {
        Line& l = lines_[i];
        if (l.isEntry && sameName(l.key, key)) {
            // Rebuilt from the stored key, so its spelling stays while the old spacing is dropped.
            l = classify(l.key + "=" + std::string(value));
            return;
        }
        // insertAt follows the last non-blank line, so blank lines before the next section stay
        // after the new entry: with [A], a=1, blank, [B] the entry lands at index 2.
        if (!trim(l.raw).empty()) insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), classify(key + "=" + std::string(value)));
}

bool IniFile::remove(std::string_view section, std::string_view entry) {
    int s = findSection(section);
    if (s < 0) return false;
    std::string_view wanted = trim(entry);
    for (size_t i = s + 1; i < lines_.size() && !lines_[i].isSection; ++i)
        if (lines_[i].isEntry && sameName(lines_[i].key, wanted)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

std::string IniFile::text() const {
    // Each line but the last gets eol_, the last only when endsWithEol_; no lines gives just the
    // mark, if any.
    std::string out = bom_ ? "\xEF\xBB\xBF" : "";
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].raw;
        if (i + 1 < lines_.size() || endsWithEol_) out += eol_;
    }
    return out;
}

bool IniFile::save(const std::filesystem::path& file) const {
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        std::string t = text();
        out.write(t.data(), static_cast<std::streamsize>(t.size()));
        if (!out.flush()) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // When the target's status reads, its permissions go to the temporary file; any error here is
    // dropped so the rename still runs.
    if (!ec) std::filesystem::permissions(tmp, status.permissions(), ec);
    ec.clear();
    std::filesystem::rename(tmp, file, ec);
    if (!ec) return true;
    std::error_code ignored;  // the rename's failure is the answer, whatever the clean-up does
    std::filesystem::remove(tmp, ignored);
    return false;
}

}  // namespace rt::ini
