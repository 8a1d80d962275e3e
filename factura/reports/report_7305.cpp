/*
 * Builds and prints the Annex IV billing report for coverage 7305, and decides which invoice lines
 * each report kind prints. The layout is a centre block followed by one 23 mm patient block per
 * printed line. Report7305 receives each invoice line through printLine, which fills the patient
 * and line texts and counts the patient before prints7305 decides whether the block is printed.
 * Printed amounts accumulate in total_, which is republished as "total" after every printed line.
 * printReports7305 reads the invoice header in FactCab's current record and passes kind 2
 * (dialysis) and then kind 4 (transport) to a caller-supplied printer.
 */
#include "factura/reports/report_7305.h"

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "factura/reports/report_texts.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/complementos.h"
#include "records/etiologias.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "records/parametros.h"
#include "records/profesionales.h"
#include "records/provincias.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;

namespace {

// Short accessors for the invoice-line and patient record layouts that printLine reads.
const auto& F() { return rec::FacCue(); }
const auto& P() { return rec::Pacientes(); }

// Shared by the empty-code and unknown-code branches of amountLabel7305, so both fall back to the
// same text.
constexpr const char* kDefaultAmountLabel = "Importe facturado:";

// One "line" band is printed per selected invoice line, after the shared annex page header and the
// centre block. The closing band is given "patients", so it shows the count that printLine
// republishes for every line.
ReportDefinition definition() {
    ReportDefinition d;
    d.title = "Reporte de Facturación  -  Anexo 4 -";
    d.pageHeader = annexPageHeader(true);
    d.details.push_back(centreBlock());
    Sheet s("line", 23);
    s.label(2, 0.5, "Paciente:").value(16, 0.5, 22, "affiliateText").value(38, 0.5, 70, "name", arial(8, true));
    s.label(108, 0.5, "C.U.I.T.:").value(121, 0.5, 26, "cuit");
    s.label(148, 0.5, "Aut.").value(156, 0.5, 34, "authorisation");
    s.label(2, 5, "Dirección:").value(16, 5, 170, "address");
    s.label(2, 9.5, "Edad:").value(10, 9.5, 6, "age", arial(8), Align::Right).value(17, 9.5, 10, "ageUnit");
    s.label(30, 9.5, "Sexo:").value(38, 9.5, 16, "sex");
    s.label(58, 9.5, "Tipo Diálisis:").value(78, 9.5, 24, "dialysisType");
    s.label(105, 9.5, "CF:").value(111, 9.5, 20, "code");
    // The count of 2 puts both the kilometre label and its value under "km", so showing or hiding
    // "km" affects both; "acuteMark" below names only its single value.
    s.label(2, 14, "Cant. Kms.:").value(18, 14, 16, "km", arial(8), Align::Right).named("km", 2);
    s.label(36, 14, "Sesiones:").value(50, 14, 6, "sessions", arial(8), Align::Right);
    s.value(58, 14, 36, "acuteMark", arial(8, true)).named("acuteMark");
    s.value(94, 14, 74, "amountLabel", arial(8, true), Align::Right).value(170, 14, 20, "amount", arial(8), Align::Right);
    s.line(0, 19, 190, 19);
    d.details.push_back(s.band());
    d.reportEnd = closingTotals("patients");
    d.pageFooter = blankPageFooter();
    return d;
}

}  // namespace

// The code is trimmed first, so " A " gives the same label as "A". Any other non-empty code is
// read as a number: "3" gives the catheter-replacement label, while "9" falls back to the default
// label.
std::string amountLabel7305(const std::string& treatment) {
    const std::string code(rt::clip(treatment));
    if (code == "A" || code == "B") return "Hemodiálisis";
    if (code.empty()) return kDefaultAmountLabel;
    switch (numberIn(code).toLong()) {
    case 1: return "Colocación de Cateter y Entrenamiento Mensual:";
    case 2: return "Tratamiento Mensual:";
    case 3: return "ReColocación de Cateter:";
    case 4: return "Tratamiento Mensual-DPA:";
    case 5: return "Acceso Vascular Definitivo Funcional :";
    default: return kDefaultAmountLabel;  // the line's own label, never the line before's
    }
}

// Kinds 2 and 4 are the two that printReports7305 requests; any other kind leaves the report title
// empty.
std::string title7305(int kind) {
    if (kind == 2) return "PACIENTES EN DIÁLISIS";
    if (kind == 4) return "PACIENTES EN DIÁLISIS - TRASLADOS";
    return {};
}

// Kind 0 prints every line. Kinds 1 to 4 pair a line concept with a patient status; for example,
// kind 3 prints only concept 2 with status 1. Kind 4 also prints every concept-22 line whatever
// its status, and an unknown kind prints nothing.
bool prints7305(int kind, long lineConcept, long status) {
    switch (kind) {
    case 0: return true;
    case 1: return lineConcept == 1 && status == 1;
    case 2: return lineConcept == 1 && status == 2;
    case 3: return lineConcept == 2 && status == 1;
    case 4: return (lineConcept == 2 && status == 2) || lineConcept == 22;
    default: return false;
    }
}

