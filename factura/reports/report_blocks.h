#pragma once
// What several invoice reports read beside the line: the joined records (patient, centre,
// coverage, etiology, city, province, complement), the centre block and the signer block.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/storage/decl.h"
#include "runtime/storage/record.h"
#include "shared/files/look_up.h"

namespace factura::reports {
struct InvoiceArgs;
}

namespace factura::reports {

using sh::lookUp;

// The line's patient (Pacientes by coverage, affiliate, letter and centre).
std::optional<rt::Record> patientOfLine(const rt::Record& line);
// The patient's billing module (PacModul by the line's coverage, affiliate, letter and centre).
std::optional<rt::Record> moduleOfLine(const rt::Record& line);
// The files the reports of one block per patient read beside the invoice's lines.
const std::vector<const rt::FileDef*>& patientReportFiles();
std::optional<rt::Record> centreRecord(long centre);
std::optional<rt::Record> coverageRecord(long coverage);
std::string etiologyName(long code);
std::string provinceName(long code);
// The presentation's name from the complement table; none when the number has no row.
std::optional<std::string> presentationName(long presentation);

// Sets a text of the report: name, value.
using SetText = std::function<void(const std::string&, const std::string&)>;

// "centreName", "centreCode", "centreIncucai", "centreCuit", "centreSss", "centreSssDue",
// "centreAddress", "centreLocality" (left out when the city or province is missing),
// "centrePhone", "centreMail".
void centreTexts(const rt::Record& centre, const SetText& set);

// The header's texts of an invoice report: "period", "printed" (the run date), "title",
// "coverageCode" and "coverageName" of the argument's coverage, "presentationName".
// Returns the coverage's row, none when it is missing.
std::optional<rt::Record> invoiceHeaderTexts(const InvoiceArgs& args, long today, const std::string& title,
                                             const SetText& set);

// A patient block's texts, each from this patient only: "admission", "affiliate", "age",
// "ageUnit", "sex", "diagnosis", "clinicalHistory", "transplant", "reasons",
// "inscriptionDate", "inscriptionNumber".
void patientBlockTexts(const rt::Record& patient, long today, const SetText& set);

// The signer from the centre's Parametros row: "signature" (the image's file), "doctor",
// "registration"; blank unless the digital signature is on.
void signerTexts(long centre, const SetText& set);

}  // namespace factura::reports
