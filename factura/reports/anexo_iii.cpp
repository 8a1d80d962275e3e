/*
 * Prints the monthly statistics sheet: one sheet band for each invoice line of kind 0. Each sheet
 * is filled from the line, the patient, the document type and the patient's module record. check
 * receives the taken lines. It empties the list when the centre file holds no records. Otherwise
 * it stops the report at the first line missing the patient, the document type, the module, the
 * person in charge or that person's address, after a message naming the patient. begin fills only
 * the centre's name and code, which the page header prints.
 */
#include "factura/reports/anexo_iii.h"

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/tipo_doc.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;

namespace {

const auto& F() { return rec::FacCue(); }

ReportDefinition definition() {
    ReportDefinition d;
    d.title = "ANEXO III";
    Sheet h("pageHeader", 24);
    h.value(0, 0, 14, "centreCode", arial(12, true));
    // The centre name is centred across the 174 mm after the code.
    h.value(16, 0, 174, "centreName", arial(16, true), Align::Center);
    h.label(85, 8, "ANEXO III", arial(12, true));
    h.label(30, 14, "Planilla de información estadística mensual correspondiente al periodo:", arial(9, true));
    h.value(140, 14, 40, "period", arial(9, true));
    h.line(0, 20, 190, 20);
    d.pageHeader = h.band();

    Sheet s("sheet", 74);
    s.label(2, 1, "Paciente:").value(40, 1, 120, "name", arial(8, true));
    s.label(2, 5.5, "Tipo y Nro. de Documento:").value(40, 5.5, 10, "docType").value(51, 5.5, 40, "docNumber");
    s.label(2, 10, "Domicilio actual:").value(40, 10, 140, "address");
    s.label(2, 14.5, "Tel. / Celular:").value(40, 14.5, 140, "phone");
    s.label(2, 19, "email:").value(40, 19, 140, "email");
    s.label(2, 23.5, "Nro. de sesiones:").value(40, 23.5, 8, "sessions", arial(8), Align::Right);
    s.label(60, 23.5, "Nro. de ausencias:").value(90, 23.5, 8, "absences", arial(8), Align::Right);
    // The cause wraps inside a box 16 mm high, ending at 44 mm, just above the next row at 45 mm.
    s.label(2, 28, "Causa:").wrapped(40, 28, 148, 16, "cause");
    s.label(2, 45, "Persona a cargo:").value(40, 45, 140, "carer");
    s.label(2, 49.5, "Domicilio persona a cargo:").value(40, 49.5, 140, "carerAddress");
    s.label(2, 54, "Tel./Cel. persona a cargo:").value(40, 54, 140, "carerPhone");
    s.line(120, 66, 185, 66);
    s.label(135, 67, "Reponsable de la unidad");
    s.line(0, 73, 190, 73);
    d.details.push_back(s.band());
    return d;
}

const std::vector<const rt::FileDef*>& files() {
    static const std::vector<const rt::FileDef*> list = {&rec::Centros(), &rec::PacModul(), &rec::Pacientes(),
                                                         &rec::TipoDoc()};
    return list;
}

// Looks up the document type by the line's TIPODOC through KeyCodigo; the result is empty when no
// record matches.
std::optional<rt::Record> documentOf(const rt::Record& l) {
    const auto& T = rec::TipoDoc();
    return lookUp(T, T.KeyCodigo, [&](rt::Record& r) { r.set(T.CODIGO, l.getLong(F().TIPODOC)); });
}

}  // namespace

AnexoIII::AnexoIII(long code, long period) : InvoiceReport({code, period, 0, 0}, files(), definition()) {
    // The period prints through a date picture.
    run("period", rt::format(period, "@d14b"));
}

// Only lines of kind 0 get a sheet.
bool AnexoIII::takes(const rt::Record& line) const { return line.getLong(F().FACTURA) == 0; }

void AnexoIII::check(std::vector<rt::Record>& lines) {
    // Without any centre the sheet has nobody to belong to: nothing prints.
    if (rt::fileOf(rec::Centros()).records() == 0) return lines.clear();
    const auto& PM = rec::PacModul();
    for (const rt::Record& l : lines) {
        const char* missing = nullptr;
        std::optional<rt::Record> module;
        // The checks run in this order, and the first one that fails picks the message.
        if (!patientOfLine(l))
            missing = "Error al localizar datos del Paciente: ";
        else if (!documentOf(l))
            missing = "Error al localizar Tipo de Documento del paciente: ";
        else if (!(module = moduleOfLine(l)))
            missing = "Error al localizar MODULO ESPECIAL DE FACTURACIÓN del paciente: ";
        else if (rt::clip(module->getString(PM.PERSONAACARGO)).empty())
            missing = "No se ha ingresado la persona a cargo del paciente: ";
        else if (rt::clip(module->getString(PM.DIRECCIONACARGO)).empty())
            missing = "No se ha ingresado el domicilio de la persona a cargo del paciente: ";
        if (!missing) continue;
        rt::message(std::string(missing) + std::string(rt::clip(l.getString(F().NOMBRE))) +
                    " ... abortando impresión ....");
        // Stopping at the first incomplete line means no sheet of the batch prints.
        throw ReportStopped{};
    }
}

void AnexoIII::begin() {
    // When no centre record is found, the name and code are left unset.
    if (auto c = centreRecord(centre())) {
        run("centreName", rt::format(c->getString(rec::Centros().NOMBREEST), "@s80"));
        run("centreCode", rt::format(c->getLong(rec::Centros().CODIGOCENTRO), "@n_4"));
    }
}

void AnexoIII::printLine(const rt::Record& l) {
    const auto& P = rec::Pacientes();
    const auto& PM = rec::PacModul();
    // The records are looked up again for each line; each block of fields is filled only when its
    // record is found.
    const auto patient = patientOfLine(l);
    const auto module = moduleOfLine(l);
    const auto document = documentOf(l);
    line("name", rt::format(l.getString(F().NOMBRE), "@s50"));
    if (document) line("docType", rt::format(document->getString(rec::TipoDoc().DOCUMENTO), "@s5"));
    line("docNumber", rt::format(l.getString(F().NRODOC), "@s20"));
    if (patient) {
        line("address", rt::format(patient->getString(P.DOMICILIO), "@s50"));
        line("phone", rt::format(patient->getString(P.TELEFONO), "@s50"));
        line("email", rt::format(patient->getString(P.EMAIL), "@s100"));
    }
    line("sessions", rt::format(l.getLong(F().SESIONES), "@n_2b"));
    if (module) {
        line("absences", rt::format(module->getLong(PM.AUSENCIAS), "@n_2"));
        line("cause", std::string(rt::clip(module->getString(PM.CAUSAAUSENCIAS))));
        line("carer", rt::format(module->getString(PM.PERSONAACARGO), "@s100"));
        line("carerAddress", rt::format(module->getString(PM.DIRECCIONACARGO), "@s80"));
        line("carerPhone", rt::format(module->getString(PM.TELEFONOACARGO), "@s60"));
    }
    layout().printDetail("sheet");
}

void ANEXOIII(long code, long period) {
    AnexoIII report(code, period);
    // Runs the report with a preview prompt and a settings file name.
    runInvoiceReport(report, {"VISTA PREVIA", "Desea realizar una pre-vizualización del reporte ?", "CPCSRPTS.INI"});
}

}  // namespace factura::reports
