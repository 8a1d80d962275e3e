/*
 * Builds the list and form declarations for acute-dialysis patients and for medical-consultation
 * patients, which share PacientesAgudos and are told apart by its CONSULTA mark (1 for
 * consultations, 0 for acute). makeList and makeForm shape caption, columns, fields and defaults
 * from the kind. acuteList and acuteForm build each declaration once and hand out references. The
 * four procedures at the end run the browse or the form for one kind, and each list names its own
 * kind's update procedure as its form. Lists and new rows are both tied to the current centre,
 * GLO::Cuenta.
 */
#include "matriz/patients/acute_patients.h"

#include "matriz/cuit_picture.h"
#include "matriz/masters/code_tables.h"
#include "matriz/patients/coverage_field.h"
#include "matriz/patients/patient_rules.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pacientes_agudos.h"
#include "records/tipo_doc.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"

namespace matriz {

namespace patients {

namespace {

using namespace sh::browse;

// Every kind other than Consultation counts as acute, so the two kinds branch on this one test.
bool consultation(AcuteKind kind) { return kind == AcuteKind::Consultation; }

// One order on KeyVarios with a coverage locator; the consultation kind changes the caption and
// the sessions column title, and only the acute kind gets the dialysis-type column.
BrowseDecl makeList(AcuteKind kind) {
    const auto& PAG = rec::PacientesAgudos();
    BrowseDecl b;
    b.file = &PAG;
    b.caption = consultation(kind) ? "PACIENTES IOSFA - CONSULTAS MÉDICAS" : "PACIENTES AGUDOS";
    b.orders = {Order{"Orden: Cobertura", PAG.KeyVarios,
                      Locator{LocatorKind::Entry, PAG.CODIGOMUTUAL, "@n_5", "Cobertura:"}}};
    b.columns = {Column{"Paciente", PAG.NOMBRE, {}, "@s50", 180},
                 Column{"Cobertura", PAG.CODIGOMUTUAL, {}, "@n_5", 36, Align::Right},
                 Column{"Nro. Afiliado", PAG.NROAFILIADO, {}, "@n_15", 64, Align::Right},
                 Column{"Letra", PAG.LETRA, {}, "@s3", 20},
                 Column{"Estado",
                        {},
                        [](const rt::Record& r) {
                            // Only 1 reads ACTIVO; 2 (the form's INACTIVO choice) and any other
                            // value, 0 included, show INACTIVO.
                            return r.getLong(rec::PacientesAgudos().ESTADO) == 1 ? "ACTIVO" : "INACTIVO";
                        },
                        "@s8",
                        40},
                 Column{consultation(kind) ? "Consultas" : "Sesiones", PAG.SESIONES, {}, "@n3", 36, Align::Right}};
    if (!consultation(kind))
        b.columns.push_back(Column{"Tipo",
                                   {},
                                   [](const rt::Record& r) {
                                       // Index 0 is empty so that TIPODIALISIS values 1 to 6, the
                                       // form's drop-list values, index the table directly: 3
                                       // shows HDFCV.
                                       static const char* names[] = {"", "HDA", "HDVCE", "HDFCV", "HDFVC", "UFCV", "DPCAA"};
                                       const long t = r.getLong(rec::PacientesAgudos().TIPODIALISIS);
                                       // Values outside 1..6, such as 0 on a row given no type,
                                       // show blank instead of reading past the table.
                                       return std::string(t >= 1 && t <= 6 ? names[t] : "");
                                   },
                                   "@s6",
                                   36});
    // The current centre's patients of the one kind.
    const long wanted = consultation(kind) ? 1 : 0;
    // GLO::Cuenta is read each time the filter runs, not when the list is built, so the once-built
    // list follows the current centre; wanted is captured by value.
    b.filter = [wanted](const rt::Record& r) {
        const auto& P = rec::PacientesAgudos();
        return r.getLong(P.CODIGOCENTRO) == GLO::Cuenta && r.getLong(P.CONSULTA) == wanted;
    };
    // Rows opened from the list go to the update procedure of the same kind.
    b.form = consultation(kind) ? UPDATECONSULTASIOSFA : UPDATEPACIENTESAGUDOS;
    return b;
}

// Common fields come first; consultations then add only their period count, while acute patients
// add dialysis type, sessions, first-dialysis date, the three marks, kilometres and the additional
// percentage.
FormDecl makeForm(AcuteKind kind) {
    const auto& PAG = rec::PacientesAgudos();
    const auto& TD = rec::TipoDoc();
    FormDecl f;
    f.file = &PAG;
    f.otherFiles = {&rec::AliasMutuales(), &TD};
    FormField coverage = coverageField(PAG.CODIGOMUTUAL, "Ingrese la cobertura del paciente.");
    // Consultation coverage is set by primeInsert to kConsultationCoverage, so its entry is never
    // enabled for that kind.
    if (consultation(kind)) coverage.enabledIf = [](const FormLogic&) { return false; };
    FormField affiliate{"Nro. Afiliado:", PAG.NROAFILIADO, "@n_15"};
    affiliate.required = "Ingrese el número de afiliado.";
    FormField name{"Nombre:", PAG.NOMBRE, "@s50"};
    name.required = "Ingrese el nombre del paciente.";
    FormField docType{"Tipo Doc.:", PAG.TIPODOC, "@n2b"};
    docType.lookup = Lookup{&TD, TD.KeyCodigo, TD.CODIGO, TD.DOCUMENTO, TIPOSDOCUMENTOS};
    FormField state{"Estado:", PAG.ESTADO};
    state.control = Control::Radios;
    // 1 and 2 match what the list's Estado column reads; primeInsert starts new rows at 1.
    state.choices = {{"ACTIVO", "1"}, {"INACTIVO", "2"}};
    FormField sex{"Sexo:", PAG.SEXO};
    sex.control = Control::Radios;
    sex.choices = {{"Masculino", "1"}, {"Femenino", "2"}, {"Otro", "3"}};
    f.fields = {coverage,
                affiliate,
                FormField{"Letra:", PAG.LETRA, "@s3"},
                name,
                docType,
                FormField{"Nro. Doc.:", PAG.NRODOCUMENTO, "@s20"},
                FormField{"CUIT/CUIL:", PAG.CUIT, kCuitPicture},
                sex,
                FormField{"Fecha Nac.:", PAG.FECHANACIMIENTO, "@d6b"},
                FormField{"Domicilio:", PAG.DIRECCION, "@s30"},
                FormField{"Domicilio (cont.):", PAG.DIRECCION2, "@s30"},
                FormField{"Cod. Postal:", PAG.CODPOSTAL, "@n_4b"},
                state};
    if (consultation(kind)) {
        f.fields.push_back(FormField{"Consultas del periodo:", PAG.SESIONES, "@n3"});
    } else {
        FormField dialysis{"Tipo de Diálisis:", PAG.TIPODIALISIS};
        dialysis.control = Control::DropList;
        dialysis.choices = {{"Hemodiálisis Aguda", "1"},
                            {"Hemodiálisis Venovenosa Continua Extendida", "2"},
                            {"Hemodiafiltración Continua Venovenosa", "3"},
                            {"Hemofiltración Venovenosa Continua", "4"},
                            {"Ultrafiltración Continua Venovenosa", "5"},
                            {"Dialisis Peritoneal Continua Ambulatoria", "6"}};
        FormField child;
        child.field = PAG.PEDIATRICO;
        child.control = Control::Check;
        child.text = "Paciente pediátrico";
        FormField phlebotomy;
        phlebotomy.field = PAG.FLEBOTOMIA;
        phlebotomy.control = Control::Check;
        phlebotomy.text = "Flebotomía transcutánea con colocación de catéter";
        FormField transport;
        transport.field = PAG.TRASLADO;
        transport.control = Control::Check;
        transport.text = "Factura traslado (kms)";
        FormField kms{"Kms (solo ida):", PAG.KMS, "@n7.2"};
        // Kms is enabled only while TRASLADO holds 1, read from the form's record when the
        // condition is evaluated.
        kms.enabledIf = [](const FormLogic& form) {
            return form.record().getLong(rec::PacientesAgudos().TRASLADO) == 1;
        };
        FormField extra{"Adicional (% de la cobertura):", PAG.ADICIONAL, "@n7.2"};
        extra.tip = "Distinto de 0: se suma el porcentaje de I.V.A. de la cobertura";
        f.fields.insert(f.fields.end(), {dialysis, FormField{"Sesiones del periodo:", PAG.SESIONES, "@n3"},
                                         FormField{"Fecha 1ra. diálisis:", PAG.FECHAPRIMERADIALISIS, "@d6b"},
                                         child, phlebotomy, transport, kms, extra});
    }
    f.rules = rulesFor(PAG);
    f.closeQuestion = CloseQuestion::ConfirmCancel;
    const bool isConsultation = consultation(kind);
    // A new row gets the current centre, state 1 and its kind's CONSULTA mark, so it passes the
    // list's filter; consultations also get coverage 5703.
    f.primeInsert = [isConsultation](FormLogic& form) {
        const auto& P = rec::PacientesAgudos();
        form.record().set(P.CODIGOCENTRO, GLO::Cuenta);
        form.record().set(P.ESTADO, 1);
        form.record().set(P.CONSULTA, isConsultation ? 1 : 0);
        if (isConsultation) form.record().set(P.CODIGOMUTUAL, kConsultationCoverage);
    };
    // On accept the coverage code must name an AliasMutuales row, else the form stays open with
    // focus on the entry.
    f.checks = [](FormLogic& form) { return coverageKnown(form, rec::PacientesAgudos().CODIGOMUTUAL); };
    return f;
}

}  // namespace

// Both lists are built on the first call only; the references stay valid for the program's run.
const BrowseDecl& acuteList(AcuteKind kind) {
    static const BrowseDecl acute = makeList(AcuteKind::Acute);
    static const BrowseDecl consultations = makeList(AcuteKind::Consultation);
    return consultation(kind) ? consultations : acute;
}

const FormDecl& acuteForm(AcuteKind kind) {
    static const FormDecl acute = makeForm(AcuteKind::Acute);
    static const FormDecl consultations = makeForm(AcuteKind::Consultation);
    return consultation(kind) ? consultations : acute;
}

}  // namespace patients

// The list procedures run a browse, the UPDATE ones the form that those lists name.
void PACIENTESAGUDOS() { sh::browse::runBrowse(patients::acuteList(patients::AcuteKind::Acute)); }
void UPDATEPACIENTESAGUDOS() { sh::browse::runForm(patients::acuteForm(patients::AcuteKind::Acute)); }
void CONSULTASIOSFA() { sh::browse::runBrowse(patients::acuteList(patients::AcuteKind::Consultation)); }
void UPDATECONSULTASIOSFA() { sh::browse::runForm(patients::acuteForm(patients::AcuteKind::Consultation)); }

}  // namespace matriz
