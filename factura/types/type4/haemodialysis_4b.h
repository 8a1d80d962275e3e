#pragma once
// The haemodialysis line of the type-4B variant: the module within and above the session
// range (the sessions above it billed apart), the sessions below it, a paediatric patient
// at the prices of coverage 26's modules "21" (month) and "20" (session), and coverage 26's
// unfavourable-zone surcharge on top. Pure: the engine reads the prices and writes the line.
#include <optional>
#include <string>

#include "runtime/values/decimal.h"

namespace factura::type4 {

struct HdInputs {
    long sessions = 0;
    long low = 0, high = 0;                 // the coverage's session range, both inclusive
    rt::Decimal module;                     // MUT:IMPORTECAPITA
    rt::Decimal session;                    // MUT:VALORSESIONH
    std::optional<rt::Decimal> zone;        // the surcharge %, when coverage 26 bills a centre in the zone
    bool paediatric = false;
    std::optional<rt::Decimal> childMonth;    // module "21" of coverage 26, when it has one
    std::optional<rt::Decimal> childSession;  // module "20"
};

struct HdLine {
    rt::Decimal amount;
    long practice = 0;        // FAC1:OTRONUMAUX1
    std::string text;         // "HD", or "HD.PP" for a paediatric patient
    long extraSessions = 0;   // sessions above the range, billed on their own line
    std::string missing;      // the message of a paediatric module row that is missing; the run stops
};

HdLine haemodialysis4B(const HdInputs& in);

}  // namespace factura::type4
