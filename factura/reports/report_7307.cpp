/*
 * Builds and prints the Annex IV report for coverages 7307 and 7314, split by whether each line's
 * patient module is taxed: part 1 prints the untaxed lines, part 2 the taxed ones. For each line,
 * Report7307 looks up the module to decide which part it belongs to. Only for lines of the
 * selected part does it fill the patient, dialysis and treatment texts and add to the running
 * block count and total. The closing band reads that count and total as "blocks" and "total". The
 * two free functions turn record codes into the texts shown in the 46 mm patient block.
 */
#include "factura/reports/report_7307.h"

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "factura/reports/report_texts.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/complementos.h"
#include "records/etiologias.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/parametros.h"
#include "records/profesionales.h"
#include "records/provincias.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;

namespace {

const auto& F() { return rec::FacCue(); }
const auto& P() { return rec::Pacientes(); }
const auto& PM() { return rec::PacModul(); }

// The page header is built with annexPageHeader(false). The closing totals read "blocks", which
// printLine raises once per printed line.
ReportDefinition definition() {
    ReportDefinition d;
    d.title = "Reporte de Facturación  -  Anexo 4 -";
    d.pageHeader = annexPageHeader(false);
    d.details.push_back(centreBlock());
    Sheet s("line", 46);
    s.label(2, 0.5, "Paciente:").value(16, 0.5, 80, "name", arial(8, true));
    s.label(98, 0.5, "C.U.I.T.:").value(111, 0.5, 26, "cuit");
    s.label(140, 0.5, "Código de alta:").value(162, 0.5, 28, "admission", arial(8, true));
    s.label(2, 5, "Dirección:").value(16, 5, 98, "address");
    s.label(116, 5, "Número de Emisión de Orden:").value(156, 5, 34, "order");
    s.label(2, 9.5, "Nro. Afil.:").value(16, 9.5, 25, "affiliate");
    s.label(43, 9.5, "Edad:").value(51, 9.5, 6, "age", arial(8), Align::Right).value(58, 9.5, 10, "ageUnit");
    s.label(70, 9.5, "Sexo:").value(78, 9.5, 16, "sex");
    s.label(96, 9.5, "Tipo Diálisis:").value(115, 9.5, 36, "dialysisType");
    s.label(152, 9.5, "Sesiones prescriptas:").value(182, 9.5, 8, "sessions", arial(8), Align::Right);
    s.label(2, 14, "Diagnóstico:").value(20, 14, 70, "diagnosis");
    s.label(92, 14, "Días:").value(100, 14, 90, "days");
    s.value(2, 18.5, 180, "clinicalHistory").value(2, 23, 180, "transplant");
    s.label(2, 27.5, "Fecha Inscripción:").value(28, 27.5, 18, "inscriptionDate");
    s.label(48, 27.5, "Nro.Inscripción:").value(70, 27.5, 25, "inscriptionNumber");
    s.value(97, 27.5, 93, "treatment", arial(8, true));
    s.label(2, 32, "Motivos por el cual el paciente no puede transplantarse:");
    s.value(100, 32, 30, "vat", arial(8, true));
    s.label(135, 32, "Importe facturado:").value(165, 32, 25, "amount", arial(8), Align::Right);
    // The non-transplant reasons get an 8 mm high box that breaks into lines, instead of a single
    // 4 mm row.
    s.wrapped(2, 36.5, 186, 8, "reasons");
    s.line(0, 45, 190, 45);
    d.details.push_back(s.band());
    d.reportEnd = closingTotals("blocks");
    d.pageFooter = blankPageFooter();
    return d;
}

}  // namespace

// The acute flag picks the second column, so type 2 acute gives "HD/AGUDO". Types outside 1 to 6
// give an empty text, which still receives the mark when hiv is set. The result is cut to 20
// characters, so "HEMO-ACETATO / AGUDO", already 20 long, is left unchanged.
std::string dialysisType7307(long type, bool acute, bool hiv) {
    struct Row {
        const char* text;
        const char* acute;
    };
    static const Row rows[] = {{"DPCA", "DPCA/AGUDO"}, {"HD", "HD/AGUDO"}, {"HEMO-ACETATO", "HEMO-ACETATO / AGUDO"},
                               {"DPI", "DPI / AGUDO"}, {"DPA", "DPA/AGUDO"}, {"HDF", "HDF/AGUDO"}};
    std::string text = type >= 1 && type <= 6 ? (acute ? rows[type - 1].acute : rows[type - 1].text) : "";
    if (hiv) text = std::string(rt::cut(text + "/HIV+", 20));
    return text;
}

