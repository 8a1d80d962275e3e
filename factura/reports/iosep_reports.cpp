/*
 * Prints the IOSEP invoice report, for dialysis or for transport, on top of InsurerReport.
 * definition builds the bands for the chosen mode. Dialysis has a patient band plus a separate
 * transport row; transport has only a shorter patient band. printLine fills the patient and module
 * texts, then, depending on the mode and the line's kind, adds the amount to the running totals,
 * refreshes the totals texts and prints a band. Lines that match no case print nothing. IMPIOSEP
 * and IMPIOSEPTRAS build the report with today's date and run it.
 */
#include "factura/reports/iosep_reports.h"

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "factura/reports/report_texts.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/complementos.h"
#include "records/etiologias.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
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
const auto& PM() { return rec::PacModul(); }

// The practice code is the number numberIn finds in the line's clipped CLAVE text. Transport mode
// prints only code 270110.
long codeOf(const rt::Record& l) { return long(numberIn(std::string(rt::clip(l.getString(F().CLAVE)))).toLong()); }

// The patient's first two rows, as both reports print them.
void identityRows(Sheet& s, const char* sessionsLabel) {
    // Both layouts share these two rows; only the sessions label differs.
    s.label(2, 0.5, "Paciente:").value(16, 0.5, 80, "name", arial(8, true));
    s.label(98, 0.5, "Código de alta:").value(120, 0.5, 30, "admission", arial(8, true));
    s.label(152, 0.5, "Bono Nro:").value(166, 0.5, 24, "bono");
    s.label(2, 5, "Obra Social:").value(20, 5, 50, "coverageText");
    s.label(72, 5, "Nro. Afil.:").value(87, 5, 24, "affiliate");
    s.label(157, 5, sessionsLabel).value(182, 5, 8, "sessions", arial(8), Align::Right);
}

ReportDefinition definition(bool transport) {
    ReportDefinition d;
    d.title = "Reporte de Facturación";
    d.pageHeader = insurerPageHeader("Reporte de Facturación");
    d.details.push_back(centreBlock());
    // In the dialysis layout this row is its own band, "transportRow". The transport layout
    // instead repeats km and the module text inside its patient band.
    Sheet t("transportRow", 6);
    t.label(2, 0.5, "Total Kms. declarados:").value(35, 0.5, 12, "km", arial(8), Align::Right);
    t.value(50, 0.5, 100, "moduleText", arial(6));
    if (!transport) {
        t.label(130, 0.5, "Total facturado por distancia:").value(170, 0.5, 20, "distanceAmount", arial(8), Align::Right);
        t.line(0, 5.5, 190, 5.5);
        Sheet s("patient", 40);
        identityRows(s, "Sesiones por mes:");
        s.label(112, 5, "Edad:").value(120, 5, 6, "age", arial(8), Align::Right).value(127, 5, 9, "ageUnit");
        s.label(136, 5, "Sexo:").value(143, 5, 14, "sex");
        s.label(2, 9.5, "Diagnóstico:").value(20, 9.5, 100, "diagnosis");
        s.value(2, 14, 150, "clinicalHistory").value(2, 18.5, 150, "transplant");
        s.label(2, 23, "Fecha Inscripción:").value(28, 23, 18, "inscriptionDate");
        s.label(50, 23, "Nro.Inscripción:").value(72, 23, 28, "inscriptionNumber");
        s.label(125, 23, "Total facturado por diálisis:").value(165, 23, 25, "amount", arial(8), Align::Right);
        s.label(2, 27.5, "Motivos por el cual el paciente no puede transplantarse:");
        s.wrapped(2, 31.5, 186, 8, "reasons");
        s.line(0, 39.5, 190, 39.5);
        d.details.push_back(s.band());
        d.details.push_back(t.band());
    } else {
        Sheet s("patient", 20);
        identityRows(s, "Sesiones:");
        s.label(125, 9.5, "Total facturado por distancia:").value(165, 9.5, 25, "amount", arial(8), Align::Right);
        s.label(2, 14, "Total Kms. declarados:").value(35, 14, 12, "km", arial(8), Align::Right);
        s.value(50, 14, 100, "moduleText", arial(6));
        s.line(0, 19.5, 190, 19.5);
        d.details.push_back(s.band());
    }
    Sheet e("totals", 30);
    e.line(0, 1, 190, 1);
    // "blocks" counts printed patient blocks, not distinct patients.
    e.label(2, 3, "Total Afiliados:").value(25, 3, 12, "blocks", arial(8), Align::Right);
    signerItems(e, 40, 4);
    if (transport) {
        e.label(120, 3, "Total Facturado por transporte:").value(165, 3, 25, "totalTransport", arial(8), Align::Right);
    } else {
        e.label(120, 3, "Total facturado por diálisis:").value(165, 3, 25, "totalDialysis", arial(8), Align::Right);
        e.label(120, 8, "Total Facturado por transporte:").value(165, 8, 25, "totalTransport", arial(8), Align::Right);
        e.label(120, 13, "Total General:", arial(8, true)).value(165, 13, 25, "totalGeneral", arial(8, true), Align::Right);
    }
    d.reportEnd = e.band();
    d.pageFooter = blankPageFooter();
    return d;
}

}  // namespace

