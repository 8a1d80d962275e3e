#pragma once
// One sale of the accounting system, as every posting writes it inside its transaction:
// the sale (Ventas) with its income and total rows (VenCta), a minutes entry (MovCab)
// with its debit and credit lines (MovCue), the three counters (Numera) and the monthly
// balances (Saldos) of both lines' accounts. The invoice posting writes one such sale,
// the per-part postings one per part.
#include <string>

#include "runtime/storage/decl.h"
#include "runtime/storage/record.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/decimal.h"

namespace factura::accounting {

// Which accounts, third party and voucher type a coverage posts with: its parameters at
// the centre (MutCtble) or the block of the coverage record itself (Mutuales).
struct AccountingBlock {
    double tercero = 0;
    std::string tipo;
    int kind = 0;  // 1 "Neto Gravado", 2 "Neto No Gravado", 3 "Operación Exenta", 4 "Comprobantes B ó C"
    long credit[4] = {};
    long total = 0;
    // The income account of the posting kind; 0 outside 1 to 4.
    long creditAccount() const { return kind >= 1 && kind <= 4 ? credit[kind - 1] : 0; }
};
AccountingBlock blockOfCentre(const rt::Record& mutCtble);
AccountingBlock blockOfCoverage(const rt::Record& mutuales);  // Mutuales or AliasMutuales
// Why the block cannot be posted with, in the billing window's words; empty when complete.
std::string blockRefusal(const AccountingBlock& block);

struct Sale {
    AccountingBlock block;
    rt::Decimal amount;
    long date = 0;       // the invoice date
    double number = 0;   // the voucher number
    std::string concepto;
    std::string texto1, texto2;
    long period = 0;     // the billing period
    long fiscalYear = 0;
    // The invoice posting: a missing third party fails it, and the sale keeps the total's
    // account as text. A per-part sale goes on with the third party's code alone.
    bool invoice = true;
    const char* renumberFailure = "Error al actualizar número del Comprobante: ";
    const char* numberFailure = "Error al numerar Comprobante: ";
};

enum class Outcome {
    Posted,
    Failed,         // a write or a read failed: the caller rolls back (and beeps)
    FailedQuietly,  // the invoice date lies outside the fiscal year: rolled back, no beep
};

// Opens the posting's transaction over Numera, Ventas, MovCab, MovCue, Saldos, VenCta,
// Ejercicios and FactCab (waiting 1 second); the code, after "Error al Loguear Tablas ..."
// when it failed.
int openPosting(rt::UnitOfWork& unit);

// Writes the sale inside the open transaction; a failed step shows its message.
Outcome postSale(const Sale& sale);

}  // namespace factura::accounting
