#pragma once
// Invoice and coverage numbering of a billing run, inside the run's transaction over
// Numerador (and FactCab, whose second declaration the code check reads). Nothing here
// shows a message: a failure comes back with its text for the run to show before it rolls
// back.
#include <cstdint>
#include <optional>
#include <string>

namespace factura {

// FAC:CODIGO: the centre's decimal digits followed by the counter's, read as one number
// (centre 12 and counter 3456 give 123456); nothing when that does not fit a LONG.
std::optional<std::int32_t> invoiceCode(long centre, long counter);

struct Numbered {
    bool ok = false;
    long number = 0;        // NUM:NUMERADOR taken: FAC:NUMERO
    std::int32_t code = 0;  // FAC:CODIGO (invoices only)
    int error = 0;          // the storage's code of a failed read or write
    std::string message;    // what the run shows when !ok
};

// Takes the next number of the invoice counter and composes the centre's invoice code;
// refuses a code that does not fit a LONG or that a header holds already, so that no run
// ever writes its lines under another invoice.
Numbered NUMERADORFACTURAS(long centre);

// Takes the next number of the coverage's own counter.
Numbered NUMERADORCOBERTURA(int coverage);

// The voucher of a coverage that numbers its own invoices: the coverage's code followed by
// its counter in eight digits; nothing when the counter would run into the coverage's digits.
std::optional<std::string> coverageVoucher(int coverage, long counter);

}  // namespace factura
