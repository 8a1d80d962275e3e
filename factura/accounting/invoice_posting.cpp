/*
 * Posts a single invoice from the billing window into the accounting folders. postInvoice runs the
 * permission and header checks, takes the posting files, checks the coverage's accounting block
 * and asks the user. It then calls CONTABILIZAR inside a UnitOfWork. On success it rereads the
 * header, sets BY2 to 1 and commits, so the posting and the mark land together. Any failure after
 * the transaction opens rolls it back and throws rt::EndWindow through abandon. The coverage
 * parameters live in MutCtble's buffer and the header in FactCab's buffer, both shared with the
 * other steps.
 */
#include "factura/accounting/invoice_posting.h"

#include "companions/global/logon.h"
#include "factura/accounting/posting_files.h"
#include "factura/accounting/sale_posting.h"
#include "factura/invoices/invoice_actions.h"
#include "records/accounting.h"
#include "records/accounting_posting.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/mut_ctble.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "runtime/window/end_window.h"

namespace factura::accounting {

// Read after WINCONCEPTOFACTURA returns and cut to 30 characters as the sale's concept.
std::string CONCEPTOFACTURA;

namespace {

const auto& FAC() { return rec::FactCab(); }
rt::DataFile& headers() { return rt::fileOf(rec::FactCab()); }

// The header whose code is in the buffer, read again and watched.
bool rereadHeader() { return invoices::RELEECABEZAL(); }

// The coverage's parameters at the centre, in MutCtble's buffer.
bool fetchParameters(short centre, short coverage) {
    const auto& M = rec::MutCtble();
    rt::DataFile& f = rt::fileOf(M);
    f.rec().clear();
    f.rec().set(M.CENTRO, centre);
    f.rec().set(M.CODIGO, coverage);
    // On a miss the buffer is cleared, so no fields from an earlier coverage are left behind.
    if (f.get(M.KeyCtroMut) == 0) return true;
    f.rec().clear();
    return false;
}

// Rolled back, the window ends: the billing window's way out of a failed posting.
[[noreturn]] void abandon(rt::UnitOfWork& unit) {
    // The rollback comes before the throw, so ending the window never leaves the transaction open.
    unit.rollback();
    throw rt::EndWindow();
}

}  // namespace

int CONTABILIZAR(rt::UnitOfWork& unit, PostingWindows& windows, short centre, short coverage, long date, double total,
                 double number, short fiscalYear, long period) {
    if (!fetchParameters(centre, coverage)) {
        rt::message("Error al localizar Cobertura .. El proceso abortará");
        return 1;
    }
    // The reference reads MutCtble's buffer as fetchParameters left it. It supplies the coverage
    // name for the concept prompt and the accounting block.
    const rt::Record& parameters = rt::fileOf(rec::MutCtble()).rec();
    // The clerk types the concept before the transaction holds the folders.
    windows.WINCONCEPTOFACTURA("Fact." + std::string(rt::clip(parameters.getString(rec::MutCtble().NOMBRE))) + " " +
                               rt::format(period, "@d14"));
    Sale sale;
    sale.block = blockOfCentre(parameters);
    // The invoice total is rounded to two decimals for the sale amount.
    sale.amount = rt::Decimal::fromDouble(total, 2);
    sale.date = date;
    sale.number = number;
    sale.concepto = std::string(rt::cut(CONCEPTOFACTURA, 30));
    sale.period = period;
    sale.fiscalYear = fiscalYear;
    sale.invoice = true;
    sale.numberFailure = "Error al nnnnumerar Comprobante: ";
    // Opening the transaction comes after the concept prompt. A failure here returns 1 like every
    // other step, and the caller rolls back.
    if (openPosting(unit) != 0) return 1;
    // Any outcome other than Posted, whether loud or quiet, counts as a failure.
    return postSale(sale) == Outcome::Posted ? 0 : 1;
}

bool mayPost() { return ChkPass_(invoices::kPostingDoor) != 0; }

bool readyToPost() {
    if (rt::clip(GLO::PathSCont).empty()) {
        rt::message(kNoAccountingFolder);
        return false;
    }
    if (!rereadHeader()) return false;
    const rt::Record& h = headers().rec();
    // An ESTADO of 2 marks the invoice as annulled.
    if (h.getLong(FAC().ESTADO) == 2) {
        rt::message("La factura que intenta contabilizar se encuentra anulada");
        return false;
    }
    // A zero or unreadable voucher number means the invoice is not numbered yet.
    if (rt::textToDecimal(h.getString(FAC().NROCOMPROBANTE)).isZero()) {
        rt::message("Por favor numere la factura que desea Contabilizar ...");
        return false;
    }
    return true;
}

bool postInvoice(PostingWindows& windows, long fiscalYear) {
    if (!mayPost() || !readyToPost()) return false;
    const rt::Record& h = headers().rec();
    // BY2 set to 1 marks an earlier posting. Going ahead needs an explicit Yes, because the
    // default button is No.
    if (h.getLong(FAC().BY2) == 1 &&
        rt::relabelledMessage(",&SI,&NO,,,,,", kAlreadyPosted, "ATENCION !!", rt::Icon::Question,
                              rt::ButtonYes | rt::ButtonNo, rt::ButtonNo) != rt::ButtonYes)
        return false;

    PostingFiles files;
    files.takeData(rec::MutCtble());
    files.takeData(rec::Saldos());
    files.takeData(rec::FactCab());
    // Each required folder must be taken, and any failure returns before a question is asked.
    // Purchases are optional, so they only feed the movement-number search.
    if (!files.take(rec::Numera(), GLO::Numera) || !files.take(rec::Ventas(), GLO::Ventas) ||
        !files.take(rec::VenCta(), GLO::VenCta) || !files.take(rec::MovCab(), GLO::MovCab) ||
        !files.take(rec::MovCue(), GLO::MovCue) || !files.take(rec::Ejercicios(), GLO::Ejercis) ||
        !files.take(rec::Terceros(), GLO::Terceros))
        return false;
    (void)files.take(rec::AliasCompras(), GLO::Compras, true);  // no purchases: no numbers to follow

    // The coverage's block is checked before the final question, so a refused block never opens a
    // transaction.
    if (!fetchParameters(short(h.getLong(FAC().CENTRO)), short(h.getLong(FAC().COBERTURA)))) {
        rt::message("Cobertura no hallada...");
        return false;
    }
    if (const std::string refusal = blockRefusal(blockOfCentre(rt::fileOf(rec::MutCtble()).rec())); !refusal.empty()) {
        rt::message(refusal);
        return false;
    }
    if (rt::relabelledMessage(",Si,,,,,,", kAskPost, "ADVERTENCIA !", rt::Icon::Question, rt::ButtonYes | rt::ButtonNo,
                              rt::ButtonYes) != rt::ButtonYes)
        return false;

    // The header is read again just before the transaction, so CONTABILIZAR gets its current
    // centre, coverage, date, total and number.
    if (!rereadHeader()) return false;
    rt::UnitOfWork unit;
    // The parameters the checks above passed are the ones posted with.
    if (CONTABILIZAR(unit, windows, short(h.getLong(FAC().CENTRO)), short(h.getLong(FAC().COBERTURA)),
                     long(h.getLong(FAC().FECHA)),
                     h.getReal(FAC().TOTAL), rt::textToDecimal(h.getString(FAC().NROCOMPROBANTE)).toDouble(),
                     short(fiscalYear), long(h.getLong(FAC().PERIODO))) != 0)
        abandon(unit);
    // The posted mark travels in the posting's transaction.
    if (!rereadHeader()) {
        rt::message("Error de actualización en Factura Cabezal..." + std::to_string(rt::errorCode()));
        abandon(unit);
    }
    headers().rec().set(FAC().BY2, 1);
    if (int rc = headers().put(); rc != 0) {
        rt::message("Error de actualización en Factura Cabezal..." + std::to_string(rc));
        abandon(unit);
    }
    // Only a successful commit reaches the confirmation window. A failed commit is rolled back
    // like any other step.
    if (int rc = unit.commit(); rc != 0) {
        rt::message("Error al confirmar la contabilización..." + std::to_string(rc));
        abandon(unit);
    }
    windows.WINFACTURACONTABILIZADA();
    return true;
}

}  // namespace factura::accounting
