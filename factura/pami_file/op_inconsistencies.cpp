/*
 * Builds the landscape inconsistency report over Pac_ops, the table the OP control fills. The
 * constructor sets the period and the print date and time as page values. InvoiceReport then
 * drives the overrides: load reads every Pac_ops row, begin fills the centre and coverage
 * headings, and printLine prints one row band per patient. The report definition builds a
 * different row band for the detailed and the plain variant. In the detailed variant,
 * registerOrderList and centreOrderList give the two OP lines, and printLine hides each line's
 * label when its list comes out empty.
 */
#include "factura/pami_file/op_inconsistencies.h"

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "records/centros.h"
#include "records/mutuales.h"
#include "records/pac_ops.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/time.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::pami_file {

using namespace rt::report;
using reports::arial;
using reports::Sheet;

namespace {

const auto& PAC12() { return rec::Pac_ops(); }

// The length of the rules drawn across the header, each row and the footer, in the same units as
// the band positions.
constexpr double kWidth = 279;

// The cast drops any fraction, so an OP held as 123.0 prints as "123" with no decimals.
std::string plain(double op) { return std::to_string(static_cast<long long>(op)); }

std::string trimmed(std::string_view text) { return std::string(rt::clip(text)); }

std::string cut100(std::string text) { return std::string(rt::cut(text, 100)); }

// Takes the font by value, so the caller's font is left without the underline.
Font underlined(Font f) {
    f.underline = true;
    return f;
}

// The detailed row band is 17 high and carries two extra lines at heights 7 and 11. Their labels
// are named so that printLine can hide them. The closing rule sits at 16 or 8, one unit inside the
// band of either height.
ReportDefinition definition(bool detailed) {
    ReportDefinition d;
    d.title = "Reporte Inconsistencias Órdenes Prestación";
    d.page.orientation = Orientation::Landscape;
    d.page.left = mm(8);
    d.page.top = mm(3);
    d.page.right = mm(10);
    d.page.bottom = mm(15);
    Sheet h("pageHeader", 25);
    h.value(52, 3, 174, "centreName", arial(14, true), Align::Center);
    h.label(64, 9, "Reporte Inconsistencias Órdenes Prestación Cobertura: ", underlined(arial(10, true)));
    h.value(159, 9, 58, "coverage", arial(10));
    h.label(234, 10, "Periodo:", arial(10, true)).value(252, 10, 0, "period", arial(10));
    h.label(10, 18, "Paciente", arial(10)).label(103, 18, "Observaciones", arial(10));
    h.line(0, 24, kWidth, 24);
    d.pageHeader = h.band();

    Sheet r("row", detailed ? 17 : 9);
    r.value(2, 2, 27, "affiliate", arial(8)).value(30, 2, 74, "name", arial(8));
    r.wrapped(99, 1, 176, 5, "observation", arial(8));
    if (detailed) {
        r.label(17, 7, "Ops. Registradas en ZELTA:", arial(8)).named("registerLabel");
        r.value(55, 7, 158, "registerOrders", arial(8));
        r.label(16, 11, "Ops. Registradas en CENTRO:", arial(8)).named("centreLabel");
        r.value(55, 11, 158, "centreOrders", arial(8));
    }
    r.line(0, detailed ? 16 : 8, kWidth, detailed ? 16 : 8);
    d.details.push_back(r.band());

    Sheet f("pageFooter", 8);
    f.line(0, 1, kWidth, 1);
    f.label(1, 2, "Fecha Impresión: ", arial(8)).value(24, 2, 0, "printDate", arial(8));
    f.label(40, 2, "Hora:", arial(8)).value(48, 2, 0, "printTime", arial(8));
    f.label(257, 2, "Pag.nro:", arial(8));
    Band footer = f.band();
    // The page number is formatted by the item's callback at print time with the picture "@n_3".
    footer.items.push_back(BandItem::pageNumber(Rect{mm(268), mm(2), mm(10), mm(4)},
                                                [](int page, int) { return rt::format(page, "@n_3"); }, arial(8)));
    d.pageFooter = footer;
    return d;
}

// The list is static, so it outlives every report built from it. begin reads the centre and
// coverage records from these two files.
const std::vector<const rt::FileDef*>& files() {
    static const std::vector<const rt::FileDef*> list = {&rec::Centros(), &rec::Mutuales()};
    return list;
}

}  // namespace