IosepReport::IosepReport(long code, long period, long today, bool transport)
    : InsurerReport({code, period}, patientReportFiles(), definition(transport), today), transport_(transport) {
    if (transport) run("title", "TRASLADOS");
    // Setting the totals here makes the closing band print zeros even when no line adds to them.
    setTotals();
}

void IosepReport::setTotals() {
    run("blocks", rt::format(totals_.blocks, "@n_4b"));
    // Transport mode sets only the block count and the transport total, the only totals its
    // closing band shows.
    if (transport_) {
        run("totalTransport", rt::format(totals_.transport, "@n12.2b"));
        return;
    }
    run("totalDialysis", rt::format(totals_.dialysis, "@n-13.2"));
    run("totalTransport", rt::format(totals_.transport, "@n-13.2"));
    run("totalGeneral", rt::format(totals_.general, "@n-13.2"));
}

void IosepReport::printLine(const rt::Record& l) {
    const rt::Record p = patientRecord(l);
    presentationTitle(l, true);
    patientTexts(p);
    line("name", rt::format(p.getString(P().NOMBRE), "@s50"));
    // This copies the coverage name that begin set as a run text.
    line("coverageText", runText("coverageName"));
    line("sessions", rt::format(l.getLong(F().SESIONES), "@n_2b"));

    // The module row: the bono number, the declared kilometres and the module's description.
    if (auto m = moduleOfLine(l)) {
        line("bono", rt::format(rt::clip(m->getString(PM().OTRODATO2)), "@P########Pb"));
        line("km", rt::format(m->getDecimal(PM().KMSCENTRO), "@n_5"));
        const auto& MO = rec::Modulos();
        // The description is looked up by coverage, module and module type. Without a matching
        // row, moduleText stays blank from startLine.
        if (auto row = lookUp(MO, MO.KeyCobModTipo, [&](rt::Record& r) {
                r.set(MO.COBERTURA, m->getLong(PM().CODIGOMUTUAL));
                r.set(MO.MODULO, m->getString(PM().MODULO));
                r.set(MO.TIPO, m->getLong(PM().TIPOMODULO));
            }))
            line("moduleText", rt::format(row->getString(MO.DESCRIPCION), "@s255"));
    } else {
        // Without a module, km prints as zero, while bono and moduleText stay blank.
        line("km", rt::format(rt::Decimal(0), "@n_5"));
    }

    const long kind = long(l.getLong(F().FACTURA));
    const rt::Decimal amount = cents(l.getReal(F().IMPORTE));
    if (transport_) {
        // Lines with another code or an amount of zero or less are skipped, so neither the totals
        // nor the block count change.
        if (codeOf(l) != 270110 || !(amount > rt::Decimal(0))) return;
        line("amount", rt::format(amount, "@n10.2b"));
        totals_.transport += amount;
        ++totals_.blocks;
        // Totals are refreshed after every addition, so the closing band always shows the latest
        // sums.
        setTotals();
        return printBlock("patient");
    }
    // Kind 0 adds to dialysis and general and counts a block. Kinds 3 and 4 add to transport and
    // general without counting one. Any other kind prints nothing. For example, kind 0 at 1000.00
    // plus kind 3 at 200.00 gives dialysis 1000.00, transport 200.00, general 1200.00 and blocks
    // 1.
    if (kind == 0) {
        line("amount", rt::format(amount, "@n10.2b"));
        totals_.dialysis += amount;
        totals_.general += amount;
        ++totals_.blocks;
        setTotals();
        printBlock("patient");
    } else if (kind == 3 || kind == 4) {
        line("distanceAmount", rt::format(amount, "@n-11.2"));
        totals_.transport += amount;
        totals_.general += amount;
        setTotals();
        printBlock("transportRow");
    }
}

void IMPIOSEP(long code, long period) {
    IosepReport report(code, period, rt::today(), false);
    runInvoiceReport(report);
}

void IMPIOSEPTRAS(long code, long period) {
    IosepReport report(code, period, rt::today(), true);
    runInvoiceReport(report);
}

}  // namespace factura::reports
