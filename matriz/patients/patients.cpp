/*
 * Declares the patient list and its edit form for the current centre, and the two procedures that
 * run them. The list shows only rows whose centre equals GLO::Cuenta and can be sorted by name or
 * by coverage. Its four extra buttons hand the highlighted record to another window, and the list
 * edits rows through UPDATEPACIENTES. The form fills a new patient with the centre and with
 * starting values for state, billing mark and kind. It locks the three identity entries on a
 * change, and on accept it checks the coverage and then the length of the affiliate number for
 * billing type 7.
 */
#include "matriz/patients/patients.h"

#include "matriz/cuit_picture.h"
#include "matriz/masters/cities.h"
#include "matriz/masters/code_tables.h"
#include "matriz/patients/billing_data.h"
#include "matriz/patients/coverage_field.h"
#include "matriz/patients/discharges.h"
#include "matriz/patients/lab_report.h"
#include "matriz/patients/orders.h"
#include "matriz/patients/places.h"
#include "matriz/patients/patient_rules.h"
#include "records/estado_civil.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "records/provincias.h"
#include "records/tipo_doc.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/number_text.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"

namespace matriz {

namespace patients {

namespace {

using namespace sh::browse;

// Any code other than 1 and 2, 0 included, shows a blank cell.
std::string stateText(long state) { return state == 1 ? "DE ALTA" : state == 2 ? "DE BAJA" : ""; }

// The buttons act on the highlighted patient; an empty list has none.
std::function<void(BrowseLogic&)> onPatient(void (*action)(const rt::Record&)) {
    // The action gets the list file's buffer as the highlighted patient; on an empty list nothing
    // is called, since that buffer holds no shown row.
    return [action](BrowseLogic& list) {
        if (!list.rows().empty()) action(list.file().rec());
    };
}

}  // namespace

const BrowseDecl& patientList() {
    // Built once, on the first call, by a lambda that runs immediately; a function-local static
    // runs it only once, even if the first calls happen at the same time.
    static const BrowseDecl d = [] {
        const auto& P = rec::Pacientes();
        BrowseDecl b;
        b.file = &P;
        b.caption = "PACIENTES";
        // Each order pairs a key with the entry field that locates within it: the name for
        // KeyNombre, the coverage code for KeyMutualAfi.
        b.orders = {Order{"Orden: Nombre", P.KeyNombre, Locator{LocatorKind::Entry, P.NOMBRE, "@s50", "Paciente:"}},
                    Order{"Orden: Cobertura", P.KeyMutualAfi,
                          Locator{LocatorKind::Entry, P.CODIGOMUTUAL, "@n_5", "Cobertura:"}}};
        // Estado and Fact. have no field and build their text from the row: Estado through
        // stateText, and Fact. shows "Sí" only when the billing mark is 1.
        b.columns = {
            Column{"Paciente", P.NOMBRE, {}, "@s50", 180},
            Column{"Cobertura", P.CODIGOMUTUAL, {}, "@n_5", 36, Align::Right},
            Column{"Nro. Afiliado", P.NROAFILIADO, {}, "@n_15", 64, Align::Right},
            Column{"Letra", P.LETRA, {}, "@s3", 20},
            Column{"Estado",
                   {},
                   [](const rt::Record& r) { return stateText(r.getLong(rec::Pacientes().ESTADO)); },
                   "@s8",
                   40},
            Column{"Fact.",
                   {},
                   [](const rt::Record& r) { return r.getLong(rec::Pacientes().MARCAFACTURAR) == 1 ? "Sí" : ""; },
                   "@s2",
                   24},
            Column{"Sesiones", P.SESIONES, {}, "@n3", 32, Align::Right},
            Column{"Ingreso", P.FECHAINGRESO, {}, "@d6b", 44},
            Column{"Cód. Alta", P.CODIGOAUTORIZACION, {}, "@s20", 64}};
        // The patients of the current centre only.
        b.filter = [](const rt::Record& r) { return r.getLong(rec::Pacientes().CODIGOCENTRO) == GLO::Cuenta; };
        // The procedure that adds and changes a row of this list; it runs patientForm.
        b.form = UPDATEPACIENTES;
        // The billing runs' messages send the clerk to these buttons by their names.
        b.extraButtons = {ExtraButton{kBillingDataButton, onPatient(billingDataOf)},
                          ExtraButton{kDischargesButton, onPatient(dischargesOf)},
                          ExtraButton{kLabReportButton, onPatient(labReportOf)},
                          ExtraButton{kOrdersButton, onPatient(ordersOf)}};
        return b;
    }();
    return d;
}

namespace {

// The PAMI exchange file splits a type-7 patient's number into the beneficiary's twelve
// digits and the relationship's two (a leading zero dropped): a number it cannot split
// would only stop the run, so it is refused where it is typed. The coverage is in
// AliasMutuales' buffer once it was found.
bool affiliateFitsTheExchangeFile(FormLogic& form) {
    // Reads the billing type from AliasMutuales' current buffer, so this check is only meaningful
    // after coverageKnown has found the coverage.
    const auto& ALI1 = rec::AliasMutuales();
    if (rt::fileOf(ALI1).rec().getLong(ALI1.TIPOFACTURACION) != 7) return true;
    // Takes the absolute value and drops the decimals before counting, so a sign or a fraction
    // never adds to the length: -15012345678901.5 counts as 14 digits and passes, while 1234567
    // counts 7 and is refused.
    const std::size_t digits =
        rt::numberText(form.record().getDecimal(rec::Pacientes().NROAFILIADO).abs().truncated(0)).size();
    if (digits == 13 || digits == 14) return true;
    rt::message(kTypeSevenAffiliate);
    // Focus goes back to the affiliate entry so the clerk corrects it before accepting again.
    form.setFocus(PacAfiliado);
    return false;
}

}  // namespace

const FormDecl& patientForm() {
    static const FormDecl d = [] {
        const auto& P = rec::Pacientes();
        const auto& TD = rec::TipoDoc();
        FormDecl f;
        f.file = &P;
        // The files the form's lookups and checks read, among them AliasMutuales, whose buffer the
        // digit check reads.
        f.otherFiles = {&rec::AliasMutuales(), &TD, &rec::EstadoCivil(), &rec::Provincias()};
        FormField coverage = coverageField(P.CODIGOMUTUAL, "Ingrese la cobertura del paciente.");
        FormField affiliate{"Nro. Afiliado:", P.NROAFILIADO, "@n_15"};
        affiliate.required = "Ingrese el número de afiliado.";
        FormField letter{"Letra:", P.LETRA, "@s3"};
        // The identity is the key of every file of the patient: a wrong one is deleted and added anew.
        coverage.lockedOnChange = affiliate.lockedOnChange = letter.lockedOnChange = true;
        FormField name{"Nombre:", P.NOMBRE, "@s50"};
        name.required = "Ingrese el nombre del paciente.";
        FormField docType{"Tipo Doc.:", P.TIPODOC, "@n2b"};
        docType.lookup = Lookup{&TD, TD.KeyCodigo, TD.CODIGO, TD.DOCUMENTO, TIPOSDOCUMENTOS};
        FormField state{"Estado:", P.ESTADO};
        state.control = Control::Radios;
        // Stores the same codes 1 and 2 that stateText shows in the list's Estado column.
        state.choices = {{"DE ALTA", "1"}, {"DE BAJA", "2"}};
        FormField billed;
        billed.field = P.MARCAFACTURAR;
        billed.control = Control::Check;
        billed.text = "Marcado para facturar";
        FormField kind{"Tipo de Paciente:", P.TIPOPACIENTE};
        kind.control = Control::Radios;
        // New patients start on code 1 (PERMANENTE), set in primeInsert below.
        kind.choices = {{"PERMANENTE", "1"}, {"TRÁNSITO", "2"}, {"AGUDO", "3"}, {"AGUDO INTERNADO", "4"}};
        FormField dialysis{"Tipo de Diálisis:", P.TIPODIALISIS};
        dialysis.control = Control::DropList;
        dialysis.choices = {{"DPCA", "1"},
                            {"Hemodiálisis con bicarbonato", "2"},
                            {"Hemodiálisis con acetato", "3"},
                            {"DPI", "4"},
                            {"DPA", "5"},
                            {"Hemodiafiltración", "6"},
                            {"Diálisis peritoneal con soluciones biocompatibles", "7"},
                            {"Diálisis peritoneal pediátrica", "8"}};
        FormField admission{"Código de alta:", P.CODIGOAUTORIZACION, "@s20",
                            "Sin código de alta el paciente no se factura"};
        // What the PAMI exchange file writes of the patient, and stops without.
        FormField sex{"Sexo:", P.SEXO};
        sex.control = Control::Radios;
        sex.choices = {{"Masculino", "1"}, {"Femenino", "2"}};
        const auto& EC = rec::EstadoCivil();
        FormField civil{"Estado civil:", P.ESTADOCIVIL, "@n2b"};
        civil.lookup = Lookup{&EC, EC.KeyCodigo, EC.CODIGO, EC.ESTADO, ESTADOCIVIL};
        FormField address{"Domicilio:", P.DOMICILIO, "@s50", "Calle y número separados por un guion (-)"};
        // The reports print the locality with its province, "4400-SALTA(SALTA)".
        FormField province{"Provincia:", P.PROVINCIA, "@n2b"};
        province.lookup = cities::province();
        // The codes as the system's admission form names them.
        FormField nationality{"Nacionalidad:", P.NACIONALIDAD};
        nationality.control = Control::DropList;
        nationality.choices = {{"Argentina", "1"}, {"Extranjera", "2"}, {"Argentino por Opción", "3"}};
        // Must keep the order of PatientField, because setFocus(PacAfiliado) picks an entry by its
        // position: PacAfiliado is 1, the second entry here.
        f.fields = {coverage,
                    affiliate,
                    letter,
                    name,
                    docType,
                    FormField{"Nro. Doc.:", P.NRODOC, "@s20"},
                    FormField{"CUIT/CUIL:", P.CUIL, kCuitPicture},
                    // The billing run stops on a patient without them.
                    FormField{"Localidad:", P.LOCALIDAD, "@s50"},
                    FormField{"Cod. Postal:", P.CODPOSTAL, "@n_4b"},
                    province,
                    state,
                    billed,
                    kind,
                    dialysis,
                    FormField{"Sesiones prescriptas:", P.SESIONES, "@n3"},
                    FormField{"Fecha de ingreso:", P.FECHAINGRESO, "@d6b"},
                    admission,
                    sex,
                    FormField{"Fecha de nacimiento:", P.FECHANACIMIENTO, "@d6b"},
                    nationality,
                    civil,
                    address};
        // Refuses a second patient with the same KeyMutualAfi value.
        f.uniqueKeys = {P.KeyMutualAfi};
        // Writes and deletes through the shared rule set, so deleting a patient also deletes his
        // rows in PacModul, Egresos, PacLab and PractIndicadasOP.
        f.rules = rulesFor(P);
        f.closeQuestion = CloseQuestion::ConfirmCancel;
        // The centre must be set on every new row: the list shows only rows of GLO::Cuenta, so a
        // patient added without it would not appear there.
        f.primeInsert = [](FormLogic& form) {
            const auto& P = rec::Pacientes();
            form.record().set(P.CODIGOCENTRO, GLO::Cuenta);
            form.record().set(P.ESTADO, 1);
            form.record().set(P.MARCAFACTURAR, 1);
            form.record().set(P.TIPOPACIENTE, 1);
        };
        // The && order matters: coverageKnown runs first and leaves the coverage in AliasMutuales'
        // buffer, and affiliateFitsTheExchangeFile reads its billing type from there.
        f.checks = [](FormLogic& form) {
            return coverageKnown(form, rec::Pacientes().CODIGOMUTUAL) && affiliateFitsTheExchangeFile(form);
        };
        return f;
    }();
    return d;
}

}  // namespace patients

// PACIENTES is started by name from the menu; UPDATEPACIENTES is reached as the list's form.
void PACIENTES() { sh::browse::runBrowse(patients::patientList()); }
void UPDATEPACIENTES() { sh::browse::runForm(patients::patientForm()); }

}  // namespace matriz
