/*
 * Builds the page header, annex header and closing band that the per-insurer invoice reports
 * share, and the InsurerReport base that fills their run texts and line texts. The constructor
 * sets the period and run date once. begin runs before the first line prints and adds the
 * coverage's code and name, the centre's texts and the signer. printBlock puts the centre band
 * ahead of the first detail that actually prints, so an invoice whose lines all pass over shows no
 * centre block. patientRecord, patientTexts and presentationTitle fill a line's patient and
 * presentation texts.
 */
#include "factura/reports/insurer_report.h"

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "factura/reports/report_texts.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;

namespace {
const auto& F() { return rec::FacCue(); }
const auto& P() { return rec::Pacientes(); }
}  // namespace

Band insurerPageHeader(const std::string& caption) {
    Band b = invoicePageHeader();
    // Any caption other than "COBERTURA:" moves the coverage code and name 30 mm right and narrows
    // the name by the same 30 mm, so the name's right edge does not move.
    const double shift = caption == "COBERTURA:" ? 0 : 30;  // room for a longer caption
    for (BandItem& item : b.items) {
        // Only text items that are exactly "COBERTURA:" take the caption. The coverage fields are
        // found by field name, not by position.
        if (item.kind == BandItem::Kind::Text && item.text == "COBERTURA:") item.text = caption;
        if (item.field == "coverageCode" || item.field == "coverageName") item.rect.x += mm(shift);
        if (item.field == "coverageName") item.rect.w -= mm(shift);
    }
    return b;
}

Band annexPageHeader(bool voucher) {
    Band header = invoicePageHeader();
    // The voucher row adds 6 mm, so the header grows from 42 to 48 mm and its closing rule moves
    // from 40 to 46 mm.
    header.height = mm(voucher ? 48 : 42);
    Sheet extra("extra", 0);
    extra.label(110, 25, "Obra Social:", arial(8, true)).value(128, 25, 62, "coverageName");
    extra.value(0, 32, 190, "reportTitle", arial(14, true), Align::Center);
    if (voucher) extra.label(140, 40, "Factura Nro: ", arial(8, true)).value(160, 40, 30, "voucher", arial(8, true));
    extra.line(0, voucher ? 46 : 40, 190, voucher ? 46 : 40);
    for (const BandItem& item : extra.band().items) header.items.push_back(item);
    // The annex's caption at the left, the coverage at the right of its row.
    for (BandItem& item : header.items)
        if (item.field == "title") {
            item.align = Align::Left;
            item.rect.w = mm(105);
        }
    return header;
}

Band closingTotals(const std::string& patients) {
    Sheet e("totals", 30);
    e.line(0, 1, 190, 1);
    signerItems(e, 40, 4);
    // `patients` is the name of the field holding the count, so each report chooses its own text.
    // The sum always comes from the "total" field.
    e.label(2, 3, "Total Afiliados:").value(25, 3, 12, patients, arial(8), Align::Right);
    e.label(130, 3, "Total Facturado:", arial(8, true)).value(160, 3, 30, "total", arial(8, true), Align::Right);
    return e.band();
}

InsurerReport::InsurerReport(InvoiceArgs args, std::vector<const rt::FileDef*> files, ReportDefinition definition,
                             long today)
    : InvoiceReport(std::move(args), std::move(files), std::move(definition)), today_(today) {
    // These are run texts, set once and printed on every page. A line text with the same name
    // would hide them, because field() looks at line texts first.
    run("period", rt::format(this->args().period, "@d14b"));
    run("printed", rt::format(today, "@d6b"));
}

void InsurerReport::begin() {
    const auto set = [this](const std::string& n, const std::string& v) { run(n, v); };
    // The coverage comes from the first line printed, since begin runs just before it. When no
    // coverage row is found, the code and name stay unset and print blank.
    const long coverage = long(current().getLong(F().CODIGOMUTUAL));
    if (auto m = coverageRecord(coverage)) {
        run("coverageCode", "(" + rt::format(coverage, "@n_4") + ")");
        run("coverageName", rt::format(m->getString(rec::Mutuales().NOMBRE), "@s100"));
    }
    if (auto c = centreRecord(centre())) centreTexts(*c, set);
    signerTexts(centre(), set);
}

void InsurerReport::printBlock(std::string_view band) {
    // The flag persists for the whole run, so the centre band precedes only the first printed
    // block, whichever band that is.
    if (!centrePrinted_) {
        centrePrinted_ = true;
        layout().printDetail("centre");
    }
    layout().printDetail(band);
}

rt::Record InsurerReport::patientRecord(const rt::Record& l) const {
    rt::Record p(P().decl());
    // The record is cleared first, so a line with no patient gives a blank record and blank texts
    // rather than stale ones.
    p.clear();
    if (auto found = patientOfLine(l)) p = *found;
    return p;
}

void InsurerReport::patientTexts(const rt::Record& p) {
    patientBlockTexts(p, today_, [this](const std::string& n, const std::string& v) { line(n, v); });
    // "address" is set only when the locality is not blank. Otherwise it stays blank, as startLine
    // left it.
    if (!rt::clip(p.getString(P().LOCALIDAD)).empty())
        line("address", patientAddress(p.getString(P().DOMICILIO), long(p.getLong(P().CODPOSTAL)),
                                       p.getString(P().LOCALIDAD), provinceName(long(p.getLong(P().PROVINCIA)))));
}

void InsurerReport::presentationTitle(const rt::Record& l, bool numbered) {
    const long presentation = long(l.getLong(F().PRESENTACION));
    // With `numbered`, a non-empty text derived from the number is set first, and a name from
    // presentationName then overrides it. If neither exists, the earlier run text stays.
    if (std::string text = presentationText(presentation); numbered && !text.empty()) run("presentationName", text);
    if (auto name = presentationName(presentation)) run("presentationName", *name);
}

}  // namespace factura::reports
