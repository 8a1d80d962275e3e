/*
 * Prints two kinds of sworn transport declaration from an invoice's lines. DeclaracionProfe takes
 * lines of FACTURA 3 and prints one signed page per line: the patient's document, address,
 * locality and province, and the module's kilometres to the centre. Its heading is the programme
 * name, or the coverage's name when kind is 2. DeclaracionOld takes lines of FACTURA 3 or 4. It
 * prints the invoice and centre headers once, then one block per line saying whether the patient
 * lives in the urban or inter-urban radius. It counts those blocks and the kilometres into totals
 * printed at the report's end. Both fill InvoiceReport's hooks: takes picks the lines, begin sets
 * the per-report texts, and printLine fills and prints each block.
 */
#include "factura/reports/transport_declarations.h"

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "factura/reports/report_texts.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/etiologias.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/profesionales.h"
#include "records/provincias.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;

namespace {

// Short accessors for the file definitions this file reads most.
const auto& F() { return rec::FacCue(); }
const auto& P() { return rec::Pacientes(); }
const auto& PM() { return rec::PacModul(); }

// Default heading. It stays unless begin finds the coverage for kind 2.
constexpr const char* kProgramme = "PROGRAMA FEDERAL INCLUIR SALUD";

// One page header and one detail band named "declaration". Its value names are the keys that run()
// and line() fill in the constructor, begin and printLine.
ReportDefinition profeDefinition() {
    ReportDefinition d;
    d.title = "Declaración Jurada de Traslados";
    Sheet h("pageHeader", 22);
    h.value(0, 0, 190, "heading", Font{"Arial", 16, true}, Align::Center);
    h.label(0, 10, "Declaración Jurada de Traslados", arial(12, true));
    h.label(150, 11, "Impreso:", arial(8, true)).value(164, 11, 26, "printed");
    h.line(0, 18, 190, 18);
    d.pageHeader = h.band();

    const Font text = arial(10);
    Sheet s("declaration", 150);
    s.value(10, 10, 100, "name", arial(10, true)).label(115, 10, "DNI NRO: ", text).value(135, 10, 45, "document", text);
    s.label(10, 20, "EN MI CARACTER DE PACIENTE EN TRATAMIENTO DE DIÁLISIS CRÓNICA EN EL CENTRO", text);
    s.value(10, 30, 110, "centreName", arial(10, true)).label(122, 30, ", MANIFIESTO QUE ACEPTO ", text);
    s.label(10, 40, "EL SERVICIO DE TRASLADO QUE BRINDA EL ESTABLECIMIENTO, A CUYO EFECTO DECLARO", text);
    s.label(10, 50, "BAJO JURAMENTO QUE MI DOMICILIO ES", text).value(84, 50, 100, "address", text);
    s.label(10, 60, "DE LA LOCALIDAD DE", text).value(48, 60, 100, "locality", text);
    s.label(10, 70, "PROVINCIA DE", text).value(37, 70, 50, "province", text);
    s.label(88, 70, "Y QUE LA DISTANCIA DEL CENTRO DE DIÁLISIS A MI ", text);
    s.label(10, 80, "DOMICILIO ES DE ", text).value(42, 80, 18, "distance", text, Align::Right).label(62, 80, "KMS.", text);
    s.label(10, 90, "ASIMISMO, ME OBLIGO A COMUNICAR DENTRO DE LAS 48 HRS. CUALQUIER CAMBIO QUE SE ", text);
    s.label(10, 100, "PRODUZCA EN EL LUGAR DE RESIDENCIA.", text);
    s.value(10, 110, 100, "blank", text);
    s.line(120, 135, 180, 135).label(132, 136, "Firma del Paciente", text);
    s.line(10, 135, 70, 135).label(25, 136, "Firma y Sello", text).label(18, 141, "Director Médico Centro", text);
    d.details.push_back(s.band());
    return d;
}

const std::vector<const rt::FileDef*>& profeFiles() {
    static const std::vector<const rt::FileDef*> list = {&rec::Pacientes(), &rec::PacModul(), &rec::Provincias(),
                                                         &rec::Mutuales(),  &rec::Centros(),  &rec::Ciudad()};
    return list;
}

}  // namespace

// The print date and the default heading are set once here, before begin can replace the heading.
DeclaracionProfe::DeclaracionProfe(long code, int coverage, int kind, long today)
    : InvoiceReport({code, 0, coverage, 0}, profeFiles(), profeDefinition()), kind_(kind) {
    run("printed", rt::format(today, "@d6b"));
    run("heading", kProgramme);
}

// Only FACTURA 3 lines get a declaration page.
bool DeclaracionProfe::takes(const rt::Record& l) const { return l.getLong(F().FACTURA) == 3; }

