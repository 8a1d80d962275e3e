#pragma once
// One INI file held as its lines, so that a write changes only the entry it names and
// keeps comments, blank lines and every other entry as they stood.
// Section and entry names compare without regard to case.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::ini {

class IniFile {
public:
    IniFile() = default;

    // Text in UTF-8; a text that is not valid UTF-8 is taken as Windows-1252, the
    // encoding of INI files written on the original stations.
    static IniFile parse(std::string_view text);
    // A missing or unreadable file (a folder, no permission) gives an empty IniFile.
    static IniFile load(const std::filesystem::path& file);
    // Why an existing `file` cannot be read (it is a folder, no permission), in words for
    // the person at the station; nullopt when it reads or is missing.
    static std::optional<std::string> unreadable(const std::filesystem::path& file);

    // The entry's value with blanks around it and one pair of enclosing quotes removed;
    // nullopt when the section or the entry is missing.
    std::optional<std::string> get(std::string_view section, std::string_view entry) const;
    // Replaces the entry's value in place, or adds the entry at the end of its section,
    // or adds the section at the end of the file.
    void set(std::string_view section, std::string_view entry, std::string_view value);
    // Takes the entry's line out; false when there was none.
    bool remove(std::string_view section, std::string_view entry);

    // The whole file as UTF-8, in the line endings it was read with.
    std::string text() const;
    // Writes text() through a temporary file in the same folder, keeping the file's
    // permissions (it may hold an account's password). False when it fails.
    bool save(const std::filesystem::path& file) const;

private:
    struct Line {
        std::string raw;
        std::string section;  // set on a "[name]" line
        std::string key;      // set on a "key=value" line
        bool isSection = false;
        bool isEntry = false;
    };
    static Line classify(std::string raw);
    // Index of the section line, or -1.
    int findSection(std::string_view section) const;

    std::vector<Line> lines_;
    std::string eol_ = "\n";
    bool bom_ = false;
    bool endsWithEol_ = true;
};

// A settings file's text; nullopt, with the reason in `why`, when it is missing, a folder
// or cannot be read.
std::optional<std::string> readText(const std::filesystem::path& file, std::string& why);

// Windows-1252 to UTF-8 when `text` is not valid UTF-8; `text` itself otherwise.
std::string toUtf8(std::string_view text);

}  // namespace rt::ini
