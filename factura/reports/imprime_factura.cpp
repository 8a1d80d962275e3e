/*
 * Prints the Anexo 4 invoice report: one block per invoice line with the patient's data, dialysis
 * kind, a status caption, transport kilometres and a captioned amount, followed by closing totals
 * by kind and a billed total. definition() builds the bands, the constructor hides the optional
 * items and sets the header texts, and begin() prints the centre block once. printLine refreshes
 * the header from each line, sorts the amount into at most one kind total by coverage, line kind
 * and marks, then reruns setTotals and prints the block. Two flags set by lines rename two totals
 * for the rest of the report.
 */
#include "factura/reports/imprime_factura.h"

#include <initializer_list>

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
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;

namespace {

const auto& F() { return rec::FacCue(); }
const auto& P() { return rec::Pacientes(); }

bool among(long v, std::initializer_list<long> values) {
    for (long x : values)
        if (x == v) return true;
    return false;
}

std::string money(const rt::Decimal& d, const char* picture) { return rt::format(d, picture); }

// Positions are in millimetres, with each row 4.5 mm below the last. The items passed to named()
// are the ones printLine shows and hides, and the constructor hides all five of them by default.
ReportDefinition definition() {
    ReportDefinition d;
    d.title = "Reporte de Facturación  -  Anexo 4 -";
    d.pageHeader = invoicePageHeader();
    d.details.push_back(centreBlock());

    Sheet s("line", 52);
    s.label(2, 0, "Paciente:").value(16, 0, 72, "name", arial(8, true));
    s.label(90, 0, "C.U.I.T.:").value(103, 0, 30, "cuit");
    s.label(136, 0, "Código de alta:").value(157, 0, 33, "admission", arial(8, true));
    s.label(2, 4.5, "Dirección:").value(16, 4.5, 120, "address");
    s.label(138, 4.5, "Nro. Afil.:").value(153, 4.5, 37, "affiliate");
    s.label(2, 9, "Edad:").value(10, 9, 7, "age", arial(8), Align::Right).value(18, 9, 12, "ageUnit");
    s.label(32, 9, "Sexo:").value(40, 9, 18, "sex");
    s.label(60, 9, "Tipo Diálisis:").value(79, 9, 26, "dialysisKind");
    s.label(108, 9, "Sesiones prescriptas:").value(138, 9, 6, "sessions", arial(8), Align::Right);
    s.label(150, 9, "Días:").value(158, 9, 32, "days").named("days", 2);
    s.label(2, 13.5, "Diagnóstico:").value(20, 13.5, 90, "diagnosis");
    s.value(120, 13, 70, "status", arial(12, true)).named("status");
    s.value(2, 18, 120, "clinicalHistory");
    s.value(124, 17.5, 66, "kindCaption", arial(12, true)).named("kindCaption");
    s.value(2, 22.5, 120, "transplant");
    s.label(2, 27, "Fecha Inscripción:").value(28, 27, 20, "inscriptionDate");
    s.label(52, 27, "Nro.Inscripción:").value(75, 27, 28, "inscriptionNumber");
    s.label(108, 27, "Sesiones Kms.:").value(128, 27, 16, "kmSessions", arial(8), Align::Right).named("kmSessions", 2);
    s.label(148, 27, "Kms. Declarados:").value(172, 27, 18, "kmDeclared", arial(8), Align::Right).named("kmDeclared", 2);
    s.label(2, 31.5, "Motivos por el cual el paciente no puede transplantarse:");
    // The no-transplant reasons wrap within a box 186 mm wide and 8 mm high.
    s.wrapped(2, 35.5, 186, 8, "reasons");
    s.value(2, 44.5, 30, "vat", arial(8, true));
    s.value(60, 44.5, 100, "amountLabel", arial(8, true), Align::Right);
    s.value(160, 44.5, 30, "amount", arial(8, true), Align::Right);
    // A rule 2 mm above the bottom of the 52 mm band separates one line's block from the next.
    s.line(0, 50, 190, 50);
    d.details.push_back(s.band());

    Sheet t("totals", 43);
    t.label(2, 2, "Total Afiliados:").value(45, 2, 12, "patients", arial(8), Align::Right);
    t.label(2, 7, "Total Diálisis:").value(45, 7, 35, "totalDialysis", arial(8), Align::Right);
    t.label(95, 7, "Total Traslados:").value(150, 7, 35, "totalTransport", arial(8), Align::Right);
    t.label(2, 12, "Total Traslados en Ambulancia:").value(45, 12, 35, "totalAmbulance", arial(8), Align::Right);
    // These captions are values, not labels, because setTotals changes their text as lines arrive.
    t.value(95, 12, 50, "otherLabel").value(150, 12, 35, "totalOther", arial(8), Align::Right);
    t.label(2, 17, "Total Agudos Internados:").value(45, 17, 35, "totalAcuteInpatient", arial(8), Align::Right);
    t.value(95, 17, 50, "covidLabel").value(150, 17, 35, "totalCovid", arial(8), Align::Right);
    t.label(95, 23, "Total Facturado:", arial(8, true)).value(150, 23, 35, "totalBilled", arial(8, true), Align::Right);
    signerItems(t, 2, 22);
    d.reportEnd = t.band();
    d.pageFooter = Band{"pageFooter", mm(5), {BandItem::label({0, 0, 0, mm(4)}, "", arial(8, true))}};
    return d;
}

}  // namespace

