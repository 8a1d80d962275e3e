/*
 * Turns a patient's dialysis type, vascular access, incentive-report results and transport lines
 * into the practice codes and quantities that the outpatient blocks write. The functions are pure
 * and hold no state beyond the static failure texts. labIndicators gives each indicator a verdict,
 * and the caller then writes a line, fails the run or does nothing. Transport codes and quantities
 * are both zero outside coverages 27 and 2728, and the writer skips a zero quantity.
 */
#include "factura/pami_file/practice_codes.h"

#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"

namespace factura::pami_file {

std::optional<long> dialysisPracticeCode(long dialysisType) {
    switch (dialysisType) {
    case 1: return 270205;
    case 2: return 270204;
    case 5: return 270206;
    case 6: return 270207;
    case 7: return 270213;
    case 8: return 270214;
    // Any other type, 3 and 4 among them, yields nothing, and the module writer reports that as a
    // type PAMI does not recognise.
    default: return std::nullopt;
    }
}

long incentivePracticeCode(long dialysisType, long access) {
    if ((dialysisType == 2 || dialysisType == 6) && (access == 1 || access == 2)) return 270208;
    if ((dialysisType == 1 || dialysisType == 5 || dialysisType == 7 || dialysisType == 8) && access == 5) return 270209;
    // moduleOrder treats 0 as "no incentive line".
    return 0;
}

namespace {

constexpr const char* kAdd = "Error al agregar dato en PRESTACIONES/AMBULATORIO/REL_PRACTICASREALIZADASXAMBULATORIO/";

// A zero value is taken as not entered and its code is dropped; otherwise the caller's chosen code
// is used.
LabIndicator decimalIndicator(const char* name, const char* text, const char* failure, const rt::Decimal& value,
                              long code) {
    return {name, text, failure, value.isZero() ? LabVerdict::NotEntered : LabVerdict::Line, value.isZero() ? 0 : code};
}

LabIndicator signIndicator(const char* name, const char* text, const char* failure, const std::string& value,
                           long positive, long negative) {
    // Compared after rt::clip. Only exactly "+" or "-" maps to a code; any other text, such as
    // "pos", is OutOfTable.
    const std::string v(rt::clip(value));
    if (v.empty()) return {name, text, failure, LabVerdict::NotEntered};
    if (v == "+") return {name, text, failure, LabVerdict::Line, positive};
    if (v == "-") return {name, text, failure, LabVerdict::Line, negative};
    return {name, text, failure, LabVerdict::OutOfTable};
}

}  // namespace

std::vector<LabIndicator> labIndicators(const LabResults& r, long dialysisType) {
    // Static, so the c_str() pointers stored in each LabIndicator stay valid after this function
    // returns.
    static const std::string hbAdd = std::string(kAdd) + "HEMOGLOBINA de Archivo de Emulación ... abortando";
    static const std::string phAdd = std::string(kAdd) + "FOSFATEMIA de Archivo de Emulación ... abortando";
    static const std::string alAdd = std::string(kAdd) + "ALBUMINA de Archivo de Emulación ... abortando";
    static const std::string ktAdd = std::string(kAdd) + "Kt/V de Archivo de Emulación ... abortando";
    static const std::string hivAdd = std::string(kAdd) + "HIV de Archivo de Emulación ... abortando";
    static const std::string hbsAdd = std::string(kAdd) + "HBSAG-Hep.B de Archivo de Emulación ... abortando";
    static const std::string hcvAdd = std::string(kAdd) + "HCB(HEPATITIS C) de Archivo de Emulación ... abortando";
    static const std::string waitAdd = std::string(kAdd) + "LISTA DE ESPERA de Archivo de Emulación ... abortando";

    const rt::Decimal ten(10), five(5);
    const rt::Decimal twoSeven = rt::Decimal::fromUnits(27, 1), threeFive = rt::Decimal::fromUnits(35, 1);
    std::vector<LabIndicator> out;
    // Below 10 gives 270301, otherwise 270302; for example, 9.8 gives 270301.
    out.push_back(decimalIndicator("HEMOGLOBINA",
                                   "No ha ingresado el Resultado de la HEMOGLOBINA del presente periodo del Paciente: ",
                                   hbAdd.c_str(), r.haemoglobin, r.haemoglobin < ten ? 270301 : 270302));
    // Below twoSeven gives 270303, up to five inclusive gives 270304, above five gives 270305; so
    // 5 itself gives 270304.
    out.push_back(decimalIndicator(
        "FOSFATEMIA", "No ha ingresado el Resultado de la FOSFATEMIA del presente periodo del Paciente: ",
        phAdd.c_str(), r.phosphate, r.phosphate < twoSeven ? 270303 : r.phosphate <= five ? 270304 : 270305));
    out.push_back(decimalIndicator("ALBUMINA",
                                   "No ha ingresado el Resultado de la ALBUMINA del presente periodo del Paciente: ",
                                   alAdd.c_str(), r.albumin, r.albumin < threeFive ? 270306 : 270307));

    // Starts as NotEntered, which a zero Kt/V keeps. Types 2 and 6 split at 1.2 and types 1, 5, 7
    // and 8 at 1.7; a value of 1.5 gives 270309 for type 2 but 270310 for type 1. Any other type
    // is OutOfTable with code 0.
    LabIndicator kt{"Kt/V", "No ha ingresado el Resultado del Kt/V del presente periodo del Paciente: ", ktAdd.c_str(),
                    LabVerdict::NotEntered};
    if (r.ktv != 0) {
        if (dialysisType == 2 || dialysisType == 6) {
            kt.verdict = LabVerdict::Line;
            kt.code = r.ktv < 1.2 ? 270308 : 270309;
        } else if (dialysisType == 1 || dialysisType == 5 || dialysisType == 7 || dialysisType == 8) {
            kt.verdict = LabVerdict::Line;
            kt.code = r.ktv < 1.7 ? 270310 : 270311;
        } else {
            kt.verdict = LabVerdict::OutOfTable;
        }
    }
    out.push_back(kt);
    out.push_back(signIndicator("HIV", "No ha ingresado el Resultado de HIV del presente periodo del Paciente: ",
                                hivAdd.c_str(), r.hiv, 270312, 270313));
    out.push_back(signIndicator("HBSAG(HEPATITIS B)",
                                "No ha ingresado el Resultado de HBSAG(HEPATITIS B) del presente periodo del Paciente: ",
                                hbsAdd.c_str(), r.hbsag, 270314, 270315));
    out.push_back(signIndicator("HCB(HEPATITIS C)",
                                "No ha ingresado el Resultado de HCB(HEPATITIS C) del presente periodo del Paciente: ",
                                hcvAdd.c_str(), r.hcv, 270316, 270317));
    // No not-entered text is needed, since this indicator is only ever Line or NoLine.
    out.push_back({"LISTA DE ESPERA", "", waitAdd.c_str(), r.waitingList == 7 ? LabVerdict::Line : LabVerdict::NoLine,
                   r.waitingList == 7 ? 270325 : 0});
    return out;
}

long transportPracticeCode(long lineKind, long coverage) {
    if (coverage != 27 && coverage != 2728) return 0;
    // Coverage 27 gives 270222 for kinds 3 and 4 and coverage 2728 gives 270223; kind 11 gives
    // 270220 under either coverage.
    if (lineKind == 3 || lineKind == 4) return coverage == 27 ? 270222 : 270223;
    if (lineKind == 11) return 270220;
    return 0;
}

long long transportQuantity(const std::string& distanceText, const rt::Decimal& sessions, long coverage) {
    if (coverage != 27 && coverage != 2728) return 0;
    const rt::Decimal there = rt::textToDecimal(distanceText);
    // The one-way distance is doubled for the round trip; a zero or negative result gives 0. For
    // example, "12" with 13 sessions gives 12 × 2 × 13 = 312.
    const rt::Decimal andBack = there * rt::Decimal(2);
    if (andBack.sign() <= 0) return 0;
    return (andBack * sessions).rescaled(0).toLong();
}

}  // namespace factura::pami_file
