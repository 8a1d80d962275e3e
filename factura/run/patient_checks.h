#pragma once
// CONTROLDATOSPACIENTE: the checks some engines run on each patient just before billing
// it: the address, the laboratory report of the billed month and its thirteen results
// against the audit's accepted ranges. It reads the patient from Pacientes' record and
// the line's name from FacCue's, inside the run's transaction; its messages go through the
// message service. A stop has been shown already: the run rolls back and ends.
#include <functional>
#include <string>

#include "factura/run/run_frame.h"

namespace factura {

enum class PatientCheck { Bill, Stop };

// CAMBIAFECHAS: asks for the report's date in the billed period and returns it.
using AskReportDate = std::function<long(long period, long reportDate, const std::string& patient)>;

PatientCheck CONTROLDATOSPACIENTE(long period, const AskReportDate& cambiaFechas);

// The spec of an engine that runs the checks: PacLab joins its files, so that a report
// date the clerk corrects is written inside its run.
EngineSpec checksPatients(EngineSpec spec);

}  // namespace factura
