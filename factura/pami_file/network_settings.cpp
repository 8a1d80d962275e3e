/*
 * Reads, shows and saves the dialysis network's five values, kept in section RedPami of the
 * installation's settings file. The table kEntries ties each Network member to its window field,
 * settings key, message name, optional picture and upper-case flag. networkFrom and networkMissing
 * walk the table directly. The settings form is built once and walks the same table to make one
 * SettingEntry per value in the same order. networkIntoRecord and networkOfRecord depend on that
 * shared order, because they index kEntries and the form's entries by the same position.
 */
#include "factura/pami_file/network_settings.h"

#include <cctype>

#include "runtime/ini/ini_file.h"
#include "runtime/ini/installation_settings.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "shared/browse/settings_form.h"

namespace factura::pami_file {

namespace {

constexpr const char* kSection = "RedPami";

struct Entry {
    // Pointers to members let a single loop read or fill every value of a Network.
    std::string Network::*value;
    rt::Fld NetworkRecord::*field;  // in the window
    const char* key;                // in the settings file
    const char* name;               // in messages
    // Only kEntries rows that name a form get digit conversions, so their window field holds
    // digits only.
    const char* form = nullptr;     // digits in the window, this form in the file
    bool upper = false;
};
// Row order sets the order of the form's entries. The index-based conversions further down need
// both to match row for row.
const Entry kEntries[] = {{&Network::cuit, &NetworkRecord::CUIT, "cuit", "CUIT", kCuitForm},
                          {&Network::sigla, &NetworkRecord::SIGLA, "sigla", "Sigla"},
                          {&Network::nombre, &NetworkRecord::NOMBRE, "nombre", "Nombre", nullptr, true},
                          {&Network::domicilio, &NetworkRecord::DOMICILIO, "domicilio", "Domicilio"},
                          {&Network::telefono, &NetworkRecord::TELEFONO, "telefono", "Teléfono", kPhoneForm}};

// The file holds the values as written: no blanks around them.
std::string trimmed(std::string_view text) {
    // Leading blanks and tabs are dropped here and trailing ones by clip. Text made only of blanks
    // gives an empty string.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(rt::clip(text.substr(first)));
}

std::string digitsOf(std::string_view text) {
    std::string digits;
    for (const char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits;
}

std::string inForm(std::string_view digits, const char* picture) {
    // A value with no digits is saved empty rather than formatted, so networkMissing still reports
    // it.
    return digits.empty() ? std::string() : trimmed(rt::format(digits, picture));
}

}  // namespace

Network networkFrom(const std::filesystem::path& settingsFile) {
    const auto ini = rt::ini::IniFile::load(settingsFile);
    Network network;
    // A key absent from the file reads as empty, which networkMissing and Network::complete treat
    // as not configured.
    for (const Entry& e : kEntries) network.*e.value = ini.get(kSection, e.key).value_or("");
    return network;
}

Network installedNetwork() { return networkFrom(rt::ini::installationSettings()); }

std::string networkMissing(const Network& network) {
    std::string missing;
    for (const Entry& e : kEntries)
        if ((network.*e.value).empty()) missing += (missing.empty() ? "" : ", ") + std::string(e.name);
    return "No se han configurado los datos de la Red de Diálisis (falta: " + missing +
           "): no se generó el Archivo de Emulación.|La factura se conserva: complete los datos y genere el archivo "
           "con 'Generar SOLO archivo de Pre-Emulación'.|Se ingresa en: " +
           kNetworkPlace;
}

const NetworkRecord& networkRecord() {
    // Built on first call and kept for the program's life. The form stores its address in
    // FormDecl::file, so the record must outlive the form.
    static const NetworkRecord record;
    return record;
}

namespace {

// The window's form with the file's entries, in the order of kEntries.
const sh::browse::SettingsForm& networkSettings() {
    using namespace sh::browse;
    // The lambda runs once, on first use, and later calls return the same form.
    static const SettingsForm settings = [] {
        const auto& R = networkRecord();
        FormDecl f;
        f.file = &R;
        f.caption = "Red de Diálisis PAMI";
        FormField cuit{"CUIT:", R.CUIT, kCuitForm};
        cuit.required = "Ingrese la CUIT de la Red de Diálisis.";
        FormField sigla{"Sigla:", R.SIGLA, "@s5"};
        sigla.required = "Ingrese la sigla de la Red de Diálisis.";
        FormField nombre{"Nombre:", R.NOMBRE, "@s58"};
        nombre.required = "Ingrese el nombre de la Red de Diálisis.";
        nombre.note = "(se guarda en mayúsculas)";
        FormField domicilio{"Domicilio:", R.DOMICILIO, "@s13"};
        domicilio.required = "Ingrese el domicilio de la Red de Diálisis.";
        domicilio.note = "(calle y número)";
        FormField telefono{"Teléfono:", R.TELEFONO, kPhoneForm};
        telefono.required = "Ingrese el teléfono de la Red de Diálisis.";
        telefono.note = "(característica y número)";
        f.fields = {cuit, sigla, nombre, domicilio, telefono};
        // What the box says is why there is one window for every centre.
        for (FormField& field : f.fields) field.box = "Datos que declara el Archivo de Emulación (todos los centros)";

        std::vector<SettingEntry> entries;
        for (const Entry& e : kEntries) {
            SettingEntry entry{R.*e.field, kSection, e.key};
            // CUIT and telephone convert both ways. The window gets only the digits, for example
            // "20123456789", and the file gets those digits in the row's picture.
            if (e.form) {
                entry.toField = [](std::string_view text) { return digitsOf(text); };
                entry.toFile = [form = e.form](std::string_view text) { return inForm(digitsOf(text), form); };
            }
            // Applies only to nombre, which is saved trimmed and upper-cased. This assignment
            // would replace a form's conversion on a row that set both.
            if (e.upper) entry.toFile = [](std::string_view text) { return rt::upper(trimmed(text)); };
            entries.push_back(std::move(entry));
        }
        return SettingsForm(std::move(f), std::move(entries));
    }();
    return settings;
}

}  // namespace

void networkIntoRecord(const Network& network, rt::Record& record) {
    const auto& entries = networkSettings().entries();
    // Clearing first leaves no value from a network shown earlier.
    record.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& value = network.*kEntries[i].value;
        // Entries with a toField get the digits of the stored form, and the others are copied as
        // they are.
        record.set(entries[i].field, entries[i].toField ? entries[i].toField(value) : value);
    }
}

Network networkOfRecord(const rt::Record& record) {
    const auto& entries = networkSettings().entries();
    Network network;
    for (std::size_t i = 0; i < entries.size(); ++i)
        network.*kEntries[i].value = sh::browse::fileValue(entries[i], record);
    return network;
}

const sh::browse::FormDecl& networkForm() { return networkSettings().form(); }

void REDPAMI() { networkSettings().run(); }

}  // namespace factura::pami_file
