/*
 * Declares the professionals list and form, the PAMI speciality list and form, and the helpers
 * they use. The list looks up each row's profession and speciality, marks PAMI inclusion with an
 * icon and can be filtered by profession; its rights go through door 6. On insert, the form first
 * draws an internal number from the counter file and joins it to the centre's number. On accept,
 * documentRefusal judges the document type and number. The document types are read into one static
 * list that the drop list's loadChoices copies.
 */
#include "matriz/masters/professionals.h"

#include "companions/global/logon.h"
#include "matriz/masters/cities.h"
#include "records/ciudad.h"
#include "records/espec_pami.h"
#include "records/globals.h"
#include "records/numerador.h"
#include "records/profesionales.h"
#include "records/tipo_doc.h"
#include "records/tipo_profesional.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/procedures.h"
#include "shared/files/checkopen.h"
#include "shared/links/file_rules.h"
#include "shared/links/link_rules.h"
#include "shared/warnings/standard_warning.h"

namespace matriz {

// The profession lookup of the professional form, from the code tables.
void TIPOPROFESION();

namespace professionals {

namespace {

using namespace sh::browse;

// Door numbers passed to ChkPass_ together with the request.
constexpr short kProfessionalsDoor = 6;
constexpr short kAdministratorDoor = 1;  // the users' door
constexpr const char* kCounterName = "Numerador de Profesionales";
constexpr std::size_t kSpecialityChars = 20;
constexpr std::size_t kErrorTextChars = 32;
constexpr const char* kPamiIcon = "Aceptar.ico";

// Returns the profession's description for the professional's type code, or an empty text when no
// type matches.
std::string professionOf(const rt::Record& professional) {
    const auto& T = rec::TipoProfesional();
    rt::FileCursor c(rt::fileOf(T));
    c.rec().clear();
    c.rec().set(T.CODIGO, professional.getLong(rec::Profesionales().TIPOPROFESIONAL));
    return c.get(T.KeyCodigo) == 0 ? c.rec().getString(T.DESCRIP) : std::string();
}

// LOC:ESPEC: the first characters of the speciality's name.
std::string specialityOf(const rt::Record& professional) {
    const auto& E = rec::EspecPami();
    rt::FileCursor c(rt::fileOf(E));
    c.rec().clear();
    c.rec().set(E.CODIGO, professional.getReal(rec::Profesionales().ESPECPAMI));
    // A speciality code with no record shows nothing.
    if (c.get(E.KeyCodigo) != 0) return {};
    return std::string(rt::cut(rt::clip(c.rec().getString(E.ESPECIALIDAD)), kSpecialityChars));
}

FormDecl makeForm() {
    const auto& P = rec::Profesionales();
    const auto& T = rec::TipoProfesional();
    const auto& E = rec::EspecPami();
    FormDecl d;
    d.file = &P;
    Lookup profession{&T, T.KeyCodigo, T.CODIGO, T.DESCRIP, [] { TIPOPROFESION(); }};
    profession.clearOnCancel = false;  // a cancelled pick keeps the profession
    const Lookup speciality{&E, E.KeyCodigo, E.CODIGO, E.ESPECIALIDAD, [] { PAMIESPEC(); }};
    FormField sex{"Sexo", P.SEXO, "@n1"};
    sex.control = Control::Radios;
    sex.choices = {{"Masculino", "1"}, {"Femenino", "2"}};
    FormField type{"Tipo Documento", P.TIPODOC, "@s5"};
    type.control = Control::DropList;
    // The drop list fails when the types file cannot be read; otherwise it gets a copy of the
    // shared list.
    type.loadChoices = [](std::vector<std::string>& texts) {
        if (!loadDocumentTypes()) return false;
        texts = documentTypes();
        return true;
    };
    FormField pami{"", P.TIPOMAT, "@n1", "Tipo de Matricula"};
    pami.control = Control::Check;
    pami.text = " Incluir como Profesional en la emulación Pami e Incluir Salud";
    // In the order of the enum Field.
    d.fields = {
        {"Apellido y Nombre:", P.NOMBRE, "@s50"},
        sex,
        type,
        {"Nro. Documento:", P.NRODOC, "@n_15b", "Nro. de Documento"},
        {"Domicilio:", P.DOMICILIO, "@s50", "Domicilio Particular"},
        {"Localidad:", P.CODPOSTALPART, "@n_4b", "Codigo Postal Particular"},
        {"Teléfono:", P.TELEFONOPART, "@s50"},
        {"Profesión:", P.TIPOPROFESIONAL, "@n2b", "Codigo Tipos Profesionales"},
        {"Especialidad:", P.ESPECPAMI, "@n4b"},
        {"Matrícula Nacional:", P.MATRICULA, "@n_15b"},
        {"Mat. Provincial:", P.MATPROVINCIAL, "@s6"},
        {"Domicilio(Calle):", P.CALLEPROF, "@s50", "Domicilio Profesional"},
        {"Número:", P.NUMERO, "@s5"},
        {"Piso:", P.PISO, "@s2"},
        {"Dpto:", P.DPTO, "@s5"},
        {"Localidad:", P.CODPOSTALPROF, "@n_4b", "Codigo Postal Particular"},
        {"Teléfono:", P.TELEFONOPROF, "@s50"},
        pami,
    };
    // Every field starts in the "Datos Profesionales" box, then the seven personal fields are
    // moved to "Datos Personales".
    for (auto& f : d.fields) f.box = "Datos Profesionales";
    for (rt::Fld personal : {P.NOMBRE, P.SEXO, P.TIPODOC, P.NRODOC, P.DOMICILIO, P.CODPOSTALPART, P.TELEFONOPART})
        d[personal].box = "Datos Personales";
    // Each locality lookup fills its postal code together with its own order field.
    d[P.CODPOSTALPART].lookup = cities::locality(P.ORDENPART, P.CODPOSTALPART);
    d[P.CODPOSTALPROF].lookup = cities::locality(P.ORDENPROF, P.CODPOSTALPROF);
    d[P.NRODOC].typedAsIs = true;  // "SOLO NUMEROS" on "Aceptar" judges what was typed
    d[P.TIPOPROFESIONAL].lookup = profession;
    d[P.ESPECPAMI].lookup = speciality;
    d.firstField = d.indexOf(P.NOMBRE);
    d.otherFiles = {&rec::TipoDoc(), &rec::Ciudad(), &T, &E, &rec::Numerador()};
    d.uniqueKeys = {P.KeyCodigoInterno, P.KeyNombre};
    d.rules.saveKey = sh::LINKSAVEKEYPROFESIONALES;
    d.rules.update = sh::LINKUPDATEPROFESIONALES;
    d.rules.erase = sh::LINKDELETEPROFESIONALES;
    d.closeQuestion = CloseQuestion::None;
    // A new row starts with both order fields at 1.
    d.primeInsert = [](FormLogic& f) {
        f.record().set(rec::Profesionales().ORDENPART, 1);
        f.record().set(rec::Profesionales().ORDENPROF, 1);
    };
    d.onOpen = [](FormLogic& f) {
        if (f.request() == glo::InsertRecord) {
            // The number is taken before anything is typed and spent even if cancelled.
            f.record().set(rec::Profesionales().TIPOMAT, 1);
            const auto number = takeInternalNumber();
            if (!number) return false;
            f.record().set(rec::Profesionales().CODINTERNO, *number);
        }
        return true;  // the document types are read next, as the window opens
    };
    // The first refusal is shown as a message. Only the non-numeric number case moves the focus to
    // the document number.
    d.checks = [](FormLogic& f) {
        const auto refusal = documentRefusal(f.record());
        if (!refusal) return true;
        rt::message(refusal->message);
        if (refusal->toNumber) f.setFocus(rec::Profesionales().NRODOC);
        return false;
    };
    return d;
}

// One function-local static, filled by loadDocumentTypes and read by documentTypes.
std::vector<std::string>& typesList() {
    static std::vector<std::string> list;
    return list;
}

}  // namespace

BrowseDecl list(short profession) {
    const auto& P = rec::Profesionales();
    BrowseDecl d;
    d.file = &P;
    d.caption = "Profesionales";
    d.orders = {Order{"", P.KeyNombre, Locator{LocatorKind::Typed, P.NOMBRE}}};
    d.columns = {
        Column{"Nombre", P.NOMBRE, {}, "@s50", 150},
        Column{"Matricula Nacional", P.MATRICULA, {}, "@s15", 60},
        Column{"Profesión", {}, professionOf, {}, 80},
        Column{"Especialidad", {}, specialityOf, {}, 80},
        Column{"",
               {},
               {},
               {},
               10,
               Align::Center,
               {},
               [](const rt::Record& r) {
                   // Rows with TIPOMAT equal to 1 get "Aceptar.ico", and all other rows get
                   // "nada.ico".
                   return std::string(r.getLong(rec::Profesionales().TIPOMAT) == 1 ? kPamiIcon : "nada.ico");
               }},
        Column{"", P.CODINTERNO, {}, "@n_10", 40},
    };
    d.legends = {{"Profesional presentado en 'Emulación Pami'", kPamiIcon}};
    d.otherFiles = {&rec::TipoProfesional(), &rec::EspecPami()};
    // Profession 0 lists every professional.
    if (profession != 0)
        d.filter = [profession](const rt::Record& r) {
            return r.getLong(rec::Profesionales().TIPOPROFESIONAL) == profession;
        };
    d.form = UPDATEPROFESIONALES;
    // The request is narrowed to 8 bits for ChkPass_, and any non-zero answer allows it.
    d.rights = [](long request) { return ChkPass_(kProfessionalsDoor, std::uint8_t(request)) != 0; };
    return d;
}

const FormDecl& form() {
    static const FormDecl d = makeForm();
    return d;
}

const BrowseDecl& specialityList() {
    static const BrowseDecl d = [] {
        const auto& E = rec::EspecPami();
        BrowseDecl b;
        b.file = &E;
        b.caption = "ESPECIALIDADES PAMI";
        b.orders = {Order{"", E.KeyEspecialidad, Locator{LocatorKind::Typed, E.ESPECIALIDAD}}};
        b.columns = {Column{"Codigo", E.CODIGO, {}, "@n4b", 20},
                     Column{"Especialidad", E.ESPECIALIDAD, {}, "@s100", 300}};
        b.form = UPESPECPAMI;
        // No base table brings the specialities: the holder of the users' door fills them.
        b.rights = [](long request) { return ChkPass_(kAdministratorDoor, std::uint8_t(request)) != 0; };
        return b;
    }();
    return d;
}

const FormDecl& specialityForm() {
    static const FormDecl d = [] {
        const auto& E = rec::EspecPami();
        FormDecl f;
        f.file = &E;
        f.fields = {FormField{"Codigo:", E.CODIGO, "@n4b"}, FormField{"Especialidad:", E.ESPECIALIDAD, "@s100"}};
        f.rules = sh::links::rulesOf(E);
        return f;
    }();
    return d;
}

// Joins the decimal digits rather than adding: centre 7 with counter 120 gives 7120. std::stoll
// throws std::out_of_range when the joined digits exceed long long.
long long internalNumber(long long centre, long long counter) {
    return std::stoll(std::to_string(centre) + std::to_string(counter));
}

std::optional<long long> takeInternalNumber() {
    const auto& N = rec::Numerador();
    auto& counter = rt::fileOf(N);
    // The counter file is held in an OpenFiles for the draw.
    sh::OpenFiles held{&counter};
    // On a failed draw, the message shows only the first 32 characters of the current error text.
    if (rec::numerador::takeNumber(counter, rec::numerador::kProfesionales, kCounterName, 1, false).rc != 0) {
        rt::beep();
        rt::message("Error de Transacción - " + std::string(rt::cut(rt::currentError().text, kErrorTextChars)), {},
                    rt::Icon::Exclamation);
        return std::nullopt;
    }
    return internalNumber(GLO::Cuenta, counter.rec().getLong(N.NUMERADOR));
}

// Accepts surrounding blanks, one leading sign, digits and at most one point, and needs at least
// one digit. So " -12.5 " passes, while "1.2.3", ".", "+", "1 2" and an all-blank text fail.
bool numericText(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
    bool digit = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// The checks run in order, and the first failure is returned. DNIF and DNIM are refused outright.
std::optional<Refusal> documentRefusal(const rt::Record& professional) {
    const auto& P = rec::Profesionales();
    const std::string type(rt::clip(professional.getString(P.TIPODOC)));
    if (type.empty()) return Refusal{"Especifique el Tipo de Documento.."};
    if (type == "DNIF" || type == "DNIM") return Refusal{"Tipo de Documento NO aceptado por Pami"};
    const std::string number = professional.getString(P.NRODOC);
    if (rt::clip(number).empty()) return Refusal{"Ingrese el Nro. de Documento del profesional ...."};
    // The unclipped number is passed on, since numericText skips blanks itself.
    if (!numericText(number)) return Refusal{"El Nro. de Documento debe contener SOLO NUMEROS, muchas gracias", true};
    return std::nullopt;
}

bool loadDocumentTypes() {
    const auto& D = rec::TipoDoc();
    auto read = readChoices(FileChoices{&D, D.KeyCodigo, D.DOCUMENTO, true});
    // A failed read leaves the previously loaded types in place.
    if (!read) return false;
    typesList() = std::move(*read);
    return true;
}

const std::vector<std::string>& documentTypes() { return typesList(); }

bool chooseDocumentType(FormLogic& form, const std::string& text) {
    // The text is judged against the drop list of the TIPODOC field.
    return form.dropAccepted(form.index(rec::Profesionales().TIPODOC), text);
}

}  // namespace professionals

void PROFESIONALES(std::optional<std::uint8_t> profession) {
    // Both nullopt and 0 list every profession.
    sh::browse::runBrowse(professionals::list(profession.value_or(0)));
}

void UPDATEPROFESIONALES() { sh::browse::runForm(professionals::form()); }

void UPESPECPAMI() { sh::browse::runForm(professionals::specialityForm()); }

void PAMIESPEC() { sh::browse::runBrowse(professionals::specialityList()); }

}  // namespace matriz
