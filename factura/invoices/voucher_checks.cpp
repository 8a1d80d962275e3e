/*
 * Decides whether an invoice's five voucher numbers fit the totals of its body panel.
 * checkVouchers switches on the billing type, then on the coverage code, and returns at the first
 * refusal. Checks reads the numbers by position 1 to 5, either as whole digits (zero, equal) or as
 * clipped text (blank, sameText). twoSides serves the coverages that bill obligatory and voluntary
 * patients apart, and generic checks transport numbers in the cases no branch took over.
 */
#include "factura/invoices/voucher_checks.h"

#include <algorithm>
#include <initializer_list>

#include "factura/invoices/voucher_numbers.h"
#include "runtime/values/fixed_string.h"

namespace factura::invoices {

namespace {

bool among(long v, std::initializer_list<long> values) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

const char* const kTitle = "ATENCION !!!";

class Checks {
public:
    explicit Checks(const VoucherCheckInput& in) : in_(in) {}

    // zero and blank differ: "0000-00000000" is zero but not blank, so checks using blank accept a
    // typed 0. Positions run 1 to 5; any other n makes at() throw std::out_of_range.
    bool zero(int n) const { return voucherZero(in_.numbers.at(std::size_t(n - 1))); }
    bool blank(int n) const { return rt::clip(in_.numbers.at(std::size_t(n - 1))).empty(); }
    // Equal as whole numbers.
    bool equal(int a, int b) const {
        // Compares digit forms, so 12 and 000000000012 are equal, and so are two numbers that are
        // both zero.
        return voucherDigits(in_.numbers.at(std::size_t(a - 1))) == voucherDigits(in_.numbers.at(std::size_t(b - 1)));
    }
    // Equal as text, both given.
    bool sameText(int a, int b) const {
        // Unlike equal, 12 and 0012 differ here, and a blank number never matches.
        return !blank(a) && !blank(b) &&
               rt::clip(in_.numbers.at(std::size_t(a - 1))) == rt::clip(in_.numbers.at(std::size_t(b - 1)));
    }

private:
    // Only a reference, so a Checks must not outlive its input.
    const VoucherCheckInput& in_;
};

Refusal titled(const char* text, int focus) { return Refusal{text, kTitle, focus}; }
// No title. Like titled, it beeps unless the caller clears beep.
Refusal plain(const char* text, int focus) { return Refusal{text, {}, focus}; }

const char* const kVoluntaryMissing =
    "La factura contiene registros de Pacientes|Voluntarios y NO ha cargado el Nro. de|Factura correspondiente....";
const char* const kCannotBeEqual = "Los Nros. de Comprobantes NO pueden ser iguales";
const char* const kTransportMissing =
    "La factura contiene registros de |Traslados de Ptes.Obligatorios y NO ha |ingresado el Nro. de Factura "
    "correspondiente....";
const char* const kTransportVolMissing =
    "La factura contiene registros de |Traslados de Ptes.Voluntarios y NO ha |ingresado el Nro. de Factura "
    "correspondiente....";
const char* const kObligatoryEqualsTransport =
    "El Nro de factura Dialisis Ptes. Obligatorios |NO puede ser igual que el Nro. de factura |Por Traslados Ptes. "
    "Obligatorios";
const char* const kObligatoryEqualsTransportVol =
    "El Nro de factura Dialisis Ptes. Obligatorios |NO puede ser igual que el Nro. de factura |Por Traslados Ptes. "
    "Voluntarios";
const char* const kTransportsEqual =
    "El Nro de factura por Traslados Ptes. Obligatorios |NO puede ser igual que el Nro. de factura |Por Traslados "
    "Ptes. Voluntarios";
const char* const kNotEqual = "Los nros. de facturas no pueden ser iguales ...";
const char* const kTransportNumber = "INGRESE POR FAVOR EL NRO. DE COMPROBANTE POR TRASLADOS PACIENTES EN DIÁLISIS";
const char* const kDialysisIsTransport =
    "El Nro. de comprobante  de Pacientes en Diálisis es igual al Nro. de comprobante por traslados Pacientes en "
    "Diálisis";

// Coverages 43, 60 (billing type 3) and 52, 54 (billing type 10): obligatory and voluntary
// patients billed on separate vouchers. `sidesRewritten`: told once number 2 has passed,
// before the transport numbers are checked.
std::optional<Refusal> twoSides(const Checks& c, const PanelTotals& t, bool ambulance,
                                const std::function<bool()>& exProfe, bool& exProfeRefused,
                                bool* sidesRewritten = nullptr) {
    if (t.voluntarios != 0 && c.zero(2)) return titled(kVoluntaryMissing, 2);
    // Number 2 equal to number 1 is refused only while there are obligatory patients, and the
    // focus goes to number 1.
    if (!c.zero(2) && c.equal(2, 1) && t.obligatorios != 0) return plain(kCannotBeEqual, 1);
    // exProfe runs only for a non-zero number 2. When it refuses, it has already shown its own
    // messages, so no Refusal is built here; checkVouchers later turns the flag into an empty one.
    if (!c.zero(2) && exProfe && exProfe()) {
        exProfeRefused = true;
        return std::nullopt;
    }
    // Reached only after number 2 passed, so coverages 43 and 60 report the rewritten sides even
    // when a transport check below refuses.
    if (sidesRewritten) *sidesRewritten = true;
    if (t.traslados > 0 && c.zero(3)) return titled(kTransportMissing, 3);
    if (t.trasladosVol > 0 && c.zero(4)) return titled(kTransportVolMissing, 4);
    // Ambulance numbers are checked only on the call for coverages 52 and 54.
    if (ambulance && t.ambulancia > 0 && c.zero(5))
        return titled(
            "La factura contiene registros por |Traslados en ambulancia y no ha |ingresado el Nro. de Factura "
            "correspondiente....",
            5);
    if (c.equal(3, 1) && t.obligatorios > 0) return plain(kObligatoryEqualsTransport, 3);
    if (c.equal(4, 1) && t.voluntarios > 0) return plain(kObligatoryEqualsTransportVol, 4);
    // The two transport numbers are compared only when both are non-zero.
    if (!c.zero(3) && !c.zero(4) && c.equal(3, 4)) return plain(kTransportsEqual, 4);
    return std::nullopt;
}

std::optional<Refusal> generic(const Checks& c, const PanelTotals& t) {
    if (t.traslados > 0 && c.zero(3)) {
        Refusal r = titled("La factura contiene registros de |Traslados y NO ha ingresado el Nro.|de Factura "
                           "correspondiente....",
                           3);
        // This is the only refusal here without a beep.
        r.beep = false;
        return r;
    }
    if (t.dialisis > 0 && c.equal(3, 1))
        return plain("El Nro de factura por Dialisis |NO puede ser igual que el Nro. de factura por Traslados ", 3);
    return std::nullopt;
}

}  // namespace

VoucherCheckResult checkVouchers(const VoucherCheckInput& in, const std::function<bool()>& exProfe) {
    const Checks c(in);
    const PanelTotals& t = in.totals;
    const long cov = in.coverage;
    VoucherCheckResult out;
    // done marks that a branch took over the transport checks, so generic is skipped. It is set
    // for all of types 2 and 7 and for coverages 43, 60, 52 and 54. Type 9 and the other coverages
    // of types 3 and 10 still reach generic.
    bool done = false;
    bool exProfeRefused = false;
    // Returns the whole result, so a sidesRewritten already set travels with a later refusal.
    auto refuse = [&](std::optional<Refusal> r) {
        out.refusal = std::move(r);
        return out;
    };
    switch (in.billingType) {
    case 3:
        if (among(cov, {43, 60})) {
            done = true;
            if (auto r = twoSides(c, t, false, exProfe, exProfeRefused, &out.sidesRewritten)) return refuse(r);
        } else if (cov == 5003 && c.equal(3, 1)) {
            return refuse(plain("El Nro de factura por Dialisis |NO puede ser igual que el Nro. de factura |Por "
                                "Traslados",
                                3));
        }
        break;
    case 2:
        done = true;
        if (among(cov, {7309, 5320, 5360, 5361, 24, 5004})) {
            // Uses blank, not zero, so for these coverages a typed 0 as number 3 passes this
            // check.
            if (t.traslados > 0 && c.blank(3))
                return refuse(plain("Posee importe facturado por TRASLADOS, |por favor ingrese el nro. de "
                                    "comprobante correspondiente",
                                    3));
            if (t.traslados > 0 && t.dialisis > 0 && c.equal(3, 1))
                return refuse(plain("Los nros. de factura NO pueden ser iguales..", 1));
        } else if (!among(cov, {5001, 5002, 5302, 5363, 5364, 5366, 5369, 7307, 7317, 7318, 7325})) {
            if (t.traslados > 0 && c.blank(3))
                return refuse(plain("La presente factura posee importe facturado por: \"pacientes gravados\" ó "
                                    "\"traslados\" , |por favor ingrese el nro. de comprobante correspondiente",
                                    3));
        }
        // Reached only when no refusal returned. Coverage 5004 is both checked above and has its
        // codes cleared here.
        out.clearsCodes = among(cov, {7307, 5004, 5001, 5002});
        break;
    case 7:
        done = true;
        if (cov == 2728 && t.traslados != 0) {
            if (c.zero(3))
                return refuse(plain("Posee facturación por traslados ... Por favor, ingrese el nro de factura "
                                    "correspondiente...",
                                    3));
            // Focus 0, so the refusal leaves the focus where it is.
            if (t.dialisis > 0 && c.equal(3, 1)) return refuse(plain(kNotEqual, 0));
        }
        break;
    case 9:
        if (t.traslados != 0 && c.zero(3))
            return refuse(plain("Posee facturación de traslados ... Por favor, ingrese el nro de factura "
                                "correspondiente...",
                                3));
        if (t.traslados != 0 && t.dialisis != 0 && c.equal(3, 1)) return refuse(plain(kNotEqual, 0));
        // Numbers 3 and 2 are compared only when both are typed.
        if (!c.blank(2) && !c.blank(3) && c.equal(3, 2)) return refuse(plain(kNotEqual, 0));
        break;
    case 10:
        if (among(cov, {52, 54})) {
            done = true;
            if (auto r = twoSides(c, t, true, exProfe, exProfeRefused)) return refuse(r);
        } else if (cov == 7305) {
            // Coverage 7305 checks presence with blank and equality with sameText, and generic
            // runs after it too. Worked: with traslados 5, number 3 typed as "0" and the other
            // numbers distinct, number 3 is not blank and passes here. generic then finds zero(3)
            // and refuses with focus 3.
            if (t.nuevasAltas != 0 && c.blank(2))
                return refuse(plain("INGRESE POR FAVOR EL NRO. DE COMPROBANTE POR NUEVAS ALTAS DE DIÁLISIS", 2));
            if (t.traslados != 0 && c.blank(3)) return refuse(plain(kTransportNumber, 3));
            if (t.trasladosNuevasAltas != 0 && c.blank(4))
                return refuse(plain("INGRESE POR FAVOR EL NRO. DE COMPROBANTE POR TRASLADOS NUEVAS ALTAS", 4));
            if (t.dialisis != 0 && t.nuevasAltas != 0 && c.sameText(1, 2))
                return refuse(plain("El Nro. de comprobante  de Pacientes en Diálisis es igual al Nro. de "
                                    "comprobante de Nuevas Altas",
                                    0));
            if (t.dialisis != 0 && t.traslados != 0 && c.sameText(1, 3)) return refuse(plain(kDialysisIsTransport, 0));
            // From here on the texts are compared whatever the totals.
            if (c.sameText(1, 4))
                return refuse(plain("El Nro. de comprobante  de Pacientes en Diálisis es igual al Nro. de "
                                    "comprobante por traslados Nuevas Altas",
                                    0));
            if (c.sameText(2, 3))
                return refuse(plain("El Nro. de comprobante  de Nuevas Altas es igual al Nro. de comprobante por "
                                    "traslados Pacientes en Diálisis",
                                    0));
            if (c.sameText(2, 4))
                return refuse(plain("El Nro. de comprobante  de Nuevas Altas es igual al Nro. de comprobante por "
                                    "traslados Nuevas Altas",
                                    0));
            if (c.sameText(3, 4)) return refuse(plain("Los nros. de comprobantes por traslados son iguales", 0));
        } else if (cov == 7316) {
            if (t.traslados != 0 && c.blank(3)) return refuse(plain(kTransportNumber, 3));
            if (t.dialisis != 0 && t.traslados != 0 && c.sameText(1, 3))
                return refuse(plain("Los Nros. de comprobantes no pueden ser iguales", 0));
        } else if (among(cov, {7301, 7302, 7303, 7313})) {
            if (t.traslados != 0 && c.blank(3)) return refuse(plain(kTransportNumber, 3));
            if (t.traslados != 0 && t.dialisis != 0 && c.sameText(1, 3))
                return refuse(plain(kDialysisIsTransport, 0));
        }
        // Set only when none of the 7305, 7316 or 7313 checks refused.
        out.clearsCodes = among(cov, {7305, 7316, 7313});
        break;
    default: break;
    }
    // A refusal by exProfe becomes a Refusal with empty text and title, focus 0 and beep left
    // true. The acceptance is refused with nothing more shown by these checks.
    if (exProfeRefused) return refuse(Refusal{});
    // Type 6 counts its extra kilometres as transport but its form has no transport number.
    if (!done && in.billingType != 6 && !among(cov, {5501, 5502, 5701, 5702, 5703}))
        if (auto r = generic(c, t)) return refuse(r);
    return out;
}

}  // namespace factura::invoices
