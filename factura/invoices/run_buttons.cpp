/*
 * Maps each run kind to its run-frame driver: the returned function switches on the kind and calls
 * that driver with the run context, doing nothing else.
 */
#include "factura/invoices/run_buttons.h"

#include "factura/run/acute_runs.h"
#include "factura/run/complement_run.h"
#include "factura/run/original_run.h"

namespace factura::invoices {

RunDriver frameDrivers() {
    return [](RunKind kind, const RunContext& run) {
        switch (kind) {
        case RunKind::Original: runOriginal(run); break;
        case RunKind::Complement: runComplement(run); break;
        case RunKind::Acute: runAcute(run); break;
        case RunKind::Consultations: runConsultations(run); break;
        }
    };
}

}  // namespace factura::invoices
