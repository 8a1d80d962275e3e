/*
 * Prints the ambulance transport report of one invoice, on top of InvoiceReport. definition() lays
 * out a page header, a centre block, one block per line and a closing totals band. takes() selects
 * the lines, begin() prints the first header with the centre block, and printLine() fills and
 * prints each line. Header and totals texts go through run(), a line's fields through line(). The
 * running total and the patient count grow as lines print, so the end band shows them for every
 * line printed.
 */
#include "factura/procedures/apross/ambulance_report.h"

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
#include "records/provincias.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::apross {

namespace {

using namespace rt::report;
using namespace reports;

const auto& F() { return rec::FacCue(); }
const auto& P() { return rec::Pacientes(); }

// A line is taken when its CLAVE reads as this number.
constexpr long kAmbulancePractice = 270320;
constexpr const char* kCatheter = "(Colocación Cateter LUMEN)";

ReportDefinition definition() {
    ReportDefinition r;
    r.title = "TRASLADOS EN AMBULANCIA";
    Sheet h("pageHeader", 36);
    h.value(0, 0, 190, "centreName", Font{"Bookman Old Style", 18, true, true}, Align::Center);
    h.line(0, 9, 190, 9);
    h.value(0, 10, 190, "subtitle", Font{"Arial", 10, true, false, true}, Align::Center);
    h.line(0, 15.5, 190, 15.5);
    h.label(0, 17, "Factura Nro.:", arial(8, true)).value(20, 17, 40, "voucher", arial(8, true));
    h.label(75, 17, "TRASLADOS EN AMBULANCIA", arial(10, true));
    h.label(150, 17, "Reporte de Facturación", arial(8, true));
    h.value(0, 23, 18, "coverageCode", arial(10, true)).value(18, 23, 120, "coverageName", arial(10, true));
    h.label(145, 23, "OBLIGATORIOS/VOLUNTARIOS", arial(8, true));
    h.label(0, 29, "Periodo:", arial(8, true)).value(13, 29, 30, "period", arial(8, true));
    r.pageHeader = h.band();
    // The centre block is the report's first detail band; begin() prints it by the name "centre".
    r.details.push_back(centreBlock());

    Sheet s("line", 47);
    s.label(3, 1, "Paciente:").value(19, 1, 70, "name", arial(8, true));
    // Named so that printLine can show it. The constructor starts it hidden, as it does kindLabel.
    s.value(92, 0, 50, "acuteLabel", arial(14, true)).named("acuteLabel");
    s.line(143, 0, 143, 34);
    s.label(146, 5, "Cod.Facturación:").value(168, 5, 22, "code");
    s.label(5, 6, "C.U.I.T.:").value(17, 6, 30, "cuit");
    s.label(3, 10, "Nro. Afil.:").value(15, 10, 26, "affiliate");
    s.label(42, 10, "Edad:").value(51, 10, 6, "age", arial(8), Align::Right).value(57, 10, 9, "ageUnit");
    s.label(66, 10, "Sexo:").value(74, 10, 17, "sex");
    s.label(92, 10, "Loc:").value(99, 10, 9, "postalCode").value(108, 10, 34, "locality");
    s.label(148, 14, "Código de alta:").value(168, 14, 22, "admission", arial(8, true));
    s.label(3, 15, "Diagnóstico:").value(20, 15, 100, "diagnosis");
    s.value(3, 19, 139, "clinicalHistory").value(3, 23, 139, "transplant");
    s.label(153, 25, "Sesiones :").value(168, 25, 8, "sessions", arial(8), Align::Right);
    s.label(3, 27, "Fecha Inscripción:").value(27, 27, 16, "inscriptionDate");
    s.label(60, 27, "Nro.Inscripción:").value(80, 27, 30, "inscriptionNumber");
    s.label(3, 32, "Motivos por el cual el paciente no puede transplantarse:").wrapped(75, 32, 113, 8, "reasons");
    s.value(50, 41, 93, "kindLabel", arial(8, true)).named("kindLabel");
    s.label(146, 41, "Importe Facturado:").value(171, 41, 19, "amount", arial(8), Align::Right);
    s.line(0, 46, 190, 46);
    r.details.push_back(s.band());

    Sheet t("totals", 42);
    t.line(0, 2, 190, 2);
    t.label(2, 4, "Total Afiliados:").value(25, 4, 12, "patients", arial(8), Align::Right);
    t.label(130, 4, "Total Facturado:", arial(8, true)).value(161, 4, 29, "total", arial(8, true), Align::Right);
    signerItems(t, 100, 14);
    r.reportEnd = t.band();
    return r;
}

const std::vector<const rt::FileDef*>& files() {
    static const std::vector<const rt::FileDef*> list = {
        &rec::AliasComplementos(), &rec::Centros(),    &rec::Ciudad(),     &rec::Etiologias(), &rec::FactCab(),
        &rec::Mutuales(),          &rec::Pacientes(),  &rec::Parametros(), &rec::Provincias()};
    return list;
}

// The key is read as text, turned into a decimal and then into a whole number, so it is matched by
// value, not by its characters.
long practiceOf(const rt::Record& l) { return long(rt::textToDecimal(l.getString(F().CLAVE)).toLong()); }

}  // namespace

