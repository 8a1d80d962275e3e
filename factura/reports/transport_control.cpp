/*
 * Builds the landscape report that compares, for one coverage, the transport kilometres and
 * amounts declared in an earlier and a current period. It also supplies the row test that the
 * ControlTraslados list filters with. TransportDifferences fills InvoiceReport's hooks. The
 * constructor sets the header texts that come from its arguments. load collects the current
 * centre's rows of that coverage and period pair. begin adds the centre, association and coverage
 * names. printLine fills and prints the one detail band per row. IMPCTRLTRASLADOS builds the
 * report for a single run with a preview prompt.
 */
#include "factura/reports/transport_control.h"

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "records/centros.h"
#include "records/conductores.h"
#include "records/control_traslados.h"
#include "records/mutuales.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;

namespace {

// Short accessor for the ControlTraslados definition, whose fields and key are read throughout.
const auto& C5() { return rec::ControlTraslados(); }
// Width, in the layout's units, spanned by the centred association text and by the full-width
// rules of the landscape header.
constexpr double kWidth = 277;

// The names passed to value() are the keys that run() and line() fill later. Renaming one here
// needs the same change in the constructor, begin or printLine, or the field prints empty.
ReportDefinition definition() {
    ReportDefinition d;
    d.title = "Reporte Diferencias en Declaración de Traslados";
    d.page.orientation = Orientation::Landscape;
    Sheet h("pageHeader", 34);
    h.value(0, 0, kWidth, "association", arial(14, true), Align::Center);
    h.label(90, 8, "Reporte Diferencias en Declaración de Traslados", arial(12, true));
    h.label(2, 15, "Cobertura:", arial(9, true)).value(22, 15, 12, "coverageCode", arial(9, true));
    h.value(36, 15, 120, "coverageName", arial(9, true));
    h.label(160, 15, "Periodos comparados:", arial(9, true)).value(196, 15, 24, "earlier", arial(9, true));
    h.label(220, 15, "/", arial(9, true)).value(224, 15, 24, "current", arial(9, true));
    h.line(0, 21, kWidth, 21);
    h.label(2, 22, "Centro", arial(8, true)).label(90, 22, "Afiliado ", arial(8, true));
    h.label(190, 22, "Kms. Declarados", arial(8, true)).label(232, 22, "Importes Declarados", arial(8, true));
    h.label(185, 27, "Periodo Anterior", arial(7)).label(207, 27, "Nuevo Periodo", arial(7));
    h.label(228, 27, "Periodo Anterior", arial(7)).label(254, 27, "Nuevo Periodo", arial(7));
    // These vertical rules separate the kilometre pair of columns from the amount pair under the
    // header.
    h.line(183, 22, 183, 32).line(226, 22, 226, 32);
    h.line(0, 32, kWidth, 32);
    d.pageHeader = h.band();
    Sheet r("row", 4.5);
    r.value(0, 0, 10, "centreCode", arial(7), Align::Right).value(12, 0, 55, "centreName", arial(7));
    r.value(68, 0, 25, "affiliate", arial(7), Align::Right).value(95, 0, 24, "cuil", arial(7));
    r.value(120, 0, 62, "name", arial(7));
    r.value(185, 0, 18, "kmEarlier", arial(7), Align::Right).value(205, 0, 18, "kmCurrent", arial(7), Align::Right);
    r.value(228, 0, 22, "amountEarlier", arial(7), Align::Right);
    r.value(253, 0, 22, "amountCurrent", arial(7), Align::Right);
    d.details.push_back(r.band());
    return d;
}

// Files opened beside the primary file. The list is a function-local static, so the returned
// reference stays valid for every report built.
const std::vector<const rt::FileDef*>& files() {
    static const std::vector<const rt::FileDef*> list = {&rec::Centros(), &rec::Conductores(), &rec::Mutuales()};
    return list;
}

}  // namespace

// A row from another centre is always dropped, and period 0 keeps all of the centre's rows.
// Otherwise PERIODOACTUAL must equal the first day of the period's month: any March date matches
// only rows stored as 1 March.
bool listedRow(const rt::Record& row, long centre, long period) {
    if (row.getLong(C5().CODIGOCENTRO) != centre) return false;
    if (period == 0) return true;
    return row.getLong(C5().PERIODOACTUAL) == rt::date(rt::yearOf(period), rt::monthOf(period), 1);
}

