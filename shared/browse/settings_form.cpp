/*
 * Binds a form to entries of the installation's settings file. load fills the record from the
 * file, and the onOpen hook snapshots the record as shown. The checks run each entry's refuse on
 * its file value. The update rule reads the file again, writes only the changed entries and then
 * blanks the secrets. The hooks capture this, so a SettingsForm is not copyable and must outlive
 * its windows.
 */
#include "shared/browse/settings_form.h"

#include "records/globals.h"
#include "runtime/ini/ini_file.h"
#include "runtime/ini/installation_settings.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"

namespace sh::browse {

namespace fs = std::filesystem;

namespace {

// Leading blanks and tabs are dropped here and the rest goes through rt::clip; a text that is all
// blanks gives an empty string.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(rt::clip(text.substr(first)));
}

// The readers take the blanks around a value and one pair of quotes enclosing it away: a
// value that holds either keeps them inside quotes.
std::string iniText(const std::string& value) {
    // " a" becomes " a" in quotes, and a value already in quotes gets a second pair, so a reader
    // that strips one pair gives back the original. A lone quote mark, being shorter than 2, stays
    // as it is.
    const bool blanksAround = !value.empty() && (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
                                                 value.back() == '\t');
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return blanksAround || quoted ? "\"" + value + "\"" : value;
}

}  // namespace

std::string fileValue(const SettingEntry& entry, const rt::Record& record) {
    const std::string text = record.getString(entry.field);
    // A secret skips toFile and keeps any leading blanks.
    if (entry.secret) return std::string(rt::clip(text));  // a password counts whole
    return entry.toFile ? entry.toFile(text) : trimmed(text);
}

void settingsIntoRecord(const std::vector<SettingEntry>& entries, const fs::path& file, rt::Record& record) {
    const auto ini = rt::ini::IniFile::load(file);
    record.clear();
    for (const SettingEntry& e : entries) {
        // Secrets are skipped, so after record.clear() their boxes start blank.
        if (e.secret) continue;
        // A missing entry takes its fallback, then goes through toField if it has one.
        const std::string value = ini.get(e.section, e.key).value_or(e.fallback);
        record.set(e.field, e.toField ? e.toField(value) : value);
    }
}

bool saveSettings(const std::vector<SettingEntry>& entries, const fs::path& file, const rt::Record& shown,
                  const rt::Record& record) {
    // A file that is there but cannot be read would be written over with these entries alone.
    if (rt::ini::IniFile::unreadable(file)) return false;
    auto ini = rt::ini::IniFile::load(file);
    bool changed = false;
    for (const SettingEntry& e : entries) {
        const std::string now = fileValue(e, record);
        // Values are compared as the file would keep them, so a change only in the blanks around a
        // value does not count. A secret is written only when its box holds text.
        if (e.secret ? now.empty() : now == fileValue(e, shown)) continue;
        ini.set(e.section, e.key, iniText(now));
        changed = true;
    }
    // When nothing changed, the result is true and the file is not touched.
    return !changed || ini.save(file);
}

SettingsForm::SettingsForm(FormDecl form, std::vector<SettingEntry> entries)
    : form_(std::move(form)), entries_(std::move(entries)) {
    form_.dataFile = false;
    // The record is not kept in a data file; it lives only in the settings file.
    form_.keepsHistory = false;  // a password typed is never brought back
    form_.actionCaption = false;
    for (const SettingEntry& e : entries_)
        if (e.secret) form_[e.field].masked = true;

    // The declaration's own hook runs first and may stop the opening; the snapshot is taken after
    // it.
    form_.onOpen = [this, own = form_.onOpen](FormLogic& f) {
        if (own && !own(f)) return false;
        shown_ = f.record();
        return true;
    };
    // Blank values are skipped. The first refused entry shows its reason, takes the focus and
    // stops the checks.
    form_.checks = [this, own = form_.checks](FormLogic& f) {
        if (own && !own(f)) return false;
        for (const SettingEntry& e : entries_) {
            if (!e.refuse) continue;
            const std::string value = fileValue(e, f.record());
            if (value.empty()) continue;
            if (const auto why = e.refuse(value)) {
                rt::message(*why, "ATENCIÓN !!", rt::Icon::Exclamation);
                f.setFocus(e.field);
                return false;
            }
        }
        return true;
    };
    // Without a snapshot, the shown record is cleared, so every non-blank entry counts as changed.
    // It returns 0 on success and 2 to keep the form open.
    form_.rules.update = [this](int) {
        const fs::path& file = rt::ini::installationSettings();
        rt::Record& record = rt::fileOf(*form_.file).rec();
        rt::Record shown(record);
        if (shown_) {
            shown = *shown_;
        } else {
            shown.clear();
        }
        if (saveSettings(entries_, file, shown, record)) {
            // Secrets are blanked after a save and the snapshot becomes this record, so a later
            // "Aceptar" compares against what was written.
            for (const SettingEntry& e : entries_)
                if (e.secret) record.set(e.field, std::string());
            shown_ = record;
            return 0;
        }
        rt::message("No se pudo guardar la configuración en " + file.string() +
                        ".|Verifique que el archivo pueda escribirse y vuelva a intentarlo.",
                    "ATENCIÓN !!", rt::Icon::Exclamation);
        return 2;  // the form stays open with what was typed
    };
}

void SettingsForm::load() const {
    settingsIntoRecord(entries_, rt::ini::installationSettings(), rt::fileOf(*form_.file).rec());
}

// load runs first so the window shows the file. The request is set to changing a record before the
// form opens.
void SettingsForm::run() const {
    load();
    GlobalRequest = glo::ChangeRecord;
    runForm(form_);
}

}  // namespace sh::browse
