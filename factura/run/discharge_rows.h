#pragma once
// The patient's discharge rows as the billing procedures read them: in date order, the last
// row of kind 1 (a discharge) decides.
namespace factura {

struct DischargeRow {
    bool found = false;
    long month = 0;         // the 1st of the discharge's month
    int billed = 0;         // EGR:FACTURAMES: 1, still billed in the month it left
    int code = 0;           // EGR:CODIGOEGRESO
    long lastDialysis = 0;  // EGR:FECHAULTIMADIALISIS, a day number held as text
};

// For the patient in Pacientes' buffer.
DischargeRow lastDischargeRow();

}  // namespace factura
