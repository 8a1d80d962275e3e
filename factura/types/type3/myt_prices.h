#pragma once
// The module table of the modules-and-transport complement: the module line's amount, the
// transport amount and the dialysis kind each module code gives, with coverage 5703's own
// rules and the discharged patient's differences. Pure pricing.
#include <optional>
#include <string>

#include "runtime/values/decimal.h"

namespace factura::type3 {

struct MytInputs {
    std::string module;      // MOD:MODULO
    int moduleCoverage = 0;  // MOD:COBERTURA
    int runCoverage = 0;
    long sessions = 0;           // S: FAC1:SESIONES
    long plainSessions = 0;      // PAC:SESIONES
    long transportSessions = 0;  // TS
    rt::Decimal price;           // P: MOD:IMPORTE
    rt::Decimal perKm;           // T: MOD:VALORKM
    rt::Decimal distance;        // K: PAC3:DISTANCIA
    bool acute = false;          // FAC1:TIPOPACIENTE 3
    bool discharged = false;
};

struct MytPrice {
    rt::Decimal line;
    rt::Decimal transport;
    int kindDigit = 0;  // 1 or 3: the kind followed by it
    int kind = 0;       // a kind of its own (coverage 5703's D, E, F, H)
    std::string text;   // FAC1:OTROTEXTO1 of module K ("PA")
};

MytPrice complementModule(const MytInputs& in);

// The run coverages 7301, 7302, 7303 and 7313.
bool group7300(int coverage);

}  // namespace factura::type3
