/*
 * Prints Annex IV grouped by sub-index. load sorts the taken lines by sub-index; begin prints the
 * invoice header and the centre block, which carries the column headings. printLine opens a new
 * group whenever the sub-index changes: it closes the previous group with its sub-total band,
 * resets the sub-sums and prints a heading. Each line adds its amount to both the sub-index sums
 * and the run sums by its kind. It counts its patient and sessions only the first time that
 * patient is seen in each set. setTexts rewrites every sum text after each change; end closes the
 * last group.
 */
#include "factura/reports/anexo4_subindex.h"

#include <algorithm>

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "factura/reports/report_texts.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/complementos.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/profesionales.h"
#include "records/provincias.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;

namespace {

const auto& F() { return rec::FacCue(); }

constexpr const char* kTitle = "Reporte de Facturación  -  Anexo 4 -";

// The centre block with the locality inside the address, and the columns' headings under it.
Band centreWithColumns() {
    // Removes the locality row from the centre block: the whole block shrinks by one row, and
    // begin prints the locality inside the address instead.
    Band b = centreBlock();
    const Unit row = mm(4);
    Unit localityY = -1;
    for (const BandItem& item : b.items)
        if (item.field == "centreLocality") localityY = item.rect.y;
    // Drops every text item on the locality's row. Boxes shrink by that row, and items below the
    // row move up by it.
    std::erase_if(b.items, [&](const BandItem& i) { return i.kind == BandItem::Kind::Text && i.rect.y == localityY; });
    for (BandItem& item : b.items) {
        if (item.kind == BandItem::Kind::Box) item.rect.h -= row;
        else if (item.rect.y > localityY) item.rect.y -= row;
    }
    struct Column {
        double x;
        const char* heading;
    };
    // Heading positions in mm from the band's left edge; the line band places its values with its
    // own positions.
    static const Column columns[] = {{2, "Paciente:"},     {62, "Tipo Pac"},  {84, "Nro. Afiliado"},
                                     {108, "Nro.Documento"}, {128, "Cod.Fact"}, {144, "Sesiones"},
                                     {156, "Importe Unitario"}, {180, "Total"}};
    // The headings go 1 mm into the block's last row. Example: for a 40 mm block, top is 37 mm,
    // the rule is at 41.5 mm and the band ends at 42.5 mm.
    const Unit top = b.height - row + mm(1);
    for (const Column& c : columns)
        b.items.push_back(BandItem::label({mm(c.x), top, 0, row}, c.heading, arial(7, true)));
    b.items.push_back(BandItem::line(0, top + row + mm(0.5), mm(190), top + row + mm(0.5), 2));
    b.height = top + row + mm(1.5);
    return b;
}

ReportDefinition definition() {
    ReportDefinition d;
    d.title = kTitle;
    d.pageHeader = invoicePageHeader();
    d.details.push_back(centreWithColumns());
    Sheet h("heading", 6);
    h.label(2, 1, "AFILIADOS: ", arial(9, true)).value(24, 1, 100, "subIndexLabel", arial(9, true));
    d.details.push_back(h.band());
    Sheet l("line", 4.5);
    l.value(2, 0, 60, "name", arial(7, true)).value(62, 0, 20, "class", arial(7));
    l.value(82, 0, 24, "affiliate", arial(7), Align::Right).value(108, 0, 18, "document", arial(7));
    l.value(128, 0, 16, "code", arial(7)).value(144, 0, 10, "sessions", arial(7), Align::Right);
    l.value(154, 0, 20, "unit", arial(7), Align::Right).value(174, 0, 16, "amount", arial(7), Align::Right);
    d.details.push_back(l.band());
    // Lays out the same five sums in the sub-total and the totals bands. Each field is prefixed,
    // so "sub" + "Sessions" gives "subSessions", the names setTexts fills.
    const auto sums = [](Sheet& s, const std::string& prefix) {
        s.label(2, 5, "Sesiones:").value(16, 5, 12, prefix + "Sessions", arial(8), Align::Right);
        s.label(32, 5, "Afiliados:").value(46, 5, 12, prefix + "Patients", arial(8), Align::Right);
        s.label(62, 1, "Diálisis:").value(90, 1, 24, prefix + "Dialysis", arial(8), Align::Right);
        s.label(62, 5, "Traslados:").value(90, 5, 24, prefix + "Transport", arial(8), Align::Right);
        s.label(118, 1, "Adicional Covid-19:").value(160, 1, 30, prefix + "Covid", arial(8), Align::Right);
    };
    Sheet t("subTotal", 11);
    t.label(2, 1, "Sub_Totales:", arial(8, true));
    sums(t, "sub");
    t.label(118, 5, "Sub_Total General:", arial(8, true)).value(160, 5, 30, "subGeneral", arial(8, true), Align::Right);
    t.line(0, 10, 190, 10);
    d.details.push_back(t.band());
    Sheet e("totals", 12);
    e.line(0, 0.5, 190, 0.5);
    e.label(2, 1, "Totales:", arial(8, true));
    sums(e, "run");
    e.label(118, 5, "Total General:", arial(8, true)).value(160, 5, 30, "runGeneral", arial(8, true), Align::Right);
    d.reportEnd = e.band();
    d.pageFooter = blankPageFooter();
    return d;
}

const std::vector<const rt::FileDef*>& files() {
    static const std::vector<const rt::FileDef*> list = {&rec::Mutuales(),   &rec::AliasComplementos(),
                                                         &rec::Ciudad(),     &rec::Provincias(),
                                                         &rec::Centros(),    &rec::Profesionales()};
    return list;
}

// The line's class from OTRONUMAUX2 decides both its class text and, through subIndexClass,
// whether it is taken.
long lineClass(const rt::Record& l) { return long(l.getLong(F().OTRONUMAUX2)); }

}  // namespace

