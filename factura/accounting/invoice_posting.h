#pragma once
// The posting of one invoice into the accounting system, from the billing window: the
// checks of "Contabilizar", the questions, CONTABILIZAR, and the header marked as posted
// in the same transaction as the posting, so both folders hold all of it or none.
#include <string>

#include "factura/accounting/posting_windows.h"
#include "runtime/storage/unit_of_work.h"

namespace factura::accounting {

inline constexpr const char* kAlreadyPosted =
    "La factura que desea Contabilizar, yá se encuentra contabilizada...|Desea continuar de todas formas ??";
inline constexpr const char* kAskPost = "A continuación se Contabilizará la factura seleccionada||DESEA CONTINUAR ?";

// CONTABILIZAR: asks for the concept, then opens the transaction in `unit` and writes one
// sale with its rows, entry, lines, counters and balances, by the coverage's parameters at
// the invoice's centre. 0 when every step succeeded; 1 after the failing step's message.
// The transaction stays open either way: the caller rolls it back on 1, or marks the header
// and commits.
int CONTABILIZAR(rt::UnitOfWork& unit, PostingWindows& windows, short centre, short coverage, long date,
                 double total, double number, short fiscalYear, long period);

// Whether the user logged on holds the posting door: every posting asks before it writes.
bool mayPost();

// The checks every posting of the header in FactCab's buffer passes first: an accounting
// folder, the header read again, neither annulled nor unnumbered. False after the message.
bool readyToPost();

// "Contabilizar" of the billing window on the header in FactCab's buffer (its code). A
// posting that fails is rolled back and ends the window (rt::EndWindow); a committed one
// shows WINFACTURACONTABILIZADA. True when the invoice was posted.
bool postInvoice(PostingWindows& windows, long fiscalYear);

}  // namespace factura::accounting
