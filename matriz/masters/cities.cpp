/*
 * Declares the cities and provinces windows for the browse machinery, along with the lookups other
 * forms use to pick a province or a locality. Each list and form declaration is built once, on
 * first call, into a function-local static, and CIUDAD, UPDATECIUDAD, PROVINCIA and
 * UPDATEPROVINCIA run them. A city with PROVINCIA 0 can be neither selected from the list nor
 * saved from the form; both refusals beep, show a notice and move focus to where a province can be
 * given. locality() resolves an order and postal code pair against the cities file and copies the
 * chosen city's ORDEN into the caller's record.
 */
#include "matriz/masters/cities.h"

#include "records/ciudad.h"
#include "records/provincias.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/links/file_rules.h"
#include "shared/links/link_rules.h"

namespace matriz {

namespace {

using namespace sh::browse;

// A beep together with an exclamation message, used for both province refusals.
void notice(const char* text) {
    rt::beep();
    rt::message(text, {}, rt::Icon::Exclamation);
}

}  // namespace

namespace cities {

const BrowseDecl& list() {
    static const BrowseDecl d = [] {
        const auto& CIU = rec::Ciudad();
        BrowseDecl b;
        b.file = &CIU;
        b.caption = "Ciudades";
        b.shape = Shape::Abm;
        b.orders = {Order{"Orden: Localidad", CIU.KeyLocalidad, Locator{LocatorKind::Typed, CIU.LOCALIDAD}},
                    Order{"Orden: Código Postal", CIU.KeyCodPostal, Locator{LocatorKind::Typed, CIU.CODPOSTAL}}};
        Column orden{"", CIU.ORDEN, {}, "@n3", 16};
        Column codPostal{"", CIU.CODPOSTAL, {}, "@n_4b", 24};
        // ORDEN and CODPOSTAL share the heading Cod.Postal, because a city is identified by the
        // two together.
        orden.group = codPostal.group = "Cod.Postal";
        b.columns = {orden, codPostal, Column{"Localidad", CIU.LOCALIDAD, {}, "@s80", 200},
                     Column{"", CIU.PROVINCIA, {}, "@n2b", 12}};
        b.form = UPDATECIUDAD;
        // A city is handed over only with its province, so what the caller gets is complete.
        b.beforeSelect = [](BrowseLogic& list) {
            // Reads the highlighted city from the file's record buffer. Returning true lets the
            // selection go through.
            if (list.file().rec().getLong(rec::Ciudad().PROVINCIA) != 0) return true;
            notice(kPickWithoutProvince);
            // Focus moves to Cambiar, so the user can open the form and give the province.
            list.focusButton(Button::Change);
            return false;
        };
        return b;
    }();
    return d;
}

const FormDecl& form() {
    static const FormDecl d = [] {
        const auto& CIU = rec::Ciudad();
        const auto& PRO = rec::Provincias();
        FormDecl f;
        f.file = &CIU;
        // The provinces file is opened with the form because the province field looks names up in
        // it.
        f.otherFiles = {&PRO};
        FormField provincia{"Provincia:", CIU.PROVINCIA, "@n2b"};
        provincia.lookup = province();
        FormField orden{"Orden:", CIU.ORDEN, "@n3"};
        // Hidden because the user never types ORDEN; primeInsert sets it and the lookup copies it.
        orden.hidden = true;
        f.fields = {FormField{"Cod Postal:", CIU.CODPOSTAL, "@n_4b"}, FormField{"Localidad:", CIU.LOCALIDAD, "@s50"},
                    FormField{"Abreviado:", CIU.ABREVIADO, "@s5"}, provincia, orden};
        // Only the pair of order and postal code must be unique, so one postal code can appear
        // under several order numbers.
        f.uniqueKeys = {CIU.KeyOrdenCodPostal};
        f.rules = sh::links::rulesOf(CIU);
        f.closeQuestion = CloseQuestion::None;
        // Cities of other order numbers come only with the stored data.
        f.primeInsert = [](FormLogic& form) { form.record().set(rec::Ciudad().ORDEN, 1); };
        // Runs before a save. Returning false after setting focus keeps the form open on the
        // province field.
        f.checks = [](FormLogic& form) {
            if (form.record().getLong(rec::Ciudad().PROVINCIA) != 0) return true;
            notice(kSaveWithoutProvince);
            form.setFocus(rec::Ciudad().PROVINCIA);
            return false;
        };
        return f;
    }();
    return d;
}

Lookup province() {
    const auto& PRO = rec::Provincias();
    // The lookup finds a province code through KeyCodProvincia, shows its NOMBRE, and offers the
    // PROVINCIA list for picking.
    return Lookup{&PRO, PRO.KeyCodProvincia, PRO.CODIGOPROVINCIA, PRO.NOMBRE, PROVINCIA};
}

Lookup locality(rt::Fld order, rt::Fld postalCode) {
    const auto& C = rec::Ciudad();
    // The city lookup searches by postal code, shows LOCALIDAD, and uses CIUDAD as its list.
    Lookup l{&C, C.KeyCodPostal, C.CODPOSTAL, C.LOCALIDAD, [] { CIUDAD(); }};
    // Once a city is taken, its ORDEN is copied into the caller's `order` field. The caller's
    // record then holds both parts of KeyOrdenCodPostal.
    l.taken = [order](FormLogic& f) {
        f.record().setFrom(order, rt::fileOf(rec::Ciudad()).rec(), rec::Ciudad().ORDEN);
    };
    // Builds a key from the caller's order and postal code in a fresh cursor's buffer and reads by
    // KeyOrdenCodPostal. For order 1 and a postal code with a stored city, this gives that city's
    // clipped LOCALIDAD. Any failed read gives no description.
    l.describe = [order, postalCode](const rt::Record& r) -> std::optional<std::string> {
        const auto& CIU = rec::Ciudad();
        rt::FileCursor c(rt::fileOf(CIU));
        c.rec().clear();
        c.rec().setFrom(CIU.ORDEN, r, order);
        c.rec().setFrom(CIU.CODPOSTAL, r, postalCode);
        if (c.get(CIU.KeyOrdenCodPostal) != 0) return std::nullopt;
        return std::string(rt::clip(c.rec().getString(CIU.LOCALIDAD)));
    };
    return l;
}

const BrowseDecl& provinceList() {
    static const BrowseDecl d = [] {
        const auto& PRO = rec::Provincias();
        BrowseDecl b;
        b.file = &PRO;
        b.caption = "Provincias";
        b.shape = Shape::Select;
        // A selection list in name order, where typing locates on NOMBRE.
        b.orders = {Order{"", PRO.KeyProvincia, Locator{LocatorKind::Typed, PRO.NOMBRE}}};
        b.columns = {Column{"Cod.", PRO.CODIGOPROVINCIA, {}, "@n2b", 20},
                     Column{"Provincia", PRO.NOMBRE, {}, "@s30", 120},
                     Column{"Abreviado", PRO.ABREVIADO, {}, "@s5", 40}};
        return b;
    }();
    return d;
}

const FormDecl& provinceForm() {
    static const FormDecl d = [] {
        const auto& PRO = rec::Provincias();
        FormDecl f;
        f.file = &PRO;
        // The provinces come with the data folder: this form only shows one.
        f.readOnly = true;
        f.fields = {FormField{"Codigo:", PRO.CODIGOPROVINCIA, "@n2b"}, FormField{"Nombre:", PRO.NOMBRE, "@s30"},
                    FormField{"Abreviado:", PRO.ABREVIADO, "@s5", "Letra de Provincia"}};
        // The form sets only the save-key rule, not the file's full rule set.
        f.rules.saveKey = sh::LINKSAVEKEYPROVINCIAS;
        f.closeQuestion = CloseQuestion::None;
        return f;
    }();
    return d;
}

}  // namespace cities

// CIUDAD and UPDATECIUDAD run the city windows, and PROVINCIA and UPDATEPROVINCIA run the province
// windows, each from its static declaration.
void CIUDAD() { sh::browse::runBrowse(cities::list()); }
void UPDATECIUDAD() { sh::browse::runForm(cities::form()); }
void PROVINCIA() { sh::browse::runBrowse(cities::provinceList()); }
void UPDATEPROVINCIA() { sh::browse::runForm(cities::provinceForm()); }

}  // namespace matriz