void DeclaracionProfe::begin() {
    // With kind 2 and a coverage row found, the heading becomes the coverage's clipped name.
    // Otherwise the programme name set in the constructor stays.
    if (kind_ == 2)
        if (auto m = coverageRecord(args().coverage)) run("heading", std::string(rt::clip(m->getString(rec::Mutuales().NOMBRE))));
    if (auto c = centreRecord(centre())) run("centreName", rt::format(c->getString(rec::Centros().NOMBREEST), "@s60"));
}

void DeclaracionProfe::printLine(const rt::Record& l) {
    line("name", rt::format(l.getString(F().NOMBRE), "@s50"));
    // The document, address, locality and province are set only when patientOfLine finds the
    // patient. The province name is clipped and then cut to 25 characters.
    if (auto p = patientOfLine(l)) {
        line("document", rt::format(p->getString(P().NRODOC), "@s20"));
        line("address", rt::format(p->getString(P().DOMICILIO), "@s50"));
        line("locality", rt::format(p->getString(P().LOCALIDAD), "@s50"));
        line("province", std::string(rt::cut(rt::clip(provinceName(long(p->getLong(P().PROVINCIA)))), 25)));
    }
    rt::Decimal distance;
    // The distance stays default-constructed when the line has no billing module.
    if (auto m = moduleOfLine(l)) distance = m->getDecimal(PM().KMSCENTRO);
    line("distance", rt::format(distance, "@n6.2"));
    layout().printDetail("declaration");
    layout().endPage();  // each declaration is signed on a page of its own
}

// Stamps the run with today's date, shown on the header as "printed".
void REPORTDECJURPACPROFE(long code, int coverage, int kind) {
    DeclaracionProfe report(code, coverage, kind, rt::today());
    runInvoiceReport(report, {"VISTA PREVIA", "DESEA PREVISUALIZAR EL REPORTE", "CPCSRPTS.INI"});
}

namespace {

// Used both as the report's title and as the title passed to invoiceHeaderTexts.
constexpr const char* kOldTitle = "DECLARACIÓN JURADA DE TRASLADOS";

// Reuses the shared invoice page header and centre block. It adds a patient band per line, a
// totals band printed once at the report's end, and a blank page footer.
ReportDefinition oldDefinition() {
    ReportDefinition d;
    d.title = kOldTitle;
    d.pageHeader = invoicePageHeader();
    d.details.push_back(centreBlock());
    Sheet s("patient", 30);
    s.label(2, 1, "Paciente:").value(16, 1, 80, "name", arial(8, true));
    s.label(100, 1, "Código de alta:").value(122, 1, 30, "admission", arial(8, true));
    s.label(2, 6, "Nro. Afil.:").value(16, 6, 30, "affiliate");
    s.label(100, 6, "Sesiones por mes:").value(130, 5, 10, "sessions", arial(12, true), Align::Right);
    s.value(0, 11, 190, "radius", arial(12, true), Align::Center);
    // The distances print as the module holds them; their labels only for an inter-urban module.
    s.value(80, 18, 14, "km", arial(8), Align::Right).value(95, 23, 14, "kmNearest", arial(8), Align::Right);
    s.label(2, 18, "Kms. distantes del domicilio del paciente al Centro:");
    s.label(100, 18, "SOLO DISTANCIA DE IDA", arial(8, true));
    s.label(2, 23, "Kms. distantes del domicilio del paciente al Centro más próximo:");
    // This is the name printLine toggles with show(), so the distance labels appear only for
    // inter-urban patients.
    s.named("distanceLabels", 3);
    s.line(0, 28.5, 190, 28.5);
    d.details.push_back(s.band());
    Sheet e("totals", 24);
    e.line(0, 1, 190, 1);
    e.label(2, 3, "Total Pacientes Urbanos:").value(60, 3, 15, "urban", arial(8), Align::Right);
    e.label(2, 8, "Total Pacientes Inter-Urbanos:").value(60, 8, 15, "interUrban", arial(8), Align::Right);
    e.label(2, 13, "Total Afiliados:").value(60, 13, 15, "blocks", arial(8), Align::Right);
    e.label(100, 3, "Total Kms. a facturar:", arial(8, true)).value(150, 3, 20, "kmTotal", arial(8, true), Align::Right);
    d.reportEnd = e.band();
    d.pageFooter = blankPageFooter();
    return d;
}

const std::vector<const rt::FileDef*>& oldFiles() {
    static const std::vector<const rt::FileDef*> list = {&rec::Pacientes(), &rec::Etiologias(), &rec::Centros(),
                                                         &rec::Mutuales(),  &rec::PacModul(),   &rec::Ciudad(),
                                                         &rec::Provincias(), &rec::Profesionales()};
    return list;
}

}  // namespace

