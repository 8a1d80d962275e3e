/*
 * Prints the transport sworn declaration in landscape. begin reads the coverage's billing type,
 * kilometre threshold and value per kilometre, then prints the centre, the voucher row and the
 * column headings. printLine prints at most one row for each line. A line whose key is coded
 * 270110 to 270116 prints its AUX9 kilometres. Other lines print only for kinds 3, 4, 10 and 11:
 * coverage 5703 takes its kilometres from OTRONUMAUX2, and the rest go through transportRow. Each
 * row adds its amount, a row count and its kilometres to the totals, which setTotals rewrites
 * after every row.
 */
#include "factura/reports/anexo_v.h"

#include <algorithm>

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

constexpr const char* kTitle = "Declaración Jurada de Traslados -  Anexo 5";
constexpr const char* kDifferenceTitle = "Declaración Jurada de Traslados -  Anexo 5 (DIFERENCIA DE TRASLADOS)";
// Width in mm used for the page header, the rules and the column layout.
constexpr double kWidth = 277;  // landscape

ReportDefinition definition() {
    ReportDefinition d;
    d.title = kTitle;
    d.page.orientation = Orientation::Landscape;
    d.pageHeader = invoicePageHeader(kWidth);
    d.details.push_back(centreBlock(false));
    Sheet v("voucher", 5);
    v.value(2, 0.5, 40, "voucherCaption", arial(8, true)).value(42, 0.5, 40, "voucher", arial(8, true));
    d.details.push_back(v.band());

    struct Column {
        double x, w;
        const char* heading;
        const char* field;
        Align align;
    };
    // Each column's x and width are in mm. The kind and ksf columns have no heading, so "Kms. /
    // Tipo / KSF" stands over three columns; the loop below skips empty headings.
    static const Column columns[] = {
        {0, 48, "Paciente:", "name", Align::Left},       {48, 8, "T.D.", "dialysisType", Align::Left},
        {56, 25, "Nro. Afil.:", "affiliate", Align::Left}, {81, 24, "Tipo / Nro. Doc.", "document", Align::Left},
        {105, 40, "Dirección", "address", Align::Left},    {145, 34, "Localidad", "locality", Align::Left},
        {179, 22, "Provincia", "province", Align::Left},   {201, 6, "Ses", "sessions", Align::Right},
        {207, 13, "Valor Km.", "valuePerKm", Align::Right}, {220, 12, "Kms. / Tipo / KSF", "km", Align::Right},
        {233, 8, "", "kind", Align::Left},                 {240, 12, "", "ksf", Align::Right},
        {252, 25, "Importe", "amount", Align::Right},
    };
    Sheet h("columns", 6);
    for (const Column& c : columns)
        if (*c.heading) h.label(c.x, 0.5, c.heading, arial(7, true));
    h.line(0, 5, kWidth, 5);
    d.details.push_back(h.band());
    Sheet r("row", 4);
    for (const Column& c : columns) r.value(c.x, 0, c.w, c.field, arial(7), c.align);
    d.details.push_back(r.band());

    Sheet e("totals", 48);
    e.line(0, 1, kWidth, 1);
    e.label(2, 3, "Total Afiliados:").value(50, 3, 15, "rows", arial(8), Align::Right);
    // Named so printLine can hide this caption for some coverages.
    e.label(2, 7.5, "Total Kms. sujetos a facturación:").named("subjectCaption");
    e.value(50, 7.5, 20, "totalSubject", arial(8), Align::Right);
    e.label(2, 12, "Total Kms.Comunes Declarados:").value(50, 12, 20, "totalCommon", arial(8), Align::Right);
    e.label(2, 16.5, "Total Kms.Ambulancia Declarados:").value(50, 16.5, 20, "totalAmbulance", arial(8), Align::Right);
    e.label(150, 3, "Total Facturado por traslados:", arial(8, true));
    e.value(240, 3, 37, "totalAmount", arial(8, true), Align::Right);
    e.label(2, 22,
            "IMPORTANTE: Recordamos que para el cálculo de los traslados se debe restar a los kms declarados los kms a "
            "partir de los cuales la cobertura reconoce el pago de los mismos",
            arial(7));
    e.label(2, 26, "(KSF: Kms.sujetos a facturación)", arial(7));
    signerItems(e, 180, 27);
    d.reportEnd = e.band();
    // A page footer holding a single empty bold label.
    d.pageFooter = Band{"pageFooter", mm(5), {BandItem::label({0, 0, 0, mm(4)}, "", arial(8, true))}};
    return d;
}

const std::vector<const rt::FileDef*>& files() {
    static const std::vector<const rt::FileDef*> list = {
        &rec::AliasComplementos(), &rec::Centros(),  &rec::Ciudad(),     &rec::Etiologias(),
        &rec::FactCab(),           &rec::Mutuales(), &rec::Pacientes(),  &rec::Parametros(),
        &rec::Profesionales(),     &rec::Provincias()};
    return list;
}