// For these coverages the amount caption follows the patient's dialysis type, and line kinds are
// sorted into totals by a separate scheme.
bool labelsByPatientType(long coverage) {
    return among(coverage, {7304, 7306, 7308, 7310, 7311, 7312, 7315, 7320, 7321, 7322, 7323, 7324, 24});
}

// The key is the line's TIPODIALISIS. Kinds 15 and 55 depend on coverage 7307, and an unlisted
// kind gives an empty text, which leaves printLine's default caption in place.
std::string amountLabelByKind(long kind, long coverage) {
    switch (kind) {
    case 1: return "Tratamiento Mensual-DPCA: ";
    case 11: return "DPCA(Colocación Cateter y Periodo de Entrenamiento): ";
    case 12: return "DPCA(Extración de cateter): ";
    case 13: return "DPCA(Recolocación de Cateter): ";
    case 14: return "DPCA(Cambio Set de Transferencia): ";
    case 15:
        return coverage == 7307 ? "DPCA(Control Mensual Mod. 3): "
                                : "DPCA(Extración y Recolocación de cateter simultáneo): ";
    case 17: return "Diálisis Peritoneal Agudo: ";
    case 5: return "Tratamiento Mensual-DPA: ";
    case 51: return "DPA(Colocación Cateter y Periodo de Entrenamiento): ";
    case 52: return "DPA(Extración de cateter): ";
    case 53: return "DPA(Recolocación de Cateter): ";
    case 54: return "DPA(Cambio Set de Transferencia): ";
    case 55:
        return coverage == 7307 ? "DPA(Control Mensual Mod. 3): " : "DPA(Extración y Recolocación de cateter simultáneo): ";
    case 2: return "Importe Facturado-HD: ";
    case 6: return "Importe Facturado-HDF: ";
    default: return {};
    }
}

ImprimeFactura::ImprimeFactura(InvoiceArgs args, long today)
    : InvoiceReport(args, patientReportFiles(), definition()), today_(today) {
    for (const char* item : {"status", "kindCaption", "kmSessions", "kmDeclared", "days"}) itemDefault(item, false);
    run("period", rt::format(args.period, "@d14b"));
    run("printed", rt::format(today, "@d6b"));
    run("title", "Reporte de Facturación  -  Anexo 4 -");
    setTotals();
}

// Called for the first line in begin and again for every line, so the header names the coverage
// and presentation of the latest line. A coverage with no record leaves the previous texts.
void ImprimeFactura::headerTexts(const rt::Record& l) {
    const long coverage = long(l.getLong(F().CODIGOMUTUAL));
    if (auto cov = coverageRecord(coverage)) {
        run("coverageCode", "(" + rt::format(coverage, "@n_4") + ")");
        run("coverageName", rt::format(cov->getString(rec::Mutuales().NOMBRE), "@s100"));
    }
    if (auto name = presentationName(long(l.getLong(F().PRESENTACION)))) run("presentationName", *name);
}

