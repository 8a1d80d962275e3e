#pragma once
// A form over the installation's settings file instead of a data file: each field is one
// entry of a section. The window shows what the file holds; "Aceptar" checks the values as
// their readers take them and writes only the entries the person changed, reading the file
// again right before, so that what another window or station wrote meanwhile, the other
// sections and the comments stay. A file that cannot be written is said so and the window
// stays open with what was typed.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/browse/form_declaration.h"

namespace sh::browse {

struct SettingEntry {
    rt::Fld field{};
    std::string section{};
    std::string key{};
    // Shown when the file holds no such entry: what its reader takes then.
    std::string fallback{};
    // A password: its box is masked, starts blank and is never filled from the file; left
    // blank, the stored one stays.
    bool secret = false;
    // The file's text as the field holds it, and the field's text as the file keeps it;
    // empty: as it stands, without blanks around.
    std::function<std::string(std::string_view)> toField{};
    std::function<std::string(std::string_view)> toFile{};
    // Why a value (as the file would keep it) would not serve its reader; nullopt when it
    // serves. A blank value is not judged here (FormField::required is).
    std::function<std::optional<std::string>(const std::string&)> refuse{};
};

// The entries' values as the file would keep them, from the field's text.
std::string fileValue(const SettingEntry& entry, const rt::Record& record);
// The record as `file` holds the entries (secrets blank).
void settingsIntoRecord(const std::vector<SettingEntry>& entries, const std::filesystem::path& file,
                        rt::Record& record);
// Writes the entries whose value differs between `shown` and `record` (a secret: whose box
// is not blank), after reading the file again; false when it cannot be written.
bool saveSettings(const std::vector<SettingEntry>& entries, const std::filesystem::path& file, const rt::Record& shown,
                  const rt::Record& record);

// A form declared over settings entries. It is built once and kept (its hooks refer to
// it): the declaration's own hooks stay and run first.
class SettingsForm {
public:
    SettingsForm(FormDecl form, std::vector<SettingEntry> entries);
    SettingsForm(const SettingsForm&) = delete;
    SettingsForm& operator=(const SettingsForm&) = delete;

    const FormDecl& form() const { return form_; }
    const std::vector<SettingEntry>& entries() const { return entries_; }
    // Fills the record from the installation's settings file.
    void load() const;
    // The window as the menu opens it: what the file holds, saved on "Aceptar".
    void run() const;

private:
    FormDecl form_;
    std::vector<SettingEntry> entries_;
    mutable std::optional<rt::Record> shown_;  // the record as the window opened
};

}  // namespace sh::browse
