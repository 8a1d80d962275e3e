#pragma once
// The ambulance fund of coverage 5702: 13 sessions a patient at the coverage's
// session-with-transport value, as one line of the invoice.
#include "runtime/values/decimal.h"

namespace factura {
class RunFrame;
}

namespace factura::type4 {

rt::Decimal fundAmount(long patients, const rt::Decimal& sessionValue);

// Writes the fund line for `patients` patients into the run.
void writeFundLine(RunFrame& frame, long patients);

}  // namespace factura::type4
