/*
 * Declares the centre list and the centre form as static data, each built on first use, and opens
 * them through CENTROS and UPDATECENTROS. The form spreads fields over four tabs and named boxes
 * and wires lookups to units, associations, dependencies and cities. Before it saves, it runs
 * centreRefusal. The list orders by centre code, offers no deletion and uses UPDATECENTROS as its
 * form.
 */
#include "matriz/centres/centres.h"

#include "matriz/centres/centre_checks.h"
#include "matriz/cuit_picture.h"
#include "matriz/masters/cities.h"
#include "matriz/masters/code_tables.h"
#include "matriz/masters/ugl.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/conductores.h"
#include "records/dependencias.h"
#include "records/globals.h"
#include "records/ugl.h"
#include "runtime/messages/message_service.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/links/file_rules.h"

namespace matriz::centres {

namespace {

using namespace sh::browse;

constexpr const char* kGeneral = "Datos Generales";
constexpr const char* kAddress = "Domicilio";
constexpr const char* kPami = "PAMI";
constexpr const char* kBilling = "Facturación";

// Places a field on a tab and, if given, a named box; the code and name fields are listed without
// it.
FormField on(FormField f, const char* tab, const char* box = "") {
    f.tab = tab;
    f.box = box;
    return f;
}

// Builds a checkbox bound to a one-digit numeric field, with its text beside it and an empty
// label.
FormField check(rt::Fld field, const char* text, const char* tab) {
    FormField f{"", field, "@n1"};
    f.control = Control::Check;
    f.text = text;
    f.tab = tab;
    return f;
}

FormDecl makeForm() {
    const auto& C = rec::Centros();
    const auto& U = rec::UGL();
    const auto& CON = rec::Conductores();
    const auto& DEP = rec::Dependencias();
    FormDecl d;
    d.file = &C;
    d.caption = "Centros";
    d.tabs = {Tab{kGeneral}, Tab{kAddress}, Tab{kPami}, Tab{kBilling}};
    FormField code{"Nro. de Cuenta:", C.CODIGOCENTRO, "@n_4"};
    // Every centre-bound record carries the code: a centre keeps the one it was given.
    code.lockedOnChange = true;
    FormField unit{"UGL:", C.UGL, "@s7", "Unidad de Gestión Local (PAMI) a la que pertenece el centro"};
    unit.lookup = Lookup{&U, U.KeyCodigo, U.CODIGO, U.DESCRIPCION, UGLS};
    // The associations' list is captioned "Conductores": the tip says where the button leads.
    FormField association{"Asociación:", C.CONDUCTOR, "@n_4b",
                          "Asociación que nuclea al centro: se elige con el botón de la lista \"Conductores\""};
    association.lookup = Lookup{&CON, CON.KeyCodigo, CON.CODIGO, CON.DESCRIPCION, CONDUCTORES};
    FormField dependency{"Dependencia:", C.DEPENDENCIA, "@n_4b"};
    dependency.lookup = Lookup{&DEP, DEP.KeyCodigo, DEP.CODIGO, DEP.DEPENDENCIA, DEPENDENCIAS};
    FormField city{"Localidad:", C.CODPOSTAL, "@n_4b", "Código Postal"};
    // The locality lookup is built from two centre fields, ORDEN and CODPOSTAL.
    city.lookup = cities::locality(C.ORDEN, C.CODPOSTAL);
    d.fields = {
        code,
        {"Nombre:", C.NOMBREEST, "@s60"},
        on(unit, kGeneral, "Pertenencia"),
        on(association, kGeneral, "Pertenencia"),
        on(dependency, kGeneral, "Pertenencia"),
        on({"Nro. CUIT:", C.CUIT, kCuitPicture}, kGeneral, "Registros"),
        on({"Nro. INCUCAI:", C.NROINCUCAI, "@n_10b"}, kGeneral, "Registros"),
        on({"Nro. SAN:", C.NUMERO2, "@n_5b"}, kGeneral, "Registros"),
        on({"Nro. SSS:", C.NROSSS, "@s15"}, kGeneral, "Registros"),
        on({"Fecha Vto. SSS:", C.VTOSSS, "@d6b"}, kGeneral, "Registros"),
        on({"Fecha de Habilitación:", C.FECHAHABILITACION, "@d6b"}, kGeneral, "Registros"),
        on({"Vencimiento de la Autorización:", C.VTOAUTORIZACION, "@d6b"}, kGeneral, "Registros"),
        on({"Calle:", C.DOMICILIO, "@s50"}, kAddress, "Dirección"),
        on({"Número:", C.NUMEROCALLE, "@s5"}, kAddress, "Dirección"),
        on({"Piso:", C.PISO, "@s3"}, kAddress, "Dirección"),
        on({"Depto:", C.DEPTO, "@s3"}, kAddress, "Dirección"),
        on(city, kAddress, "Ciudad"),
        on({"Teléfono:", C.TELEFONO, "@s100"}, kAddress, "Teléfono y Mail"),
        on({"Fax:", C.FAX, "@s100"}, kAddress, "Teléfono y Mail"),
        on({"Mail:", C.MAIL, "@s100"}, kAddress, "Teléfono y Mail"),
        on({"Nombre PAMI autorizado:", C.NOMBREPAMI, "@s20"}, kPami),
        on({"Matrícula Nacional del Director Médico:", C.MATRICULADIRECTOR, "@s20"}, kPami),
        on({"Clave de Instalación del equipamiento:", C.CLAVEINSTALACION, "@s100"}, kPami),
        on({"Clave de mantenimiento PNC:", C.CLAVEMANTPNC, "@n_9b", "Clave de mantenimiento informático (pacientes PNC)"},
           kPami),
        check(C.PRECIOALTERNATIVO, "Factura con el adicional por Zona Desfavorable (valor alternativo de las coberturas)",
              kBilling),
        check(C.ADICIONALZONA, "Se halla en la Zona Desfavorable de la cobertura 5501 (Malargüe)", kBilling),
    };
    // The UGL file must be among these, because centreRefusal looks units up in a file it expects
    // to be held open.
    d.otherFiles = {&U, &CON, &DEP, &rec::Ciudad()};
    // Two centres cannot share a code.
    d.uniqueKeys = {C.KeyCodigo};
    d.rules = sh::links::rulesOf(C);
    // Returns true to let the form go on. On a refusal it beeps, shows the message, moves focus to
    // the field it names and returns false.
    d.checks = [](FormLogic& f) {
        const auto refusal = centreRefusal(f.record());
        if (!refusal) return true;
        rt::beep();
        rt::message(refusal->message, "ATENCIÓN !!", rt::Icon::Exclamation);
        f.setFocus(refusal->field);
        return false;
    };
    return d;
}

BrowseDecl makeList() {
    const auto& C = rec::Centros();
    BrowseDecl b;
    b.file = &C;
    b.caption = "Centros";
    b.hasDeleteButton = false;
    // Besides hiding the button, offers turns down the DeleteRecord request wherever it comes
    // from.
    b.offers = [](long request) { return request != glo::DeleteRecord; };
    // A single order by code, with a typed locator on the code column.
    b.orders = {Order{"", C.KeyCodigo, Locator{LocatorKind::Typed, C.CODIGOCENTRO}}};
    b.columns = {Column{"Nro. Cuenta", C.CODIGOCENTRO, {}, "@n_4", 40, Align::Right},
                 Column{"Nombre", C.NOMBREEST, {}, "@s60", 240},
                 Column{"CUIT", C.CUIT, {}, kCuitPicture, 60},
                 Column{"UGL", C.UGL, {}, "@s7", 30}};
    b.form = UPDATECENTROS;
    return b;
}

}  // namespace

// Built on the first call and shared by every later one.
const BrowseDecl& list() {
    static const BrowseDecl d = makeList();
    return d;
}

const FormDecl& form() {
    static const FormDecl d = makeForm();
    return d;
}

}  // namespace matriz::centres

namespace matriz {

void CENTROS() { sh::browse::runBrowse(centres::list()); }
void UPDATECENTROS() { sh::browse::runForm(centres::form()); }

}  // namespace matriz
