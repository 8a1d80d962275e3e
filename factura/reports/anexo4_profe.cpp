/*
 * Builds the federal programme's Annex IV on top of Anexo4. It edits the annex's band layout to
 * relabel the page header and add the invoice voucher. printLine sends each invoice line to a
 * module, transport or additional band, chosen by its line kind and the variant. In variant 0,
 * lines of kind 9 and 10 count as patients but add nothing to the totals. Variant 1 prints only
 * those lines and hides the transport, additional and grand totals. Every line refreshes the
 * totals texts through setProfeTotals.
 */
#include "factura/reports/anexo4_profe.h"

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "factura/reports/report_texts.h"
#include "records/fac_cue.h"
#include "records/pac_modul.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;

namespace {

// Shorthand for the invoice-line file's fields, used as F().FIELD on every line record.
const auto& F() { return rec::FacCue(); }

constexpr const char* kAnnexTitle = "Reporte de Facturación  -  Anexo 4 - y Declaración Jurada de Traslados";
constexpr const char* kSintraTitle = "Reporte de Facturación  -  ESTATUS SINTRA";

// The annex's bands with the programme's page header: "Pág. Nro:" and the invoice's voucher.
ReportDefinition definition() {
    // Starts from the plain annex layout and edits it in place. Only a header text spelled exactly
    // "Pag.Nro:" is relabelled; any other spelling is left unchanged.
    ReportDefinition d = anexo4Definition();
    for (BandItem& item : d.pageHeader.items)
        if (item.kind == BandItem::Kind::Text && item.text == "Pag.Nro:") item.text = "Pág. Nro:";
    // 39 mm makes room for the voucher row added at y 33 mm: it is 4 mm high, so it ends at 37 mm.
    d.pageHeader.height = mm(39);
    d.pageHeader.items.push_back(BandItem::label({mm(140), mm(33), 0, mm(4)}, "Factura Nro:", arial(8, true)));
    d.pageHeader.items.push_back(BandItem::value({mm(160), mm(33), mm(30), mm(4)}, "voucher", arial(8, true)));
    // Turns the modules total caption from fixed text into a value bound to its own name, so the
    // constructor and begin can set its text; the 58 mm width fits the longer Sintra caption.
    for (BandItem& item : d.reportEnd.items)
        if (item.name == "modulesTotalLabel") {
            item.field = item.name;  // relabelled by the Sintra list
            item.text.clear();
            item.rect.w = mm(58);
        }
    return d;
}

}  // namespace

// Status 1 to 8 index texts[status - 1], so 3 gives "LE"; 0, negatives and 9 upward give blank,
// which keeps the index inside the array.
std::string sintraText(long status) {
    static const char* const texts[] = {"C25", "C26", "LE", "BT", "BP", "PI", "PTE", "IND"};
    return status >= 1 && status <= 8 ? texts[status - 1] : "";
}

// Variant 1 keeps only kinds 9 and 10, both in the module band. Any other variant number uses the
// switch, where kinds 9 and 10 fall to None.
ProfeBand profeBand(int variant, long kind) {
    if (variant == 1) return kind == 9 || kind == 10 ? ProfeBand::Module : ProfeBand::None;
    switch (kind) {
    case 0:
    case 6: return ProfeBand::Module;
    case 3:
    case 4: return ProfeBand::Transport;
    case 5: return ProfeBand::CoverageAdditional;
    case 7:
    case 8: return ProfeBand::FixedAdditional;
    default: return ProfeBand::None;
    }
}

Anexo4Profe::Anexo4Profe(InvoiceArgs args, long today, int variant)
    : Anexo4(args, today, false, AffiliatePrefix::All, definition(), variant == 1 ? kSintraTitle : kAnnexTitle),
      variant_(variant) {
    // Only the kilometres and the amount in the transport block.
    itemDefault("transportText", false);
    itemDefault("transportSessions", false);
    // The voucher text goes through textToDecimal and prints through the number picture.
    run("voucher", rt::format(rt::textToDecimal(args.voucher).toLong(), "@p####-########p"));
    run("modulesTotalLabel", "Total facturado por módulos:");
    run("additionalTotalLabel", "Total Adicionales");
    // Puts the zero totals in place, so the report end has texts even when no line is printed.
    setProfeTotals();
}

