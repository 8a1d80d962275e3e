/*
 * Lists one patient's discharges and readmissions from Egresos and declares the form that edits
 * them. dischargesOf keeps a DischargesOf scope while the list runs, filtered to rows of the
 * patient's coverage, affiliate number, letter and centre. Rows opened from the list go to
 * UPDATEEGRESOS, whose new rows take that identity from PatientInHand::current().
 */
#include "matriz/patients/discharges.h"

#include "matriz/patients/patient_rows.h"
#include "matriz/patients/patient_rules.h"
#include "records/egresos.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"

namespace matriz {

namespace patients {

namespace {

using namespace sh::browse;

IdentityFields identity() {
    const auto& EGR = rec::Egresos();
    return {EGR.CODIGOMUTUAL, EGR.NROAFILIADO, EGR.LETRA, EGR.CODIGOCENTRO};
}

// 1 is Egreso, 2 Reingreso, any other value blank, as the form's radio values.
std::string kindText(long kind) { return kind == 1 ? "Egreso" : kind == 2 ? "Reingreso" : ""; }

}  // namespace

BrowseDecl dischargesList(const rt::Record& patient) {
    const auto& EGR = rec::Egresos();
    BrowseDecl b;
    b.file = &EGR;
    b.caption = "Egresos y Reingresos: " + nameOf(patient);
    b.hasSelectButton = false;
    b.orders = {Order{"", EGR.KeyMutAfiFecha, {}}};
    b.columns = {
        Column{"Fecha", EGR.FECHA, {}, "@d6", 48},
        Column{"Tipo", {}, [](const rt::Record& r) { return kindText(r.getLong(rec::Egresos().TIPO)); }, "@s10", 48},
        Column{"Motivo", EGR.CODIGOEGRESO, {}, "@n3b", 28, Align::Right},
        Column{"Factura el mes",
               {},
               [](const rt::Record& r) { return r.getLong(rec::Egresos().FACTURAMES) != 0 ? "Sí" : ""; },
               "@s2",
               40}};
    // The patient is captured by value, so the filter holds its own copy for the list's whole run.
    b.filter = [patient](const rt::Record& r) { return ofPatient(r, identity(), patient); };
    b.form = UPDATEEGRESOS;
    return b;
}

const FormDecl& dischargeForm() {
    static const FormDecl d = [] {
        const auto& EGR = rec::Egresos();
        FormDecl f;
        f.file = &EGR;
        FormField kind{"Tipo:", EGR.TIPO};
        kind.control = Control::Radios;
        kind.choices = {{"Egreso", "1"}, {"Reingreso", "2"}};
        FormField date{"Fecha:", EGR.FECHA, "@d6"};
        date.required = "Ingrese la fecha del movimiento.";
        FormField billed;
        billed.field = EGR.FACTURAMES;
        billed.control = Control::Check;
        billed.text = "Se factura el mes del egreso";
        // The runs bill a discharged patient's last month up to this day (a day number in text).
        FormField lastDialysis{"Fecha última diálisis:", EGR.FECHAULTIMADIALISIS, "@d6b",
                               "Ultima diálisis del paciente como ambulatorio"};
        f.fields = {kind, date, FormField{"Motivo:", EGR.CODIGOEGRESO, "@n3b"}, billed, lastDialysis};
        f.rules = rulesFor(EGR);
        f.closeQuestion = CloseQuestion::ConfirmCancel;
        // With no patient in hand the new row is left unprimed; otherwise it takes the patient's
        // identity and starts as an Egreso, 1.
        f.primeInsert = [](FormLogic& form) {
            const rt::Record* patient = PatientInHand::current();
            if (!patient) return;
            takeIdentity(form.record(), identity(), *patient);
            form.record().set(rec::Egresos().TIPO, 1);
        };
        return f;
    }();
    return d;
}

void dischargesOf(const rt::Record& patient) {
    // The scope lasts until runBrowse returns, covering every form opened from the list.
    DischargesOf scope(patient);
    sh::browse::runBrowse(dischargesList(patient));
}

}  // namespace patients

void UPDATEEGRESOS() { sh::browse::runForm(patients::dischargeForm()); }

}  // namespace matriz