void ImprimeFactura::begin() {
    // The first page's header names the first line's coverage and presentation.
    headerTexts(current());
    // The centre block prints once, with the centre of the first line.
    const long centre = long(current().getLong(F().CENTRO));
    const auto set = [this](const std::string& n, const std::string& v) { run(n, v); };
    if (auto c = centreRecord(centre)) centreTexts(*c, set);
    // this-> is needed because the local centre shadows the member.
    signerTexts(this->centre(), set);
    layout().printDetail("centre");
}

// The flags are never reset, so once set they rename their totals for every later line and for the
// closing band.
void ImprimeFactura::setTotals() {
    run("patients", rt::format(patients(), "@n_4b"));
    run("totalDialysis", money(totals_.dialysis, "@n19.2b"));
    run("totalTransport", money(totals_.transport, "@n19.2b"));
    run("totalAmbulance", money(totals_.ambulance, "@n19.2"));
    run("totalOther", money(totals_.other, "@n18.2b"));
    run("totalAcuteInpatient", money(totals_.acuteInpatient, "@n18.2b"));
    run("totalCovid", money(totals_.covid, "@n18.2b"));
    run("totalBilled", money(totals_.billed, "@n20.2b"));
    // The labels follow what the invoice holds, whatever the order of its lines.
    run("otherLabel", acuteSeen_ ? "Total Agudos: " : "Total Otros:");
    run("covidLabel", vascularSeen_ ? "Total Acc. Vasc. Agudo: " : "Total Covid-19:");
}

