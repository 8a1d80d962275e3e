#pragma once
// An engine that runs a test's body for each active patient of the run's coverage, with
// the patient's line fields and billing module in place: the way to drive the routines
// that the modules-and-transport engines call for one patient.
#include <functional>

#include "factura/types/type3/type3_folder.h"

namespace type3_testing {

using Body = std::function<void(factura::RunFrame&)>;

// Runs the body in a frame for the coverage and period; false when the run ended the window.
bool runProbe(Type3Folder& folder, int coverage, const Body& body);

}  // namespace type3_testing
