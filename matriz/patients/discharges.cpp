#include "matriz/patients/discharges.h"

#include "matriz/patients/patient_rules.h"
#include "records/egresos.h"
#include "records/pacientes.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"

namespace matriz {

namespace patients {

namespace {

using namespace sh::browse;

// The identity the discharge form adds rows for, while the list is open.
thread_local const rt::Record* dischargesPatient = nullptr;

bool samePatient(const rt::Record& discharge, const rt::Record& patient) {
    const auto& P = rec::Pacientes();
    const auto& EGR = rec::Egresos();
    return discharge.sameValue(EGR.CODIGOMUTUAL, patient, P.CODIGOMUTUAL) &&
           discharge.sameValue(EGR.NROAFILIADO, patient, P.NROAFILIADO) &&
           discharge.sameValue(EGR.LETRA, patient, P.LETRA) &&
           discharge.sameValue(EGR.CODIGOCENTRO, patient, P.CODIGOCENTRO);
}

std::string kindText(long kind) { return kind == 1 ? "Egreso" : kind == 2 ? "Reingreso" : ""; }

}  // namespace

BrowseDecl dischargesList(const rt::Record& patient) {
    const auto& EGR = rec::Egresos();
    const auto& P = rec::Pacientes();
    BrowseDecl b;
    b.file = &EGR;
    b.caption = "Egresos y Reingresos: " + std::string(rt::clip(patient.getString(P.NOMBRE)));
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
    b.filter = [patient](const rt::Record& r) { return samePatient(r, patient); };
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
        f.fields = {kind, date, FormField{"Motivo:", EGR.CODIGOEGRESO, "@n3b"}, billed};
        f.rules = rulesFor(EGR);
        f.closeQuestion = CloseQuestion::ConfirmCancel;
        f.primeInsert = [](FormLogic& form) {
            const auto& P = rec::Pacientes();
            const auto& EGR = rec::Egresos();
            if (!dischargesPatient) return;
            form.record().setFrom(EGR.CODIGOMUTUAL, *dischargesPatient, P.CODIGOMUTUAL);
            form.record().setFrom(EGR.NROAFILIADO, *dischargesPatient, P.NROAFILIADO);
            form.record().setFrom(EGR.LETRA, *dischargesPatient, P.LETRA);
            form.record().setFrom(EGR.CODIGOCENTRO, *dischargesPatient, P.CODIGOCENTRO);
            form.record().set(EGR.TIPO, 1);
        };
        return f;
    }();
    return d;
}

DischargesOf::DischargesOf(const rt::Record& patient) : patient_(patient), outer_(dischargesPatient) {
    dischargesPatient = &patient_;
}

DischargesOf::~DischargesOf() { dischargesPatient = outer_; }

void dischargesOf(const rt::Record& patient) {
    DischargesOf scope(patient);
    sh::browse::runBrowse(dischargesList(patient));
}

}  // namespace patients

void UPDATEEGRESOS() { sh::browse::runForm(patients::dischargeForm()); }

}  // namespace matriz
