#pragma once
// The parts of a per-part posting: an invoice's lines summed by what they bill, and the
// sales each choice makes of the sums. Every line lands in one sum, so the sales of a
// choice add up to the invoice's lines.
#include <string>
#include <vector>

#include "runtime/storage/decl.h"
#include "runtime/values/decimal.h"

namespace factura::accounting {

// The three procedures of the family: APROSS (coverages 52 and 54), the federal programme
// (type 7 with coverage 2728, or type 9) and every other coverage.
enum class Family { Apross, Profe, Resto };
// The family whose per-part posting serves an invoice of `coverage`, billed with
// `billingType` (the coverage's MUT:TIPOFACTURACION).
Family familyOf(short coverage, long billingType);

struct InvoiceLine {
    int kind = 0;     // FAC1:FACTURA; on an APROSS invoice the affiliate class
    long what = 0;     // FAC1:OTRONUMAUX1; on an APROSS invoice what the line bills
    rt::Decimal amount;
};

// The sums, each rounded to cents at every addition.
struct Sums {
    // APROSS: class 2 is voluntary, every other class obligatory; concept 2 (transport)
    // and 46 (ambulance) are transport, every other concept dialysis.
    rt::Decimal obligatoryDialysis, voluntaryDialysis, obligatoryTransport, voluntaryTransport;
    // The others: 3 and 4 are transport, 9 and 10 Status Sintra (federal programme), every
    // other kind modules.
    rt::Decimal modules, sintra, transport;
};
Sums sumLines(Family family, const std::vector<InvoiceLine>& lines);

// Which of the header's voucher numbers a part's sale carries.
enum class Voucher { Principal, Voluntary, ObligatoryTransport, VoluntaryTransport };

struct Part {
    rt::Decimal amount;
    std::string label;          // the concept starts with it
    bool withCoverageName = false;  // the coverage's name, a blank, then the period follow
    std::string texto1, texto2;
    Voucher voucher = Voucher::Principal;
    std::string notice;
    bool headerCoverage = false;  // the coverage is the header's, not the one passed
    bool single = false;          // the whole invoice in one sale
};

// The parts a choice (1 separate sales, 2 one sale) posts, in posting order; `total` is
// the header's total, the amount of a single sale of the federal programme and the rest.
std::vector<Part> partsOf(Family family, int choice, const Sums& sums, const rt::Decimal& total);

}  // namespace factura::accounting
