/*
 * Starts a posting from the billing window. After the permission and readiness checks and the
 * accounting preparation, it asks whether to post the whole invoice or by parts. The whole invoice
 * goes to postInvoice, and the parts go to the per-part window of the coverage's family. That
 * family comes from the coverage's billing type in the coverage file, and the per-part window is
 * passed in, partWindow by default.
 */
#include "factura/accounting/posting_start.h"

#include "factura/accounting/invoice_posting.h"
#include "factura/accounting/part_window.h"
#include "factura/accounting/posting_files.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"

namespace factura::accounting {

namespace {

// The family serving the coverage; a coverage the file lacks goes to WINRESTO, which
// says so.
Family familyOfCoverage(short coverage) {
    const auto& M = rec::Mutuales();
    // The coverage file is held open only for this lookup.
    sh::OpenFiles open{&rt::fileOf(M)};
    rt::FileCursor c(rt::fileOf(M));
    c.rec().clear();
    c.rec().set(M.CODIGO, coverage);
    // A coverage that is not found gives billing type 0, so it is APROSS when its code is 52 or 54
    // and Resto otherwise.
    const long type = c.get(M.KeyCodigoMutual) == 0 ? long(c.rec().getLong(M.TIPOFACTURACION)) : 0;
    return familyOf(coverage, type);
}

}  // namespace

void partWindow(Family family, long code, short coverage) {
    switch (family) {
    case Family::Apross: WINIPAM(code, coverage); break;
    case Family::Profe: WINPROFE(code, coverage); break;
    case Family::Resto: WINRESTO(code, coverage); break;
    }
}

void CONTABILIZARFACTURA(PostingWindows& windows, long today, const PartWindow& parts) {
    if (!mayPost() || !readyToPost()) return;
    const long fiscalYear = accountingForPosting(today);
    if (fiscalYear <= 0) return;
    const auto& FAC = rec::FactCab();
    const rt::Record& h = rt::fileOf(FAC).rec();
    const long code = long(h.getLong(FAC.CODIGO));
    const short coverage = short(h.getLong(FAC.COBERTURA));
    // The answer maps to the branches below: Abort posts the whole invoice, Retry goes by parts,
    // and Abort is the default.
    const int answer = rt::relabelledMessage(",,,FACTURA COMPLETA,POR PARTES,CANCELAR,,", kAskWholeOrParts,
                                             "CONTABILIZAR ...", rt::Icon::Question,
                                             rt::ButtonAbort + rt::ButtonRetry + rt::ButtonIgnore, rt::ButtonAbort);
    // Any other answer posts nothing, and postInvoice's outcome is dropped here.
    if (answer == rt::ButtonAbort)
        (void)postInvoice(windows, fiscalYear);
    else if (answer == rt::ButtonRetry)
        parts(familyOfCoverage(coverage), code, coverage);
}

}  // namespace factura::accounting