// The key is read as a number, so "270112" is taken and "270117" is not.
bool codedKmLine(const std::string& clave) {
    const long long code = rt::textToDecimal(clave).toLong();
    return code >= 270110 && code <= 270116;
}

}  // namespace

std::string documentTypeText(long type) {
    static const char* const names[] = {"LE", "LC", "CE", "DNI", "PAS", "LM", "LF"};
    // Types 1 to 7 index the names, so 4 gives "DNI"; any other value gives "Otro".
    return type >= 1 && type <= 7 ? names[type - 1] : "Otro";
}

std::string dialysisTypeShort(long type) {
    static const char* const names[] = {"DPCA", "HD", "HA", "DPI", "DPA", "HDF"};
    // Types 1 to 6 index the names; any other value gives blank.
    return type >= 1 && type <= 6 ? names[type - 1] : "";
}

// Billing type 9 doubles the declared kilometres and caps the sessions at 13. Example: key 10, 20
// sessions, amount 2600 give km 20, value 2600 / (20 × 13) = 10.00 and ksf 20. Other types use the
// coverage's value per km. For them, kilometres above the threshold are subject: 30 km with a
// threshold of 20 gives a ksf of 10. At 20 km or less, ksf stays at the row's default and the row
// is not subject.
TransportRow transportRow(long billingType, long lineKind, const std::string& clave, long sessions, double amount,
                          const rt::Decimal& threshold, const rt::Decimal& kmValue) {
    TransportRow row;
    const rt::Decimal declared = numberIn(clave);
    if (billingType == 9) {
        const long counted = std::min(sessions, 13L);
        row.km = declared * rt::Decimal(2);
        // No sessions or no kilometres: no value per kilometre rather than a division by zero.
        row.valuePerKm = rt::Decimal::divide(cents(amount), row.km * rt::Decimal(counted), 2);
        row.ksf = row.km;
        row.subjectToBilling = true;
    } else {
        row.km = declared;
        row.valuePerKm = kmValue;
        if (row.km > threshold) {
            row.ksf = row.km - threshold;
            row.subjectToBilling = true;
        }
    }
    // Kinds 10 and 11 are ambulance; every other kind, 3 and 4 included, prints as common.
    row.kind = lineKind == 10 || lineKind == 11 ? "Amb." : "Común";
    return row;
}

AnexoV::AnexoV(InvoiceArgs args, long today, AffiliatePrefix mode)
    : InvoiceReport(args, files(), definition()), today_(today), mode_(mode) {
    // Sets the totals texts before any row prints.
    setTotals();
}

bool AnexoV::takes(const rt::Record& line) const { return takesLine(mode_, line); }

void AnexoV::begin() {
    const auto set = [this](const std::string& n, const std::string& v) { run(n, v); };
    const auto& M = rec::Mutuales();
    // When the coverage record isn't found, the billing type, threshold and value per kilometre
    // keep the values they already held.
    if (auto cov = invoiceHeaderTexts(args(), today_, kTitle, set)) {
        billingType_ = long(cov->getLong(M.TIPOFACTURACION));
        threshold_ = cov->getDecimal(M.KMSDISTANTES);
        kmValue_ = cov->getDecimal(M.KMVALOR);
    }
    if (auto c = centreRecord(centre())) centreTexts(*c, set);
    signerTexts(centre(), set);
    const auto& H = rec::FactCab();
    auto header = lookUp(H, H.KeyCodigoRelation, [&](rt::Record& r) { r.set(H.CODIGO, args().code); });
    // Coverage 5701 switches to the certificate form: the voucher comes from NROCOMPROBANTE, and
    // the caption and the title change.
    const bool certificate = args().coverage == 5701;
    std::string voucher =
        header ? header->getString(certificate ? H.NROCOMPROBANTE : H.NROCOMPTRASLADOS) : std::string();
    // An invoice whose form asks no transport number (PAMI's) bills its transport on its
    // own number: that is the invoice the declaration is for, not 0000-00000000.
    if (header && rt::textToDecimal(voucher).isZero()) voucher = header->getString(H.NROCOMPROBANTE);
    run("voucherCaption", certificate ? "Nro.Certificado Centro:" : "Factura Nro:");
    run("voucher", rt::format(rt::textToDecimal(voucher).toLong(), "@p####-########p"));
    // Replaces the title that invoiceHeaderTexts set above.
    if (certificate) run("title", "CERTIFICACIÓN DE SERVICIOS - DECLARACIÓN JURADA DE TRASLADOS");
    // These three bands print once, before any row.
    layout().printDetail("centre");
    layout().printDetail("voucher");
    layout().printDetail("columns");
}

