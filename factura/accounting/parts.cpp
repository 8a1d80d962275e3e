/*
 * Sorts an invoice's lines into sums by what they bill and turns those sums into the sales that
 * one posting choice makes. familyOf picks the family from the coverage and the billing type.
 * sumLines walks the lines once and adds each amount to exactly one sum of that family, rounding
 * to cents at every step. partsOf then builds the Part list in posting order: choice 1 gives one
 * Part per non-zero sum, and any other choice gives the grouped APROSS sales or a single
 * whole-invoice sale.
 */
#include "factura/accounting/parts.h"

#include "runtime/values/number_text.h"

namespace factura::accounting {

namespace {

// Rescaling after each addition keeps every sum at two decimals, so a sum is a running total
// rounded at each step rather than a grand total rounded once.
void add(rt::Decimal& sum, const rt::Decimal& amount) { sum = (sum + amount).rescaled(2); }

// The amount's text follows the label directly, so each label carries its own trailing spacing.
std::string detail(const char* text, const rt::Decimal& amount) { return text + rt::numberText(amount); }

}  // namespace

Family familyOf(short coverage, long billingType) {
    // Coverage is tested first: 52 or 54 is APROSS whatever the billing type, so a type-9 invoice
    // of coverage 52 still goes to Apross.
    if (coverage == 52 || coverage == 54) return Family::Apross;
    // Type 7 counts only with coverage 2728, while type 9 counts with any coverage; for example,
    // type 7 with coverage 100 falls through to Resto.
    if ((billingType == 7 && coverage == 2728) || billingType == 9) return Family::Profe;
    return Family::Resto;
}

Sums sumLines(Family family, const std::vector<InvoiceLine>& lines) {
    Sums s;
    for (const InvoiceLine& l : lines) {
        if (family == Family::Apross) {
            // On APROSS lines kind is the affiliate class and what is the concept: kind 2 with
            // what 46 lands in voluntaryTransport, and kind 1 with what 5 lands in
            // obligatoryDialysis.
            const bool voluntary = l.kind == 2;
            const bool transport = l.what == 2 || l.what == 46;
            add(transport ? (voluntary ? s.voluntaryTransport : s.obligatoryTransport)
                          : (voluntary ? s.voluntaryDialysis : s.obligatoryDialysis),
                l.amount);
        } else if (l.kind == 3 || l.kind == 4) {
            // Kinds 3 and 4 go to transport before the Sintra test, and only Profe reaches that
            // test, so a Resto line of kind 9 lands in modules.
            add(s.transport, l.amount);
        } else if (family == Family::Profe && (l.kind == 9 || l.kind == 10)) {
            add(s.sintra, l.amount);
        } else {
            add(s.modules, l.amount);
        }
    }
    // The Apross branch never touches modules, sintra or transport, and the other families never
    // touch the four APROSS sums, so each family's unused sums stay zero.
    return s;
}

std::vector<Part> partsOf(Family family, int choice, const Sums& s, const rt::Decimal& total) {
    std::vector<Part> parts;
    // The helper returns null when `when` is false, which skips the caller's detail text. Each
    // returned pointer into parts is used before the next push_back, which may move the vector's
    // storage.
    auto part = [&](bool when, rt::Decimal amount, std::string label, Voucher voucher, std::string notice) -> Part* {
        if (!when) return nullptr;
        Part p;
        p.amount = amount;
        p.label = std::move(label);
        p.voucher = voucher;
        p.notice = std::move(notice);
        // Only APROSS concepts leave out the coverage's name.
        p.withCoverageName = family != Family::Apross;
        parts.push_back(std::move(p));
        return &parts.back();
    };
    switch (family) {
    case Family::Apross:
        if (choice == 1) {
            // For separate sales, each non-zero APROSS sum becomes its own sale with its own
            // voucher, in this order: obligatory dialysis, voluntary dialysis, obligatory
            // transport, voluntary transport. A zero sum makes no sale.
            if (Part* p = part(!s.obligatoryDialysis.isZero(), s.obligatoryDialysis, "APROSS Ob/Mds: ",
                               Voucher::Principal, "Fact.Diálisis Obligatorios"))
                p->texto1 = detail("Importe Total Facturado por Modulos Dialisis  :   ", p->amount);
            if (Part* p = part(!s.voluntaryDialysis.isZero(), s.voluntaryDialysis, "APROSS Vs/Mds.: ",
                               Voucher::Voluntary, "Fact.Diálisis Voluntarios"))
                p->texto1 = detail("Importe Total Facturado por Diálisis  :   ", p->amount);
            if (Part* p = part(!s.obligatoryTransport.isZero(), s.obligatoryTransport, "APROSS Ob/Trs.: ",
                               Voucher::ObligatoryTransport, "Fact.Traslados Obligatorios"))
                p->texto1 = detail("Importe Total Facturado por Transporte:   ", p->amount);
            if (Part* p = part(!s.voluntaryTransport.isZero(), s.voluntaryTransport, "APROSS Vs/Trs: ",
                               Voucher::VoluntaryTransport, "Fact.Traslados Voluntarios"))
                p->texto1 = detail("Importe Total Facturado por Módulos Transporte:   ", p->amount);
        } else {
            // A class is posted whole, transport included, whenever it billed anything.
            const rt::Decimal obligatory = s.obligatoryDialysis + s.obligatoryTransport;
            const rt::Decimal voluntary = s.voluntaryDialysis + s.voluntaryTransport;
            // For example, obligatory dialysis of 1000.00 with obligatory transport of 0 still
            // makes a sale of 1000.00, and its texto2 still carries the transport detail. A class
            // whose two sums are both zero makes no sale.
            if (Part* p = part(!obligatory.isZero(), obligatory, "APROSS Oblig.: ", Voucher::Principal,
                               "Fact.Pacientes Obligatorios")) {
                p->texto1 = detail("Importe Total Facturado por Diálisis  :   ", s.obligatoryDialysis);
                p->texto2 = detail("Importe Total Facturado por Transporte:   ", s.obligatoryTransport);
            }
            if (Part* p = part(!voluntary.isZero(), voluntary, "APROSS Vols.(M/T): ", Voucher::Voluntary,
                               "Fact.Pacientes Voluntarios")) {
                p->texto1 = detail("Importe Total Facturado por Diálisis  :   ", s.voluntaryDialysis);
                p->texto2 = detail("Importe Total Facturado por Transporte:   ", s.voluntaryTransport);
            }
        }
        break;
    case Family::Profe:
        if (choice == 1) {
            if (Part* p = part(!s.modules.isZero(), s.modules, "Módulos: ", Voucher::Principal, "Diálisis"))
                p->texto1 = detail("Importe Total Facturado por Módulos :   ", p->amount);
            if (Part* p = part(!s.sintra.isZero(), s.sintra, "St.Sintra: ", Voucher::Voluntary, "Status Sintra"))
                p->texto1 = detail("Importe Total Facturado por St.Sintra :   ", p->amount);
            if (Part* p =
                    part(!s.transport.isZero(), s.transport, "Traslados: ", Voucher::ObligatoryTransport, "Traslados"))
                p->texto1 = detail("Importe Total Facturado por Traslados :   ", p->amount);
        } else if (Part* p = part(true, total, "Mod/SS/Tras", Voucher::Principal, "Diálisis/S.Sintra/Traslados")) {
            // The single Profe or Resto sale is made even when the total is zero. Its amount is
            // the header's total rather than the sum of the lines, and it has no detail texts.
            p->single = true;
        }
        break;
    case Family::Resto:
        if (choice == 1) {
            if (Part* p = part(!s.modules.isZero(), s.modules, "Mods.", Voucher::Principal, "Módulos"))
                p->texto1 = detail("Importe Total Facturado por Módulos Diálisis  :   ", p->amount);
            if (Part* p = part(!s.transport.isZero(), s.transport, "Trasl.", Voucher::ObligatoryTransport, "Traslados"))
                p->texto1 = detail("Importe Total Facturado por Traslados :   ", p->amount);
        } else if (Part* p = part(true, total, "Mod/Tras.", Voucher::Principal, "Mód/Tras")) {
            p->single = true;
            // Only Resto's single sale takes the header's coverage instead of the one passed.
            p->headerCoverage = true;
        }
        break;
    }
    // The result can be empty: for choice 1 when every sum of the family is zero, and for APROSS
    // choice 2 when both classes are zero.
    return parts;
}

}  // namespace factura::accounting
