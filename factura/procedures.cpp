#include "factura/procedures.h"

#include "factura/invoices/factura_view.h"

namespace factura {

// The billing windows add themselves here as they are built.
void registerProcedures(sh::ProcedureRegistry& registry) { registry.add("FACTURA", invoices::FACTURA); }

}  // namespace factura
