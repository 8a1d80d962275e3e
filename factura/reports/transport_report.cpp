/*
 * Builds and prints the inter-urban transport report. checkTransport checks the arguments and
 * normalises them. The constructor brings the amounts to cents and seeds the period and total
 * fields. load picks the rows, begin fills in the centre's name, and printLine prints each row
 * while keeping the running total that the page footer shows. IMPREPORTETRASLADOS hands the report
 * to runInvoiceReport with the texts of its preview question.
 */
#include "factura/reports/transport_report.h"

#include "factura/reports/billed_patients.h"
#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "factura/run/coverage_lines.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;

namespace {

const rec::FacCueFile& L() { return rec::FacCue(); }
constexpr double kWidth = 190;
constexpr long kInterUrban = 3;  // the line kind whose practice field holds the kilometres

// The header's labels sit over the line band's fields: patient from 0, kilometres at 110 and the
// amount under the label at 140. The footer's total lines up with the amount column.
ReportDefinition definition() {
    ReportDefinition d;
    d.title = "REPORTE TRASLADOS";
    Sheet h("pageHeader", 22);
    h.value(0, 0, kWidth, "centreName", arial(12, true));
    h.label(0, 7, "REPORTE TRASLADOS (Pacientes Inter-Urbanos) correspondiente al periodo:", arial(9, true));
    h.value(130, 7, 20, "period", arial(9, true));
    h.line(0, 13, kWidth, 13);
    h.label(0, 14, "Paciente", arial(8, true)).label(110, 14, "Kms. declarados", arial(8, true));
    h.label(140, 14, "Importe a facturar s/fórmula PAMI", arial(8, true));
    h.line(0, 19, kWidth, 19);
    d.pageHeader = h.band();
    Sheet r("line", 4.5);
    r.value(0, 0, 24, "affiliate", arial(7), Align::Right).value(26, 0, 80, "name", arial(7));
    r.value(110, 0, 16, "km", arial(7), Align::Right).value(150, 0, 30, "amount", arial(7), Align::Right);
    d.details.push_back(r.band());
    Sheet f("pageFooter", 6);
    f.line(0, 0, kWidth, 0);
    f.label(90, 1, "Total facturado por traslados", arial(8, true)).value(140, 1, 40, "total", arial(8, true), Align::Right);
    d.pageFooter = f.band();
    return d;
}

// Read again at each use: once in load for the filter and twice in printLine.
rt::Decimal kilometres(const rt::Record& line) { return rt::textToDecimal(rt::clip(line.getString(L().CLAVE))); }

}  // namespace

TransportField checkTransport(TransportArgs& a) {
    // Each check returns at its first failure, so the caller can focus the field named.
    if (a.period == 0) {
        rt::message("Ingrese el periodo de facturación...");
        return TransportField::Period;
    }
    // The period becomes the first of its month before the later checks run. For example, the 17th
    // of March is stored as the 1st of March even when the coverage check then fails.
    a.period = rt::date(rt::yearOf(a.period), rt::monthOf(a.period), 1);
    if (a.coverage == 0) {
        rt::message("Ingrese la cobertura a procesar...");
        return TransportField::Coverage;
    }
    const char* noThreshold = "Debe Ingresar los Kms a partir de los cuales la mutual comienza a pagar distancia";
    // A kilometre value is needed only when the amount is computed. A threshold is needed when
    // computing or when only effective lines are wanted.
    if (a.compute && a.kmValue.isZero()) {
        rt::message("Debe Ingresar el Valor del Kilómetro");
        return TransportField::KmValue;
    }
    if ((a.compute || a.onlyEffective) && a.threshold.isZero()) {
        rt::message(noThreshold);
        return TransportField::Threshold;
    }
    return TransportField::None;
}

TransportReport::TransportReport(TransportArgs args)
    : InvoiceReport({0, args.period, args.coverage, 0}, {&rec::Centros(), &rec::Mutuales(), &rec::FactCab()},
                    definition()),
      args_(std::move(args)) {
    args_.kmValue = args_.kmValue.rescaled(2);
    args_.threshold = args_.threshold.rescaled(2);
    // The total starts empty, so the footer stays blank until a line prints.
    run("period", rt::format(args_.period, "@d14"));
    run("total", "");
}

void TransportReport::load(std::vector<rt::Record>& rows) {
    const std::vector<rt::Record> lines = factura::linesOfPeriods(args_.coverage, args_.period, args_.period);
    const std::set<long long> annulled = annulledAmong(lines);
    for (const rt::Record& r : lines) {
        // Only this centre's inter-urban lines of invoices that were not annulled, and only those
        // above the threshold: a line at exactly the threshold is left out.
        if (r.getLong(L().CENTRO) != centre()) continue;
        if (r.getLong(L().FACTURA) != kInterUrban || annulled.contains(r.getLong(L().CODIGO))) continue;
        if (kilometres(r) > args_.threshold) rows.push_back(r);
    }
}

void TransportReport::begin() {
    // Without a centre record, the name field is left unset.
    if (auto c = centreRecord(centre()))
        run("centreName", std::string(rt::clip(c->getString(rec::Centros().NOMBREEST))));
}

void TransportReport::printLine(const rt::Record& r) {
    // The billed amount rounded to cents, unless compute is set. Then, for example, 30 km,
    // threshold 10, 12 sessions and 5.00 per km give (30 − 10) × 2 × 12 × 5.00 = 2400.00. Load's
    // filter keeps the difference above zero.
    rt::Decimal amount = rt::Decimal::fromDouble(r.getReal(L().IMPORTE), 2);
    if (args_.compute)
        amount = ((kilometres(r) - args_.threshold) * rt::Decimal(2) * rt::Decimal(long(r.getLong(L().SESIONES))) *
                  args_.kmValue)
                     .rescaled(2);
    line("affiliate", rt::format(r.getDecimal(L().CODIGOAFILIADO), "@n_14"));
    line("name", std::string(rt::clip(r.getString(L().NOMBRE))));
    line("km", rt::format(kilometres(r), "@n4"));
    line("amount", rt::format(amount, "@n10.2"));
    layout().printDetail("line");
    // Sums the printed amounts and refreshes the footer's field after each line.
    total_ = total_ + amount;
    run("total", rt::format(total_, "@n12.2b"));
}

void IMPREPORTETRASLADOS(const TransportArgs& args) {
    TransportReport report(args);
    runInvoiceReport(report, {"Vista Previa", "Desea efecutar una vista previa del reporte ?", "CPCSRPTS.INI"},
                     controlRun());
}

}  // namespace factura::reports
