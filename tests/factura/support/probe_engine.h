#pragma once
// An engine that runs a test's body for each active patient of the run's coverage, with
// the patient's line fields and billing module in place: the way to drive the routines
// that the modules-and-transport engines call for one patient.
#include <functional>

#include "factura/support/engine_folder.h"

namespace testing_support {

using Body = std::function<void(factura::RunFrame&)>;

// Runs the body in a frame for the coverage and period; false when the run ended the window.
bool runProbe(EngineFolder& folder, int coverage, const Body& body);

}  // namespace testing_support