void ImprimeFactura::printLine(const rt::Record& l) {
    const long coverage = long(l.getLong(F().CODIGOMUTUAL));
    const long presentation = long(l.getLong(F().PRESENTACION));
    const long kind = long(l.getLong(F().FACTURA));
    const long dialysisKind = long(l.getLong(F().TIPODIALISIS));
    // Clipped practice text, read both for the "C19" prefix and for the declared kilometres.
    const std::string practice(rt::clip(l.getString(F().CLAVE)));
    const rt::Decimal amount = cents(l.getReal(F().IMPORTE));

    rt::Record p(P().decl());
    p.clear();
    // Cleared first so a line with no patient prints blanks rather than the previous patient.
    if (auto found = patientOfLine(l)) p = *found;

    headerTexts(l);

    line("name", rt::format(l.getString(F().NOMBRE), "@s50"));
    line("cuit", rt::format(l.getString(F().CUIL), "@p##-########-#p"));
    patientBlockTexts(p, today_, [this](const std::string& n, const std::string& v) { line(n, v); });
    line("dialysisKind", dialysisKindText(presentation, dialysisKind, coverage));
    line("sessions", rt::format(l.getLong(F().SESIONES), "@n_2b"));
    // The line carries VAT when POSEEIVA reads as the decimal 1.
    line("vat", rt::textToDecimal(l.getString(F().POSEEIVA)) == rt::Decimal(1) ? "(Posee IVA)" : "");
    line("amount", money(amount, "@n18.2b"));
    line("days", rt::format(l.getString(F().OTROTEXTO2), "@s100"));
    // The days text is shown only for coverage 5321.
    show("days", coverage == 5321);

    // The status caption by coverage; the acute marking below has the last word.
    if (coverage == 7306) {
        show("status", true);
        line("status", kind == 5 ? "AGUDO" : kind == 55 ? "AGUDO INTERNADO" : "CRONICO");
    } else if (coverage == 7304 && dialysisKind == 6) {
        show("status", true);
        line("status", "HEMODIAFILTRACIÓN");
    } else if (coverage == 7333 || coverage == 7334) {
        show("status", true);
        if (kind == 55) line("status", "AGUDO INTERNADO");
    }

    std::string label = "Importe facturado:";
    rt::Decimal declaredKm, transportSessions;
    // Shows the kilometre items, takes the session count from the line and the declared kilometres
    // from the practice text, and adds the amount to transport. Other lines print both kilometre
    // values as zero under picture @n7.2B.
    const auto transportLine = [&] {
        show("kindCaption", true);
        line("kindCaption", "TRASLADOS");
        show("kmSessions", true);
        show("kmDeclared", true);
        transportSessions = rt::Decimal(long(l.getLong(F().SESIONES)));
        declaredKm = numberIn(practice);
        totals_.transport += amount;
    };
    // Kind 3 goes to transport, and a non-COVID kind 0 goes to dialysis. Kinds 5, 25 and 55 go to
    // other, covid and acute inpatient. Any other kind, and a kind 0 line whose practice starts
    // with "C19", joins no kind total, only the billed one.
    if (labelsByPatientType(coverage)) {
        const bool covid = practice.starts_with("C19");
        if (!covid) {
            switch (p.getLong(P().TIPODIALISIS)) {
            case 1: label = "Importe Facturado-DPCA "; break;
            case 5: label = "Importe Facturado-DPA "; break;
            case 2: label = "Importe Facturado-HD "; break;
            case 6: label = "Importe Facturado-HDF "; break;
            default: break;
            }
        } else {
            label = "Importe Facturado Módulo Covid-19: ";
        }
        if (kind == 3) {
            transportLine();
        } else if (kind != 0 || covid) {
            if (kind == 5) {
                totals_.other += amount;
                acuteSeen_ = true;
                label = "Importe Facturado-HD(Agudo) ";
            } else if (kind == 25) {
                totals_.covid += amount;
                show("kmDeclared", true);
            } else if (kind == 55) {
                totals_.acuteInpatient += amount;
            }
        } else {
            totals_.dialysis += amount;
        }
    } else {
        // Kinds 3, 17, 19 and 46 replace the caption taken from the dialysis kind. Kinds 17 and 19
        // join no kind total, and any unlisted kind goes to other.
        if (std::string byKind = amountLabelByKind(dialysisKind, coverage); !byKind.empty()) label = byKind;
        switch (kind) {
        case 3:
            transportLine();
            label = "Total Facturado por traslados:";
            break;
        case 0:
        case 6: totals_.dialysis += amount; break;
        case 17: label = "Colocación Cateter Doble Lumen: "; break;
        case 18:
            show("kindCaption", true);
            line("kindCaption", "Confección Acc. Vascular Agudo");
            totals_.covid += amount;
            // Kind 18 amounts go into the covid total, so this flag renames that total's caption.
            vascularSeen_ = true;
            break;
        case 19: label = "Cateter Doble Lumen: "; break;
        case 46:
            totals_.ambulance += amount;
            label = "Traslados en Ambulancia: ";
            break;
        default: totals_.other += amount; break;
        }
    }
    line("kmSessions", rt::format(transportSessions, "@n7.2B"));
    line("kmDeclared", rt::format(declaredKm, "@n7.2B"));

    std::string province = provinceName(long(p.getLong(P().PROVINCIA)));
    line("address", patientAddress(p.getString(P().DOMICILIO), long(p.getLong(P().CODPOSTAL)),
                                   p.getString(P().LOCALIDAD), province));

    // Each line is counted after it is classified, whatever its kind.
    countPatient(l);

    // Marks are compared after clipping and must match exactly.
    const std::string mark(rt::clip(l.getString(F().OTROTEXTO1)));
    if (mark == "PA" || mark == "Agudo") {
        show("status", true);
        line("status", "PACIENTE AGUDO");
    } else if (mark == "PED") {
        label += " - PEDIATRICO ";
    } else {
        show("status", false);
    }
    line("amountLabel", label);

    // Every line reaches the billed total, including those that joined no kind total.
    totals_.billed += amount;
    setTotals();
    layout().printDetail("line");
}

void IMPRIMEFACTURA(long code, long period, int coverage, int presentation) {
    // The coverage and presentation fill the third and fourth invoice arguments; the family
    // reports pass zeros there.
    ImprimeFactura report({code, period, coverage, presentation}, rt::today());
    runInvoiceReport(report, {"Vista Previa", "Desea previsualizar el reporte ?"});
}

}  // namespace factura::reports