// Examples: sub-index 1 in part 1 gives " /PP"; sub-index 3 in part 2 gives " /3 - DIALISIS
// AGUDAS".
std::string subIndexLabel(long subIndex, int part) {
    std::string label = subIndex == 1 ? " /PP" : " /" + std::to_string(subIndex);
    return part == 2 ? label + " - DIALISIS AGUDAS" : label;
}

// Part 1 takes classes 1 and 3, and part 2 takes class 2. For any other part the text is blank, so
// takes refuses every line.
std::string subIndexClass(int part, long c) {
    if (part == 1) return c == 1 ? "Común" : c == 3 ? "Tránsito" : "";
    if (part == 2) return c == 2 ? "Agudo" : "";
    return {};
}

Anexo4SubIndex::Anexo4SubIndex(InvoiceArgs args, long today)
    : InvoiceReport(std::move(args), files(), definition()), today_(today) {
    // Sets the zero sums' texts before any band prints.
    setTexts();
}

bool Anexo4SubIndex::takes(const rt::Record& l) const { return !subIndexClass(args().part, lineClass(l)).empty(); }

void Anexo4SubIndex::load(std::vector<rt::Record>& lines) {
    // The sort is stable, so lines of one sub-index keep the order the base load gave them.
    InvoiceReport::load(lines);
    // Sub-index by sub-index, each in the order of the patients' names.
    std::stable_sort(lines.begin(), lines.end(), [](const rt::Record& a, const rt::Record& b) {
        return a.getLong(F().OTRONUMAUX1) < b.getLong(F().OTRONUMAUX1);
    });
}

void Anexo4SubIndex::begin() {
    // Calls InvoiceReport::run by name because the class's own run() accessor hides the base's run
    // overloads.
    const auto set = [this](const std::string& n, const std::string& v) { InvoiceReport::run(n, v); };
    invoiceHeaderTexts(args(), today_, kTitle, set);
    if (auto c = centreRecord(centre())) {
        centreTexts(*c, set);
        // Must follow centreTexts, which supplies both the address and the locality texts joined
        // here.
        InvoiceReport::run("centreAddress", runText("centreAddress") + " - Localidad: " + runText("centreLocality"));
    }
    // The centre band prints once; each sub-index heading prints later, from printLine.
    layout().printDetail("centre");
}

