/*
 * Builds the installation settings form once and runs it. Each call to Builder::field appends a
 * form field and a matching SettingEntry that ties that field to a section and key of the settings
 * file, with an optional check. The helpers address, webAddress, ftpAddress, secureWebAddress,
 * certificates, publicKey and megabytes produce checks that return a Spanish refusal message for
 * an entered value, or nothing when they accept it. installationSettingsForm lays out the seven
 * tabs inside a static initialiser, so the form is built on first use and shared afterwards. Any
 * edit that follows field() goes through form.fields.back() and entries.back(), so it must come
 * straight after the field it qualifies.
 */
#include "shell/settings/settings_window.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "factura/exports/association_upload.h"
#include "factura/pami_file/op_register.h"
#include "runtime/ini/installation_settings.h"
#include "runtime/security/sodium.h"
#include "shell/frame/menu_programs.h"
#include "shell/updates/servers.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

using browse::Choice;
using browse::Control;
using browse::FormDecl;
using browse::FormField;
using browse::SettingEntry;
using Refusal = std::optional<std::string>;

std::string lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative
    // values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// The scheme of an address ("https"), empty when it names a bare host.
std::string schemeOf(const std::string& address) {
    const auto end = address.find("://");
    return end == std::string::npos ? std::string() : lower(address.substr(0, end));
}

Refusal blanksInside(const std::string& address, const std::string& what) {
    // A space or tab anywhere refuses the value; other whitespace is not looked at here.
    if (address.find_first_of(" \t") == std::string::npos) return std::nullopt;
    return what + " no admite espacios.";
}

// What a reader reaches a server with: one of its two schemes, or a bare host it reaches
// by the first.
std::function<Refusal(const std::string&)> address(std::string what, std::string plain, std::string secure) {
    return [what, plain, secure](const std::string& v) -> Refusal {
        if (auto blank = blanksInside(v, what)) return blank;
        const std::string scheme = schemeOf(v);
        if (scheme.empty() || scheme == plain || scheme == secure) return std::nullopt;
        return what + " debe comenzar con " + plain + ":// o " + secure + "://, o ser el nombre del servidor.";
    };
}

std::function<Refusal(const std::string&)> webAddress(const std::string& section) {
    return address("La dirección web de [" + section + "]", "http", "https");
}

// Same rules as webAddress, with ftp and ftps as the two accepted schemes.
std::function<Refusal(const std::string&)> ftpAddress(const std::string& section) {
    return address("El servidor FTP de [" + section + "]", "ftp", "ftps");
}

// The OP register decides what a centre is told about its orders: it never comes in clear.
Refusal secureWebAddress(const std::string& v) {
    const std::string what = "La dirección web de [pamops]";
    if (auto blank = blanksInside(v, what)) return blank;
    // rfind at position 0 tests only the prefix, and it is case-sensitive. A bare host or an http
    // address is refused, unlike in address.
    if (v.rfind("https://", 0) == 0) return std::nullopt;
    return what + " debe comenzar con https://: el registro de OPs no se descarga sin cifrar.";
}

// The certificates are read from beside the settings file when named without a folder.
std::function<Refusal(const std::string&)> certificates(const std::string& section) {
    return [section](const std::string& v) -> Refusal {
        fs::path file = v;
        // A relative name such as "ca.pem" is resolved against the settings file's folder; an
        // absolute path is used as it is.
        if (file.is_relative()) file = rt::ini::installationSettings().parent_path() / file;
        std::error_code ec;
        // The error_code overload makes a missing or unreadable path fail the check instead of
        // throwing. The message then shows the full path after "|".
        if (fs::is_regular_file(file, ec)) return std::nullopt;
        return "No se encuentra el archivo de certificados de [" + section + "]:|" + file.string();
    };
}

Refusal publicKey(const std::string& v) {
    constexpr std::size_t kKeyBytes = 32;
    // The key must decode to exactly 32 bytes, which is 64 hex digits or 44 base64 characters with
    // padding.
    if (rt::security::decodeKeyText(v, kKeyBytes)) return std::nullopt;
    return std::string(
        "La clave pública de [firmas] no es una clave válida: se escribe con 64 cifras "
        "hexadecimales o 44 caracteres en base64.");
}

// The archives' reader keeps its default for anything but a whole number of up to eight
// figures; none of 0 would be read at all.
Refusal megabytes(const std::string& v) {
    const bool figures =
        v.size() <= 8 && std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c); });
    // Accepts 1 to 8 digits that are not all zeros: "0512" passes, "000" fails, and "123456789" is
    // too long. find_first_not_of('0') is npos for all-zero text and for empty text alike.
    if (figures && v.find_first_not_of('0') != std::string::npos) return std::nullopt;
    return std::string("El máximo de [archivos] es un número entero de megabytes, de 1 a 99999999.");
}

// Keeps the form and its setting entries in step, one entry per field, and each entry refers to
// the field stored just before it.
struct Builder {
    FormDecl form;
    std::vector<SettingEntry> entries;

    // Returns the stored field so callers can set note, control or choices on it. The reference
    // points into a vector and holds only until the next push_back.
    FormField& field(FormField f, const std::string& box, const std::string& tab, const std::string& section,
                     const std::string& key, std::function<Refusal(const std::string&)> refuse = {}) {
        f.box = box;
        f.tab = tab;
        form.fields.push_back(std::move(f));
        // The entry reads its field from the stored copy, because f has already been moved from.
        SettingEntry e{form.fields.back().field, section, key};
        e.refuse = std::move(refuse);
        entries.push_back(std::move(e));
        return form.fields.back();
    }

