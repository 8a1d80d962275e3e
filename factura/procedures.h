#pragma once
// The procedures of the factura library that the main program's menu starts by name, and
// the ones its windows start among themselves.
#include <string_view>

#include "shared/procedures/procedure_registry.h"

namespace factura {

void registerProcedures(sh::ProcedureRegistry& registry);

// Runs one of the library's procedures by name; a name it does not hold shows warning 6.
void invoke(std::string_view name);

}  // namespace factura
