#pragma once
// The procedures of the matriz library that the main program's menu starts by name.
#include "shared/procedures/procedure_registry.h"

namespace matriz {

void registerProcedures(sh::ProcedureRegistry& registry);

}  // namespace matriz