// setTotals runs here so the totals texts hold the starting counts before any line is printed.
DeclaracionOld::DeclaracionOld(long code, long period, long today)
    : InvoiceReport({code, period, 0, 0}, oldFiles(), oldDefinition()), today_(today) {
    setTotals();
}

// Kind 3 lines are counted inter-urban and kind 4 urban in printLine.
bool DeclaracionOld::takes(const rt::Record& l) const {
    const long kind = long(l.getLong(F().FACTURA));
    return kind == 3 || kind == 4;
}

void DeclaracionOld::begin() {
    const auto set = [this](const std::string& n, const std::string& v) { run(n, v); };
    // The header is built from the first line's coverage, not from the report's argument, which
    // carries none.
    const rt::Record& first = current();
    InvoiceArgs header = args();
    header.coverage = int(first.getLong(F().CODIGOMUTUAL));
    header.presentation = -1;  // the page header takes the line's presentation below
    invoiceHeaderTexts(header, today_, kOldTitle, set);
    // Replaces the presentation name from the header with the first line's presentation text.
    run("presentationName", presentationText(long(first.getLong(F().PRESENTACION))));
    // Overwrites the header's run date with the short "@d6b" form.
    run("printed", rt::format(today_, "@d6b"));
    if (auto c = centreRecord(centre())) centreTexts(*c, set);
    // The centre block is printed once, here. It prints even when the centre's row is missing, and
    // then its texts are not set by this call.
    layout().printDetail("centre");
}

// Rewrites all four totals texts from the running counts, so the report-end band shows whatever
// the last call left.
void DeclaracionOld::setTotals() {
    run("urban", rt::format(totals_.urban, "@n4"));
    run("interUrban", rt::format(totals_.interUrban, "@n4"));
    run("blocks", rt::format(totals_.blocks, "@n_4b"));
    run("kmTotal", rt::format(totals_.km, "@n4"));
}

void DeclaracionOld::printLine(const rt::Record& l) {
    // The page header names the invoice's presentation; a number past the complements keeps it.
    if (std::string text = presentationText(long(l.getLong(F().PRESENTACION))); !text.empty())
        run("presentationName", text);
    // p starts cleared, so a line with no patient row prints the cleared record's name, code,
    // sessions and affiliate.
    rt::Record p(P().decl());
    p.clear();
    if (auto found = patientOfLine(l)) p = *found;
    line("name", rt::format(p.getString(P().NOMBRE), "@s50"));
    line("admission", rt::format(p.getString(P().CODIGOALTA), "@s20"));
    line("sessions", rt::format(p.getLong(P().SESIONESMES), "@n_2b"));
    // The affiliate decimal is truncated to a whole number before the picture splits it into
    // groups.
    line("affiliate", rt::format(p.getDecimal(P().NROAFILIADO).toLong(), "@p############-##p"));

    auto module = moduleOfLine(l);
    // A missing module counts as urban for the radius text. The totals below follow the line's
    // FACTURA kind, not the module.
    const bool urban = !module || module->getLong(PM().TIPOMODULO) == 1;
    line("radius", urban ? "Paciente domiciliado dentro del radio URBANO"
                         : "Paciente domiciliado dentro del radio INTER-URBANO");
    show("distanceLabels", !urban);
    // The kilometre values are set only when a module exists. Their labels show only for
    // inter-urban modules.
    if (module) {
        line("km", rt::format(module->getDecimal(PM().KMSCENTRO), "@n_5b"));
        line("kmNearest", rt::format(module->getLong(PM().KMSCENTROPROXIMO), "@n_5b"));
    }

    const long kind = long(l.getLong(F().FACTURA));
    if (kind == 3) {
        ++totals_.interUrban;
        // Only kind 3 lines add kilometres, read from the number in the clipped CLAVE text. For
        // example, "12.50" adds 12.50, and text holding no number adds 0.
        totals_.km += numberIn(std::string(rt::clip(l.getString(F().CLAVE))));
    } else {
        ++totals_.urban;
    }
    // Every printed block counts, whichever kind it is. The totals are rewritten before the band
    // prints.
    ++totals_.blocks;
    setTotals();
    layout().printDetail("patient");
}

// The invoice code and period pick the lines. No coverage is passed, so begin takes it from the
// first line.
void DECLARACIONJURADAOLD(long code, long period) {
    DeclaracionOld report(code, period, rt::today());
    runInvoiceReport(report);
}

}  // namespace factura::reports