void Anexo4SubIndex::setTexts() {
    // Counts use the picture passed in ("@n_5" for the sub-sums, "@n_5b" for the run); money
    // always uses a two-decimal picture.
    const auto put = [this](const std::string& prefix, const Sums& s, const char* counts) {
        InvoiceReport::run(prefix + "Sessions", rt::format(s.sessions, counts));
        InvoiceReport::run(prefix + "Patients", rt::format(s.patients, counts));
        InvoiceReport::run(prefix + "Dialysis", rt::format(s.dialysis, "@n-14.2"));
        InvoiceReport::run(prefix + "Transport", rt::format(s.transport, "@n-14.2"));
        InvoiceReport::run(prefix + "Covid", rt::format(s.covid, "@n-14.2"));
    };
    put("sub", sub_, "@n_5");
    InvoiceReport::run("subGeneral", rt::format(sub_.general, "@n-14.2"));
    put("run", run_, "@n_5b");
    InvoiceReport::run("runGeneral", rt::format(run_.general, "@n14.2b"));
}

void Anexo4SubIndex::closeSubIndex() {
    // subIndex_ is empty until the first line, so the first group change prints no sub-total, and
    // end prints none when no line was taken.
    if (subIndex_) layout().printDetail("subTotal");
}

void Anexo4SubIndex::printLine(const rt::Record& l) {
    const int part = args().part;
    const long subIndex = long(l.getLong(F().OTRONUMAUX1));
    // On the first line the empty optional never equals the sub-index, so the first group is
    // always opened here.
    if (subIndex_ != subIndex) {
        closeSubIndex();
        subIndex_ = subIndex;
        sub_ = {};
        // The common patients count in every sub-index that holds them; the acute only in the first.
        if (part == 1) subPatients_.clear();
        // Rewrites the texts with the reset sub-sums before the heading prints.
        setTexts();
        InvoiceReport::run("subIndexLabel", subIndexLabel(subIndex, part));
        layout().printDetail("heading");
    }
    const long kind = long(l.getLong(F().FACTURA));
    const rt::Decimal amount = cents(l.getReal(F().IMPORTE));
    // Kind 3 is transport in both parts. Dialysis is kinds 0 and 33 in part 1 and kind 5 in part
    // 2; kind 25 is Covid only in part 1. Every other kind adds only to general, so a kind 25 line
    // in part 2 raises nothing but general.
    if (kind == 3) {
        sub_.transport += amount;
        run_.transport += amount;
    } else if (part == 1 ? (kind == 0 || kind == 33) : kind == 5) {
        sub_.dialysis += amount;
        run_.dialysis += amount;
    } else if (part == 1 && kind == 25) {
        sub_.covid += amount;
        run_.covid += amount;
    }
    sub_.general += amount;
    run_.general += amount;
    const long sessions = long(l.getLong(F().SESIONES));
    // Sessions count only with a patient's first line in each set. Example: a patient with lines
    // of 12 and 1 sessions adds 12 to the sums, though the second line's column shows 1.
    if (runPatients_.insert(patientOf(l)).second) {
        ++run_.patients;
        run_.sessions += sessions;
    }
    if (subPatients_.insert(patientOf(l)).second) {
        ++sub_.patients;
        sub_.sessions += sessions;
    }
    // Rewrites the sums before the line band prints, so any band printed next shows them up to
    // date.
    setTexts();
    line("name", rt::format(l.getString(F().NOMBRE), "@s50"));
    line("class", subIndexClass(part, lineClass(l)));
    line("affiliate", rt::format(l.getDecimal(F().CODIGOAFILIADO).toLong(), "@n_14"));
    line("document", rt::format(l.getString(F().NRODOC), "@s8"));
    line("code", rt::format(l.getString(F().CLAVE), "@s10"));
    line("sessions", rt::format(sessions, "@n_2b"));
    line("unit", rt::format(l.getDecimal(F().AUX9), "@n-12.2"));
    line("amount", rt::format(amount, "@n10.2b"));
    layout().printDetail("line");
}

// Prints the last group's sub-total.
void Anexo4SubIndex::end() { closeSubIndex(); }

void IMPAXO4SUBIND(long code, long period, int coverage, int presentation, int part) {
    InvoiceArgs args{code, period, coverage, presentation};
    args.part = part;
    Anexo4SubIndex report(args, rt::today());
    // Runs the report with a preview prompt.
    runInvoiceReport(report, {"Vista Previa", "Desea previsualizar el reporte ?"});
}

}  // namespace factura::reports
