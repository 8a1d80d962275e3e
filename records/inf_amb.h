#pragma once
// InfAmb (AMB): a patient's environmental report.
#include "records/patient_report.h"

namespace rec {

using InfAmbFile = PatientReportFile;
const InfAmbFile& InfAmb();

}  // namespace rec