// A line of kind 30 gives "Ad. HIV+" whatever its module kind. Otherwise, module kinds 1 and 11 to
// 15 have labels, and any other kind gives an empty text.
std::string treatment7307(long moduleKind, long lineKind) {
    if (lineKind == 30) return "Ad. HIV+";
    switch (moduleKind) {
    case 1: return "Tratamiento Mensual";
    case 11: return "Preparación y Colocación de Cateter";
    case 12: return "Periodo Entrenamiento Módulo 2";
    case 13: return "Módulo Implante Peritoneal";
    case 14: return "Control Mensual Módulo 3 (Cambio Set de Transferencia)";
    case 15: return "Control Mensual Módulo 3";
    default: return {};
    }
}

// The title follows the part: 1 untaxed, 2 taxed, anything else blank. The block count and total
// are published at their starting values, so the closing band has text even when no line prints.
Report7307::Report7307(InvoiceArgs args, long today) : InsurerReport(std::move(args), patientReportFiles(), definition(), today) {
    run("title", "Reporte de Facturación  -  Anexo 4 -");
    run("reportTitle", this->args().part == 1   ? "PACIENTES NO GRAVADOS"
                       : this->args().part == 2 ? "PACIENTES GRAVADOS"
                                                : "");
    run("blocks", rt::format(blocks_, "@n_4b"));
    run("total", rt::format(total_, "@n14.2b"));
}

// The module lookup and presentationTitle run for every line. The patient lookup and all per-line
// texts run only for lines of the selected part.
void Report7307::printLine(const rt::Record& l) {
    auto module = moduleOfLine(l);
    // A GRAVADO other than 1 also counts as untaxed, so part 1 prints such lines and part 2 skips
    // them.
    const bool taxed = module && module->getLong(PM().GRAVADO) == 1;  // no module row: untaxed
    presentationTitle(l, false);
    // Prints when part is 1 and the line is untaxed, or part is 2 and the line is taxed; any other
    // part prints no line.
    if (!(args().part == 1 && !taxed) && !(args().part == 2 && taxed)) return;

    const rt::Record p = patientRecord(l);
    patientTexts(p);
    // CLAVE is trimmed and read as a number before the comparison, so surrounding padding does not
    // change the result.
    const bool hiv = numberIn(std::string(rt::clip(l.getString(F().CLAVE)))).toLong() == 276011;
    // The acute form comes from the patient record's type 3, while the treatment below uses the
    // line's own TIPODIALISIS and FACTURA fields.
    line("dialysisType", dialysisType7307(long(p.getLong(P().TIPODIALISIS)), p.getLong(P().TIPOPACIENTE) == 3, hiv));
    // The mark is set to an empty text when POSEEIVA is not 1, so a mark from an earlier printed
    // line does not remain.
    line("vat", numberIn(std::string(rt::clip(l.getString(F().POSEEIVA)))).toLong() == 1 ? "(Posee IVA)" : "");
    line("treatment", treatment7307(long(l.getLong(F().TIPODIALISIS)), long(l.getLong(F().FACTURA))));
    line("name", rt::format(l.getString(F().NOMBRE), "@s50"));
    line("cuit", rt::format(l.getString(F().CUIL), "@p##-########-#p"));
    line("order", rt::format(l.getString(F().OTROTEXTO2), "@s20"));
    line("days", rt::format(l.getString(F().OTROTEXTO2), "@s100"));
    line("sessions", rt::format(l.getLong(F().SESIONES), "@n_2b"));
    const rt::Decimal amount = cents(l.getReal(F().IMPORTE));
    line("amount", rt::format(amount, "@n12.2b"));
    // The count, total and their published texts are all updated before the block prints, so the
    // closing band matches the printed blocks.
    ++blocks_;
    total_ += amount;
    run("blocks", rt::format(blocks_, "@n_4b"));
    run("total", rt::format(total_, "@n14.2b"));
    printBlock("line");
}

// part is assigned after the four-field initialisation; the constructor and printLine read it back
// through args().
void IMPFACTURA7307(long code, long period, int coverage, int presentation, int part) {
    InvoiceArgs args{code, period, coverage, presentation};
    args.part = part;
    Report7307 report(args, rt::today());
    runInvoiceReport(report, {"Vista Previa", "Desea previsualizar el reporte ?"});
}

}  // namespace factura::reports
