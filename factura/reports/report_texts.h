#pragma once
// The texts the invoice reports build from a patient, a centre and a line, each from its
// own values only: a value the rule does not know gives a blank, never the text of the
// line printed before.
#include <optional>
#include <string>

#include "runtime/storage/record.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

std::string sexText(long sex);
// "La Obra Social solicitó Historia Clínica del Paciente" and its negative.
std::string clinicalHistoryText(long asked);
// The transplant line and the reasons line ("Motivos: " and the patient's reasons).
struct TransplantTexts {
    std::string line;
    std::string reasons;
};
TransplantTexts transplantTexts(long transplantable, const std::string& reasons);

// The age in the runtime's unit: the number ("@n_3b") and "Años", "Meses" or "Días".
struct AgeTexts {
    std::string number;
    std::string unit;
};
AgeTexts ageTexts(long birth, long today);

// The dialysis kind as the generic invoice report names it, from the line's presentation,
// its dialysis kind and its coverage; blank for a combination it does not name.
std::string dialysisKindText(long presentation, long kind, long coverage);

// "Presentación Original", "1° Complemento" ... "9° Complemento"; blank past them.
std::string presentationText(long presentation);

// The centre's street with " Piso:" and " Depto:" when they hold a number other than 0.
std::string centreAddress(const std::string& street, const std::string& floor, const std::string& apartment);
// Postal code, "-", the city, " (", the province, ")".
std::string localityLine(long postalCode, const std::string& city, const std::string& province);
// The phone, then "     Fax: " and the fax when there is one.
std::string phoneLine(const std::string& phone, const std::string& fax);
// Street, " / ", postal code, "-", locality, "(", province, ")"; blank without a locality.
std::string patientAddress(const std::string& street, long postalCode, const std::string& locality,
                           const std::string& province);

// The number a text holds ("12.50" in a practice code holding kilometres), 0 when none.
rt::Decimal numberIn(const std::string& text);
// A REAL amount rounded to cents, the way every report rounds a line before adding it.
rt::Decimal cents(double amount);
// `part` as a percentage of `whole`, to two places; 0 when the whole is 0.
rt::Decimal percentOf(const rt::Decimal& part, const rt::Decimal& whole);

}  // namespace factura::reports
