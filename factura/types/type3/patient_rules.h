#pragma once
// What every type-3 engine does with one patient before its lines: the line's patient
// fields, the DPCA session limit, the patient's billing module, the acute patient's
// authorisation and the discharge that lets a discharged patient be billed. Each check
// gives the text that stops the run, or nothing; the engine shows it and rolls back.
#include <optional>
#include <string>

#include "runtime/values/decimal.h"

namespace factura::type3 {

// Pacientes' record holds the patient; the line record is cleared and given the fields
// every line of the patient carries (sessions included, which the DPCA limit reads).
struct PatientLine {
    int coverage;      // Loc:Cobertura
    long centre;       // GLO:Cuenta
    long period;       // LocPeriodo
    int presentation;  // 1, or the complement's
    long auxNumber;    // FAC1:OTRONUMAUX1: 1 on an original, 0 on a complement
};
void fillPatientLine(const PatientLine& fields);

// A DPCA patient (kind 1) declaring more sessions than `limit`.
std::optional<std::string> dpcaRefusal(int limit);

// Reads the patient's PacModul row (the patient's coverage, affiliate, letter, centre).
std::optional<std::string> readBillingModule();

// Coverages 43 and 5003: an acute patient is billed from the date in PAC3:CODIGOFACTURACION
// until the first of the third month after it.
std::optional<std::string> acuteRefusal(int coverage);

// The patient's last discharge of kind 1: the first of its month and its billing mark.
struct Discharge {
    long month = 0;
    int billedInMonth = 0;  // EGR:FACTURAMES
};
Discharge lastDischarge();

// Billed as discharged: a discharge in the period or after it.
bool dischargeBillable(const Discharge& d, long period);

// The patient's sessions in the original presentation of the period, when the complement
// repeats them (MISMASESIONESORIGINAL): the first or the last of the patient's original
// lines in key order sets FAC1:SESIONES; without one the patient's own stay.
enum class OriginalLine { First, Last };
void sessionsOfOriginal(int coverage, long centre, long period, OriginalLine pick);

// A PacModul text read as a number, as the engines read them.
rt::Decimal numberIn(const std::string& text);

// The name of the line for a message, without its trailing blanks.
std::string lineName();

}  // namespace factura::type3
