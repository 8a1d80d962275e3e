/*
 * Prints the billing window's invoice reports, each found by procedure name in a table.
 * invoiceReports builds that table once: first the reports registered by InvoiceReportRegistration
 * objects while the library loads, then built-in entries whose lambdas unpack InvoiceArgs into
 * each procedure's own parameters. runBillingReport reads the invoice header from FactCab's buffer
 * into InvoiceArgs and passes it, with the table and the real choice window, to
 * printInvoiceReports. For a few first names that function runs a fixed chain of reports and
 * Yes/No questions; for WINCHOICEREPORT it picks the reports from the coverage, the choice
 * window's global flags and the coverage record's billing type. Registrations made after the first
 * invoiceReports call are never seen, because the table is copied only then.
 */
#include "factura/reports/billing_reports.h"

#include <initializer_list>

#include "factura/reports/acute_annex.h"
#include "factura/reports/anexo4.h"
#include "factura/reports/anexo4_profe.h"
#include "factura/reports/anexo4_subindex.h"
#include "factura/reports/anexo_iii.h"
#include "factura/reports/anexo_v.h"
#include "factura/reports/choice_report.h"
#include "factura/reports/family_reports.h"
#include "factura/reports/imprime_factura.h"
#include "factura/reports/iosep_reports.h"
#include "factura/reports/report_7305.h"
#include "factura/reports/report_7307.h"
#include "factura/reports/transport_declarations.h"
#include "factura/reports/report_blocks.h"
#include "records/centros.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "shared/files/checkopen.h"
#include "shared/warnings/standard_warning.h"

