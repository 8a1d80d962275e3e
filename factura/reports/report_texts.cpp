/*
 * Turns patient, centre and line values into the fixed Spanish texts the invoice reports print,
 * and adds a few decimal helpers for amounts and percentages. Each function reads only its
 * arguments, and the age also reads the date passed in. A code a rule does not recognise gives a
 * blank, so a caller can set a field on every line without the previous line's text carrying over.
 * Text parts go through rt::clip before they are joined.
 */
#include "factura/reports/report_texts.h"

#include <initializer_list>

#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::reports {

namespace {
// Checks the values one by one and is true at the first one equal to v; an empty list gives false.
bool among(long v, std::initializer_list<long> values) {
    for (long x : values)
        if (x == v) return true;
    return false;
}
// Turns rt::clip's result back into an owning std::string so the pieces below can be joined with
// +.
std::string clipped(const std::string& s) { return std::string(rt::clip(s)); }
}  // namespace

// Only codes 1 and 2 are named; 0 or any other code gives a blank.
std::string sexText(long sex) { return sex == 1 ? "Masculino" : sex == 2 ? "Femenino" : ""; }

std::string clinicalHistoryText(long asked) {
    if (asked == 1) return "La Obra Social solicitó Historia Clínica del Paciente";
    if (asked == 2) return "La Obra Social NO solicitó Historia Clínica del Paciente";
    return {};
}

// Code 1 gives the line with blank reasons. Code 2 adds the reasons, cut to 500 characters and
// then clipped. Any other code gives both texts blank.
TransplantTexts transplantTexts(long transplantable, const std::string& reasons) {
    if (transplantable == 1) return {"El paciente está en condiciones de ser transplantado", ""};
    if (transplantable == 2)
        return {"El paciente NO está en condiciones de ser transplantado", "Motivos: " + std::string(rt::clip(rt::cut(reasons, 500)))};
    return {};
}

AgeTexts ageTexts(long birth, long today) {
    if (birth == 0) return {};  // no birth date, no age
    const rt::Age a = rt::age(birth, today);
    // Any unit other than Years or Months falls through to "Días".
    const char* unit = a.unit == rt::AgeUnit::Years ? "Años" : a.unit == rt::AgeUnit::Months ? "Meses" : "Días";
    return {rt::format(a.number, "@n_3b"), unit};
}

std::string dialysisKindText(long presentation, long kind, long coverage) {
    // Presentation 90 has its own table, indexed by kind - 1. For example, kind 3 gives "HCV",
    // while kind 0 or kind 7 gives a blank.
    if (presentation == 90) {
        static const char* const acute[] = {"HA", "HVCE", "HCV", "HVC", "UCV", "HDF"};
        return kind >= 1 && kind <= 6 ? acute[kind - 1] : "";
    }
    // Every other presentation maps by kind alone, except where the coverage picks the name. With
    // kind 1, coverage 26 gives "DPCA" and any other coverage gives "DPCA-TM". Kind 6 is named
    // only for the listed coverages, and kind 15 only for 5006.
    switch (kind) {
    case 1: return coverage == 26 ? "DPCA" : "DPCA-TM";
    case 11: return "DPCA-CC";
    case 12: return "DPCA-EC";
    case 13: return "DPCA-RC";
    case 2: return "HEMO";
    case 3: return "HEMO ACETATO";
    case 4: return "DPI";
    case 5: return coverage == 26 ? "DPA" : "DPA-TM";
    case 6: return among(coverage, {7304, 7310, 7311, 7312, 7323, 7336, 24, 47}) ? "HDF" : "";
    case 51: return "DPA-CC";
    case 52: return "DPA-EC";
    case 53: return "DPA-RC";
    case 15: return coverage == 5006 ? "DPCA-ERCS" : "";
    default: return {};
    }
}

// A part is added only when its text parses to a non-zero number. Text holding no number parses as
// 0, so floor "3" with apartment "B" gives "street Piso:3".
std::string centreAddress(const std::string& street, const std::string& floor, const std::string& apartment) {
    std::string out = clipped(street);
    if (!rt::textToDecimal(floor).isZero()) out += " Piso:" + clipped(floor);
    if (!rt::textToDecimal(apartment).isZero()) out += " Depto:" + clipped(apartment);
    return out;
}

// Nothing is checked here: a blank city still prints as "1234- ()".
std::string localityLine(long postalCode, const std::string& city, const std::string& province) {
    return std::to_string(postalCode) + "-" + clipped(city) + " (" + clipped(province) + ")";
}

std::string phoneLine(const std::string& phone, const std::string& fax) {
    std::string out = clipped(phone);
    // Tests the clipped fax, so a fax that clip reduces to empty adds nothing.
    if (!rt::clip(fax).empty()) out += "     Fax: " + clipped(fax);
    return out;
}

std::string patientAddress(const std::string& street, long postalCode, const std::string& locality,
                           const std::string& province) {
    // A missing locality blanks the whole address, even when a street is present.
    if (rt::clip(locality).empty()) return {};
    return clipped(street) + " / " + std::to_string(postalCode) + "-" + clipped(locality) + "(" + clipped(province) +
           ")";
}

rt::Decimal numberIn(const std::string& text) { return rt::textToDecimal(text); }

rt::Decimal cents(double amount) { return rt::Decimal::fromDouble(amount, 2); }

// A zero whole returns 0 at scale 2 instead of dividing. Otherwise the result is part*100/whole at
// 2 places, so 25 of 200 gives 12.50.
rt::Decimal percentOf(const rt::Decimal& part, const rt::Decimal& whole) {
    if (whole.isZero()) return rt::Decimal(0).rescaled(2);
    return rt::Decimal::divide(part * rt::Decimal(100), whole, 2);
}

std::string presentationText(long presentation) {
    if (presentation == 1) return "Presentación Original";
    // Numbers 2..10 print one less than the presentation, so 4 gives "3° Complemento". Numbers 0,
    // below 0, or 11 and up give a blank.
    if (presentation >= 2 && presentation <= 10) return std::to_string(presentation - 1) + "° Complemento";
    return {};
}

}  // namespace factura::reports
