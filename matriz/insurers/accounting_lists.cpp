#include "matriz/insurers/accounting_lists.h"

#include "companions/global/logon.h"
#include "matriz/insurers/accounting_parameters.h"
#include "matriz/insurers/accounting_standin.h"
#include "matriz/insurers/pickers.h"
#include "records/accounting.h"
#include "records/globals.h"
#include "runtime/values/date.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/links/file_rules.h"
#include "shared/links/rule_set.h"

namespace matriz {

namespace insurers {

namespace {

using namespace sh::browse;

// Written where they stand, never deleted.
const sh::links::RuleSet& standInRules() {
    // The set and its filling are function statics, so the three rules are added once, on the
    // first call, and every later call returns the same set.
    static sh::links::RuleSet set;
    static const bool filled = [] {
        using sh::links::UpdatePlace;
        set.add(sh::links::alone(rec::Terceros(), std::nullopt, UpdatePlace::Record));
        set.add(sh::links::alone(rec::PlanCta(), std::nullopt, UpdatePlace::Record));
        set.add(sh::links::alone(rec::Comprobantes(), std::nullopt, UpdatePlace::Record));
        return true;
    }();
    (void)filled;
    return set;
}

sh::links::LinkRules rulesOf(const rt::FileDef& file) {
    (void)standInRules();
    return sh::links::rulesOf(file);
}

BrowseDecl listOf(const BrowseDecl& picker, std::function<void()> form) {
    BrowseDecl b = picker;
    b.shape = Shape::Abm;
    b.hasDeleteButton = false;
    b.form = std::move(form);
    // The browse's request is narrowed to a byte for ChkPass_, and a result of 0 refuses it.
    b.rights = [](long request) {
        return ChkPass_(kAccountingParametersDoor, static_cast<std::uint8_t>(request)) != 0;
    };
    return b;
}

FormField entry(const char* prompt, rt::Fld field, const char* picture, const char* required) {
    FormField f{prompt, field, picture};
    f.required = required;
    return f;
}

// A code the parameters may name: typed once, then kept.
FormField code(const char* prompt, rt::Fld field, const char* picture, const char* required) {
    FormField f = entry(prompt, field, picture, required);
    f.lockedOnChange = true;
    return f;
}

FormDecl formOf(const rt::FileDef& file, std::vector<FormField> fields) {
    FormDecl f;
    f.file = &file;
    f.fields = std::move(fields);
    f.rules = rulesOf(file);
    return f;
}

}  // namespace

const FormDecl& updateTerceros() {
    static const FormDecl d = [] {
        const auto& TER1 = rec::Terceros();
        FormField number{"Código:", TER1.CODIGO, "@n_10b"};
        // The code is shown but never typed; the form's numbering below names KeyCodigo and CODIGO
        // for it.
        number.enabledIf = [](const FormLogic&) { return false; };
        FormDecl f = formOf(TER1, {number, entry("Nombre:", TER1.DESCRIP, "@s100", "Ingrese el Nombre del Tercero"),
                                   FormField{"Clase Contable:", TER1.CNT_SIGLA, "@s2"}});
        f.numbering = Numbering{TER1.KeyCodigo, TER1.CODIGO};
        // Index 1 of the fields above is the name, the first field that takes input, since the
        // number at index 0 is disabled.
        f.firstField = 1;
        return f;
    }();
    return d;
}

const FormDecl& updatePlanCta() {
    static const FormDecl d = [] {
        const auto& Pla = rec::PlanCta();
        FormDecl f = formOf(Pla, {code("Cuenta:", Pla.CUENTA, "@p#.#.##.##.###pB", "Ingrese el Número de Cuenta"),
                                  entry("Descripción:", Pla.DESCRIPCION, "@s60", "Ingrese la Descripción de la Cuenta")});
        f.uniqueKeys = {Pla.KEYCODIGOCTA};
        // Every account of the stand-in takes postings: the account picker lists only those.
        f.primeInsert = [](FormLogic& form) { form.record().set(rec::PlanCta().IMPUTABLE, 1); };
        return f;
    }();
    return d;
}

const FormDecl& updateComprobantes() {
    static const FormDecl d = [] {
        const auto& Com = rec::Comprobantes();
        FormDecl f = formOf(Com, {code("Código:", Com.CODIGO, "@s3", "Ingrese el Código del Comprobante"),
                                  entry("Descripción:", Com.DESCRIP, "@s30", "Ingrese la Descripción del Comprobante")});
        f.uniqueKeys = {Com.KEYCODIGO};
        return f;
    }();
    return d;
}

const BrowseDecl& standInList(AccountingName file) {
    static const BrowseDecl terceros = listOf(selectTerceros(), UPDATETERCEROS);
    static const BrowseDecl accounts = listOf(selectCta(), UPDATEPLANCTA);
    static const BrowseDecl vouchers = listOf(selectComprobantes(), UPDATECOMPROBANTES);
    // Any name other than PlanCtaName or CompteName, EjercisName included, gets the third parties'
    // list.
    return file == PlanCtaName ? accounts : file == CompteName ? vouchers : terceros;
}

void runAccountingList(AccountingName file, unsigned names, long today) {
    // The caller's request is held back and both globals are zeroed while the files are named and
    // opened. The request is put back only once the file is taken, so on either early return the
    // globals stay 0.
    const long request = GlobalRequest;
    GlobalRequest = 0;
    GlobalResponse = 0;
    if (nameAccountingFiles(names, today) != Naming::Done) return;
    // Holds the file open until the function returns, after the browse closes; its destructor
    // releases it.
    AccountingFiles files;
    if (!files.take(file)) return;
    GlobalRequest = request;
    if (inStandIn()) {
        runBrowse(standInList(file));
        return;
    }
    runBrowse(file == PlanCtaName ? selectCta() : file == CompteName ? selectComprobantes() : selectTerceros());
}

}  // namespace insurers

namespace {

// From the menu: the stand-in's list, once the stand-in is at hand.
void menuList(insurers::AccountingName file, unsigned names) {
    const long today = rt::today();
    if (!insurers::standInAtHand(today)) return;
    insurers::runAccountingList(file, names, today);
}

}  // namespace

void ABMTERCEROS() { menuList(insurers::TercerosName, insurers::TercerosName); }
// The chart of accounts sits in a fiscal year's folder, so the file of fiscal years is named as
// well.
void ABMPLANCTA() { menuList(insurers::PlanCtaName, insurers::PlanCtaName | insurers::EjercisName); }
void ABMCOMPROBANTES() { menuList(insurers::CompteName, insurers::CompteName); }
void UPDATETERCEROS() { sh::browse::runForm(insurers::updateTerceros()); }
void UPDATEPLANCTA() { sh::browse::runForm(insurers::updatePlanCta()); }
void UPDATECOMPROBANTES() { sh::browse::runForm(insurers::updateComprobantes()); }

}  // namespace matriz
