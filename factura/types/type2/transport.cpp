// TRASLADOSTIPO2: a type-2 patient's transport: per-kilometre and per-session transport by
// the coverage's rules, the department lines of 5320 and 5360 and the COVID-19 transport.
// A distance below the coverage's free kilometres bills none of them (never a negative).
#include <initializer_list>

#include "factura/run/patient_rules.h"
#include "factura/run/run_frame.h"
#include "factura/types/type2/buffers.h"
#include "factura/types/type2/type2_run.h"
#include "records/departamentos.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"

namespace factura::type2 {

namespace {

using rt::Decimal;

// Adds a type-2 patient's transport lines after the dialysis line. It reads the billing module and
// the distance, writes the distance or its cap into the line's key, and parses that key back as K.
// It then picks a formula by the line's dialysis type and the coverage code c. Every line goes out
// through addLine, which writes the rounded amount and zeroes IMPORTE because the same record is
// reused. FACTURA returns to 0 at the end.
const std::string kExtras = "Error al intentar agregar registro Factura Cuerpo (Extras)...";

bool vatList(int c) {
    // These coverages use vatListAmount under dialysis types 1, 2 and 5.
    return oneOf(c, {7304, 7309, 7315, 7317, 7318, 7319, 7323, 7324, 7325, 7328, 7329, 7330, 7331, 7332});
}
bool paediatricTransportCoverage(int c) {
    return oneOf(c, {7308, 7314, 7315, 7319, 7324, 7325, 7328, 7329, 7330, 7351}) || (c >= 7331 && c <= 7349);
}

}  // namespace

void Type2Run::TRASLADOSTIPO2() {
    rt::Record& l = line();
    const rt::Record& m = module();
    // A coverage with FACTURATRASLADOS zero bills no transport and leaves the line untouched.
    if (mut().getDecimal(MUT.FACTURATRASLADOS).isZero()) return;
    const int c = int(l.getLong(FAC1.CODIGOMUTUAL));

    // The distance step.
    bool marked = false;
    // found is true when readBillingModule returns zero.
    const bool found = !readBillingModule();
    rt::clearError();
    const Decimal D = m.getDecimal(PAC3.DISTANCIA);
    if (!found) {
        module().clear();
        if (oneOf(c, {5004, 5005, 5006}))
            fail("No ha registrado el MÓDULO ESPECIAL DE FACTURACIÓN DEL PACIENTE:  " +
                 std::string(rt::clip(l.getString(FAC1.NOMBRE))) + " ... EL PROCESO ABORTARÁ");
    } else if (D > Decimal()) {
        // DISTANCIATOPE caps the key. With D 40 and cap 25 the key is "25". With D 20 and cap 25
        // the key is "20" and AUX9 is left alone. With no cap, AUX9 also gets D.
        const Decimal T(m.getLong(PAC3.DISTANCIATOPE));
        if (T > Decimal() && T < D) {
            l.set(FAC1.CLAVE, rt::numberText(T));
        } else {
            l.set(FAC1.CLAVE, rt::numberText(D));
            if (!(T > D)) l.set(FAC1.AUX9, D);
        }
        marked = true;
    } else {
        // With no distance, only 5361 and 5370 still count as marked.
        marked = oneOf(c, {5361, 5370});
    }
    // K is read back from the key: the capped distance when a distance was set, otherwise whatever
    // the key held.
    const Decimal K = rt::textToDecimal(rt::clip(l.getString(FAC1.CLAVE)));
    const Decimal F = mut().getDecimal(MUT.KMSDISTANTES);
    const Decimal V = mut().getDecimal(MUT.KMVALOR);
    const Decimal S = mut().getDecimal(MUT.VALORTRASLADOSESION).rescaled(2);
    const Decimal N(l.getLong(FAC1.SESIONES));
    const Decimal two(2);
    const long moduleType = long(m.getLong(PAC3.TIPOMODULO));
    const bool onlyKm = m.getLong(PAC3.SOLOKMS) != 0;
    const bool paediatric = m.getDecimal(PAC3.PEDIATRICO) == Decimal(1);
    const Prices prices = pricesOf(mut());
    auto addLine = [&](const Decimal& amount) {
        write(amount.rescaled(2), kExtras);
        l.set(FAC1.IMPORTE, 0);
    };
    // The coverages of the fixed 10.5 per cent VAT.
    auto vatListAmount = [&] {
        // The 10.5 per cent is added only when the module's FACTURAIVA is 1.
        const Decimal B = beyond(K, F) * two * N * V;
        Decimal amount = B;
        if (m.getLong(PAC3.FACTURAIVA) == 1) {
            l.set(FAC1.IVA, 1);
            amount = plusPercent(B, *Decimal::parse("10.5"));
        }
        // The paediatric addition is computed from the untaxed base B. Its coverage test uses
        // coverage_, not c.
        if (paediatric && paediatricTransportCoverage(coverage_)) amount += percentOf(B, S).rescaled(2);
        return amount;
    };
    // Returns a flat amount by round-trip distance, not multiplied by sessions. K 40 gives 80 km
    // and the VALORTRASLADOHASTA100 price; up to 30 km, V is returned as it stands.
    auto band5324 = [&] {
        const Decimal R = K * two;
        if (R <= Decimal(30)) return V;
        if (R <= Decimal(100)) return mut().getDecimal(MUT.VALORTRASLADOHASTA100).rescaled(2);
        return mut().getDecimal(MUT.VALORTRASLADOMAS100).rescaled(2);
    };

    // Dialysis types other than 1, 2, 5 and 6 bill nothing.
    switch (l.getLong(FAC1.TIPODIALISIS)) {
    case 2:
        // Coverages 5320 and 5360 are priced by the patient's department and bill savedSessions_,
        // not the line's sessions. SOLOKMS skips this line.
        if (c == 5320 || c == 5360) {
            const auto& DEP1 = rec::Departamentos();
            auto& deps = rt::fileOf(DEP1);
            deps.rec().clear();
            deps.rec().setFrom(DEP1.CODIGO, l, FAC1.DEPARTAMENTO);
            if (deps.get(DEP1.KeyCodigo) != 0) {
                deps.rec().clear();
                fail("Error al localizar departamento del paciente: " + std::string(rt::clip(l.getString(FAC1.NOMBRE))) +
                     " ...ABORTANDO");
            }
            rt::clearError();
            const rt::Record& dep = deps.rec();
            if (!onlyKm) {
                const Decimal value =
                    dep.getDecimal(c == 5320 ? DEP1.VALORTRASLADOS : DEP1.VALORTRASLADOS2).rescaled(2);
                l.set(FAC1.FACTURA, 3);
                l.setFrom(FAC1.CLAVE, dep, DEP1.CODIGOFAC);
                l.set(FAC1.SESIONES, savedSessions_);
                l.set(FAC1.AUX9, value);
                const Decimal amount = value * Decimal(savedSessions_);
                if (!amount.isZero()) addLine(amount);
            }
            // A second, COVID-19 line for 5320. Codes 270102, 270108 and 270109 map to 27CV keys,
            // and any other code keeps the department code. The amount is ADICIONALC19UNO times
            // TRASLADOSC19.
            if (c == 5320 && m.getLong(PAC3.COVID19) != 0) {
                const long code = long(rt::textToDecimal(rt::clip(dep.getString(DEP1.CODIGOFAC))).toLong());
                if (code == 270102) l.set(FAC1.CLAVE, "27CV02");
                else if (code == 270108) l.set(FAC1.CLAVE, "27CV08");
                else if (code == 270109) l.set(FAC1.CLAVE, "27CV09");
                else l.setFrom(FAC1.CLAVE, dep, DEP1.CODIGOFAC);
                const Decimal trips = m.getDecimal(PAC3.TRASLADOSC19);
                l.set(FAC1.SESIONES, trips.toLong());
                l.set(FAC1.OTROTEXTO1, "COVID-19");
                l.set(FAC1.FACTURA, 3);
                const Decimal amount = dep.getDecimal(DEP1.ADICIONALC19UNO) * trips;
                if (!amount.isZero()) addLine(amount);
            }
        } else if (marked) {
            l.set(FAC1.IMPORTE, 0);
            l.set(FAC1.FACTURA, 3);
            Decimal amount;
            if (c == 5006) {
                // A nonzero PEDIATRICO picks prices.hiv. Module type 1 bills the whole round trip
                // at that price; type 2 bills the free kilometres at it and the rest at S.
                const Decimal perKm = paediatric || !m.getDecimal(PAC3.PEDIATRICO).isZero() ? prices.hiv : V;
                if (moduleType == 1) amount = D * two * perKm * N;
                else if (moduleType == 2) amount = F * two * N * perKm + beyond(D, F) * two * N * S;
            } else if (c == 5004 || c == 5005) {
                // With SOLOKMS these coverages write nothing, since the final write needs it off.
                // Module type 2 uses the trips in SESIONESTRASLADO when positive, otherwise the
                // line's sessions.
                if (onlyKm) {
                    l.set(FAC1.OTROTEXTO2, "");
                } else {
                    if (c == 5004) l.set(FAC1.CLAVE, "9928");
                    if (moduleType == 2) {
                        l.setFrom(FAC1.OTROTEXTO2, m, PAC3.HABILITACIONTRASLADOS);
                        Decimal trips = rt::textToDecimal(rt::clip(m.getString(PAC3.SESIONESTRASLADO)));
                        if (trips > Decimal()) l.set(FAC1.SESIONES, trips.toLong());
                        else trips = N;
                        amount = beyond(D, F) * two * V * trips;
                    }
                }
            } else if (c == 5324) {
                amount = band5324();
            } else if (vatList(c)) {
                amount = vatListAmount();
            } else if (c == 5302) {
                // Above 30 km, the sessions at S are topped up with the kilometres over 30 at V.
                // The test uses D, while the excess uses K.
                amount = D > Decimal(30) ? S * N + beyond(K, Decimal(30)) * two * N * V : S * N;
            } else if (c == 24) {
                // Other module types, or type 2 without a distance, leave zero and write nothing.
                if (moduleType == 1) amount = N * S;
                else if (moduleType == 2 && !D.isZero()) amount = D * two * V * N;
            } else if (c == 5370) {
                amount = N * V;
            } else if (c == 5361) {
                // With the COVID19 flag, a FACTURA 46 line for SESIONESC19 at S is written at
                // once. The trips line follows only when TRASLADOSC19 is nonzero.
                if (m.getLong(PAC3.COVID19) != 0) {
                    const Decimal covid = m.getDecimal(PAC3.SESIONESC19);
                    l.set(FAC1.SESIONES, covid.toLong());
                    l.set(FAC1.FACTURA, 46);
                    addLine(D * two * covid * S);
                    l.set(FAC1.FACTURA, 3);
                    const Decimal trips = m.getDecimal(PAC3.TRASLADOSC19);
                    if (!trips.isZero()) {
                        amount = D * two * trips * V;
                        l.set(FAC1.SESIONES, trips.toLong());
                    }
                } else {
                    amount = D * two * N * V;
                }
            } else {
                // For example, K 20, 12 sessions and V 1.50 give 20 × 2 × 12 × 1.50 = 720.00.
                amount = K * two * N * V;
            }
            if (!onlyKm && !amount.isZero()) addLine(amount);
        } else if ((c == 5004 || c == 5005) && !onlyKm && moduleType == 1) {
            if (c == 5004) {
                if (rt::clip(m.getString(PAC3.HABILITACIONTRASLADOS)).empty()) {
                    fail("No ha especificado el Código de Habilitación (TRASLADOS URBANOS) del Paciente: " +
                         std::string(rt::clip(l.getString(FAC1.NOMBRE))) +
                         "|De ser necesario ingrese el mismo que para el tratamiento");
                }
                l.setFrom(FAC1.OTROTEXTO2, m, PAC3.HABILITACIONTRASLADOS);
                l.set(FAC1.AUX9, 0);
                l.set(FAC1.FACTURA, 4);
                l.set(FAC1.CLAVE, "9921");
            }
            const Decimal amount = N * S;
            if (!amount.isZero()) addLine(amount);
        }
        break;
    // For type 6, coverages 5302, 5324 and 24 use their type-2 formulas. Any other coverage needs
    // a distance and bills the whole distance when F is zero, otherwise only the excess.
    case 6: {
        Decimal amount;
        bool writes = false;
        l.set(FAC1.FACTURA, 3);
        if (c == 5302) {
            amount = D > Decimal(30) ? S * N + beyond(K, Decimal(30)) * two * N * V : S * N;
            writes = !onlyKm;
        } else if (c == 5324) {
            amount = band5324();
            writes = true;
        } else if (c == 24) {
            if (moduleType == 1) amount = N * S;
            else if (moduleType == 2 && !D.isZero()) amount = D * two * V * N;
            writes = !onlyKm;
        } else if (!onlyKm && !D.isZero()) {
            amount = F.isZero() ? D * two * N * V : beyond(D, F) * two * N * V;
            writes = true;
        }
        if (writes && !amount.isZero()) addLine(amount);
        break;
    }
    case 1:
    case 5:
        // Types 1 and 5 bill only marked patients.
        if (!marked) break;
        {
            Decimal amount;
            bool writes = false;
            if (vatList(c)) {
                l.set(FAC1.FACTURA, 3);
                if (!onlyKm && K > F) {
                    amount = vatListAmount();
                    writes = true;
                }
            } else if (c == 7350) {
                // 7350 bills a single round trip, not per session, and only when SOLOKMS is
                // exactly 1.
                if (m.getLong(PAC3.SOLOKMS) == 1 && !D.isZero()) {
                    amount = D * two * V;
                    if (m.getLong(PAC3.FACTURAIVA) == 1) {
                        l.set(FAC1.IVA, 1);
                        amount = plusPercent(amount, *Decimal::parse("10.5"));
                    }
                    writes = true;
                }
            } else if (c == 24 && !onlyKm) {
                amount = moduleType == 1 ? N * S : D * two * V * N;
                writes = true;
            }
            l.set(FAC1.FACTURA, 3);
            if (writes && !amount.isZero()) addLine(amount);
        }
        break;
    default: break;
    }
    // FACTURA is reset so the next line does not inherit a transport kind.
    l.set(FAC1.FACTURA, 0);
}

}  // namespace factura::type2
