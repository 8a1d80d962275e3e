#pragma once
// The billing window's run buttons hand the run to the drivers of the run frame with the
// window's run variables and windows.
#include <functional>

#include "factura/run/driver_steps.h"

namespace factura::invoices {

enum class RunKind { Original, Complement, Acute, Consultations };

using RunDriver = std::function<void(RunKind, const RunContext&)>;

// The drivers of the run frame: original, complement, acute and consultation runs.
RunDriver frameDrivers();

}  // namespace factura::invoices