// Coverages 52 and 54 set the acute mark for kind 3 and a kind label for kinds 4 and 46. Billing 1
// then sets the kind for kinds 1 to 4, overwriting any kind set before. Example: coverage 52, kind
// 3, billing 1 gives acute "PACIENTE AGUDO" and kind "AGUDO". Coverage 60, kind 46, billing 1
// gives neither label.
AmbulanceLabels ambulanceLabels(long coverage, long lineKind, long billing) {
    AmbulanceLabels labels;
    if (coverage == 52 || coverage == 54) {
        if (lineKind == 3) labels.acute = "PACIENTE AGUDO";
        if (lineKind == 4) labels.kind = kCatheter;
        if (lineKind == 46) labels.kind = "Traslado en Ambulancia";
    }
    if (billing == 1) {
        switch (lineKind) {
        case 1: labels.kind = "DIÁLISIS"; break;
        case 2: labels.kind = "TRASLADOS"; break;
        case 3: labels.kind = "AGUDO"; break;
        case 4: labels.kind = kCatheter; break;
        default: break;
        }
    }
    return labels;
}

AmbulanceReport::AmbulanceReport(long code, long period, long today)
    : InvoiceReport({code, period, 0, 0}, files(), definition()), today_(today) {
    // Both labels start hidden; a line shows a label only when ambulanceLabels gives it one.
    for (const char* item : {"acuteLabel", "kindLabel"}) itemDefault(item, false);
    // The period and the zero totals are set before any line prints, so these texts hold a value
    // from the start.
    run("period", rt::format(period, "@d14b"));
    run("patients", rt::format(0, "@n_4b"));
    run("total", rt::format(total_, "@n14.2b"));
}

// The invoice's lines of this centre whose practice, read as a number, is the ambulance's.
bool AmbulanceReport::takes(const rt::Record& l) const { return practiceOf(l) == kAmbulancePractice; }

void AmbulanceReport::headerOf(const rt::Record& l) {
    const long coverage = long(l.getLong(F().CODIGOMUTUAL));
    if (auto m = coverageRecord(coverage)) {
        run("coverageCode", "(" + rt::format(coverage, "@n_4") + ")");
        run("coverageName", rt::format(m->getString(rec::Mutuales().NOMBRE), "@s100"));
    } else {
        // Blanked so that a line whose coverage is not found does not print the previous line's
        // coverage.
        run("coverageCode", "");
        run("coverageName", "");
    }
    const auto& H = rec::FactCab();
    // The invoice header is looked up by the line's invoice code; when none is found, the voucher
    // prints empty.
    auto header = lookUp(H, H.KeyCodigoRelation, [&](rt::Record& r) { r.set(H.CODIGO, l.getLong(F().CODIGO)); });
    run("voucher", header ? std::string(rt::clip(header->getString(H.NROCOMPROBANTE))) : std::string());
    // A presentation with no name falls back to the report's own subtitle.
    run("subtitle", presentationName(long(l.getLong(F().PRESENTACION))).value_or("Traslados en Ambulancia"));
}

