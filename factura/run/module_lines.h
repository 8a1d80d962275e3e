#pragma once
// The lines of one patient in the modules-only engines (types 3 and 10), built one after
// another in the line record: the module, the extras, the additional module ("SIN
// DISTANCIA") and the COVID-19 sessions. The original and the complement differ only in
// the rules below.
#include <optional>
#include <string>

#include "factura/run/module_price.h"

namespace factura {
class RunFrame;
}

namespace factura {

struct ModuleLineRules {
    ModuleTable table;
    bool moduleTexts;        // the module and extras lines carry their module code
    bool moduleDateCheck;    // the first-dialysis check on the module line
    bool otherDateChecks;    // ... and on the extras and additional-module lines
    std::string missingRow;  // the message of a missing price row (the error number follows)
};

// Prices the patient's module into the line (kind, date, code text, line kind, practice
// code) and returns its amount; a missing price row ends the run. Pacientes' and PacModul's records
// hold the patient.
rt::Decimal priceModule(RunFrame& frame, const ModuleLineRules& rules);

// FAC1:TIPODIALISIS for the module: the patient's kind, followed by the digit of modules
// "1" and "3"; a kind that cannot take the digit ends the run.
void kindForModule(RunFrame& frame, const std::string& moduleCode);

// The module line as priced, unless the module marks it as not billed.
void moduleLine(RunFrame& frame, const rt::Decimal& amount, const std::string& failure);
void extrasLine(RunFrame& frame, const ModuleLineRules& rules);
// The additional module ("SIN DISTANCIA"), with the first-dialysis check when `dateCheck`.
void additionalLine(RunFrame& frame, bool dateCheck);
// Coverages 43 and 5003 with dated sessions: the module "L" line.
void covidLine(RunFrame& frame);

// The failure of a line's distance part, as every engine with one words it.
inline constexpr const char* kDistancia = "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...";

// The start of a modules-and-transport line: coverage 5703's lines carry no invoice kind
// and "PC", and its DPCA patients may bill 4 sessions, others 1.
void startMytLine(RunFrame& frame, long sessions, const std::optional<std::string>& name = std::nullopt);

}  // namespace factura