TransportDifferences::TransportDifferences(long coverage, long current, long earlier)
    : InvoiceReport({0, current, int(coverage), 0}, files(), definition()),
      coverage_(coverage),
      current_(current),
      earlier_(earlier) {
    // These header texts depend only on the constructor's arguments, so they are set once here and
    // not per row.
    run("coverageCode", rt::format(coverage, "@n_4"));
    run("current", rt::format(current, "@d14b"));
    run("earlier", rt::format(earlier, "@d14b"));
}

const rt::FileDef& TransportDifferences::primary() const { return C5(); }

// Positions on KeyMutualPeriodos at the coverage and period pair and reads forward. It stops at
// the first read error or the first row whose coverage or either period differs. This relies on
// the key keeping rows of one combination together.
void TransportDifferences::load(std::vector<rt::Record>& rows) {
    rt::FileCursor c(rt::fileOf(C5()));
    // Clearing first keeps fields from an earlier record out of the key position that
    // setFromRecord builds.
    c.rec().clear();
    c.rec().set(C5().CODIGOMUTUAL, coverage_);
    c.rec().set(C5().PERIODOACTUAL, current_);
    c.rec().set(C5().PERIODOANTERIOR, earlier_);
    c.setFromRecord(C5().KeyMutualPeriodos);
    while (c.next() == 0 && c.rec().getLong(C5().CODIGOMUTUAL) == coverage_ &&
           c.rec().getLong(C5().PERIODOACTUAL) == current_ && c.rec().getLong(C5().PERIODOANTERIOR) == earlier_) {
        // Rows another centre keeps in the same folder are never printed under this one.
        if (c.rec().getLong(C5().CODIGOCENTRO) == centre()) rows.push_back(c.rec());
    }
}

void TransportDifferences::begin() {
    // The centre and association names are set only when the centre's row exists. The association
    // is looked up in Conductores by the centre's CONDUCTOR code.
    if (auto c = centreRecord(centre())) {
        run("centreName", rt::format(c->getString(rec::Centros().NOMBREEST), "@s60"));
        const auto& K = rec::Conductores();
        auto a = lookUp(K, K.KeyCodigo, [&](rt::Record& r) { r.set(K.CODIGO, c->getLong(rec::Centros().CONDUCTOR)); });
        if (a) run("association", rt::format(a->getString(K.DESCRIPCION), "@s100"));
    }
    if (auto m = coverageRecord(coverage_))
        run("coverageName", std::string(rt::cut(rt::clip(m->getString(rec::Mutuales().NOMBRE)), 60)));
}

// Fills every field of the row band from this row alone, then prints it. Amounts use a signed
// picture with two decimals.
void TransportDifferences::printLine(const rt::Record& r) {
    line("centreCode", rt::format(r.getLong(C5().CODIGOCENTRO), "@n_5"));
    line("affiliate", rt::format(r.getDecimal(C5().NROAFILIADO), "@n_17"));
    line("cuil", rt::format(r.getString(C5().CUIL), "@p##-########-#p"));
    line("name", rt::format(r.getString(C5().NOMBRE), "@s50"));
    line("kmEarlier", rt::format(r.getLong(C5().KMSANTERIORES), "@n_5"));
    line("kmCurrent", rt::format(r.getLong(C5().KMSACTUALES), "@n_5"));
    line("amountEarlier", rt::format(r.getDecimal(C5().IMPORTEANTERIOR), "@n-11.2"));
    line("amountCurrent", rt::format(r.getDecimal(C5().IMPORTENUEVO), "@n-11.2"));
    layout().printDetail("row");
}

// Called from the list's Imprimir button. The report object exists only for this call.
void IMPCTRLTRASLADOS(long coverage, long currentPeriod, long earlierPeriod) {
    TransportDifferences report(coverage, currentPeriod, earlierPeriod);
    runInvoiceReport(report, {"Preview", "Desea efectuar una vista previa del reporte ?", "CPCSRPTS.INI"});
}

}  // namespace factura::reports
