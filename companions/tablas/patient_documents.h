#pragma once
// Least stand-ins for the outside library's patient documents that the mass printing
// prints: the environmental and psychological reports, the clinical history, the renal
// echography, the laboratory and the socio-labour survey. Each is the document's title,
// the centre, the patient's identity and every record the patient has in the document's
// clinical file, field by field, on pages of the patient's own.
#include <string>

#include "runtime/report/document.h"
#include "runtime/values/decimal.h"

namespace tablas {

// One patient as every clinical file begins: coverage, affiliate number, letter, centre.
struct PatientId {
    long coverage = 0;
    rt::Decimal affiliate;
    std::string letter;
    long centre = 0;
};

// The pages of one patient's document; `today` is the printing date.
rt::report::Document REPINFAMBIENTAL(const PatientId& patient, long today);
rt::report::Document REPINFPSICO(const PatientId& patient, long today);
rt::report::Document HC(const PatientId& patient, long today);
rt::report::Document ECORENAL(const PatientId& patient, long today);
rt::report::Document LAB(const PatientId& patient, long today);
rt::report::Document RCP(const PatientId& patient, long today);

}  // namespace tablas