// Types 1 to 5 index the table as type-1, so type 2 gives "HD"; 0, negative numbers and values
// above 5 give an empty text.
std::string dialysisType7305(long type) {
    static const char* const names[] = {"DPCA", "HD", "HEMO-ACETATO", "DPI", "DPA"};
    return type >= 1 && type <= 5 ? names[type - 1] : "";
}

// Both named items start hidden, and only printLine shows them, for the lines that need them. The
// report-wide texts are published here, so the header and closing band have values before any line
// prints.
Report7305::Report7305(InvoiceArgs args, double voucher, int kind, long today)
    : InsurerReport(std::move(args), patientReportFiles(), definition(), today), kind_(kind) {
    itemDefault("km", false);
    itemDefault("acuteMark", false);
    run("title", "Reporte de Facturación  -  Anexo 4 -");
    run("reportTitle", title7305(kind));
    run("voucher", rt::format(voucher, "@p####-########p"));
    run("total", rt::format(total_, "@n14.2b"));
}

// Everything up to the patient count runs for every line, so "patients" covers the whole invoice.
// The name, amount and running total are written only for lines that the kind selects.
void Report7305::printLine(const rt::Record& l) {
    const rt::Record p = patientRecord(l);
    const long coverage = long(l.getLong(F().CODIGOMUTUAL));
    patientTexts(p);
    line("dialysisType", dialysisType7305(long(p.getLong(P().TIPODIALISIS))));
    presentationTitle(l, false);
    // Every line of the invoice counts its patient, printed or not.
    countPatient(l);
    run("patients", rt::format(patients(), "@n_4b"));
    line("amountLabel", amountLabel7305(l.getString(F().OTROTEXTO1)));
    const std::string affiliate = rt::numberText(l.getDecimal(F().CODIGOAFILIADO));
    // Coverage 5002 shows the affiliate number text, a dash and the trimmed letter; other
    // coverages show the number text alone.
    line("affiliateText", coverage == 5002 ? affiliate + "-" + std::string(rt::clip(l.getString(F().LETRA))) : affiliate);
    // Patient type 3 takes precedence over invoice kind 5. When neither applies, the mark's
    // visibility and text are left as they were.
    if (l.getLong(F().TIPOPACIENTE) == 3) {
        show("acuteMark", true);
        line("acuteMark", "PACIENTE AGUDO");
    } else if (l.getLong(F().FACTURA) == 5) {
        show("acuteMark", true);
        line("acuteMark", "Diálisis Agudas");
    }
    const long lineConcept = long(l.getLong(F().OTRONUMAUX1));
    if (!prints7305(kind_, lineConcept, long(l.getLong(F().OTRONUMAUX2)))) return;
    // Kilometres are filled only for coverage 7305 in kinds 3 and 4, and are made visible only in
    // kind 4.
    if (coverage == 7305 && (kind_ == 3 || kind_ == 4)) {
        line("km", rt::format(l.getDecimal(F().AUX9), "@n_8.2b"));
        if (kind_ == 4) show("km", true);
    }
    line("name", rt::format(l.getString(F().NOMBRE), "@s50"));
    line("cuit", rt::format(l.getString(F().CUIL), "@p##-########-#p"));
    line("authorisation", rt::format(l.getString(F().OTROTEXTO2), "@s100"));
    line("code", rt::format(l.getString(F().CLAVE), "@s10"));
    line("sessions", rt::format(l.getLong(F().SESIONES), "@n_2b"));
    // The same decimal value is both printed and added to the total, so the printed lines and the
    // total agree.
    const rt::Decimal amount = cents(l.getReal(F().IMPORTE));
    line("amount", rt::format(amount, "@n10.2b"));
    total_ += amount;
    run("total", rt::format(total_, "@n14.2b"));
    printBlock("line");
}

// Builds the report with today's date and passes it to the shared runner, together with the
// preview question's window title and prompt.
void IMPFACTURA7305(long code, long period, int coverage, int presentation, double voucher, int kind) {
    Report7305 report({code, period, coverage, presentation}, voucher, kind, rt::today());
    runInvoiceReport(report, {"Vista Previa", "Desea previsualizar el reporte ?"});
}

// Returns false after the message, without reading any file, when neither box is ticked.
bool printReports7305(const Reportes7305& choice, const Print7305& print) {
    if (!choice.dialysis && !choice.transport) {
        rt::message("Seleccione el reporte desea imprimir...muchas gracias");
        return false;
    }
    const auto& H = rec::FactCab();
    sh::OpenFiles open{&rt::fileOf(H)};
    const rt::Record h = rt::fileOf(H).rec();
    const InvoiceArgs args{long(h.getLong(H.CODIGO)), long(h.getLong(H.PERIODO)), int(h.getLong(H.COBERTURA)),
                           int(h.getLong(H.PRESENTACION))};
    // Voucher numbers are stored as text, so each one is trimmed and converted to a real before
    // being passed to the printer.
    const auto voucher = [&](const rt::Fld& f) { return rt::textToReal(rt::clip(h.getString(f))); };
    // Dialysis uses the invoice voucher with kind 2, and transport uses the transport voucher with
    // kind 4. With both boxes ticked there are two calls, dialysis first.
    if (choice.dialysis) print(args, voucher(H.NROCOMPROBANTE), 2);
    if (choice.transport) print(args, voucher(H.NROCOMPTRASLADOS), 4);
    return true;
}

}  // namespace factura::reports