void Anexo4Profe::begin() {
    // This runs in begin, after the constructor set the default caption, so the Sintra caption
    // replaces it. Anexo4::begin is called only after the relabelling and hiding.
    if (variant_ == 1) {
        run("modulesTotalLabel", "Total Facturado Estatus Sintra");
        for (const char* item : {"transportTotal", "additionalTotal", "grandTotal"}) show(item, false);
    }
    Anexo4::begin();
}

void Anexo4Profe::setProfeTotals() {
    // The base totals are set first; then the benefits count and the patients count are added.
    setTotals();
    run("benefits", rt::format(totals_.benefits, "@n_5b"));
    run("patients", rt::format(affiliates_, "@n_5b"));
}

void Anexo4Profe::printLine(const rt::Record& l) {
    const long kind = long(l.getLong(F().FACTURA));
    const bool affiliateLine = kind == 9 || kind == 10;
    rt::Decimal amount = cents(l.getReal(F().IMPORTE));
    patientTexts(l);

    // The treatment names a DPCA module only; every other line leaves it blank.
    auto module = moduleOfLine(l);
    line("moduleDescription", module && l.getLong(F().TIPODIALISIS) == 1 ? dpcaModuleText(*module) : "");
    line("sintra", sintraText(long(l.getLong(F().ESTADOSINTRA))));

    // Affiliate lines count as patients in both variants.
    if (affiliateLine) ++affiliates_;
    if (variant_ == 0 && affiliateLine) amount = rt::Decimal(0);  // the annex leaves them out of its totals
    // Example: a kind 0 line of 100 and a kind 9 line of 50 give a grand total of 100 in variant 0
    // and 50 in variant 1.
    if (variant_ == 0 || affiliateLine) totals_.grand += amount;

    // Formatted after the zeroing, so the printed amount matches what was summed.
    const std::string money = rt::format(amount, "@n14.2b");
    line("amount", money);
    // Lines in the None band set their texts but print no band; in variant 0 they still add to the
    // grand total.
    switch (profeBand(variant_, kind)) {
    case ProfeBand::Module:
        line("moduleLabel", variant_ == 1 ? "Importe Estatus Sintra:" : "Importe Módulo:");
        totals_.modules += amount;
        // Only module-band lines count as benefits.
        ++totals_.benefits;
        layout().printDetail("patient");
        break;
    case ProfeBand::Transport:
        // The kilometres are read as a number from the line's CLAVE text.
        line("km", rt::format(numberIn(std::string(rt::clip(l.getString(F().CLAVE)))), "@n6.2"));
        line("transportLabel", "Importe Traslados:");
        totals_.transport += amount;
        layout().printDetail("transport");
        break;
    case ProfeBand::CoverageAdditional:
        line("additionalLabel", "Adicional por mayor cobertura:");
        totals_.additional += amount;
        layout().printDetail("additional");
        break;
    case ProfeBand::FixedAdditional:
        line("fixedLabel", "Adicional fijo por transporte:");
        totals_.additional += amount;
        layout().printDetail("fixedAdditional");
        break;
    case ProfeBand::None: break;
    }
    setProfeTotals();
}

// centreOption is accepted but not used.
void ANEXO4PROFE(long code, long period, int coverage, int presentation, int variant, int /*centreOption*/,
                 const std::string& voucher) {
    InvoiceArgs args{code, period, coverage, presentation};
    args.voucher = voucher;
    Anexo4Profe report(args, rt::today(), variant);
    runInvoiceReport(report);
}

}  // namespace factura::reports
