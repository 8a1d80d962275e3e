// The code tables that come with the data folder and that nothing writes: admission,
// re-admission and discharge reasons, etiologies and professions. Their lists only pick;
// the admission reason's form only shows.
#include "matriz/masters/code_tables.h"

#include "records/etiologias.h"
#include "records/motivos_alta.h"
#include "records/motivos_egresos.h"
#include "records/motivos_reingreso.h"
#include "records/tipo_profesional.h"
#include "shared/browse/procedures.h"
#include "shared/links/link_rules.h"

namespace matriz {

namespace {

using namespace sh::browse;

// Builds a Select list: one order and the given columns, with no form attached, so rows can be
// picked but not edited from the list.
BrowseDecl pickList(const rt::FileDef& file, const char* caption, Order order, std::vector<Column> columns) {
    BrowseDecl d;
    d.file = &file;
    d.caption = caption;
    d.shape = Shape::Select;
    // The order is moved in, and it is the list's only order.
    d.orders = {std::move(order)};
    d.columns = std::move(columns);
    return d;
}

}  // namespace

namespace code_tables {

// Ordered by the reason's text key, with an entry locator that prompts for the reason.
const BrowseDecl& motivosAltaList() {
    static const BrowseDecl d = [] {
        const auto& MOT1 = rec::MotivosAlta();
        return pickList(MOT1, "Motivos de Alta",
                        Order{"", MOT1.KeyMotivo, Locator{LocatorKind::Entry, MOT1.MOTIVO, "@s60", "Motivo Alta:"}},
                        {Column{"Cod.", MOT1.CODIGO, {}, "@n2b", 17}, Column{"Motivo", MOT1.MOTIVO, {}, "@s60", 240}});
    }();
    return d;
}

// Built the same way as the admission reasons, but with a narrower text picture and column.
const BrowseDecl& motivosReIngresoList() {
    static const BrowseDecl d = [] {
        const auto& MOT2 = rec::MotivosReIngreso();
        return pickList(MOT2, "Motivos Re-Ingreso",
                        Order{"", MOT2.KeyMotivo, Locator{LocatorKind::Entry, MOT2.MOTIVO, "@s40", "Motivo:"}},
                        {Column{"Cod.", MOT2.CODIGO, {}, "@n2b", 17}, Column{"Motivo", MOT2.MOTIVO, {}, "@s40", 160}});
    }();
    return d;
}

// The locator is of the Typed kind over the reason and is given no picture and no prompt.
const BrowseDecl& motivosEgresosList() {
    static const BrowseDecl d = [] {
        const auto& MOT = rec::MotivosEgresos();
        return pickList(MOT, "Motivos de Egreso",
                        Order{"", MOT.KeyMotivoEgreso, Locator{LocatorKind::Typed, MOT.MOTIVO}},
                        {Column{"Cod.", MOT.CODIGO, {}, "@n2b", 17}, Column{"Motivo", MOT.MOTIVO, {}, "@s40", 160}});
    }();
    return d;
}

// The description comes first and is the order's key; the code column that follows it has no
// header.
const BrowseDecl& etiologiasList() {
    static const BrowseDecl d = [] {
        const auto& ETI = rec::Etiologias();
        return pickList(ETI, "Etiologías", Order{"", ETI.KeyNombre, Locator{LocatorKind::Typed, ETI.NOMBRE}},
                        {Column{"Descripción", ETI.NOMBRE, {}, "@s40", 228}, Column{"", ETI.CODIGO, {}, "@n2b", 17}});
    }();
    return d;
}

// Gives Order{} with no key and no locator, and adds a third column for the abbreviation.
const BrowseDecl& tipoProfesionList() {
    static const BrowseDecl d = [] {
        const auto& TIP = rec::TipoProfesional();
        // In stored order: a lookup opens on the profession its caller read last.
        return pickList(
            TIP, "Profesiones", Order{},
            {Column{"Cod.", TIP.CODIGO, {}, "@n2b", 19}, Column{"Descripción", TIP.DESCRIP, {}, "@s30", 125},
             Column{"Abreviado", TIP.ABREVIADO, {}, "@s2", 8}});
    }();
    return d;
}

// Shown over the admission reasons file with readOnly set, so its two entries show values and are
// not saved. It takes the reason's save key from the link rules and asks no question on closing.
const FormDecl& motivoForm() {
    static const FormDecl d = [] {
        const auto& MOT1 = rec::MotivosAlta();
        FormDecl f;
        f.file = &MOT1;
        f.readOnly = true;
        f.fields = {FormField{"Motivo de Alta:", MOT1.MOTIVO, "@s60"},
                    FormField{"Codigo:", MOT1.CODIGO, "@n2b", "Codigo de Alta emitido en ZELTA"}};
        // The save key is the only rule set here; every other rule keeps its default.
        f.rules.saveKey = sh::LINKSAVEKEYMOTIVOSALTA;
        f.closeQuestion = CloseQuestion::None;
        return f;
    }();
    return d;
}

}  // namespace code_tables

// Each procedure runs its declaration through the browse machinery; UPDATEMOTIVO is the only one
// that opens a form.
void MOTIVOSALTA() { runBrowse(code_tables::motivosAltaList()); }
void MOTIVOSREINGRESO() { runBrowse(code_tables::motivosReIngresoList()); }
void MOTIVOSEGRESOS() { runBrowse(code_tables::motivosEgresosList()); }
void ETIOLOGIAS() { runBrowse(code_tables::etiologiasList()); }
void TIPOPROFESION() { runBrowse(code_tables::tipoProfesionList()); }
void UPDATEMOTIVO() { runForm(code_tables::motivoForm()); }

}  // namespace matriz
