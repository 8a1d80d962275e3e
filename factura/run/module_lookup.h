#pragma once
// Price rows of a patient's modules: Modulos (or its second declaration) by the coverage
// and module type of the PacModul row in memory and a module code.
#include <string_view>

#include "records/modulos.h"
#include "runtime/values/decimal.h"

namespace rt {
class Record;
}

namespace factura {

// Reads the row into the declaration's record; the storage's code (35 when missing).
int readModule(const rec::ModulosFile& modules, int coverage, std::string_view code, int type);
// The same with the coverage and module type of the PacModul row in memory.
int readModule(const rec::ModulosFile& modules, std::string_view code);

// LOCALIZAMODULO: the AliasModulos row of `letter`; when missing the record is left
// cleared, so every price in it reads 0.
void LOCALIZAMODULO(std::string_view letter);

// IMPORTEKMS: the patient's distance x 2 x the line's sessions x the module's value per
// kilometre, exact (distance and value carry 2 places). Reads PacModul's PAC3:DISTANCIA,
// FacCue's FAC1:SESIONES and Modulos' MOD:VALORKM from the records handed in (Modulos or
// AliasModulos alike).
rt::Decimal IMPORTEKMS(const rt::Record& pacModul, const rt::Record& line, const rt::Record& modulo);

}  // namespace factura