    // Every account gets the same six keys under its own section, so the backup and the two
    // associations differ only in section, box and tab.
    void account(const AccountFields& a, const std::string& section, const std::string& box, const std::string& tab) {
        field({"Dirección web:", a.web, "@s200"}, box, tab, section, "web_url", webAddress(section)).note =
            "(donde se publica lo enviado)";
        field({"Servidor FTP:", a.ftp, "@s200"}, box, tab, section, "ftp_url", ftpAddress(section));
        field({"Usuario FTP:", a.user, "@s100"}, box, tab, section, "ftp_user");
        field({"Contraseña FTP:", a.password, "@s128"}, box, tab, section, "ftp_password").note =
            "(en blanco: se conserva la guardada)";
        // entries.back() is the password's entry, which the field call above has just pushed.
        entries.back().secret = true;
        FormField& tls = field({"Cifrado (TLS):", a.tls}, box, tab, section, "ftp_tls");
        tls.control = Control::DropList;
        tls.choices = {Choice{"Exigido", "required"}, Choice{"Ninguno (la contraseña viaja sin cifrar)", "none"}};
        // The drop list offers only "required" and "none". toField lowers the stored text, so
        // "Required" in the file still matches a choice.
        entries.back().fallback = "required";
        entries.back().toField = [](std::string_view v) { return lower(v); };
        certificateFile(a.ca, section, box, tab);
    }

    void certificateFile(rt::Fld f, const std::string& section, const std::string& box, const std::string& tab) {
        field({"Certificados (CA):", f, "@s200"}, box, tab, section, "ca_file", certificates(section)).note =
            "(sólo para un servidor con certificado propio)";
    }
};

const std::string kUpdates(kUpdateServers);
const std::string kKeys(kSignatures);
const std::string kBackup(kBackupServers);

}  // namespace

// A function-local static, so every call returns the same object; the form's file pointer relies
// on that.
const SettingsRecord& settingsRecord() {
    static const SettingsRecord record;
    return record;
}

const browse::SettingsForm& installationSettingsForm() {
    // The lambda runs once, on the first call, and later calls return the same form.
    static const browse::SettingsForm settings = [] {
        const auto& R = settingsRecord();
        Builder b;
        b.form.file = &R;
        b.form.caption = "Configuración de la Instalación";
        // Each field's tab argument below must match one of these captions exactly.
        b.form.tabs = {{"Actualizaciones"}, {"Copia en línea"}, {"Asociaciones A"}, {"Asociaciones B"},
                       {"OPs PAMI"},        {"Programas"},      {"Archivos"}};

        const std::string updates = "Servidor de actualizaciones [" + kUpdates + "]";
        b.field({"Dirección web:", R.UPDATES_WEB, "@s200"}, updates, "Actualizaciones", kUpdates, "web_url",
                webAddress(kUpdates))
            .note = "(paquetes, aviso y tips)";
        b.certificateFile(R.UPDATES_CA, kUpdates, updates, "Actualizaciones");
        b.field({"Clave pública:", R.PUBLIC_KEY, "@s100"}, "Firma de las actualizaciones [" + kKeys + "]",
                "Actualizaciones", kKeys, "public_key", publicKey)
            .note = "(con la que se firman los paquetes)";

        b.account(R.backup, kBackup, "Copia de seguridad en línea [" + kBackup + "]", "Copia en línea");
        using factura::exports::Endpoint;
        // The section names come from factura::exports and are not written here, so the form and
        // the exports name the same sections.
        const std::string a = factura::exports::sectionOf(Endpoint::A);
        const std::string bSection = factura::exports::sectionOf(Endpoint::B);
        b.account(R.associationA, a, "Agudos, consultas y pre-emulación PAMI [" + a + "]", "Asociaciones A");
        b.account(R.associationB, bSection, "Facturas [" + bSection + "]", "Asociaciones B");

        const std::string ops = factura::pami_file::kRegisterSection;
        const std::string register_ = "Registro de OPs PAMI (PamOps.tps) [" + ops + "]";
        // Unlike the other web addresses, this one accepts neither http nor a bare host.
        b.field({"Dirección web:", R.PAMOPS_WEB, "@s200"}, register_, "OPs PAMI", ops, "web_url", secureWebAddress)
            .note = "(https://)";
        b.certificateFile(R.PAMOPS_CA, ops, register_, "OPs PAMI");

        const std::string programs = "Programas del menú [Programas]";
        b.field({"Escritorio remoto:", R.REMOTE_DESKTOP, "@s200"}, programs, "Programas", "Programas",
                "EscritorioRemoto");
        // Of the program entries, only the remote desktop gets a fallback, taken from a
        // default-constructed ProgramSettings.
        b.entries.back().fallback = ProgramSettings{}.remoteDesktop;
        b.field({"Trazabilidad de medicamentos:", R.TRACEABILITY, "@s200"}, programs, "Programas", "Programas",
                "Trazabilidad");
        b.field({"Navegador web:", R.BROWSER, "@s200"}, programs, "Programas", "Programas", "Navegador");
        b.field({"Historia clínica:", R.CLINICAL_HISTORY, "@s60"}, programs, "Programas", "Programas",
                "HistoriaClinica")
            .note = "(nombre en el menú 6.13, al volver a iniciar)";

        // The key lives in the lower-case [archivos] section as "maximo_mb", whatever the record
        // field is named.
        b.field({"Máximo de un archivo leído (MB):", R.MAXIMUM_MB, "@s8"},
                "Traspasos de pacientes y recuperación de datos [archivos]", "Archivos", "archivos", "maximo_mb",
                megabytes)
            .note = "(en blanco: 2048)";
        // Both vectors are moved into the form, and b is not used after this.
        return browse::SettingsForm(std::move(b.form), std::move(b.entries));
    }();
    return settings;
}

void CONFIGURACION() { installationSettingsForm().run(); }

}  // namespace sh
