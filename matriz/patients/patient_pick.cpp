/*
 * Supplies the patient-identity entries and helpers that forms over patient rows share. A
 * PatientPick names the row's coverage, affiliate, letter and centre fields, whether the letter is
 * used, and an optional billing type. patientEntries builds the identity entries, a picker button
 * and a name line. pickPatient runs the patient list, narrowed to one billing type's coverages
 * when one is set, and copies the chosen patient into the row. primeIdentity fills a new row from
 * the centre and from the patient in hand. patientOf finds the row's patient within the current
 * centre, and patientKnown checks it before a save.
 */
#include "matriz/patients/patient_pick.h"

#include <map>
#include <memory>

#include "matriz/patients/coverage_field.h"
#include "matriz/patients/patients.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/procedures.h"
#include "shared/files/checkopen.h"

namespace matriz::patients {

using namespace sh::browse;

namespace {

// The identity is the patient's to give: on a change it stays, and a list of one patient
// adds rows of his only.
bool identityOpen(const FormLogic& form) {
    // The identity can be typed or picked only while inserting with no patient in hand; when
    // changing a row, or inside one patient's list, it is locked.
    return form.request() == glo::InsertRecord && PatientInHand::current() == nullptr;
}

// The patients of the coverages of one billing type.
std::function<bool(const rt::Record&)> ofBillingType(long type) {
    // Each coverage is read once per list.
    auto known = std::make_shared<std::map<long, bool>>();
    return [type, known](const rt::Record& patient) {
        const long coverage = long(patient.getLong(rec::Pacientes().CODIGOMUTUAL));
        // A coverage seen before is answered from the cache without reading Mutuales.
        if (const auto k = known->find(coverage); k != known->end()) return k->second;
        const auto& M = rec::Mutuales();
        sh::OpenFiles held{&rt::fileOf(M)};
        rt::FileCursor c(rt::fileOf(M));
        c.rec().clear();
        c.rec().set(M.CODIGO, coverage);
        // A coverage that is not found counts as not offered, and that answer is cached too.
        const bool of = c.get(M.KeyCodigoMutual) == 0 && c.rec().getLong(M.TIPOFACTURACION) == type;
        rt::clearError();
        return (*known)[coverage] = of;
    };
}

void pickPatient(FormLogic& form, const PatientPick& pick) {
    // The list is asked to select a record. GlobalResponse then tells whether the user chose one.
    GlobalRequest = glo::SelectRecord;
    if (pick.billingType != 0) {
        BrowseDecl list = patientList();
        // The list's own centre filter is kept when it exists, and a missing one lets every row
        // through. The billing-type test applies on top of it.
        list.filter = [centre = list.filter, offered = ofBillingType(pick.billingType)](const rt::Record& r) {
            return (!centre || centre(r)) && offered(r);
        };
        runBrowse(std::move(list));
    } else {
        PACIENTES();
    }
    // When the user cancels, the row is left untouched.
    if (GlobalResponse != glo::RequestCompleted) return;
    // The chosen patient is read from the Pacientes buffer, where the list left the selected row.
    const rt::Record& patient = rt::fileOf(rec::Pacientes()).rec();
    takeIdentity(form.record(), pick.at, patient);
    if (!pick.letter) form.record().set(pick.at.letter, "");
    // Marking the coverage lookup as accepted makes the form show the coverage's name for the
    // copied code.
    form.lookupAccepted(form.index(pick.at.coverage));  // the coverage's name beside it
}

}  // namespace

std::vector<FormField> patientEntries(const PatientPick& pick) {
    FormField coverage = coverageField(pick.at.coverage, "Ingrese la cobertura del paciente.");
    FormField affiliate{"Nro. Afiliado:", pick.at.affiliate, "@n_15"};
    affiliate.required = "Ingrese el número de afiliado.";
    FormField letter{"Letra:", pick.at.letter, "@s3"};
    letter.hidden = !pick.letter;
    // All three identity entries and the button share the same enabling rule.
    for (FormField* f : {&coverage, &affiliate, &letter}) f->enabledIf = identityOpen;
    FormField button;
    button.control = Control::Button;
    button.text = "Paciente...";
    button.enabledIf = identityOpen;
    button.accepted = [pick](FormLogic& form) { pickPatient(form, pick); };
    FormField name;
    name.control = Control::Text;
    // The name is looked up again each time the line is shown, and "-" stands for no patient
    // found.
    name.textIf = [pick](const FormLogic& form) {
        const auto patient = patientOf(form.record(), pick);
        return "Paciente: " + (patient ? nameOf(*patient) : std::string("-"));
    };
    return {coverage, affiliate, letter, button, name};
}

void primeIdentity(FormLogic& form, const PatientPick& pick) {
    // The centre is always set. The identity is copied only when a patient is in hand.
    form.record().set(pick.at.centre, GLO::Cuenta);
    if (const rt::Record* patient = PatientInHand::current()) takeIdentity(form.record(), pick.at, *patient);
    if (!pick.letter) form.record().set(pick.at.letter, "");
}

std::optional<rt::Record> patientOf(const rt::Record& row, const PatientPick& pick) {
    const auto& P = rec::Pacientes();
    rt::DataFile& patients = rt::fileOf(P);
    sh::OpenFiles held{&patients};
    rt::FileCursor c(patients);
    c.rec().clear();
    // The search key is built from the row's identity. The letter is part of it only when the pick
    // uses the letter.
    c.rec().setFrom(P.CODIGOMUTUAL, row, pick.at.coverage);
    c.rec().setFrom(P.NROAFILIADO, row, pick.at.affiliate);
    if (pick.letter) c.rec().setFrom(P.LETRA, row, pick.at.letter);
    c.setFromRecord(P.KeyMutualAfi);
    // The loop walks forward from the key and stops at the first patient whose coverage, affiliate
    // number or, when used, letter differs. Patients of other centres are skipped, and the first
    // one in GLO::Cuenta is returned. For example, the same affiliate in two centres resolves to
    // this centre's patient.
    while (c.next() == 0) {
        const rt::Record& p = c.rec();
        if (!p.sameValue(P.CODIGOMUTUAL, row, pick.at.coverage) || !p.sameValue(P.NROAFILIADO, row, pick.at.affiliate))
            break;
        if (pick.letter && !p.sameValue(P.LETRA, row, pick.at.letter)) break;
        if (p.getLong(P.CODIGOCENTRO) == GLO::Cuenta) return p;
    }
    // The loop ended without a match, either at a different identity or at the end of the file.
    rt::clearError();
    return std::nullopt;
}

bool patientKnown(FormLogic& form, const PatientPick& pick) {
    // The coverage is checked first. After that an unknown patient shows kUnknownPatient and moves
    // focus to the affiliate number.
    if (!coverageKnown(form, pick.at.coverage)) return false;
    if (patientOf(form.record(), pick)) return true;
    rt::message(kUnknownPatient);
    form.setFocus(pick.at.affiliate);
    return false;
}

}  // namespace matriz::patients