// Walks the register OP slots in order and skips any slot holding 0. Slot 0 starts the list
// afresh, and each later slot is appended to the trimmed list after a space. The separator is " /
// Fecha: " for slot 1 and " /Fecha: " from slot 2 on. Example: slots 321, 0, 654 give "321 /
// Fecha: d0 654 /Fecha: d2". If slot 0 is empty, the list starts with that space.
std::string registerOrderList(const rt::Record& row) {
    std::string list;
    for (std::size_t n = 0; n < PAC12().OPREGISTRO.size(); ++n) {
        const double op = row.getReal(PAC12().OPREGISTRO[n]);
        if (op == 0) continue;
        const std::string date = rt::format(row.getLong(PAC12().FECHAREGISTRO[n]), "@d17");
        if (n == 0)
            list = plain(op) + " / Fecha: " + date;
        else
            list = trimmed(list) + " " + plain(op) + (n == 1 ? " / Fecha: " : " /Fecha: ") + date;
        // Cutting after every append keeps the running list within 100 characters, so later slots
        // past that width are lost.
        list = cut100(list);
    }
    return list;
}

// Each non-zero centre OP is followed by "/" and joined to the list by a space. Slots 321, 0, 99
// give "321/ 99/". As with the register list, the result is cut to 100 characters after each slot.
std::string centreOrderList(const rt::Record& row) {
    std::string list;
    for (std::size_t n = 0; n < PAC12().OPCENTRO.size(); ++n) {
        const double op = row.getReal(PAC12().OPCENTRO[n]);
        if (op == 0) continue;
        list = cut100(n == 0 ? plain(op) + "/" : trimmed(list) + " " + plain(op) + "/");
    }
    return list;
}

OpInconsistencies::OpInconsistencies(long period, int coverage, bool detailed, long printDate, long printTime)
    : InvoiceReport({0, period, coverage, 0}, files(), definition(detailed)), detailed_(detailed) {
    // The page values are set once here, because every page shows the same period, print date and
    // time.
    run("period", rt::format(period, "@d14b"));
    run("printDate", rt::format(printDate, "@d17"));
    run("printTime", rt::format(printTime, "@t1"));
}

const rt::FileDef& OpInconsistencies::primary() const { return PAC12(); }

// Reads every row of Pac_ops in KeyNombre order with no range, so each finding of the last control
// is printed, ordered by patient name.
void OpInconsistencies::load(std::vector<rt::Record>& rows) {
    rt::FileCursor c(rt::fileOf(PAC12()));
    c.set(PAC12().KeyNombre);
    c.setReadAhead(100);
    while (c.next() == 0) rows.push_back(c.rec());
}

void OpInconsistencies::begin() {
    // If no centre record is found, centreName is never set for the run.
    if (auto c = reports::centreRecord(centre())) run("centreName", rt::format(c->getString(rec::Centros().NOMBREEST), "@s60"));
    // The heading is the code and the trimmed name joined by "-", cut to 30 characters. For
    // example, code 500 and name "OBRA  " give "500-OBRA".
    if (auto m = reports::coverageRecord(args().coverage))
        run("coverage", std::string(rt::cut(std::to_string(m->getLong(rec::Mutuales().CODIGO)) + "-" +
                                                trimmed(m->getString(rec::Mutuales().NOMBRE)),
                                            30)));
}

void OpInconsistencies::printLine(const rt::Record& row) {
    line("affiliate", rt::format(row.getDecimal(PAC12().NROAFILIADO), "@p############-##p"));
    line("name", rt::format(row.getString(PAC12().NOMBRE), "@s40"));
    line("observation", trimmed(row.getString(PAC12().OBSERVACIONES)));
    if (detailed_) {
        const std::string registered = registerOrderList(row), own = centreOrderList(row);
        line("registerOrders", registered);
        line("centreOrders", own);
        // The register list is trimmed for this test because it can begin with a space, which
        // would otherwise show an empty label.
        show("registerLabel", !trimmed(registered).empty());
        show("centreLabel", !own.empty());
    }
    // The row is printed only after every field and label visibility of the row is set.
    layout().printDetail("row");
}

// Prints the detailed variant, stamped with the date and time of this call, after asking whether
// to preview it.
void REPORTEINCOSOP(long period, int coverage) {
    OpInconsistencies report(period, coverage, true, rt::today(), rt::clock());
    reports::runInvoiceReport(report, {"Vista Previa", "Desea Previsualizar el reporte ?", "CPCSRPTS.INI"});
}

// Prints the same report with the short row band, without the two OP lines.
void REPORTEINCOSOP_SINDETALLE(long period, int coverage) {
    OpInconsistencies report(period, coverage, false, rt::today(), rt::clock());
    reports::runInvoiceReport(report, {"Vista Previa", "Desea Previsualizar el reporte ?", "CPCSRPTS.INI"});
}

}  // namespace factura::pami_file
