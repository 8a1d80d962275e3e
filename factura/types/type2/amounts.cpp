/*
 * Reads a coverage record's prices into Prices and turns a patient's month (Patient) into amounts:
 * the haemodialysis and haemodiafiltration session lines, the acute total, the DPCA and DPA items,
 * and the kilometres beyond the free ones. Money fields are rescaled to two decimals when read.
 * The three percentages keep their stored scale, so percentOf stays exact. Each amount function
 * rounds to the cent only at its end. Callers read the coverage record, call pricesOf and pass the
 * result with a Patient into the pricing functions, which touch no storage themselves.
 */
#include "factura/types/type2/amounts.h"

#include <algorithm>
#include <initializer_list>

#include "records/mutuales.h"
#include "runtime/storage/record.h"

namespace factura::type2 {

namespace {

using rt::Decimal;

// Linear membership test over a short literal list; an empty list gives false.
bool oneOf(int c, std::initializer_list<int> list) {
    for (int v : list)
        if (v == c) return true;
    return false;
}
// Two decimal places; how ties are rounded is up to rt::Decimal::rescaled.
Decimal cents(const Decimal& d) { return d.rescaled(2); }

}  // namespace

Prices pricesOf(const rt::Record& r) {
    const auto& MUT = rec::Mutuales();
    // Only the money fields go through cents; the percentages, range bounds and cap below are read
    // as stored.
    auto money = [&](rt::Fld f) { return cents(r.getDecimal(f)); };
    Prices p;
    p.capita = money(MUT.IMPORTECAPITA);
    p.sessionH = money(MUT.VALORSESIONH);
    p.alternative = money(MUT.VALORSESIONALTERNATIVO);
    p.ci = money(MUT.VALORSESIONCI);
    p.avt = money(MUT.VALORAVT);
    p.acute = money(MUT.VALORSESIONAGUDO);
    p.paediatric = r.getDecimal(MUT.VALORTRASLADOSESION);
    p.hiv = r.getDecimal(MUT.ADICIONALHIV);
    p.vat = r.getDecimal(MUT.IMPORTE3);
    p.rangeFrom = long(r.getLong(MUT.RANGODESDE));
    p.rangeTo = long(r.getLong(MUT.RANGOHASTA));
    // Only a stored 1 marks the coverage as capped; 0, 2 or any other value leaves it uncapped.
    p.capped = r.getLong(MUT.TIENETOPE) == 1;
    p.cap = long(r.getLong(MUT.MAXSESIONES));  // the cap at byte 817
    return p;
}

bool paediatricCoverage(int c) {
    // The listed codes plus 7331..7349, so 7351 and 7352 are in by the list, while 7350 is not in
    // this set.
    return oneOf(c, {7308, 7314, 7315, 7319, 7324, 7325, 7328, 7329, 7330, 7351, 7352}) || (c >= 7331 && c <= 7349);
}

bool paediatricHdCoverage(int c) {
    // Same codes as paediatricCoverage except that the range runs to 7352, which adds 7350 to this
    // set.
    return oneOf(c, {7308, 7314, 7315, 7319, 7324, 7325, 7328, 7329, 7330}) || (c >= 7331 && c <= 7352);
}

bool hdfListA(int c) {
    // A plain list check; 24 and 47 are the only codes here outside the 73xx block.
    return oneOf(c, {7310, 7311, 7312, 7315, 7319, 7323, 7325, 7326, 7327, 7328, 7329, 7331, 7332, 7336, 7350, 24,
                     47});
}

Decimal percentOf(const Decimal& value, const Decimal& percent) {
    const Decimal product = value * percent;
    // Dividing by 100 moves the point two places, so a scale two above the product's keeps the
    // result exact unless kMaxScale caps it: a product of 12962.250 becomes 129.62250.
    return Decimal::divide(product, 100, std::min(product.scale() + 2, Decimal::kMaxScale));
}

// The percentage is added exactly and the sum is rounded once: 33.33 plus 10.5 % is 33.33 +
// 3.49965 = 36.82965, giving 36.83.
Decimal plusPercent(const Decimal& amount, const Decimal& percent) { return cents(amount + percentOf(amount, percent)); }

namespace {
// amount x (1 + p1 / 100) x (1 + p2 / 100), rounded to the cent once, at the end.
Decimal plusPercents(const Decimal& amount, const Decimal& first, const Decimal& second) {
    // The intermediate is not rounded, so the second percentage applies to the exact value: 100.00
    // with 10 and 21 gives 110.00, then 133.10. A zero percent makes its step add nothing.
    const Decimal once = amount + percentOf(amount, first);
    return cents(once + percentOf(once, second));
}
}  // namespace

// Chooses the line code, then the per-session value by coverage, then the amount by 5360's range
// rule, the cap or sessions x value. VAT is added by the vat lambda, and the result is rounded to
// the cent.
SessionLine haemodialysis(const Patient& p, const Prices& m) {
    SessionLine l;
    // Sub-index 0 gives "Sesión"; otherwise onlyKm picks between the two numeric codes. Coverage
    // 7329 then overrides this with "270102" whatever the sub-index.
    l.code = p.subIndex == 0 ? "Sesión" : (p.onlyKm ? "270102" : "270103");
    if (p.coverage == 7329) l.code = "270102";
    // 5006 is tested first, so its special mark bills the alternative value and labels the line
    // PED without any paediatric set check.
    if (p.coverage == 5006) {
        if (p.specialMark) {
            l.sessionValue = m.alternative;
            l.text = "PED";
        } else {
            l.sessionValue = m.sessionH;
        }
    } else if (paediatricHdCoverage(p.coverage)) {
        if (p.paediatric) {
            l.text = "PED";
            // The surcharge raises the session value itself: sessionH 1000.00 with a PED of 20
            // gives 1200.00 per session.
            l.sessionValue = plusPercent(m.sessionH, m.paediatric);
        } else {
            l.sessionValue = m.sessionH;
        }
    } else if (p.coverage == 7307 && p.hivPositive) {
        if (p.kind == 3) {
            // A first percent of 0 makes plusPercents add only the VAT, rounding once.
            l.acuteHivPerSession = plusPercents(percentOf(m.acute, m.hiv), 0, p.vat ? m.vat : Decimal());
        } else {
            l.chronicHivPerSession = plusPercents(percentOf(m.sessionH, m.hiv), 0, p.vat ? m.vat : Decimal());
            l.sessionValue = m.sessionH;
        }
        l.withVat = p.vat;
    } else {
        l.sessionValue = m.sessionH;
    }

    // The month's session count as a Decimal, shared by the multiplications below.
    const Decimal S(p.sessions);
    // Each run of the lambda appends "+IVA" and sets withVat; each branch below calls it at most
    // once, so the suffix appears once.
    auto vat = [&](const Decimal& amount) {
        if (!p.vat) return amount;
        l.withVat = true;
        l.code += "+IVA";
        return plusPercent(amount, m.vat);
    };
    // With rangeFrom 10, rangeTo 13, capita 5000.00 and a value of 400.00: 8 sessions bill
    // 3200.00, 12 bill 5000.00, and 15 bill 5000.00 + 2 x 400.00 = 5800.00.
    if (p.coverage == 5360) {
        Decimal amount;
        if (p.sessions < m.rangeFrom)
            amount = l.sessionValue * S;
        else if (p.sessions > m.rangeTo)
            amount = m.capita + Decimal(p.sessions - m.rangeTo) * l.sessionValue;
        else
            amount = m.capita;
        l.amount = vat(amount);
    } else if (m.capped) {
        // Bills the smaller of cap and sessions: a cap of 12 with 14 sessions bills 12.
        l.amount = vat(l.sessionValue * Decimal(m.cap < p.sessions ? m.cap : p.sessions));
    } else if (p.vat) {
        l.amount = vat(l.sessionValue * S);
    } else {
        l.amount = l.sessionValue * S;
        // The 5320 HBsAg/HIV rule is reached only without VAT and without a cap. It replaces the
        // session value with the alternative one, and HBsAg takes the label when both flags are
        // set.
        if (p.coverage == 5320 && (p.hbsagPositive || p.hivPositive)) {
            l.sessionValue = m.alternative;
            l.amount = m.alternative * S;
            l.text = p.hbsagPositive ? "Ad.HbsAg+" : "Ad.HIV+";
        }
    }
    // The VAT branches are already rounded; this rounds the plain products of the other branches.
    l.amount = cents(l.amount);
    return l;
}

// VAT patients return early with their own code and value rules. The others get "HDF" and a value
// chosen by coverage, rounded at the end.
SessionLine haemodiafiltration(const Patient& p, const Prices& m) {
    SessionLine l;
    const Decimal S(p.sessions);
    // The surcharge needs both the patient's flag and a coverage in paediatricCoverage.
    const bool paediatric = p.paediatric && paediatricCoverage(p.coverage);
    l.withVat = p.vat;
    if (p.vat) {
        l.code = "HDF+IVA";
        if (p.coverage == 7307) {
            l.amount = plusPercent(m.ci * S, m.vat);
            if (p.hivPositive) l.chronicHivPerSession = plusPercents(percentOf(m.ci, m.hiv), 0, m.vat);
        } else if (hdfListA(p.coverage)) {
            if (p.coverage == 7329) l.code = "270179";
            l.amount = plusPercent(m.avt * S, m.vat);
            if (paediatric && p.coverage != 7352) {
                l.text = "HDF-PED+Iva";
                // The surcharge and then VAT apply on the exact intermediate: avt x S of 1000.00,
                // PED 20 and VAT 21 give 1452.00.
                l.amount = plusPercents(m.avt * S, m.paediatric, m.vat);
            }
        } else {
            l.amount = plusPercent(m.alternative * S, m.vat);
        }
        return l;
    }
    l.code = "HDF";
    if (p.coverage == 7307) {
        l.amount = m.ci * S;
        if (p.hivPositive) l.chronicHivPerSession = cents(percentOf(m.ci, m.hiv));
    } else if (p.coverage == 5324) {
        l.amount = m.alternative * S;
    } else if (hdfListA(p.coverage) || p.coverage == 7352) {
        if (p.coverage == 7329) l.code = "270179";
        l.amount = m.avt * S;
    } else {
        l.amount = m.alternative * S;
        // A paediatric patient of the remaining coverages is billed on avt plus the surcharge, not
        // on the alternative value.
        if (paediatric) {
            l.text = "HDF-PED";
            l.amount = plusPercent(m.avt * S, m.paediatric);
        }
    }
    l.amount = cents(l.amount);
    return l;
}

Decimal acuteAmount(const Patient& p, const Prices& m) {
    // Either percentage is 0 when its patient flag is off, so a non-paediatric patient without VAT
    // gets acute x sessions, rounded to the cent.
    return plusPercents(m.acute * Decimal(p.sessions), p.paediatric ? m.paediatric : Decimal(),
                        p.vat ? m.vat : Decimal());
}

Decimal item(const Decimal& value, bool paediatricRule, bool vat, const Prices& m) {
    return plusPercents(value, paediatricRule ? m.paediatric : Decimal(), vat ? m.vat : Decimal());
}

Decimal beyond(const Decimal& distance, const Decimal& free) {
    // 30 km with 40 free gives 0; 55 km gives 15.
    const Decimal d = distance - free;
    return d.isNegative() ? Decimal() : d;
}

}  // namespace factura::type2
