/*
 * Declares the module list and form over Modulos, together with ModulesOf. ModulesOf is a scope
 * that sets the thread's current coverage and restores the previous one when it ends. ABMMODULOS
 * sets up that scope and then runs the list. While the scope lives with a coverage other than
 * zero, the list is filtered to that coverage and names it in its caption, and the form locks the
 * coverage entry and gives new rows that coverage. With coverage 0, the rows of every coverage are
 * listed and the form asks for the coverage. Small helpers tell which billing types and coverages
 * read module rows, and name the module types.
 */
#include "matriz/patients/modules.h"

#include "matriz/patients/coverage_field.h"
#include "matriz/patients/patient_rules.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/files/checkopen.h"

namespace matriz {

namespace patients {

namespace {

using namespace sh::browse;

// Zero means no coverage is fixed. Because it is thread_local, each thread sees only the coverage
// its own scopes set.
thread_local short modulesCoverage = 0;

}  // namespace

// The previous value is saved so that nested scopes unwind correctly. For example, if an outer
// scope sets 12 and an inner one sets 40, destroying the inner scope brings the value back to 12,
// and destroying the outer one brings it back to 0.
ModulesOf::ModulesOf(short coverage) : kept_(modulesCoverage) { modulesCoverage = coverage; }
ModulesOf::~ModulesOf() { modulesCoverage = kept_; }

// Only types 3 and 10 return true.
bool pricesPatientModules(long billingType) { return billingType == 3 || billingType == 10; }

// Types 3 and 10 read module rows for any coverage, and coverages 26 and 5703 read them under any
// billing type. For example, (26, 4) gives true and (12, 4) gives false.
bool readsModuleRows(long coverage, long billingType) {
    return pricesPatientModules(billingType) || coverage == 26 || coverage == 5703;
}

// Types 1 to 5 have names; any other value, zero included, gives "".
std::string moduleTypeText(long type) {
    switch (type) {
    case 1: return "Obligatorio";
    case 2: return "Voluntario";
    case 3: return "Dist.Declarada";
    case 4: return "Urbano";
    case 5: return "Agudo";
    default: return "";
    }
}

BrowseDecl modulesList(short coverage) {
    // The shared part is built once. Each call works on a copy, so a per-coverage filter and
    // caption never reach later calls.
    static const BrowseDecl base = [] {
        const auto& MOD = rec::Modulos();
        BrowseDecl b;
        b.file = &MOD;
        b.caption = "Módulos de Facturación";
        // The list is ordered by coverage, module and type, and typing in it locates by coverage.
        b.orders = {Order{"", MOD.KeyCobModTipo, Locator{LocatorKind::Typed, MOD.COBERTURA}}};
        // This column has no field of its own: its text is computed from TIPO on each row.
        Column type{
            "Tipo", {}, [](const rt::Record& r) { return moduleTypeText(r.getLong(rec::Modulos().TIPO)); }, "@s14", 56};
        b.columns = {Column{"Cobertura", MOD.COBERTURA, {}, "@n_5", 36, Align::Right},
                     Column{"Mód.", MOD.MODULO, {}, "@s2", 20},
                     Column{"", MOD.TIPO, {}, "@n3", 14, Align::Right, "Tipo"},
                     type,
                     Column{"Descripción", MOD.DESCRIPCION, {}, "@s60", 200},
                     Column{"Importe", MOD.IMPORTE, {}, "@n-15.2", 60, Align::Right},
                     Column{"Práctica", MOD.CODIGOFACTURACION, {}, "@n_10b", 44, Align::Right},
                     Column{"Práct.Traslado", MOD.CODIGOFACTURACION2, {}, "@n_10b", 44, Align::Right},
                     Column{"Valor Traslado", MOD.VALORKM, {}, "@n-15.2b", 60, Align::Right}};
        // The numeric type and its text share the "Tipo" group, and the text column's own header
        // is cleared so that one heading sits over both.
        b.columns[2].group = b.columns[3].group = "Tipo";
        b.columns[3].header.clear();
        b.otherFiles = {&rec::Mutuales()};
        b.form = UPDATEMODULOS;
        return b;
    }();
    BrowseDecl b = base;
    // For all coverages, the plain copy is returned: no filter, and the caption has no coverage
    // name.
    if (coverage == 0) return b;
    b.filter = [coverage](const rt::Record& r) { return r.getLong(rec::Modulos().COBERTURA) == coverage; };
    // The caption names the coverage, read apart from the coverage list's buffer.
    const auto& ALI1 = rec::AliasMutuales();
    rt::DataFile& coverages = rt::fileOf(ALI1);
    sh::OpenFiles held{&coverages};
    rt::FileCursor c(coverages);
    c.rec().set(ALI1.CODIGO, coverage);
    // get returns 0 only when the coverage code is found. When it is not found, the caption stays
    // without a name.
    if (c.get(ALI1.KeyCodigoMutual) == 0) b.caption += ": " + std::string(rt::clip(c.rec().getString(ALI1.NOMBRE)));
    return b;
}

const FormDecl& moduleForm() {
    static const FormDecl d = [] {
        const auto& MOD = rec::Modulos();
        FormDecl f;
        f.file = &MOD;
        f.otherFiles = {&rec::AliasMutuales()};
        FormField coverage = coverageField(MOD.COBERTURA, "Ingrese la cobertura del módulo.");
        // A list opened for one coverage adds and keeps rows of that coverage only.
        coverage.enabledIf = [](const FormLogic&) { return modulesCoverage == 0; };
        // Coverage, module and type are the three parts of KeyCobModTipo, and each of them is
        // marked lockedOnChange.
        coverage.lockedOnChange = true;
        FormField module{"Módulo:", MOD.MODULO, "@s2"};
        module.required = "Ingrese el código del módulo.";
        module.lockedOnChange = true;
        FormField type{"Tipo:", MOD.TIPO, "@n3", "",
                       "(1 Obligatorio, 2 Voluntario, 3 Dist.Declarada, 4 Urbano, 5 Agudo)"};
        type.lockedOnChange = true;
        FormField description{"Descripción:", MOD.DESCRIPCION, "@s300"};
        description.control = Control::Memo;
        f.fields = {
            coverage,
            module,
            type,
            description,
            FormField{"Importe:", MOD.IMPORTE, "@n-15.2"},
            FormField{"Práctica del módulo:", MOD.CODIGOFACTURACION, "@n_10b"},
            FormField{"Práctica del traslado:", MOD.CODIGOFACTURACION2, "@n_10b"},
            FormField{"Valor del traslado:", MOD.VALORKM, "@n-15.2", "Por mes, por traslado o por km, según el módulo"},
            FormField{"Kms. a descontar por tramo:", MOD.KMSDESCUENTO, "@n7.2"}};
        // No two rows may share a coverage, module and type.
        f.uniqueKeys = {MOD.KeyCobModTipo};
        f.rules = rulesFor(MOD);
        f.closeQuestion = CloseQuestion::ConfirmCancel;
        // A new row takes the scope's coverage (0 when none is set) and starts as type 1.
        f.primeInsert = [](FormLogic& form) {
            form.record().set(rec::Modulos().COBERTURA, modulesCoverage);
            form.record().set(rec::Modulos().TIPO, 1);
        };
        // Apart from the required module code, the only check before a save is that the coverage
        // exists.
        f.checks = [](FormLogic& form) { return coverageKnown(form, rec::Modulos().COBERTURA); };
        return f;
    }();
    return d;
}

}  // namespace patients

// The scope lasts as long as the browse, so every form opened from the list sees this coverage.
// The previous coverage is restored on return.
void ABMMODULOS(short coverage) {
    patients::ModulesOf scope(coverage);
    sh::browse::runBrowse(patients::modulesList(coverage));
}

void UPDATEMODULOS() { sh::browse::runForm(patients::moduleForm()); }

}  // namespace matriz