void AmbulanceReport::begin() {
    const auto set = [this](const std::string& n, const std::string& v) { run(n, v); };
    if (auto c = centreRecord(long(current().getLong(F().CENTRO)))) centreTexts(*c, set);
    signerTexts(centre(), set);
    // The first page's header prints with the centre's block, before the first line.
    headerOf(current());
    layout().printDetail("centre");
}

void AmbulanceReport::printLine(const rt::Record& l) {
    const long coverage = long(l.getLong(F().CODIGOMUTUAL));
    rt::Record p(P().decl());
    // A line with no patient prints its patient fields from this cleared record, not from the
    // previous line's patient.
    p.clear();
    if (auto found = patientOfLine(l)) p = *found;

    headerOf(l);
    line("name", rt::format(l.getString(F().NOMBRE), "@s50"));
    line("cuit", rt::format(l.getString(F().CUIL), "@p##-########-#p"));
    line("admission", rt::format(p.getString(P().CODIGOALTA), "@s20"));
    const AgeTexts age = ageTexts(long(p.getLong(P().FECHANACIMIENTO)), today_);
    line("age", age.number);
    line("ageUnit", age.unit);
    line("sex", sexText(long(p.getLong(P().SEXO))));
    line("postalCode", rt::format(p.getLong(P().CODPOSTAL), "@n_4b"));
    line("locality", rt::format(p.getString(P().LOCALIDAD), "@s50"));
    line("sessions", rt::format(l.getLong(F().SESIONES), "@n_2b"));
    line("diagnosis", etiologyName(long(p.getLong(P().ETIOLOGIA))));
    line("code", rt::format(l.getString(F().CLAVE), "@s10"));
    line("clinicalHistory", clinicalHistoryText(long(p.getLong(P().SOLICITAHC))));
    const TransplantTexts transplant =
        transplantTexts(long(p.getLong(P().TRANSPLANTABLE)), p.getString(P().MOTIVOSNOTRANSPLANTE));
    line("transplant", transplant.line);
    line("reasons", transplant.reasons);
    // The same amount is printed and added to the total, so the total matches the sum of the
    // printed amounts.
    const rt::Decimal amount = cents(l.getReal(F().IMPORTE));
    line("amount", rt::format(amount, "@n14.2b"));
    line("inscriptionDate", rt::format(p.getLong(P().FECHAINSCRIPCION), "@d6b"));
    line("inscriptionNumber", rt::format(p.getString(P().NROINSCRIPCION), "@s15"));
    line("affiliate", rt::format(p.getDecimal(P().NROAFILIADO).toLong(), "@p##############p"));

    const AmbulanceLabels labels =
        ambulanceLabels(coverage, long(l.getLong(F().OTRONUMAUX1)), long(l.getLong(F().FACTURA)));
    if (labels.kind) {
        show("kindLabel", true);
        line("kindLabel", *labels.kind);
    }
    if (labels.acute) {
        show("acuteLabel", true);
        line("acuteLabel", *labels.acute);
    }

    // Patients are told apart in memory: the scratch set the billing runs share is left alone.
    countPatient(l);
    total_ += amount;
    // Count and total are updated before the line prints, so after each line they cover every line
    // printed so far.
    run("patients", rt::format(patients(), "@n_4b"));
    run("total", rt::format(total_, "@n14.2b"));
    layout().printDetail("line");
}

void IMPAPROSSAMBULANCIA(long code, long period) {
    // Today's date is the reference for the patients' ages.
    AmbulanceReport report(code, period, rt::today());
    reports::runInvoiceReport(report);
}

}  // namespace factura::apross
