#include "factura/procedures.h"

namespace factura {

// The billing windows add themselves here as they are built.
void registerProcedures(sh::ProcedureRegistry&) {}

}  // namespace factura
