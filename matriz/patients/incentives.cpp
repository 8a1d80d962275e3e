/*
 * Declares the browse list and the entry form for the quality-incentive reports kept in ProvLab,
 * and the two entry points that run them. The list shows only the rows whose centre is
 * GLO::Cuenta, sorted by period, and opens UPDATEPROVLAB to add or change a row. The form starts
 * with the shared patient entries built from pick(), which identify the patient by coverage,
 * affiliate number and centre and leave out the letter. It then adds the period, the results, the
 * serology signs, the vascular access and the waiting list. Before a save, the checks require a
 * known patient, move the period to the first day of its month and copy the patient's name into
 * the row.
 */
#include "matriz/patients/incentives.h"

#include "matriz/patients/patient_pick.h"
#include "matriz/patients/patient_rules.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "records/provlab.h"
#include "runtime/values/date.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"

namespace matriz {

namespace patients {

namespace {

using namespace sh::browse;

// Built once, on the first call. The false leaves the letter out of the identity: patientEntries
// hides it, and primeIdentity and pickPatient store it blank. The 7 makes the patient picker offer
// only patients whose coverage has that billing type.
const PatientPick& pick() {
    const auto& PAM5 = rec::ProvLab();
    // Only the PAMI runs (billing type 7) ask for these reports.
    static const PatientPick p{{PAM5.CODIGOMUTUAL, PAM5.NROAFILIADO, PAM5.LETRA, PAM5.CODIGOCENTRO}, false, 7};
    return p;
}

// Builds a plain entry and places it in a group box. The optional note is shown beside the entry
// and carries the unit, as with "g/dl".
FormField entry(const char* prompt, rt::Fld field, const char* picture, const char* box, const char* note = "") {
    FormField f{prompt, field, picture};
    f.note = note;
    f.box = box;
    return f;
}

// "+" or "-"; blank when not entered.
FormField sign(const char* prompt, rt::Fld field) {
    // There is no picture: the drop list stores the second element of the chosen pair, "+" or "-",
    // in the field.
    FormField f = entry(prompt, field, "", "Serología");
    f.control = Control::DropList;
    f.choices = {{"Positivo (+)", "+"}, {"Negativo (-)", "-"}};
    return f;
}

}  // namespace

const BrowseDecl& incentivesList() {
    static const BrowseDecl d = [] {
        const auto& PAM5 = rec::ProvLab();
        BrowseDecl b;
        b.file = &PAM5;
        b.caption = "Integración de Datos - Incentivos de Calidad";
        // The list has a single order, on KeyPeriodo, with no locator.
        b.orders = {Order{"", PAM5.KeyPeriodo, {}}};
        b.columns = {Column{"Periodo", PAM5.PERIODO, {}, "@d6b", 44},
                     Column{"Paciente", PAM5.NOMBRE, {}, "@s50", 150},
                     Column{"Cob.", PAM5.CODIGOMUTUAL, {}, "@n_5", 28, Align::Right},
                     Column{"Nro. Afiliado", PAM5.NROAFILIADO, {}, "@n_15", 64, Align::Right},
                     Column{"Hemoglobina", PAM5.HEMOGLOBINA, {}, "@n7.2b", 44, Align::Right},
                     Column{"Fosfatemia", PAM5.FOSFATEMIA, {}, "@n7.2b", 44, Align::Right},
                     Column{"Albúmina", PAM5.ALBUMINA, {}, "@n7.2b", 44, Align::Right},
                     Column{"Kt/V", PAM5.KTV, {}, "@n5.2b", 30, Align::Right},
                     Column{"HIV", PAM5.HIV, {}, "@s1", 20},
                     Column{"HBsAg", PAM5.HBSAG, {}, "@s1", 24},
                     Column{"HCV", PAM5.HCV, {}, "@s1", 20}};
        // The lambda captures nothing, so it looks ProvLab up again for each row. Rows of other
        // centres are hidden.
        b.filter = [](const rt::Record& r) { return r.getLong(rec::ProvLab().CODIGOCENTRO) == GLO::Cuenta; };
        b.form = UPDATEPROVLAB;
        b.grows = true;
        return b;
    }();
    return d;
}

const FormDecl& incentiveForm() {
    static const FormDecl d = [] {
        const auto& PAM5 = rec::ProvLab();
        FormDecl f;
        f.file = &PAM5;
        f.caption = "Informe de Incentivos de Calidad";
        f.otherFiles = {&rec::Pacientes(), &rec::AliasMutuales()};
        // The identity entries (coverage, affiliate, hidden letter, picker button and name line)
        // come first, and the report's own fields are appended after them.
        f.fields = patientEntries(pick());
        FormField period{"Periodo:", PAM5.PERIODO, "@d6", "El mes facturado: se guarda su primer día"};
        period.required = kIncentivePeriodMissing;
        FormField access{"Acceso vascular:", PAM5.ACCESOVASCULAR};
        access.control = Control::DropList;
        access.box = "Acceso";
        access.choices = {{"Fav Nativa", "1"},
                          {"Fav Protesica", "2"},
                          {"Cateter Transitorio", "3"},
                          {"Cateter Definitivo", "4"},
                          {"Acceso Peritoneal", "5"}};
        // Every results entry shares the "Resultados" box, and the access type and its start date
        // share the "Acceso" box.
        f.fields.insert(f.fields.end(),
                        {period,
                         FormField{"Fecha del informe:", PAM5.FECHA, "@d6b"},
                         entry("Hemoglobina:", PAM5.HEMOGLOBINA, "@n7.2", "Resultados", "g/dl"),
                         entry("Fosfatemia:", PAM5.FOSFATEMIA, "@n7.2", "Resultados", "mg/dl"),
                         entry("Albúmina:", PAM5.ALBUMINA, "@n7.2", "Resultados", "g/dl"),
                         entry("Kt/V:", PAM5.KTV, "@n5.2", "Resultados"),
                         sign("HIV:", PAM5.HIV),
                         sign("HBsAg (hepatitis B):", PAM5.HBSAG),
                         sign("HCV (hepatitis C):", PAM5.HCV),
                         access,
                         entry("Desde:", PAM5.FECHAACCESOVASCULAR, "@d6b", "Acceso"),
                         entry("Lista de espera:", PAM5.LISTAESPERA, "@n2", "Trasplante",
                               "(7: inscripción iniciada)")});
        // The form keeps KeyUnica unique among the ProvLab rows.
        f.uniqueKeys = {PAM5.KeyUnica};
        f.rules = rulesFor(PAM5);
        f.closeQuestion = CloseQuestion::ConfirmCancel;
        // A new report gets the current centre and, when a patient is in hand, his identity, with
        // the letter blank.
        f.primeInsert = [](FormLogic& form) { primeIdentity(form, pick()); };
        // The readers fetch a report by the first day of the billed month, and print the
        // patient's name from it.
        f.checks = [](FormLogic& form) {
            const auto& PAM5 = rec::ProvLab();
            // The identity is checked first, so a rejected save leaves the entered period as it
            // was.
            if (!patientKnown(form, pick())) return false;
            // The period is rebuilt from its own year and month with day 1. For example, the 17th
            // of a month becomes the 1st of the same month and year, so every report of one month
            // carries the same date.
            const long period = long(form.record().getLong(PAM5.PERIODO));
            form.record().set(PAM5.PERIODO, rt::date(rt::yearOf(period), rt::monthOf(period), 1));
            // The name is copied only when the lookup finds the patient in this centre.
            if (const auto patient = patientOf(form.record(), pick()))
                form.record().setFrom(PAM5.NOMBRE, *patient, rec::Pacientes().NOMBRE);
            return true;
        };
        return f;
    }();
    return d;
}

}  // namespace patients

// Runs the incentive list for the current centre.
void BROWSEINC() { sh::browse::runBrowse(patients::incentivesList()); }
void UPDATEPROVLAB() { sh::browse::runForm(patients::incentiveForm()); }

}  // namespace matriz
