#pragma once
// The procedures of the factura library that the main program's menu starts by name.
#include "shared/procedures/procedure_registry.h"

namespace factura {

void registerProcedures(sh::ProcedureRegistry& registry);

}  // namespace factura
