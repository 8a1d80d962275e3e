#pragma once
// The capita line of billing types 1 and 6: the coverage's capita, whole ("Módulo") or
// halved ("1/2 Mod.") by the patient module's half-module flag.
#include <string>

#include "runtime/values/decimal.h"

namespace factura::type1 {

struct CapitaLine {
    rt::Decimal amount;
    std::string code;  // FAC1:CLAVE
};

// Only a flag of 1 halves the module; a patient without a module row, or with any other
// flag, bills the whole capita.
CapitaLine capitaLine(const rt::Decimal& capita, long halfFlag);

}  // namespace factura::type1