namespace factura::reports {

namespace {

// Linear search that is true when `v` equals any listed value; an empty list gives false.
bool among(long v, std::initializer_list<long> values) {
    for (long x : values)
        if (x == v) return true;
    return false;
}

// Runs the report only when its name is in `table`. Otherwise it shows standard warning 6 with the
// name and prints nothing. For example, "IMPAPROSSAMBULANCIA" has no built-in entry, so it prints
// only if some procedure set registered it.
void call(const ReportTable& table, const std::string& name, const InvoiceArgs& args) {
    if (auto it = table.find(name); it != table.end())
        it->second(args);
    else
        sh::STANDARDWARNING(6, name);
}

// A question of the billing window before a further report: Yes prints it.
bool agrees(const char* question) {
    // Beeps, then asks with Yes as the default button; only an answer of Yes returns true, and any
    // other answer returns false.
    rt::beep();
    return rt::relabelledMessage(",Si,,,,,,", question, "ATENCIÓN !!", rt::Icon::Exclamation,
                                 rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes;
}

// Takes `args` by value, so the caller's copy keeps its part. This lets one report run twice, with
// part 1 and then part 2.
InvoiceArgs withPart(InvoiceArgs args, int part) {
    args.part = part;
    return args;
}

// The centre's unfavourable-zone byte, which the billing window hands the annexes.
int centreZone() {
    // Keeps Centros open only while the centre of GLO::Cuenta is read. When there is no such
    // record the zone is 0. It is read again on every ANEXO4, ANEXOV or ANEXO4PROFE call rather
    // than cached.
    sh::OpenFiles open{&rt::fileOf(rec::Centros())};
    auto c = centreRecord(GLO::Cuenta);
    return c ? int(c->getLong(rec::Centros().OPCIONANEXO)) : 0;
}

}  // namespace

namespace {
// Filled while the library loads.
ReportTable& registeredReports() {
    // A function-local static is built on first use, so registrations running in other files'
    // static initialisers find it ready whatever order those initialisers run in.
    static ReportTable registered;
    return registered;
}
}  // namespace

InvoiceReportRegistration::InvoiceReportRegistration(const std::string& name, ReportCall call) {
    // A later registration under the same name replaces the earlier one.
    registeredReports()[name] = std::move(call);
}

const ReportTable& invoiceReports() {
    // The lambda runs once, on the first call, so the table is a snapshot of the registrations
    // made up to then.
    static const ReportTable table = [] {
        ReportTable all = registeredReports();
        // std::map::merge leaves behind any key already present. A registered report with a
        // built-in's name therefore wins, and the built-in stays in the discarded temporary.
        all.merge(ReportTable{
            {"IMPRIMEFACTURA",
             [](const InvoiceArgs& a) { IMPRIMEFACTURA(a.code, a.period, a.coverage, a.presentation); }},
            {"ANEXO4",
             [](const InvoiceArgs& a) { ANEXO4(a.code, a.period, a.coverage, a.presentation, centreZone(), 0); }},
            {"ANEXO4AGUDOS", [](const InvoiceArgs& a) { ANEXO4AGUDOS(a.code, a.period, a.coverage); }},
            {"ANEXO4CONSULTAS", [](const InvoiceArgs& a) { ANEXO4CONSULTAS(a.code, a.period, a.coverage); }},
            {"ANEXO45704", [](const InvoiceArgs& a) { ANEXO45704(a.code, a.period, a.coverage, a.presentation); }},
            {"ANEXOIII", [](const InvoiceArgs& a) { ANEXOIII(a.code, a.period); }},
            {"IMPFACOBL", [](const InvoiceArgs& a) { IMPFACOBL(a.code, a.period); }},
            {"IMPFACVOL", [](const InvoiceArgs& a) { IMPFACVOL(a.code, a.period); }},
            {"IMPFACOBLSF", [](const InvoiceArgs& a) { IMPFACOBLSF(a.code, a.period); }},
            {"ANEXO4SALTA", [](const InvoiceArgs& a) { ANEXO4SALTA(a.code, a.period); }},
            {"ANEXO4SALTAMSP", [](const InvoiceArgs& a) { ANEXO4SALTAMSP(a.code, a.period, a.option); }},
            {"ANEXOV",
             [](const InvoiceArgs& a) { ANEXOV(a.code, a.period, a.coverage, a.presentation, centreZone(), 0); }},
            {"ANEXO4PROFE",
             [](const InvoiceArgs& a) {
                 ANEXO4PROFE(a.code, a.period, a.coverage, a.presentation, 0, centreZone(), a.voucher);
             }},
            // The federal programme's heading, or coverage 25's own name.
            {"REPORTDECJURPACPROFE",
             [](const InvoiceArgs& a) { REPORTDECJURPACPROFE(a.code, a.coverage, a.coverage == 25 ? 2 : 1); }},
            {"IMPAXO4SUBIND",
             [](const InvoiceArgs& a) { IMPAXO4SUBIND(a.code, a.period, a.coverage, a.presentation, a.part); }},
            {"DECLARACIONJURADAOLD", [](const InvoiceArgs& a) { DECLARACIONJURADAOLD(a.code, a.period); }},
            {"IMPIOSEP", [](const InvoiceArgs& a) { IMPIOSEP(a.code, a.period); }},
            {"IMPIOSEPTRAS", [](const InvoiceArgs& a) { IMPIOSEPTRAS(a.code, a.period); }},
            {"IMPFACTURA7305",
             [](const InvoiceArgs& a) {
                 // The voucher number text is clipped and turned into a real before it reaches the
                 // report, with kind 0.
                 IMPFACTURA7305(a.code, a.period, a.coverage, a.presentation, rt::textToReal(rt::clip(a.voucher)), 0);
             }},
            {"IMPFACTURA7307",
             [](const InvoiceArgs& a) { IMPFACTURA7307(a.code, a.period, a.coverage, a.presentation, a.part); }},
        });
        return all;
    }();
    return table;
}

// Any first name other than the four chains below and WINCHOICEREPORT just runs itself.
void printInvoiceReports(const std::string& first, const InvoiceArgs& args, const ReportTable& table,
                         const ChoiceWindow& choose) {
    if (first == "IMPFACOBL") {
        // The APROSS invoice: each of its three reports only when the clerk agrees.
        for (const auto& [question, report] :
             {std::pair{"A continuación se imprimirá el |Reporte de Facturación IPAM OBLIGATORIOS|Desea Continuar ?",
                        "IMPFACOBL"},
              std::pair{"A continuación se imprimirá el |Reporte de Facturación IPAM VOLUNTARIOS|Desea Continuar ?",
                        "IMPFACVOL"},
              std::pair{"A continuación se imprimirá el |Reporte de TRASLADOS EN AMBULANCIA|Desea Continuar ?",
                        "IMPAPROSSAMBULANCIA"}}) {
            rt::beep();
            // Each of the three questions is asked independently, so No skips only its own report.
            // The questions use their own relabelling and title rather than agrees().
            if (rt::relabelledMessage(",&Si,,,,,,", question, "! ATENCION", rt::Icon::Exclamation,
                                      rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes)
                call(table, report, args);
        }
        return;
    }
    if (first == "IMPIOSEP") {
        // The IOSEP report always prints; the transport report prints only on Yes.
        call(table, first, args);
        if (agrees("A continuación se imprimirá el reporte de traslados||DESEA CONTINUAR ?"))
            call(table, "IMPIOSEPTRAS", args);
        return;
    }
    if (first == "IMPFACTURA7307") {
        // The second question comes whatever the first answer was.
        if (agrees("A continuación se imprimirá el reporte de facturación PACIENTES NO GRAVADOS...||Desea Continuar ?"))
            call(table, first, withPart(args, 1));
        if (agrees("A continuación se imprimirá el reporte de facturación PACIENTES GRAVADOS...||Desea Continuar ?"))
            call(table, first, withPart(args, 2));
        return;
    }
    if (first == "ANEXO4SALTAMSP") {
        // Dialysis and transport together: the certificate, then the transport declaration.
        call(table, first, args);
        // Option 0 adds Annex V after the certificate; any other option prints the certificate
        // alone.
        if (args.option == 0) call(table, "ANEXOV", args);
        return;
    }
    if (first != "WINCHOICEREPORT") return call(table, first, args);
    const long cov = args.coverage;
    // The lambda reads the global flags when it is called, so it sees the values choose() has just
    // set.
    const auto annexes = [&](const char* annexIV) {
        if (IMPRIMEANEXOIV) call(table, annexIV, args);
        if (IMPRIMEANEXOV) call(table, "ANEXOV", args);
    };
    // Coverages with an Annex IV of their own choose only between it and Annex V.
    const char* own = among(cov, {5702, 5703})                               ? "ANEXO4SALTA"
                      : cov == 5704                                          ? "ANEXO45704"
                      : among(cov, {7301, 7302, 7303, 7305, 7313, 7316}) ? "IMPFACOBLSF"
                                                                             : nullptr;
    if (own) {
        choose(cov);
        return annexes(own);
    }

    const auto& M = rec::Mutuales();
    // The record is cleared first, so a coverage with no record is judged on a cleared record
    // rather than on whatever the buffer last held.
    rt::Record coverage(M.decl());
    coverage.clear();
    if (auto found = coverageRecord(args.coverage)) coverage = *found;
    const bool bySubIndex = coverage.getLong(M.REPORTESUBINDICE) == 1;
    if (bySubIndex)
        IMPRIMEANEXOIV = 1;  // the other choices keep their last values
    else
        choose(args.coverage);
    // After "Cancelar" all four flags are 0, so nothing prints, not even IMPRIMEFACTURA.
    if (!IMPRIMEANEXOIV && !IMPRIMEANEXOV && !IMPRIMEANEXOIII && !IMPRIMEDECJURPROFE) return;

    const long type = long(coverage.getLong(M.TIPOFACTURACION));
    // Types 7, 4, 8 and 9 print the annexes and then add one extra report. Type 2 depends on
    // sub-index reporting and the coverage. Any other type, including one read from a cleared
    // record, prints IMPRIMEFACTURA.
    switch (type) {
    case 7:
        annexes("ANEXO4");
        // For type 7 the sworn declaration is added only for coverage 2728; type 8 adds it only
        // for coverage 25, which the table then calls with heading 2.
        if (cov == 2728 && IMPRIMEDECJURPROFE) call(table, "REPORTDECJURPACPROFE", args);
        break;
    case 2:
        if (bySubIndex) {
            // Part 1 always prints here, whatever the flags hold beyond the check above; part 2
            // prints only on Yes.
            call(table, "IMPAXO4SUBIND", withPart(args, 1));
            if (agrees("A Continuación se verificará si existen DIALISIS AGUDAS |para reportear...||DESEA CONTINUAR ?"))
                call(table, "IMPAXO4SUBIND", withPart(args, 2));
        } else if (cov == 7309)
            annexes("ANEXO4");
        else
            call(table, "IMPRIMEFACTURA", args);
        break;
    case 4:
        annexes("ANEXO4");
        if (IMPRIMEANEXOIII) call(table, "ANEXOIII", args);
        break;
    case 8:
        annexes("ANEXO4");
        if (cov == 25 && IMPRIMEDECJURPROFE) call(table, "REPORTDECJURPACPROFE", args);
        break;
    case 9:
        annexes("ANEXO4PROFE");
        if (IMPRIMEDECJURPROFE) call(table, "REPORTDECJURPACPROFE", args);
        break;
    default: call(table, "IMPRIMEFACTURA", args); break;
    }
}

bool runBillingReport(const std::string& name) {
    // Names that are neither WINCHOICEREPORT nor in the table are rejected before the buffer is
    // touched, so false means nothing was read or printed.
    if (name != "WINCHOICEREPORT" && !invoiceReports().contains(name)) return false;
    const auto& FAC = rec::FactCab();
    const rt::Record& h = rt::fileOf(FAC).rec();
    // The header fields are narrowed in the order code, period, coverage, presentation, option.
    InvoiceArgs args{long(h.getLong(FAC.CODIGO)), long(h.getLong(FAC.PERIODO)), int(h.getLong(FAC.COBERTURA)),
                     int(h.getLong(FAC.PRESENTACION)), int(h.getLong(FAC.OPCIONFACTURACION))};
    args.voucher = h.getString(FAC.NROCOMPROBANTE);
    args.transportVoucher = h.getString(FAC.NROCOMPTRASLADOS);
    // Mutuales stays open for the whole print, because printInvoiceReports reads the coverage
    // record.
    sh::OpenFiles open{&rt::fileOf(rec::Mutuales())};
    printInvoiceReports(name, args, invoiceReports(), [](long coverage) { WINCHOICEREPORT(coverage); });
    return true;
}

}  // namespace factura::reports
