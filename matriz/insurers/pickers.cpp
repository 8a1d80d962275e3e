/*
 * Declares the select lists the coverage windows pick from. Each list is built once on first call:
 * coverages by name through AliasMutuales, departments by description, third parties, accounts,
 * and voucher types. The three Lookup functions tie a form field to a file's key, code field and
 * name field, and to the SELECT procedure that opens that file's picker. SELECTALIASMUTUALES and
 * SELECTDEPARTAMENTOS run their list directly. The three accounting pickers go through
 * runAccountingList with the file to list, the set of file names to open, and today's date.
 */
#include "matriz/insurers/pickers.h"

#include "matriz/insurers/accounting_files.h"
#include "matriz/insurers/accounting_lists.h"
#include "records/accounting.h"
#include "records/departamentos.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/values/date.h"
#include "shared/browse/procedures.h"

namespace matriz {

namespace insurers {

using namespace sh::browse;

const BrowseDecl& selectAliasMutuales() {
    static const BrowseDecl d = [] {
        const auto& ALI1 = rec::AliasMutuales();
        BrowseDecl b;
        b.file = &ALI1;
        b.caption = "Coberturas";
        b.shape = Shape::Select;
        // An entry locator with a @s100 field and the prompt "Cobertura:" searches by name along
        // the name key.
        b.orders = {Order{"", ALI1.KeyNombreMutual, Locator{LocatorKind::Entry, ALI1.NOMBRE, "@s100", "Cobertura:"}}};
        // Both columns share the "Coberturas" group heading.
        b.columns = {Column{"Cod", ALI1.CODIGO, {}, "@n_5", 28, Align::Right, "Coberturas"},
                     Column{"Nombre", ALI1.NOMBRE, {}, "@s100", 240, Align::Left, "Coberturas"}};
        return b;
    }();
    return d;
}

const BrowseDecl& selectDepartamentos() {
    static const BrowseDecl d = [] {
        const auto& DEP1 = rec::Departamentos();
        BrowseDecl b;
        b.file = &DEP1;
        b.caption = "Departamentos";
        b.shape = Shape::Select;
        b.orders = {Order{"", DEP1.KeyDescripcion, Locator{LocatorKind::Typed, DEP1.DESCRIPCION}}};
        // One group heading spans the three San Juan transport value columns.
        const char* const sanJuan = "Traslados SAN JUAN";
        b.columns = {Column{"Descripción", DEP1.DESCRIPCION, {}, "@s50", 160, Align::Left},
                     Column{"Cod. Fact.", DEP1.CODIGOFAC, {}, "@p##.##.##p", 50, Align::Center},
                     Column{"OSP (5320)", DEP1.VALORTRASLADOS, {}, "@n10.2", 50, Align::Right, sanJuan},
                     Column{"PROFE (5360)", DEP1.VALORTRASLADOS2, {}, "@n10.2", 50, Align::Right, sanJuan},
                     Column{"Adicional Covid-19(5320)", DEP1.ADICIONALC19UNO, {}, "@n10.2", 50, Align::Right, sanJuan},
                     Column{"", DEP1.CODIGO, {}, "@n3b", 16, Align::Left}};
        // The table comes from the association, never from this system.
        b.legends = {Legend{"Solicite la actualización de la tabla a su Asociación"}};
        // Shows the current row's OBSERVACION under the "Observación:" label.
        b.rowText = RowText{"Observación:", DEP1.OBSERVACION};
        return b;
    }();
    return d;
}

const BrowseDecl& selectTerceros() {
    static const BrowseDecl d = [] {
        const auto& TER1 = rec::Terceros();
        BrowseDecl b;
        b.file = &TER1;
        b.caption = "Terceros";
        b.shape = Shape::Select;
        b.orders = {Order{"", TER1.KeyNombre, Locator{LocatorKind::Typed, TER1.DESCRIP}}};
        b.columns = {Column{"", TER1.DESCRIP, {}, "@s30", 120, Align::Left}};
        return b;
    }();
    return d;
}

const BrowseDecl& selectCta() {
    static const BrowseDecl d = [] {
        const auto& Pla = rec::PlanCta();
        BrowseDecl b;
        b.file = &Pla;
        b.caption = "Cuentas ";
        b.shape = Shape::Select;
        b.orders = {Order{"", Pla.KEYCODIGOCTA, Locator{LocatorKind::Typed, Pla.CUENTA}}};
        b.columns = {Column{"", Pla.CUENTA, {}, "@p#.#.##.##.###p", 56, Align::Right, "Cuenta"},
                     Column{"", Pla.DESCRIPCION, {}, "@s60", 240, Align::Left, "Cuenta"}};
        // Only accounts with IMPUTABLE equal to 1 are listed.
        b.filter = [](const rt::Record& r) { return r.getLong(rec::PlanCta().IMPUTABLE) == 1; };
        b.quickScan = true;
        return b;
    }();
    return d;
}

const BrowseDecl& selectComprobantes() {
    static const BrowseDecl d = [] {
        const auto& Com = rec::Comprobantes();
        BrowseDecl b;
        b.file = &Com;
        b.caption = "Comprobantes";
        b.shape = Shape::Select;
        b.orders = {Order{"", Com.KEYDESCRIPCION, Locator{LocatorKind::Typed, Com.DESCRIP}}};
        b.columns = {Column{"", Com.CODIGO, {}, "@s3", 16, Align::Right, "Comprobante"},
                     Column{"", Com.DESCRIP, {}, "@s30", 120, Align::Left, "Comprobante"}};
        return b;
    }();
    return d;
}

Lookup thirdPartyLookup() {
    const auto& TER1 = rec::Terceros();
    // Arguments in order: file, key searched, code field, name field shown beside the form field,
    // and the picker procedure.
    return Lookup{&TER1, TER1.KeyCodigo, TER1.CODIGO, TER1.DESCRIP, SELECTTERCEROS};
}

Lookup voucherLookup() {
    const auto& Com = rec::Comprobantes();
    return Lookup{&Com, Com.KEYCODIGO, Com.CODIGO, Com.DESCRIP, SELECTCOMPROBANTES};
}

Lookup accountLookup() {
    const auto& Pla = rec::PlanCta();
    return Lookup{&Pla, Pla.KEYCODIGOCTA, Pla.CUENTA, Pla.DESCRIPCION, SELECTCTA};
}

}  // namespace insurers

void SELECTALIASMUTUALES() { sh::browse::runBrowse(insurers::selectAliasMutuales()); }
void SELECTDEPARTAMENTOS() { sh::browse::runBrowse(insurers::selectDepartamentos()); }

// A picker names its file, opens it (a file missing from the accounting system is a
// message and no list), then lists it; in the stand-in its list also adds.
void SELECTTERCEROS() {
    // Third parties are both the file listed and the only file name passed as the second argument.
    insurers::runAccountingList(insurers::TercerosName, insurers::TercerosName, rt::today());
}

void SELECTCTA() {
    // A PathSCont that is empty or all spaces makes find_first_not_of return npos, so only
    // PlanCtaName is passed. For example, "   " gives PlanCtaName alone. Any other path also ORs
    // in EjercisName.
    const unsigned names = GLO::PathSCont.find_first_not_of(' ') == std::string::npos
                               ? insurers::PlanCtaName
                               : insurers::PlanCtaName | insurers::EjercisName;
    insurers::runAccountingList(insurers::PlanCtaName, names, rt::today());
}

void SELECTCOMPROBANTES() {
    insurers::runAccountingList(insurers::CompteName, insurers::CompteName, rt::today());
}

}  // namespace matriz
