/*
 * Declares and opens the form for a patient's PacModul row, the billing data the billing runs
 * read. billingDataForm builds the declaration once: a patient line, module fields on the Módulo
 * tab, marks and dates on Marcas y fechas, and the PAMI / PNC fields on a tab of their own. As the
 * form opens it keeps the coverage's billing type, read from AliasMutuales, inside the form; tab
 * visibility and the accept check read it back through typeOf. billingDataOf has
 * billingDataRequest place the row or a new one in the PacModul buffer, sets GlobalRequest and
 * runs the form while PacModul is held open.
 */
#include "matriz/patients/billing_data.h"

#include <memory>
#include <optional>
#include <vector>

#include "matriz/patients/modules.h"
#include "matriz/patients/patient_rows.h"
#include "matriz/patients/places.h"
#include "matriz/patients/patient_rules.h"
#include "records/globals.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/files/checkopen.h"

namespace matriz {

namespace patients {

namespace {

using namespace sh::browse;

// A check box with its caption, placed under the named box.
FormField check(const char* text, rt::Fld field, const char* box) {
    FormField f;
    f.field = field;
    f.control = Control::Check;
    f.text = text;
    f.box = box;
    return f;
}

// An entry placed under the named box; the tip defaults to empty.
FormField entry(const char* prompt, rt::Fld field, const char* picture, const char* box, const char* tip = "") {
    FormField f{prompt, field, picture, tip};
    f.box = box;
    return f;
}

// The Modulos row the record's coverage, module code and type name, read apart.
std::optional<std::string> priced(const rt::Record& r, rt::Fld module) {
    // AliasModulos is keyed on the record's coverage and module type, with the module code taken
    // from the field passed in; a found row yields its clipped description.
    const auto& PAC3 = rec::PacModul();
    const auto& ALI29 = rec::AliasModulos();
    rt::DataFile& rows = rt::fileOf(ALI29);
    sh::OpenFiles held{&rows};
    rt::FileCursor c(rows);
    c.rec().set(ALI29.COBERTURA, r.getLong(PAC3.CODIGOMUTUAL));
    c.rec().setFrom(ALI29.MODULO, r, module);
    c.rec().set(ALI29.TIPO, r.getLong(PAC3.TIPOMODULO));
    // A non-zero result from get means no row matched, which callers read as a module the coverage
    // does not price.
    if (c.get(ALI29.KeyCobModTipo) != 0) return std::nullopt;
    return std::string(rt::clip(c.rec().getString(ALI29.DESCRIPCION)));
}

// The billing type of the row's coverage, read as the form opens; 0 when unknown.
long billingTypeOf(const rt::Record& r) {
    const auto& ALI1 = rec::AliasMutuales();
    rt::DataFile& coverages = rt::fileOf(ALI1);
    sh::OpenFiles held{&coverages};
    rt::FileCursor c(coverages);
    c.rec().set(ALI1.CODIGO, r.getLong(rec::PacModul().CODIGOMUTUAL));
    // 0 when the coverage code is not found, the same value typeOf gives when nothing was kept.
    return c.get(ALI1.KeyCodigoMutual) == 0 ? c.rec().getLong(ALI1.TIPOFACTURACION) : 0;
}

long typeOf(const FormLogic& form) {
    // held returns null when the form keeps no long; 0 is used then.
    const long* type = form.held<long>();
    return type ? *type : 0;
}

// PAMI and PNC read the bytes of the billing data under their own meanings: their clerk
// fills those, on a page of their own, and not the other billing types'.
bool pami(const FormLogic& form) { return typeOf(form) == 7; }
bool notPami(const FormLogic& form) { return !pami(form); }

// The coverage's module list as a picker; the row picked gives module and type.
void pickModule(FormLogic& form) {
    const auto& PAC3 = rec::PacModul();
    const auto& MOD = rec::Modulos();
    // ABMMODULOS is run in select mode for the record's coverage; only a completed selection
    // copies the module and type of the chosen Modulos row, so a cancel leaves both as they were.
    GlobalRequest = glo::SelectRecord;
    ABMMODULOS(static_cast<short>(form.record().getLong(PAC3.CODIGOMUTUAL)));
    if (GlobalResponse != glo::RequestCompleted) return;
    const rt::Record& row = rt::fileOf(MOD).rec();
    // The chosen row is read from the Modulos file buffer, where the picker leaves it.
    form.record().setFrom(PAC3.MODULO, row, MOD.MODULO);
    form.record().setFrom(PAC3.TIPOMODULO, row, MOD.TIPO);
}

// The bytes PAMI and PNC read, under their names: the transport kind their runs stop
// without, the declared distance, the ambulance period, the interruption and the
// vulnerable patient's amounts.
std::vector<FormField> pamiFields() {
    const auto& P = rec::PacModul();
    // Its choices come from kTransportKinds in their order, text shown and value stored.
    FormField transport = entry("Tipo de traslado:", P.TIPOALTA, "", "Traslado",
                                "Obligatorio para los pacientes de hemodiálisis");
    transport.control = Control::DropList;
    for (const TransportKind& k : kTransportKinds) transport.choices.push_back({k.text, k.value});
    // A two-line memo over the 500-character billing data.
    FormField data = entry("Datos de facturación:", P.DATOSFACTURACION, "@s500", "Facturación");
    data.control = Control::Memo;
    data.lines = 2;
    // These carry their box names only; billingDataForm assigns their tab.
    return {transport,
            entry("Distancia declarada (km, ida):", P.KMSCENTRO, "@n7.2", "Traslado"),
            check("Se trasladó en ambulancia en el periodo", P.COVID19, "Ambulancia"),
            entry("Desde:", P.ALTADESDE, "@d6", "Ambulancia"),
            entry("Hasta:", P.ALTAHASTA, "@d6", "Ambulancia"),
            entry("Sesiones en ambulancia:", P.SESIONESC19, "@n3", "Ambulancia"),
            entry("Traslados comunes:", P.TRASLADOSC19, "@n3", "Ambulancia",
                  "Sesiones con traslado sin ambulancia en el periodo"),
            check("Paciente vulnerable", P.NOFACTURASESIONES, "Paciente"),
            check("Interrumpió el tratamiento", P.CAMBIOSET, "Paciente"),
            entry("Última diálisis pre-interrupción:", P.FECHAPREINTERRUPCION, "@d6", "Paciente"),
            data,
            entry("Valor de facturación:", P.VALORFACTURACION, "@n-12.2", "Facturación")};
}

}  // namespace

// For module B and type 2 the message ends "no tiene el módulo B de tipo 2.".
std::string unknownModule(std::string_view module, long type) {
    return "La cobertura del paciente no tiene el módulo " + std::string(rt::clip(module)) + " de tipo " +
           std::to_string(type) + ".";
}

const FormDecl& billingDataForm() {
    // Built on the first call only; the static keeps it for the program's run.
    static const FormDecl d = [] {
        const auto& P = rec::PacModul();
        FormDecl f;
        f.file = &P;
        f.caption = "Módulo Especial de Facturación";
        f.actionCaption = false;
        f.otherFiles = {&rec::AliasModulos(), &rec::AliasMutuales()};
        // Visibility follows the kept billing type: type 7 shows only PAMI / PNC, any other type,
        // 0 included, only the first two tabs.
        f.tabs = {Tab{"Módulo", notPami}, Tab{"Marcas y fechas", notPami}, Tab{"PAMI / PNC", pami}};
        FormField who;
        who.control = Control::Text;
        who.textIf = [](const FormLogic&) { return rowPatientLine(); };
        FormField module = entry("Módulo:", P.MODULO, "@s2", "Módulo");
        FormField type = entry("Tipo:", P.TIPOMODULO, "@n3", "Módulo");
        type.note = "(1 Obligatorio, 2 Voluntario, 3 Dist.Declarada, 4 Urbano, 5 Agudo)";
        FormField pick;
        pick.control = Control::Button;
        pick.text = "Módulos de la cobertura...";
        pick.box = "Módulo";
        pick.accepted = pickModule;
        FormField described;
        described.control = Control::Text;
        described.box = "Módulo";
        // Shows the priced description, or blank while coverage, module and type name no Modulos
        // row.
        described.textIf = [](const FormLogic& form) {
            return priced(form.record(), rec::PacModul().MODULO).value_or("");
        };
        f.fields = {who,
                    module,
                    type,
                    pick,
                    described,
                    entry("Distancia (km, ida):", P.DISTANCIA, "@n7.2", "Módulo"),
                    entry("Módulo de extras:", P.MODULOTRASLADO, "@s2", "Extras"),
                    entry("Sesiones extras:", P.SESIONESAGUDAS, "@n3", "Extras"),
                    check("Medio módulo", P.MEDIOMODULO, "Extras"),
                    check("Sin extras", P.SINEXTRAS, "Extras"),
                    check("Con módulo adicional", P.CONMODULOADICIONAL, "Módulo adicional"),
                    entry("Módulo adicional:", P.MODULOADICIONAL, "@s2", "Módulo adicional"),
                    entry("Sesiones adicionales:", P.SESIONESADICIONALES, "@n3", "Módulo adicional"),
                    entry("Fecha primera diálisis:", P.FECHAPRIMERADIALISIS, "@d6", "Fechas"),
                    entry("Factura a partir del:", P.CODIGOFACTURACION, "@d6", "Fechas",
                          "Fecha desde la cual se autoriza a facturar al paciente"),
                    check("Caso especial entre fechas", P.CONFECHASDESDEHASTA, "Fechas"),
                    entry("Desde:", P.FECHADESDE, "@d6", "Fechas"),
                    entry("Hasta:", P.FECHAHASTA, "@d6", "Fechas"),
                    entry("Sesiones del caso especial:", P.SESIONESCOVID, "@n6.2", "Fechas"),
                    entry("Sesiones con traslado común:", P.SESIONESCOMUNES, "@n6.2", "Fechas"),
                    check("No factura el módulo", P.NOFACTURAMODULO, "No factura"),
                    check("No factura módulo ni extras", P.OTROTEXTO3, "No factura"),
                    check("Sin traslado", P.SINTRASLADO, "No factura"),
                    check("Tratamiento mensual (DPCA)", P.TRATAMIENTOMENSUAL, "Prácticas"),
                    check("Colocación de catéter", P.COLOCACATETER, "Prácticas"),
                    check("Extracción de catéter", P.EXTRECATETER, "Prácticas"),
                    check("Recolocación de catéter", P.RECOLOCACATETER, "Prácticas"),
                    check("Crónico internado", P.CRONICOINTERNADO, "Prácticas"),
                    check("Trasladado en ambulancia", P.AMBULANCIA, "Traslado"),
                    entry("Importe ambulancia:", P.IMPORTEAMBULANCIA, "@n-12.2", "Traslado"),
                    entry("Tipo de traslado:", P.TIPOTRASLADO, "@n3", "Traslado"),
                    entry("Texto auxiliar 1:", P.OTROTEXTO1, "@s60", "Auxiliares"),
                    entry("Texto auxiliar 2:", P.OTROTEXTO2, "@s60", "Auxiliares"),
                    entry("Nro. auxiliar 2:", P.OTRONUMAUX2, "@n-11", "Auxiliares"),
                    entry("Nro. auxiliar 3:", P.OTRONUMAUX3, "@n-11", "Auxiliares")};
        // Index 0, the patient line, stays untabbed; indices 1 to 12 (module through sessions
        // adicionales) go to Módulo and 13 onward, from the first-dialysis date, to Marcas y
        // fechas, so inserting a field above shifts this split.
        for (std::size_t i = 1; i < f.fields.size(); ++i) f.fields[i].tab = i < 13 ? "Módulo" : "Marcas y fechas";
        // Appended after the split loop so that none falls into its index ranges.
        for (FormField& pamiField : pamiFields()) {
            pamiField.tab = "PAMI / PNC";
            f.fields.push_back(std::move(pamiField));
        }
        // Focus starts on the module entry, index 1, past the text line.
        f.firstField = 1;
        f.uniqueKeys = {P.KeyMutualAfiCentro};
        f.rules = rulesFor(P);
        f.closeQuestion = CloseQuestion::ConfirmCancel;
        // The form has no coverage entry, so the type read once here holds for the whole run;
        // returning true lets the form open.
        f.onOpen = [](FormLogic& form) {
            form.keep(std::make_shared<long>(billingTypeOf(form.record())));
            return true;
        };
        // The runs that price the patient's module stop on a module the coverage does not
        // price: it is refused here. The other runs read no module.
        f.checks = [](FormLogic& form) {
            const auto& PAC3 = rec::PacModul();
            // Billing types whose runs do not price modules accept any module, blank included.
            if (!pricesPatientModules(typeOf(form))) return true;
            // A blank module is refused first, with focus on its entry, before any lookup.
            if (rt::clip(form.record().getString(PAC3.MODULO)).empty()) {
                rt::message(kModuleMissing);
                form.setFocus(PAC3.MODULO);
                return false;
            }
            if (priced(form.record(), PAC3.MODULO)) return true;
            rt::message(unknownModule(form.record().getString(PAC3.MODULO), form.record().getLong(PAC3.TIPOMODULO)));
            form.setFocus(PAC3.MODULO);
            return false;
        };
        return f;
    }();
    return d;
}

// The patient's row is sought on KeyMutualAfiCentro by coverage, affiliate number, letter and
// centre, all copied from the patient record.
long billingDataRequest(const rt::Record& patient) {
    const auto& PAC3 = rec::PacModul();
    rt::DataFile& data = rt::fileOf(PAC3);
    // This hold covers only this call; billingDataOf keeps PacModul open across the form's run.
    sh::OpenFiles held{&data};
    const long request = oneRowRequest(data, PAC3.KeyMutualAfiCentro,
                                       {PAC3.CODIGOMUTUAL, PAC3.NROAFILIADO, PAC3.LETRA, PAC3.CODIGOCENTRO}, patient);
    // A new row starts at type 1, the first value of the type note.
    if (request == glo::InsertRecord) data.rec().set(PAC3.TIPOMODULO, 1);
    return request;
}

void billingDataOf(const rt::Record& patient) {
    // Open until the form returns: the row read stays the one it rewrites.
    sh::OpenFiles held{&rt::fileOf(rec::PacModul())};
    // The request must be set before the form runs, which then works on the buffer
    // billingDataRequest left.
    GlobalRequest = billingDataRequest(patient);
    UPDATEPACMODUL();
}

}  // namespace patients

void UPDATEPACMODUL() { sh::browse::runForm(patients::billingDataForm()); }

}  // namespace matriz
