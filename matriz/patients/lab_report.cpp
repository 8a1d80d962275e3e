/*
 * Declares the form for a patient's PacLab report and the two steps that open it. labReportRequest
 * keeps PacLab open while oneRowRequest looks for the patient's row by coverage, affiliate number,
 * letter and centre, and it returns the request the form should run with. labReportOf holds the
 * file open around both that lookup and the form. The form shows a patient line as text, requires
 * the report date, and looks the professional up in Profesionales. It then lists thirteen numeric
 * results in a "Resultados" box.
 */
#include "matriz/patients/lab_report.h"

#include "matriz/masters/professionals.h"
#include "matriz/patients/patient_rows.h"
#include "matriz/patients/patient_rules.h"
#include "records/globals.h"
#include "records/pac_lab.h"
#include "records/profesionales.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/files/checkopen.h"

namespace matriz {

namespace patients {

namespace {

using namespace sh::browse;

// Each result defaults to a picture with two decimals, and its unit goes into the note beside it.
// EPO passes a wider picture.
FormField result(const char* prompt, rt::Fld field, const char* unit, const char* picture = "@n7.2") {
    FormField f{prompt, field, picture};
    f.note = unit;
    f.box = "Resultados";
    return f;
}

}  // namespace

const FormDecl& labReportForm() {
    static const FormDecl d = [] {
        const auto& L = rec::PacLab();
        const auto& PRO = rec::Profesionales();
        FormDecl f;
        f.file = &L;
        f.caption = "Laboratorio del Paciente";
        f.actionCaption = false;
        f.otherFiles = {&PRO};
        FormField who;
        who.control = Control::Text;
        // The line's text comes from rowPatientLine(), not from the form's record, so it is the
        // same whether the form changes a row or adds one.
        who.textIf = [](const FormLogic&) { return rowPatientLine(); };
        // The runs compare the report's month with the billed one.
        FormField date{"Fecha del informe:", L.FECHA, "@d6"};
        date.required = kLabDateMissing;
        FormField professional{"Profesional:", L.CODPRESTADOR, "@n_6b"};
        // The code typed here is matched against CODINTERNO through KeyCodigoInterno, and the
        // matching NOMBRE is shown. PROFESIONALES() is the list the user can pick from.
        professional.lookup = Lookup{&PRO, PRO.KeyCodigoInterno, PRO.CODINTERNO, PRO.NOMBRE, [] { PROFESIONALES(); }};
        f.fields = {who,
                    date,
                    professional,
                    FormField{"Nro. Protocolo:", L.NROPROTOCOLO, "@n_10b"},
                    result("Creatinina:", L.CREATININA, "mg/dl"),
                    result("Clearence medido:", L.CLEARENCEMEDIDO, "ml/min"),
                    result("Clearence calculado:", L.CLEARENCECALCULADO, "ml/min"),
                    result("Urea:", L.UREA, "mg/dl"),
                    result("Urea post-diálisis:", L.UREAPOSTDIALISIS, "mg/dl"),
                    result("Bicarbonato:", L.BICARBONATO, "mEq/l"),
                    result("Hematocrito:", L.HEMATOCRITO, "%"),
                    result("Kalemia:", L.KALEMIA, "mEq/l"),
                    result("Sodio (Na):", L.SODIO, "mEq/l"),
                    result("Colesterol:", L.COLESTEROL, "mg/dl"),
                    result("Volumen urinario:", L.VOLUMENURINARIO, "ml/día"),
                    result("EPO:", L.UNIDADESEPO, "UI/mes", "@n13.2"),
                    result("Albúmina:", L.ALBUMINA, "g/dl")};
        // Index 0 is the patient text, so focus starts on the report date.
        f.firstField = 1;
        f.rules = rulesFor(L);
        f.closeQuestion = CloseQuestion::ConfirmCancel;
        return f;
    }();
    return d;
}

long labReportRequest(const rt::Record& patient) {
    const auto& L = rec::PacLab();
    rt::DataFile& reports = rt::fileOf(L);
    // This scope releases the file on return, which is why labReportOf opens PacLab again around
    // both this call and the form.
    sh::OpenFiles held{&reports};
    return oneRowRequest(reports, L.KeyAfiliadoMutual, {L.CODIGOMUTUAL, L.NROAFILIADO, L.LETRA, L.CODIGOCENTRO},
                         patient);
}

void labReportOf(const rt::Record& patient) {
    // Open until the form returns: the report read stays the one it rewrites.
    sh::OpenFiles held{&rt::fileOf(rec::PacLab())};
    // The request is left in GlobalRequest for the form run that follows, and PacLab is still held
    // open while that form runs.
    GlobalRequest = labReportRequest(patient);
    UPDATEPACLAB();
}

}  // namespace patients

// Runs the laboratory form with whatever request GlobalRequest holds.
void UPDATEPACLAB() { sh::browse::runForm(patients::labReportForm()); }

}  // namespace matriz
