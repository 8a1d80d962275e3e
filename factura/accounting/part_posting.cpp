/*
 * Posts an invoice as one or more parts. Each part is a separate sale on its own voucher number,
 * in its own transaction. postParts checks permission and the folder, takes the files, rereads the
 * header and asks about a repeated posting. It then sums the invoice lines when the family sums
 * this coverage, and partsOf splits the total into parts. Every part's accounting block is checked
 * before anything is written. postPart then posts each part and marks the header in the same
 * commit. The header, the coverage and MutCtble share file buffers across these steps.
 */
#include "factura/accounting/part_posting.h"

#include "factura/accounting/invoice_posting.h"
#include "factura/accounting/posting_files.h"
#include "factura/accounting/sale_posting.h"
#include "factura/invoices/invoice_actions.h"
#include "records/accounting.h"
#include "records/accounting_posting.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "shared/warnings/standard_warning.h"

namespace factura::accounting {

namespace {

const auto& FAC() { return rec::FactCab(); }
rt::DataFile& headers() { return rt::fileOf(rec::FactCab()); }

// The invoice's header, read and watched.
bool fetchHeader(long code) {
    headers().rec().set(FAC().CODIGO, code);
    return invoices::RELEECABEZAL();
}

// The coverage record, in AliasMutuales' buffer.
bool fetchCoverage(short coverage) {
    const auto& A = rec::AliasMutuales();
    rt::DataFile& f = rt::fileOf(A);
    f.rec().clear();
    f.rec().set(A.CODIGO, coverage);
    // A miss clears the buffer, so no fields from an earlier coverage remain.
    if (f.get(A.KeyCodigoMutual) == 0) return true;
    f.rec().clear();
    return false;
}

std::vector<InvoiceLine> linesOf(long code) {
    const auto& L = rec::FacCue();
    rt::FileCursor c(rt::fileOf(L));
    c.rec().set(L.CODIGO, code);
    c.setFromRecord(L.KeyCodigoRelacion);
    std::vector<InvoiceLine> lines;
    // The cursor starts at `code` and stops at the first line with another code, so it collects
    // only that invoice's lines.
    while (c.next() == 0 && c.rec().getLong(L.CODIGO) == code)
        lines.push_back(InvoiceLine{int(c.rec().getLong(L.FACTURA)), long(c.rec().getLong(L.OTRONUMAUX1)),
                                    c.rec().getDecimal(L.IMPORTE)});
    return lines;
}

// Whether the family sums this coverage's lines at all.
bool summed(Family family, short coverage, const rt::Record& mutual) {
    switch (family) {
    // Apross sums only coverages 52 and 54. Profe sums type 7 only with coverage 2728, and every
    // type 9. A Profe type 7 on coverage 100 therefore gets empty Sums.
    case Family::Apross: return coverage == 52 || coverage == 54;
    case Family::Profe: {
        const long type = long(mutual.getLong(rec::Mutuales().TIPOFACTURACION));
        return (type == 7 && coverage == 2728) || type == 9;
    }
    case Family::Resto: return true;
    }
    return false;
}

// Picks which header voucher number the part's sale is posted under.
rt::Fld voucherField(Voucher v) {
    switch (v) {
    case Voucher::Principal: return FAC().NROCOMPROBANTE;
    case Voucher::Voluntary: return FAC().NROCOMPVOLUNTARIOS;
    case Voucher::ObligatoryTransport: return FAC().NROCOMPTRASLADOS;
    case Voucher::VoluntaryTransport: return FAC().NROCOMPTRASLADOSVOL;
    }
    return FAC().NROCOMPROBANTE;
}

// The error check: the part is rolled back, the beep sounds, the procedure ends.
PartsEnd endPart(rt::UnitOfWork& unit, bool beep = true) {
    // The rollback always happens, and the beep sounds unless the failing step asked for quiet.
    unit.rollback();
    if (beep) rt::beep();
    return PartsEnd::Ended;
}

// One part in its own transaction, the header marked in it.
PartsEnd postPart(Family family, const Part& part, bool firstPart, short coverage, long code, long fiscalYear) {
    // Each part commits on its own, so parts committed earlier stay posted when a later part
    // fails.
    rt::UnitOfWork unit;
    if (openPosting(unit) != 0) return endPart(unit);
    if (!fetchHeader(code)) {
        sh::STANDARDWARNING(35, "FactCab");
        return endPart(unit);
    }
    const rt::Record& h = headers().rec();
    // A part may take the header's own coverage instead of the one passed in, and its name and
    // block come from that coverage.
    const short partCoverage = part.headerCoverage ? short(h.getLong(FAC().COBERTURA)) : coverage;
    if (!fetchCoverage(partCoverage)) {
        rt::message("Error al localizar la Mutual requerida..");
        return endPart(unit, false);
    }
    const rt::Record& mutual = rt::fileOf(rec::AliasMutuales()).rec();
    Sale sale;
    sale.block = blockOfCoverage(mutual);
    sale.amount = part.amount;
    sale.date = long(h.getLong(FAC().FECHA));
    sale.number = rt::textToDecimal(h.getString(voucherField(part.voucher))).toDouble();
    const long period = long(h.getLong(FAC().PERIODO));
    // The concept is the label, then the coverage name and a space when the part asks for it, then
    // the period in the @d14 picture.
    sale.concepto = part.label +
                    (part.withCoverageName ? std::string(rt::clip(mutual.getString(rec::Mutuales().NOMBRE))) + " " : "") +
                    rt::format(period, "@d14");
    sale.texto1 = part.texto1;
    sale.texto2 = part.texto2;
    sale.period = period;
    sale.fiscalYear = fiscalYear;
    sale.invoice = false;
    // Only the first part of an Apross posting with this label gets a renumber-failure message.
    if (family == Family::Apross && firstPart && part.label == "APROSS Ob/Mds: ")
        sale.renumberFailure = "Error al actualizar nro del Comprobante: ";
    switch (postSale(sale)) {
    case Outcome::Posted: break;
    case Outcome::Failed: return endPart(unit);
    case Outcome::FailedQuietly: return endPart(unit, false);
    }
    // What was posted is kept on the header, in the part's transaction.
    headers().rec().set(FAC().BY2, 1);
    if (int rc = headers().put(); rc != 0) {
        rt::message("Error de actualización en Factura Cabezal..." + std::to_string(rc));
        return endPart(unit);
    }
    if (int rc = unit.commit(); rc != 0) {
        rt::message("Error al confirmar la contabilización..." + std::to_string(rc));
        return endPart(unit);
    }
    return PartsEnd::Done;
}

}  // namespace

PartsEnd postParts(Family family, long code, short coverage, int choice, long fiscalYear, PostingWindows& windows) {
    // Without the posting door the procedure simply ends.
    if (!mayPost()) return PartsEnd::Ended;
    if (rt::clip(GLO::PathSCont).empty()) {
        rt::message(kNoAccountingFolder);
        return PartsEnd::Ended;
    }
    PostingFiles files;
    files.takeData(rec::AliasMutuales());
    files.takeData(rec::FacCue());
    files.takeData(rec::FactCab());
    files.takeData(rec::Mutuales());
    files.takeData(rec::Saldos());
    if (!files.take(rec::Ejercicios(), GLO::Ejercis) || !files.take(rec::MovCab(), GLO::MovCab) ||
        !files.take(rec::MovCue(), GLO::MovCue) || !files.take(rec::Numera(), GLO::Numera) ||
        !files.take(rec::Terceros(), GLO::Terceros) || !files.take(rec::VenCta(), GLO::VenCta) ||
        !files.take(rec::Ventas(), GLO::Ventas))
        return PartsEnd::Ended;
    (void)files.take(rec::AliasCompras(), GLO::Compras, true);  // no purchases: no numbers to follow

    if (!fetchHeader(code)) {
        sh::STANDARDWARNING(35, "FactCab");
        return PartsEnd::Ended;
    }
    // Reposting a header whose BY2 is 1 needs an explicit Yes, because the default is No.
    if (headers().rec().getLong(FAC().BY2) == 1 &&
        rt::relabelledMessage(",&SI,&NO,,,,,", kAlreadyPosted, "ATENCION !!", rt::Icon::Question,
                              rt::ButtonYes | rt::ButtonNo, rt::ButtonNo) != rt::ButtonYes)
        return PartsEnd::Ended;
    // The header total is rounded to two decimals before partsOf splits it.
    const rt::Decimal total = rt::Decimal::fromDouble(headers().rec().getReal(FAC().TOTAL), 2);
    const short headerCoverage = short(headers().rec().getLong(FAC().COBERTURA));

    const auto& M = rec::Mutuales();
    rt::DataFile& mutuals = rt::fileOf(M);
    mutuals.rec().clear();
    mutuals.rec().set(M.CODIGO, coverage);
    // CoverageMissing is the only ending that acceptChoice treats as refused.
    if (mutuals.get(M.KeyCodigoMutual) != 0) {
        mutuals.rec().clear();
        rt::message(kCoverageMissing);
        return PartsEnd::CoverageMissing;
    }
    const Sums sums = summed(family, coverage, mutuals.rec()) ? sumLines(family, linesOf(code)) : Sums{};
    const std::vector<Part> parts = partsOf(family, choice, sums, total);

    // A coverage without its accounting block posts nothing.
    for (const Part& p : parts) {
        // A part whose coverage is not found is skipped here. postPart then rolls that part back
        // quietly.
        if (!fetchCoverage(p.headerCoverage ? headerCoverage : coverage)) continue;  // the part says so
        if (const std::string refusal = blockRefusal(blockOfCoverage(rt::fileOf(rec::AliasMutuales()).rec()));
            !refusal.empty()) {
            rt::message(refusal);
            return PartsEnd::Ended;
        }
    }

    bool posted = false;
    for (const Part& p : parts) {
        // The first part is recognised by its address in the vector. The first failure ends the
        // run, and earlier parts stay committed.
        if (postPart(family, p, &p == &parts.front(), coverage, code, fiscalYear) != PartsEnd::Done)
            return PartsEnd::Ended;
        windows.WININFCONTA(p.notice);
        posted = true;
    }
    // An empty parts list gives kNothingToPost instead of the completion message.
    rt::message(posted ? kPartsDone : kNothingToPost);
    return PartsEnd::Done;
}

}  // namespace factura::accounting
