#include "factura/pami_file/network_settings.h"

#include <cctype>

#include "records/globals.h"
#include "runtime/ini/ini_file.h"
#include "runtime/ini/installation_settings.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"

namespace factura::pami_file {

namespace {

constexpr const char* kSection = "RedPami";

struct Entry {
    std::string Network::*value;
    const char* key;   // in the settings file
    const char* name;  // in messages
};
const Entry kEntries[] = {{&Network::cuit, "cuit", "CUIT"},
                          {&Network::sigla, "sigla", "Sigla"},
                          {&Network::nombre, "nombre", "Nombre"},
                          {&Network::domicilio, "domicilio", "Domicilio"},
                          {&Network::telefono, "telefono", "Teléfono"}};

// The file holds the values as written: no blanks around them.
std::string trimmed(std::string_view text) {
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
    return digits.empty() ? std::string() : trimmed(rt::format(digits, picture));
}

}  // namespace

Network networkFrom(const std::filesystem::path& settingsFile) {
    const auto ini = rt::ini::IniFile::load(settingsFile);
    Network network;
    for (const Entry& e : kEntries) network.*e.value = ini.get(kSection, e.key).value_or("");
    return network;
}

Network installedNetwork() { return networkFrom(rt::ini::installationSettings()); }

bool saveNetwork(const std::filesystem::path& settingsFile, const Network& network) {
    // Read again right before writing: what another window or station wrote meanwhile stays.
    auto ini = rt::ini::IniFile::load(settingsFile);
    for (const Entry& e : kEntries) ini.set(kSection, e.key, trimmed(network.*e.value));
    return ini.save(settingsFile);
}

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
    static const NetworkRecord record;
    return record;
}

void networkIntoRecord(const Network& network, rt::Record& record) {
    const auto& R = networkRecord();
    record.clear();
    record.set(R.CUIT, digitsOf(network.cuit));
    record.set(R.SIGLA, network.sigla);
    record.set(R.NOMBRE, network.nombre);
    record.set(R.DOMICILIO, network.domicilio);
    record.set(R.TELEFONO, digitsOf(network.telefono));
}

Network networkOfRecord(const rt::Record& record) {
    const auto& R = networkRecord();
    return {inForm(digitsOf(record.getString(R.CUIT)), kCuitForm), trimmed(record.getString(R.SIGLA)),
            rt::upper(trimmed(record.getString(R.NOMBRE))), trimmed(record.getString(R.DOMICILIO)),
            inForm(digitsOf(record.getString(R.TELEFONO)), kPhoneForm)};
}

const sh::browse::FormDecl& networkForm() {
    using namespace sh::browse;
    static const FormDecl d = [] {
        const auto& R = networkRecord();
        FormDecl f;
        f.file = &R;
        f.dataFile = false;
        f.caption = "Red de Diálisis PAMI";
        f.actionCaption = false;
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
        f.keepsHistory = false;
        f.rules.update = [](int) {
            const auto& file = rt::ini::installationSettings();
            if (saveNetwork(file, networkOfRecord(rt::fileOf(networkRecord()).rec()))) return 0;
            rt::message("No se pudo guardar la configuración en " + file.string() +
                            ".|Verifique que el archivo pueda escribirse y vuelva a intentarlo.",
                        "ATENCIÓN !!", rt::Icon::Exclamation);
            return 2;  // the form stays open with what was typed
        };
        return f;
    }();
    return d;
}

void REDPAMI() {
    networkIntoRecord(installedNetwork(), rt::fileOf(networkRecord()).rec());
    GlobalRequest = glo::ChangeRecord;
    sh::browse::runForm(networkForm());
}

}  // namespace factura::pami_file
