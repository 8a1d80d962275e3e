// UPDATEMUTUALES as a declaration: five tabs, the Facturación lines shown and named by the
// relabelling tables, the chamber and billing-type locks, the pattern's checks, the
// buttons to the other windows and the checks of "Aceptar".
#include <memory>
#include <string>
#include <tuple>

#include "matriz/insurers/billing_notes.h"
#include "matriz/insurers/coverage_code.h"
#include "matriz/insurers/coverage_rules.h"
#include "matriz/insurers/coverages.h"
#include "matriz/insurers/documents.h"
#include "matriz/insurers/pickers.h"
#include "matriz/insurers/relabel.h"
#include "records/centros.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "shared/browse/form_logic.h"
#include "shared/links/link_rules.h"

namespace matriz::insurers {

namespace {

using namespace sh::browse;

const char* const kGeneral = "  Datos Generales";
const char* const kBilling = "    Facturación";
const char* const kConcepts = "  Conceptos";
const char* const kConceptsCont = "Conceptos Cont.";
const char* const kAccounting = "Parámetros de Exportación al Sistema Contable";
const char* const kRange = "Rango de sesiones establecidas por la mutual para la efectivización del módulo:";

// What one opening of the form keeps: the relabelled layout and the locks.
struct CoverageForm {
    // Filled by relabelNow and zoneSurcharge, and read by the visibility and text lambdas of the
    // fields below.
    Layout layout;
    // Disables the billing-type radios. It is set on opening request 2, by the chamber check and
    // for coverages with a fixed billing type.
    bool typeLocked = false;
    // Disables every field built by amount(). It is set only when request 2 opens a coverage
    // billed through the chamber, so a new coverage's amounts stay editable.
    bool amountsLocked = false;
};

// Returns null until onOpen keeps the state, so every lambda below falls back to its starting
// value.
CoverageForm* state(const FormLogic& f) { return f.held<CoverageForm>(); }

// The lambdas receive a const form, so the record is reached through a const_cast only to be read.
const rt::Record& rec(const FormLogic& f) { return const_cast<FormLogic&>(f).record(); }

// Feeds relabel the billing type, the code and whether INCLUYETRASLADOS is 1, then applies the
// result. It does nothing before the state is kept.
void relabelNow(FormLogic& f) {
    const auto& MUT = rec::Mutuales();
    if (auto* s = state(f))
        s->layout.apply(relabel(int(f.record().getLong(MUT.TIPOFACTURACION)), int(f.record().getLong(MUT.CODIGO)),
                                f.record().getDecimal(MUT.INCLUYETRASLADOS) == rt::Decimal(1)));
}

// A line the layout may show, hide and rename; `shown` is how the window starts.
FormField line(FormField f, bool shown = true) {
    // The layout's answer for this field's line wins, and when there is none the line keeps how
    // the window starts.
    const Control c = insurers::line(f.field);
    f.visibleIf = [c, shown](const FormLogic& form) {
        const auto* s = state(form);
        return s ? s->layout.visible(c).value_or(shown) : shown;
    };
    // A check displays its text and an entry its prompt, so the fallback is whichever one the
    // control shows.
    const std::string initial = f.control == sh::browse::Control::Check ? f.text : f.prompt;
    f.textIf = [c, initial](const FormLogic& form) {
        const auto* s = state(form);
        return s ? s->layout.text(c).value_or(initial) : initial;
    };
    return f;
}

FormField entry(const char* prompt, rt::Fld f, const char* picture, const char* tab) {
    FormField x{prompt, f, picture};
    x.tab = tab;
    return x;
}

FormField check(const char* text, rt::Fld f, const char* tab) {
    FormField x{"", f};
    x.control = sh::browse::Control::Check;
    x.text = text;
    x.tab = tab;
    return x;
}

// With no picture given, the default "@n-15.2b" is used. Every amount field is disabled together
// while amountsLocked is set.
FormField amount(const char* prompt, rt::Fld f, bool shown = true, const char* picture = "@n-15.2b") {
    FormField x = line(entry(prompt, f, picture, kBilling), shown);
    x.enabledIf = [](const FormLogic& form) {
        const auto* s = state(form);
        return !(s && s->amountsLocked);
    };
    return x;
}

// A limits line: its prompt is the upper or lower label, blank at first.
// The km pair and the session-limit pair share one label per row, which names one pair or
// is blank. Each entry stands on a line of its own here, so an entry the label does not
// name shows the name the relabelling gives its own field, and no entry stands unlabelled.
FormField limit(rt::Fld f, Target label, const char* picture, bool sessions, const char* ownName) {
    FormField x = line(entry("", f, picture, kBilling));
    // Example: when the upper label reads "Máximo número de Sesiones mensuales admitidas
    // (Hemodiálisis):", MAXSESIONESHD shows that label and KMSDISTANTES shows its own name. A
    // blank label leaves both entries with their own names.
    x.textIf = [label, sessions, ownName](const FormLogic& form) {
        const auto* s = state(form);
        const std::string text = s ? s->layout.text({label, 0}).value_or("") : std::string();
        const bool namesSessions = text.starts_with("Máximo número de Sesiones");
        return !text.empty() && namesSessions == sessions ? text : std::string(ownName);
    };
    return x;
}

// Rule lines stay hidden and blank until the layout names them, so the concept tabs start empty.
FormField ruleLine(Target kind, int n, const char* tab) {
    FormField x{};
    x.control = sh::browse::Control::Text;
    x.tab = tab;
    x.history = false;
    x.visibleIf = [kind, n](const FormLogic& form) {
        const auto* s = state(form);
        return s && s->layout.visible({kind, n}).value_or(false);
    };
    x.textIf = [kind, n](const FormLogic& form) {
        const auto* s = state(form);
        return s ? s->layout.text({kind, n}).value_or("") : std::string();
    };
    return x;
}

FormField button(const char* text, const char* tab, std::function<void(FormLogic&)> press) {
    FormField x{};
    x.control = sh::browse::Control::Button;
    x.text = text;
    x.tab = tab;
    x.history = false;
    x.accepted = std::move(press);
    return x;
}

// A non-empty pattern with other characters is cleared and focus goes back to it. A digit-count
// mismatch is only reported here. Example: "##-###" has 5 digits, so a length of 6 shows
// kPatternLength. An empty pattern counts 0 digits.
void patternAccepted(FormLogic& f) {
    const auto& MUT = rec::Mutuales();
    rt::Record& r = f.record();
    const std::string pattern = r.getString(MUT.FORMATOAFILIADO);
    const Pattern p = readPattern(pattern);
    if (!pattern.empty() && !p.valid) {
        rt::message(kPatternCharacters);
        r.set(MUT.FORMATOAFILIADO, "");
        f.setFocus(MUT.FORMATOAFILIADO);
        return;
    }
    if (p.digits != r.getLong(MUT.LARGOAFILIADO)) rt::message(kPatternLength);
}

void chamberAccepted(FormLogic& f) {
    const auto& MUT = rec::Mutuales();
    // The lock first follows the chamber check either way. A fixed-type coverage is then locked
    // again, so unchecking the chamber does not free its type.
    if (auto* s = state(f)) s->typeLocked = f.record().getString(MUT.FACTURAZELTA) == "1";
    if (fixBillingType(f.record()))
        if (auto* s = state(f)) s->typeLocked = true;
}

bool acceptChecks(FormLogic& f) {
    // Reminders beep and show with the exclamation icon but do not stop the save. Only a returned
    // refusal does.
    const auto refusal = checkCoverage(f.record(), [](const char* text) {
        rt::beep();
        rt::message(text, kReminderTitle, rt::Icon::Exclamation);
    });
    if (refusal) {
        rt::message(refusal->message);
        // A pattern-length refusal carries no valid field, so focus stays where it is.
        if (refusal->focus.valid()) f.setFocus(refusal->focus);
        return false;
    }
    // This runs only after every check passes. Coverage 58 or 588 is therefore checked with the
    // type the user left and is then saved with type 5.
    if (fixBillingType(f.record()))
        if (auto* s = state(f)) s->typeLocked = true;
    return true;
}

// The zone surcharge is shown only to a centre in an unfavourable zone; a centre missing
// from Centros keeps the line as the window starts.
void zoneSurcharge(FormLogic& f) {
    const auto& CEN = rec::Centros();
    // The centre is looked up by GLO::Cuenta in Centros, which the form lists among its other
    // files.
    rt::FileCursor centre(rt::fileOf(CEN));
    centre.rec().clear();
    centre.rec().set(CEN.CODIGOCENTRO, GLO::Cuenta);
    if (centre.get(CEN.KeyCodigo) != 0) return;
    // A single layout entry is applied: the ADICIONALMAYOR line is shown only when
    // ZONADESFAVORABLE is 1. The empty text leaves its prompt unchanged.
    if (auto* s = state(f))
        s->layout.apply(
            {{insurers::line(rec::Mutuales().ADICIONALMAYOR), centre.rec().getLong(CEN.ZONADESFAVORABLE) == 1, {}}});
}

std::vector<FormField> fields() {
    const auto& M = rec::Mutuales();
    std::vector<FormField> v;
    // The header sits at index 0, which firstField skips. It shows the code and the name, for
    // example "43 - name".
    FormField header{};
    header.control = sh::browse::Control::Text;
    header.history = false;
    header.textIf = [](const FormLogic& f) {
        const auto& MUT = rec::Mutuales();
        return std::to_string(rec(f).getLong(MUT.CODIGO)) + " - " + rec(f).getString(MUT.NOMBRE);
    };
    v.push_back(header);

    // Datos Generales
    FormField code = entry("Código", M.CODIGO, "@n_5b", kGeneral);
    // Once a coverage exists, its code cannot be changed from the form.
    code.lockedOnChange = true;
    v.push_back(code);
    v.push_back(entry("Mutual:", M.NOMBRE, "@s100b", kGeneral));
    v.push_back(entry("Datos de Interés:", M.DATOSINTERES, "@s100b", kGeneral));
    v.push_back(
        entry("Fecha a partir de la cual rigen los montos de facturación vigentes:", M.FECHAMONTOS, "@s50", kGeneral));
    FormField zelta = check("La Mutual Factura a través de la Z.E.L.T.A.", M.FACTURAZELTA, kGeneral);
    zelta.accepted = chamberAccepted;
    v.push_back(zelta);
    v.push_back(check("La Cobertura posee datos requeridos dentro del Módulo Especial de facturación del Paciente",
                      M.MODULOESPECIAL, kGeneral));
    const char* const box = "PARÁMETROS NÚMERO DE AFILIADO";
    FormField length =
        entry("Máximo nro. de caracteres a validar sobre el nro. de afiliado:", M.LARGOAFILIADO, "@n2b", kGeneral);
    length.box = box;
    v.push_back(length);
    FormField pattern =
        entry("Formato del Nro. de afiliado: (Vea Instrucciones en CONCEPTOS):", M.FORMATOAFILIADO, "@s20", kGeneral);
    pattern.box = box;
    pattern.accepted = patternAccepted;
    v.push_back(pattern);
    // The sample formats 0 with a picture built from the pattern, and with "@n_14" when the
    // pattern is empty.
    FormField sample{"Muestra:"};
    sample.control = sh::browse::Control::Text;
    sample.tab = kGeneral;
    sample.box = box;
    sample.history = false;
    sample.textIf = [](const FormLogic& f) {
        const std::string p = rec(f).getString(rec::Mutuales().FORMATOAFILIADO);
        return p.empty() ? rt::format(0LL, "@n_14") : rt::format(0LL, samplePicture(p));
    };
    v.push_back(sample);
    FormField docs = button("DOCUMENTACIÓN  MINISTERIO / APROSS", kGeneral, [](FormLogic&) { DOCUMINISTERIO(); });
    // This button appears only for coverage 43.
    docs.visibleIf = [](const FormLogic& f) { return rec(f).getLong(rec::Mutuales().CODIGO) == 43; };
    v.push_back(docs);
    FormField letters =
        line(check("El nro. de Afiliado tiene letra/s en sus primeros dígitos", M.AFILIADOLETRAS, kGeneral), false);
    v.push_back(letters);
    FormField category =
        check("Exigir al dar de alta al paciente categorización del mismo", M.EXIGECATEGORIA, kGeneral);
    category.hidden = true;
    v.push_back(category);

    // Facturación
    v.push_back(entry("Vigencia Desde: ", M.VIGENCIADESDE, "@d17b", kBilling));
    // The choices store the strings "1" to "10". Checks treat 0 as no type chosen and 5 as no
    // billing amounts required.
    FormField type{"Tipo Facturacion", M.TIPOFACTURACION};
    type.control = sh::browse::Control::Radios;
    type.tab = kBilling;
    type.lines = 4;
    type.choices = {{" 1. Módulo", "1"},
                    {" 2. Sesiones", "2"},
                    {" 3. Sesiones Mod.", "3"},
                    {" 4. Combinada", "4"},
                    {" 5. Ninguno", "5"},
                    {" 6. Módulo/Distancia", "6"},
                    {" 7. Módulo / Traslado", "7"},
                    {" 8. Sesiones / Traslado", "8"},
                    {" 9. Sesion Uno / Traslado", "9"},
                    {" 10. Sesiones Modularizadas/Mólulos -Traslados Mod.", "10"}};
    type.enabledIf = [](const FormLogic& f) {
        const auto* s = state(f);
        return !(s && s->typeLocked);
    };
    // The prompts follow a new billing type at once.
    type.accepted = relabelNow;
    v.push_back(type);
    v.push_back(line(check("Inluye montos por traslados en facturación", M.INCLUYETRASLADOS, kBilling)));
    v.push_back(line(check("Puede Facturar Medio Módulo", M.MEDIOMODULO, kBilling)));
    v.push_back(line(check("La Mutual posee múltiples Sub_Indices de Facturación", M.SUBINDICES, kBilling)));
    v.push_back(line(check("La Mutual puede Facturar IVA", M.FACTURAIVA, kBilling)));
    v.push_back(amount("Importe Módulo:", M.IMPORTECAPITA, true, "@n15.2b"));
    v.push_back(amount("Adicional Mayor por Cobertura:", M.ADICIONALMAYOR));
    // These two PROFE amounts start hidden until the layout shows them.
    v.push_back(amount("Adicional Coberturas PROFE y EX PROFE:", M.ADICIONALPROFE, false));
    v.push_back(amount("Importe Módulo Pacientes EX PROFE:", M.MODULOEXPROFE, false));
    v.push_back(amount("% I.V.A.:", M.IMPORTE3));
    v.push_back(limit(M.KMSDISTANTES, Target::UpperLabel, "@n-15.2b", false,
                      "Kilometraje a partir del cual la mutual abona monto extra (por km.):"));
    v.push_back(limit(M.MAXSESIONESHD, Target::UpperLabel, "@n_3b", true,
                      "Máximo número de Sesiones mensuales admitidas (Hemodiálisis):"));
    v.push_back(limit(M.KMVALOR, Target::LowerLabel, "@n-15.2b", false, "Valor del Km. por sesión:"));
    v.push_back(limit(M.MAXSESIONESDPCA, Target::LowerLabel, "@n_3b", true,
                      "Máximo número de Sesiones mensuales admitidas (DPCA):"));
    v.push_back(line(check("La Mutual establece tope máximo de sesiones por mes (que pueden Facturarse)",
                           M.TOPESESIONES, kBilling)));
    v.push_back(entry("Máximo nro. de sesiones permitidas:", M.MAXSESIONES, "@n3b", kBilling));
    v.push_back(amount("Valor Sesion Hemodiálisis:", M.VALORSESIONH));
    v.push_back(amount("Valor Sesion Hemodiálisis con Transporte:", M.VALORSESIONHT));
    v.push_back(amount("DPCA - Tratamiento Mensual:", M.VALORDPCA));
    v.push_back(amount("DPA - Tratamiento mensual:", M.VALORDPA));
    v.push_back(amount("Colocación Cateter y entrenamiento mensual:", M.COLOCACIONCATETER));
    v.push_back(amount("Extracción Cateter:", M.EXTRACCIONCATETER));
    v.push_back(amount("Re-colocación de cateter:", M.RECOLOCACIONCATETER));
    v.push_back(amount("Ext. y Rec. Cateter simultanea:", M.EXTRECCATETER));
    for (auto [prompt, f] :
         {std::pair{"Desde (Inclusive):", M.RANGODESDE}, std::pair{"Rango (Inclusive):", M.RANGOHASTA}}) {
        FormField r = amount(prompt, f, true, "@n3b");
        r.box = kRange;
        // The range pair follows the RangeBlock target rather than its own lines, and is shown
        // unless the layout says otherwise. As amount() fields, these entries are still locked
        // with the other amounts.
        r.visibleIf = [](const FormLogic& form) {
            const auto* s = state(form);
            return s ? s->layout.visible({Target::RangeBlock, 0}).value_or(true) : true;
        };
        v.push_back(r);
    }
    v.push_back(amount("Hemodiálisis Aguda:", M.HDAGUDA));
    v.push_back(amount("Hemodiafiltración Continua Venovenosa:", M.HDFVVC));
    v.push_back(amount("Ultrafiltración Continua Venovenosa:", M.UFVVC));
    v.push_back(amount("Hemodiálisis Venovenosa Continua Extendida:", M.HDVVCE));
    v.push_back(amount("Hemofiltración Venovenosa Continua:", M.HFVVC));
    // These three extra real fields start hidden until the layout shows them.
    v.push_back(line(entry("Otro Real 3:", M.OTROREAL3, "@n15.2b", kBilling), false));
    v.push_back(line(entry("Otro Real 4:", M.OTROREAL4, "@n15.2b", kBilling), false));
    v.push_back(line(entry("Hemodiafiltración:", M.OTROREAL2, "@n15.2b", kBilling), false));
    FormField departments = button("Departamentos", kBilling, [](FormLogic&) {
        GlobalRequest = 0;
        SELECTDEPARTAMENTOS();
    });
    // The button is hidden unless the layout shows the departments target.
    departments.visibleIf = [](const FormLogic& f) {
        const auto* s = state(f);
        return s && s->layout.visible({Target::DepartmentsButton, 0}).value_or(false);
    };
    v.push_back(departments);
    v.push_back(button("Datos de Facturación", kBilling,
                       [](FormLogic& f) { DATOSFACTURACION(double(f.record().getLong(rec::Mutuales().CODIGO))); }));

    // Conceptos
    for (const char* tab : {kConcepts, kConceptsCont}) {
        FormField heading{};
        heading.control = sh::browse::Control::Text;
        heading.text = "Conceptos TIPOS DE FACTURACIÓN";
        heading.tab = tab;
        heading.history = false;
        v.push_back(heading);
    }
    // This creates 15 lines on Conceptos and 8 on Conceptos Cont., numbered from 1 to match the
    // layout's RuleLine and RuleLineCont targets.
    for (int n = 1; n <= 15; ++n) v.push_back(ruleLine(Target::RuleLine, n, kConcepts));
    for (int n = 1; n <= 8; ++n) v.push_back(ruleLine(Target::RuleLineCont, n, kConceptsCont));

    // The coverage's own accounting parameters, which the postings by parts read.
    // Its names are looked up in the accounting files the coverage list holds open.
    FormField thirdParty = entry("Tercero (Contable):", M.TERCERO, "@n_10b", kAccounting);
    thirdParty.lookup = thirdPartyLookup();
    v.push_back(thirdParty);
    FormField voucher = entry("Tipo de Comprobante:", M.TIPOCOMPROBANTE, "@s3b", kAccounting);
    voucher.lookup = voucherLookup();
    v.push_back(voucher);
    FormField kind{"Afectación", M.AFECTACION};
    kind.control = sh::browse::Control::Radios;
    kind.tab = kAccounting;
    kind.choices = {
        {"Neto Grabado", "1"}, {"Neto No Grabado", "2"}, {"Operación Exenta", "3"}, {"Comprobante B/C", "4"}};
    v.push_back(kind);
    for (auto [prompt, f, picture] :
         {std::tuple{"Cta. Cble.:", M.CUENTANETOGRAVADO, "@p#.#.##.##.###pB"},
          std::tuple{"Cta. Cble. Total Comprobante:", M.CUENTATOTAL, "@p#.#.##.##.###pb"}}) {
        FormField account = entry(prompt, f, picture, kAccounting);
        account.lookup = accountLookup();
        v.push_back(account);
    }
    return v;
}

// Only tabs built here can disappear. They are hidden until the layout shows their target, which
// on an insert happens only after a billing type is accepted.
Tab tabShownBy(const char* title, Target target) {
    return Tab{title, [target](const FormLogic& f) {
                   const auto* s = state(f);
                   return s && s->layout.visible({target, 0}).value_or(false);
               }};
}

}  // namespace

const FormDecl& updateMutuales() {
    // The declaration is built once, on the first call, and is then shared by every opening of the
    // form.
    static const FormDecl d = [] {
        const auto& MUT = rec::Mutuales();
        FormDecl f;
        f.file = &MUT;
        f.otherFiles = {&rec::Centros()};
        f.fields = fields();
        f.tabs = {Tab{kGeneral}, Tab{kBilling}, tabShownBy(kConcepts, Target::ConceptsTab),
                  tabShownBy(kConceptsCont, Target::ConceptsContTab),
                  Tab{kAccounting}};
        // Index 1 is the code entry, so editing starts after the read-only header.
        f.firstField = 1;
        // New codes come from lowestNewCoverageCode, so they go above deleted codes and the codes
        // other files still hold.
        f.numbering = Numbering{MUT.KeyCodigoMutual, MUT.CODIGO, lowestNewCoverageCode};
        f.uniqueKeys = {MUT.KeyCodigoMutual};
        // The third rule is the delete, which also remembers the deleted code.
        f.rules = {sh::LINKSAVEKEYMUTUALES, sh::LINKUPDATEMUTUALES, deleteCoverage};
        f.closeQuestion = CloseQuestion::None;
        // A new coverage starts billed through the chamber. typeLocked stays false until the
        // chamber check itself is accepted.
        f.primeInsert = [](FormLogic& form) {
            const auto& M = rec::Mutuales();
            form.record().set(M.OTROBYTE1, 1);
            form.record().set(M.FACTURAZELTA, "1");
            form.record().set(M.MEDIOMODULO, rt::Decimal(0));
        };
        f.onOpen = [](FormLogic& form) {
            const auto& M = rec::Mutuales();
            auto s = std::make_shared<CoverageForm>();
            // For request 2 the type is always locked, and the amounts are locked when the chamber
            // flag is "1".
            if (form.request() == 2) {
                s->typeLocked = true;
                s->amountsLocked = form.record().getString(M.FACTURAZELTA) == "1";
            }
            // The state must be kept before zoneSurcharge and relabelNow, since both write through
            // state(), which is null until then.
            form.keep(s);
            zoneSurcharge(form);
            if (form.request() == 2) relabelNow(form);
            return true;
        };
        f.checks = acceptChecks;
        return f;
    }();
    return d;
}

}  // namespace matriz::insurers
