#pragma once
// InfSico (INF): a patient's psychological report.
#include "records/patient_report.h"

namespace rec {

using InfSicoFile = PatientReportFile;
const InfSicoFile& InfSico();

}  // namespace rec
