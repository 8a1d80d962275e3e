#pragma once
// The patients of the acute and consultation invoices: the active PacientesAgudos rows of
// the run's coverage and centre, of one kind, each visited with its row in the file's
// buffer and a line record started with its identity.
#include <functional>

namespace factura {
class RunFrame;
}

namespace factura::acute {

void forEachAcutePatient(RunFrame& frame, bool consultations, const std::function<void()>& visit);

}  // namespace factura::acute
