#pragma once
// The texts and colours the billing window's two lists show for one invoice header or
// one invoice line: computed from the records alone, so they are tested without a display.
#include <string>
#include <string_view>

#include "runtime/storage/record.h"

namespace factura::invoices {

inline constexpr const char* kBlue = "#0000FF";
inline constexpr const char* kGreen = "#008040";
inline constexpr const char* kRed = "#FF0000";

// Header rows.
std::string stateText(long estado);    // "Normal", "Anulada"
std::string voucherLetter(long tipo);  // "A" ... "FCE-C"
std::string exportText(long enviado);  // "S/Exp.", "Exp."
// The presentation's short label: the complement's acronym, "AG" or "CS".
std::string presentationLabel(long presentacion, std::string_view complementAcronym);
// The coverage name as listed; coverage 5701 names its billing option after it.
std::string coverageNameShown(long coverage, std::string_view name, long opcionFacturacion);
// Acute invoices in blue, consultations in green; empty: the list's own colour.
std::string presentationColour(long presentacion);

// Line rows.
struct LineTexts {
    std::string tipoDialisis;    // "Tipo Dial."
    std::string esNuevaAlta;     // the line information text under the list
    std::string tipoPte;         // "Tipo/Otros"
    std::string estadoPaciente;  // "Estado"
};
LineTexts lineTexts(const rt::Record& line);
std::string sessionsColour(long sesiones);
std::string patientStateColour(long estadoPaciente);

}  // namespace factura::invoices
