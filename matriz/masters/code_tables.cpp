// The five code tables the user keeps: a numbered code and a unique text, an ABM list in
// text order with a locator and a numbered form over each.
#include "matriz/masters/code_tables.h"

#include "records/capacitacion.h"
#include "records/conductores.h"
#include "records/dependencias.h"
#include "records/estado_civil.h"
#include "records/tipo_doc.h"
#include "shared/browse/procedures.h"
#include "shared/links/file_rules.h"

namespace matriz {

namespace {

using namespace sh::browse;

// What sets one numbered table apart from the others.
struct Table {
    // The file that both the list and the form run over; abmList and numberedForm copy this
    // pointer into their declarations.
    const rt::FileDef* file;
    rt::Fld code;
    rt::Fld text;
    // Drives the form's numbering and is checked first for uniqueness, while textKey orders the
    // list and is checked second.
    rt::Key codeKey;
    rt::Key textKey;
    // The form's entries.
    const char* textPrompt;
    // One picture serves the form's text entry, the list's text column and the list's locator, so
    // all three show the text alike.
    const char* textPicture;
    // The note and the tip go to the form's text entry; the tip is also given to the list's
    // locator.
    const char* note;
    const char* tip;
    // Used only by the form's code entry; the list's code column takes its picture from ListLook,
    // which for the conductor table differs from this one.
    const char* codePicture;
    // Set to true for document types and civil states, and to false for the other three tables.
    bool codeLockedOnChange;
};

// Builds the edit form for one table: the text entry comes first and the code second, so the
// form's tab order starts on the text. Numbering pairs the code key with the code field, the
// file's own rules are attached, and closing asks no question.
FormDecl numberedForm(const Table& t) {
    FormDecl d;
    d.file = t.file;
    FormField text{t.textPrompt, t.text, t.textPicture, t.tip, t.note};
    FormField code{"Codigo:", t.code, t.codePicture};
    code.lockedOnChange = t.codeLockedOnChange;
    d.fields = {text, code};
    d.numbering = Numbering{t.codeKey, t.code};
    // The code key first: a code taken meanwhile by another station is named before the text.
    d.uniqueKeys = {t.codeKey, t.textKey};
    d.rules = sh::links::rulesOf(*t.file);
    d.closeQuestion = CloseQuestion::None;
    return d;
}

// Display settings that the form does not use, so they are kept outside Table and passed only to
// abmList.
struct ListLook {
    const char* caption;
    const char* codeHeader;
    const char* codePicture;
    int codeWidth;
    const char* textHeader;
    int textWidth;
    const char* locatorPrompt;
};

// Builds an ABM list with one unnamed order over the text key, so rows appear in text order. Its
// locator is an entry over the text field that uses the table's picture and tip and the look's
// prompt. The columns show the code, then the text.
BrowseDecl abmList(const Table& t, const ListLook& look, void (*form)()) {
    BrowseDecl d;
    d.file = t.file;
    d.caption = look.caption;
    d.shape = Shape::Abm;
    Locator locator{LocatorKind::Entry, t.text, t.textPicture, look.locatorPrompt, t.tip};
    d.orders = {Order{"", t.textKey, locator}};
    d.columns = {Column{look.codeHeader, t.code, {}, look.codePicture, look.codeWidth},
                 Column{look.textHeader, t.text, {}, t.textPicture, look.textWidth}};
    // The procedure the list opens to add or change a row: the UPDATE procedure of the same table.
    d.form = form;
    return d;
}

// Each table is built once, on its first call, and the list and the form of the same table both
// read from it.
const Table& tipoDoc() {
    static const Table t = [] {
        const auto& TIP1 = rec::TipoDoc();
        return Table{&TIP1,
                     TIP1.CODIGO,
                     TIP1.DOCUMENTO,
                     TIP1.KeyCodigo,
                     TIP1.KeyDocumento,
                     "Tipo Documento:",
                     "@s5",
                     "(Abreviatura)",
                     "",
                     "@n2b",
                     true};
    }();
    return t;
}

const Table& estado() {
    static const Table t = [] {
        const auto& EST = rec::EstadoCivil();
        return Table{
            &EST, EST.CODIGO, EST.ESTADO, EST.KeyCodigo, EST.KeyEstado, "Estado Civil::", "@s25", "", "", "@n2b", true};
    }();
    return t;
}

const Table& capacitacion() {
    static const Table t = [] {
        const auto& CAP = rec::Capacitacion();
        return Table{&CAP, CAP.CODIGO, CAP.DESCRIPCION, CAP.KeyCodigo, CAP.KeyCapacitacion, "Descripcion:", "@s40",
                     "",   "",         "@n2b",          false};
    }();
    return t;
}

const Table& dependencia() {
    static const Table t = [] {
        const auto& DEP = rec::Dependencias();
        return Table{&DEP, DEP.CODIGO, DEP.DEPENDENCIA, DEP.KeyCodigo, DEP.KeyDependencia, "Dependencia:", "@s40",
                     "",   "",         "@n2b",          false};
    }();
    return t;
}

// Used as the tip of the conductor text entry, so it also appears on the conductor list's locator.
constexpr const char* kAssociationTip = "Nombre de la Asociación que nuclea los Centros";

// No note is given; the tip is the association text. The code picture here is not the one the
// conductor list uses for its code column.
const Table& conductor() {
    static const Table t = [] {
        const auto& CON = rec::Conductores();
        return Table{&CON, CON.CODIGO,      CON.DESCRIPCION, CON.KeyCodigo, CON.KeyConductor, "Conductor:", "@s100",
                     "",   kAssociationTip, "@n_2b",         false};
    }();
    return t;
}

}  // namespace

namespace code_tables {

// Each list is built once on first use and carries its table's UPDATE procedure as its form.
const BrowseDecl& tiposDocumentosList() {
    static const BrowseDecl d = abmList(
        tipoDoc(), {"Tipos de Documento", "Cod.", "@n2b", 17, "Tipo", 20, "Tipo de Documento:"}, UPDATETIPOSDOC);
    return d;
}

// Built by abmList, then its locator is replaced, so the locator prompt passed in ListLook is
// never shown.
const BrowseDecl& estadoCivilList() {
    static const BrowseDecl d = [] {
        BrowseDecl b = abmList(estado(), {"Estados Civiles", "Cod", "@n2b", 19, "Estado", 100, ""}, UPDATEESTADOCIVIL);
        // No entry: a typed letter walks through the states that begin with it.
        b.orders[0].locator = Locator{LocatorKind::Step, rec::EstadoCivil().ESTADO};
        return b;
    }();
    return d;
}

const BrowseDecl& capacitacionLaboralList() {
    static const BrowseDecl d =
        abmList(capacitacion(), {"Capacitación Laboral", "Cod.", "@n2b", 19, "Descripcion", 160, "Capacitación:"},
                UPDATECAPACITACION);
    return d;
}

const BrowseDecl& dependenciasList() {
    static const BrowseDecl d = abmList(
        dependencia(), {"Dependencias", "Codigo", "@n2b", 18, "Dependencia", 160, "Dependencia:"}, UPDATEDEPENDENCIAS);
    return d;
}

const BrowseDecl& conductoresList() {
    static const BrowseDecl d =
        abmList(conductor(), {"Conductores", "Cod.", "@n_2", 20, "Conductor", 400, "Conductor:"}, UPDATECONDUCTORES);
    return d;
}

// Each form is built once, from the same Table its list uses, so the form and the list agree on
// the file, the fields and the keys.
const FormDecl& tiposDocumentosForm() {
    static const FormDecl d = numberedForm(tipoDoc());
    return d;
}

const FormDecl& estadoCivilForm() {
    static const FormDecl d = numberedForm(estado());
    return d;
}

const FormDecl& capacitacionLaboralForm() {
    static const FormDecl d = numberedForm(capacitacion());
    return d;
}

const FormDecl& dependenciasForm() {
    static const FormDecl d = numberedForm(dependencia());
    return d;
}

const FormDecl& conductoresForm() {
    static const FormDecl d = numberedForm(conductor());
    return d;
}

}  // namespace code_tables

// The list procedures that the header declares; each one runs its declaration through the browse
// machinery.
void TIPOSDOCUMENTOS() { runBrowse(code_tables::tiposDocumentosList()); }
void ESTADOCIVIL() { runBrowse(code_tables::estadoCivilList()); }
void CAPACITACIONLABORAL() { runBrowse(code_tables::capacitacionLaboralList()); }
void DEPENDENCIAS() { runBrowse(code_tables::dependenciasList()); }
void CONDUCTORES() { runBrowse(code_tables::conductoresList()); }

// The form procedures; each ABM list opens its own one through BrowseDecl::form.
void UPDATETIPOSDOC() { runForm(code_tables::tiposDocumentosForm()); }
void UPDATEESTADOCIVIL() { runForm(code_tables::estadoCivilForm()); }
void UPDATECAPACITACION() { runForm(code_tables::capacitacionLaboralForm()); }
void UPDATEDEPENDENCIAS() { runForm(code_tables::dependenciasForm()); }
void UPDATECONDUCTORES() { runForm(code_tables::conductoresForm()); }

}  // namespace matriz
