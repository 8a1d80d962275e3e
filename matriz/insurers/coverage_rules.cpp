/*
 * Decides, without a display, the coverage values the list and form need: billing-type and yes/no
 * texts, the fixed billing type of two coverages, the affiliate-number pattern and its sample
 * picture, and the checks of "Aceptar". checkCoverage runs the checks in a fixed order and returns
 * the first refusal. It may change the record on its way: an invalid pattern is cleared.
 * fixBillingType is the only other function that writes the record.
 */
#include "matriz/insurers/coverage_rules.h"

#include "records/mutuales.h"
#include "runtime/values/fixed_string.h"

namespace matriz::insurers {

std::string billingTypeText(long type) {
    static const char* const texts[] = {"Módulo (1)",
                                        "Sesiones (2)",
                                        "Sesiones Modularizadas (3)",
                                        "Combinada (4)",
                                        "Ninguno (5)",
                                        "Módulo/Distancia (6)",
                                        "Módulo/Traslado (7)",
                                        "Sesiones/Traslado (8)",
                                        "Sesión Uno/Traslado (9)",
                                        "Sesiones Modularizadas/Módulos-Traslados Modularizados (10)"};
    // Example: type 3 gives texts[2], "Sesiones Modularizadas (3)". Types 0 and 11 give
    // "Desconocido".
    if (type < 1 || type > 10) return "Desconocido";
    return texts[type - 1];
}

std::string chamberText(const rt::Record& mut) {
    return mut.getString(rec::Mutuales().FACTURAZELTA) == "1" ? "SI" : "NO";
}

std::string vatText(const rt::Record& mut) { return mut.getLong(rec::Mutuales().FACTURAIVA) == 1 ? "SI" : "NO"; }

bool hasFixedBillingType(long coverage) { return coverage == 58 || coverage == 588; }

bool fixBillingType(rt::Record& mut) {
    const auto& MUT = rec::Mutuales();
    if (!hasFixedBillingType(mut.getLong(MUT.CODIGO))) return false;
    mut.set(MUT.TIPOFACTURACION, 5);
    return true;
}

Pattern readPattern(std::string_view pattern) {
    Pattern p;
    // Example: "##-###" is valid with 5 digits. "A#" is invalid with 1 digit. An empty pattern is
    // valid with 0 digits.
    for (char ch : pattern) {
        if (ch == '#')
            ++p.digits;
        else if (ch != '-' && ch != ' ')
            p.valid = false;
    }
    return p;
}

// Example: "###-##  " gives "@p###-##p".
std::string samplePicture(std::string_view pattern) { return "@p" + std::string(rt::clip(pattern)) + "p"; }

std::optional<Refusal> checkCoverage(rt::Record& mut, const std::function<void(const char*)>& remind) {
    const auto& MUT = rec::Mutuales();
    const long type = mut.getLong(MUT.TIPOFACTURACION);
    // A missing type is refused first. Type 5 skips the amount and km checks and both reminders.
    if (type == 0) return Refusal{kNoBillingType, MUT.TIPOFACTURACION};
    if (type != 5) {
        // Types 1, 4, 6 and 7 need a module amount. Type 6 also needs the km threshold and the km
        // value.
        if ((type == 1 || type == 4 || type == 6 || type == 7) && mut.getReal(MUT.IMPORTECAPITA) == 0)
            return Refusal{kNoModuleAmount, MUT.IMPORTECAPITA};
        if (type == 6 && mut.getDecimal(MUT.KMSDISTANTES).isZero()) return Refusal{kNoKmFrom, MUT.KMSDISTANTES};
        if (type == 6 && mut.getDecimal(MUT.KMVALOR).isZero()) return Refusal{kNoKmValue, MUT.KMVALOR};
        // Reminders do not return, so the remaining checks still run.
        if (type == 3) remind(kReminderType3);
        if (type == 10) remind(kReminderType10);
    }
    const Pattern pattern = readPattern(mut.getString(MUT.FORMATOAFILIADO));
    if (!pattern.valid) {
        // The bad pattern is cleared before the refusal returns, so the record no longer holds it.
        mut.set(MUT.FORMATOAFILIADO, "");
        return Refusal{kPatternCharacters, MUT.FORMATOAFILIADO};
    }
    // This refusal has no focus field. An empty pattern passes only when the length is 0.
    if (pattern.digits != mut.getLong(MUT.LARGOAFILIADO)) return Refusal{kPatternLength, {}};
    if (mut.getLong(MUT.FACTURAIVA) == 1 && mut.getReal(MUT.IMPORTE3) == 0)
        return Refusal{kNoVatPercentage, MUT.IMPORTE3};
    // Any nonzero cap flag needs a nonzero maximum.
    if (mut.getLong(MUT.TOPESESIONES) != 0 && mut.getLong(MUT.MAXSESIONES) == 0)
        return Refusal{kNoSessionCap, MUT.MAXSESIONES};
    return std::nullopt;
}

}  // namespace matriz::insurers
