#include "factura/invoices/run_buttons.h"

#include "shared/warnings/standard_warning.h"

namespace factura::invoices {

RunDriver pendingDrivers() {
    return [](RunKind kind, RunRequest&) {
        const char* names[] = {"GENERAFACTURA", "EMITECOMPLEMENTO", "FACTURAAGUDOS", "FACTURACONSULTAS"};
        sh::STANDARDWARNING(6, names[int(kind)]);
    };
}

}  // namespace factura::invoices