void AnexoV::setTotals() {
    run("rows", rt::format(totals_.rows, "@n_4b"));
    run("totalSubject", rt::format(totals_.subject, "@n_8.2b"));
    run("totalCommon", rt::format(totals_.common, "@n_8.2b"));
    run("totalAmbulance", rt::format(totals_.ambulance, "@n_8.2"));
    run("totalAmount", rt::format(totals_.amount, "@n15.2b"));
}

// The amount always comes from the line, whatever kilometres are passed; every printed row counts
// once in the rows total.
void AnexoV::printRow(const rt::Record& l, const rt::Decimal& km, const rt::Decimal& valuePerKm,
                      const rt::Decimal& ksf, const std::string& kind) {
    line("km", rt::format(km, "@n_6.2"));
    line("valuePerKm", rt::format(valuePerKm, "@n7.2"));
    line("ksf", rt::format(ksf, "@n6.2"));
    line("kind", kind);
    const rt::Decimal amount = cents(l.getReal(F().IMPORTE));
    line("amount", rt::format(amount, "@n15.2b"));
    totals_.amount += amount;
    ++totals_.rows;
    setTotals();
    // Totals are rewritten before the row prints, so the report end shows the figures up to date.
    layout().printDetail("row");
}

void AnexoV::printLine(const rt::Record& l) {
    const long lineCoverage = long(l.getLong(F().CODIGOMUTUAL));
    const long kind = long(l.getLong(F().FACTURA));
    const std::string clave(rt::clip(l.getString(F().CLAVE)));
    // Once hidden for one of these coverages, the caption stays hidden for the rest of the report.
    if (lineCoverage == 7301 || lineCoverage == 7302 || lineCoverage == 7303 || lineCoverage == 7313)
        show("subjectCaption", false);  // its amount still prints
    // One line with OTROTEXTO1 equal to 1 switches the title for the whole report.
    if (rt::textToDecimal(l.getString(F().OTROTEXTO1)) == rt::Decimal(1)) run("title", kDifferenceTitle);

    line("name", rt::format(l.getString(F().NOMBRE), "@s50"));
    // The patient's columns are filled only when the patient is found.
    if (auto p = patientOfLine(l)) {
        line("dialysisType", dialysisTypeShort(long(p->getLong(P().TIPODIALISIS))));
        line("affiliate", rt::format(p->getDecimal(P().NROAFILIADO).toLong(), "@p############-##p"));
        line("document", documentTypeText(long(p->getLong(P().TIPODOC))) + " " +
                             std::string(rt::clip(p->getString(P().NRODOC))));
        line("address", rt::format(p->getString(P().DOMICILIO), "@s50"));
        line("locality", rt::format(p->getLong(P().CODPOSTAL), "@n_4b") + " " +
                             std::string(rt::clip(p->getString(P().LOCALIDAD))));
        line("province", provinceName(long(p->getLong(P().PROVINCIA))));
    }
    line("sessions", rt::format(l.getLong(F().SESIONES), "@n_2b"));

    // A line coded 270110 to 270116 carries its kilometres apart and prints once, as such.
    if (codedKmLine(clave)) {
        // Coded lines print whatever their kind and count as common kilometres, with zero value
        // per km and zero ksf; they return before the kind filter below.
        const rt::Decimal km = l.getDecimal(F().AUX9);
        totals_.common += km;
        return printRow(l, km, rt::Decimal(0), rt::Decimal(0), "");
    }
    // Lines of other kinds set their name and session texts but print no row and add nothing.
    if (kind != 3 && kind != 4 && kind != 10 && kind != 11) return;
    if (lineCoverage == 5703) {
        // For this coverage the kilometres come from OTRONUMAUX2 as a whole number.
        const rt::Decimal km(long(l.getLong(F().OTRONUMAUX2)));
        totals_.common += km;
        return printRow(l, km, rt::Decimal(0), rt::Decimal(0), "");
    }
    const TransportRow row = transportRow(billingType_, kind, clave, long(l.getLong(F().SESIONES)),
                                          l.getReal(F().IMPORTE), threshold_, kmValue_);
    // Only subject rows add their ksf; every row adds its full kilometres to the ambulance or
    // common total, split by the same kinds as the row's kind text.
    if (row.subjectToBilling) totals_.subject += row.ksf;
    if (kind == 10 || kind == 11)
        totals_.ambulance += row.km;
    else
        totals_.common += row.km;
    printRow(l, row.km, row.valuePerKm, row.ksf, row.kind);
}

// The fifth argument is unused; prefixMode picks which affiliates' lines are taken.
void ANEXOV(long code, long period, int coverage, int presentation, int, int prefixMode) {
    AnexoV report({code, period, coverage, presentation}, rt::today(), static_cast<AffiliatePrefix>(prefixMode));
    runInvoiceReport(report);
}

}  // namespace factura::reports
