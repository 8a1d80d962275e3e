/*
 * Builds, on first call, one PatientReportFile named InfSico with prefix INF.
 */
#include "records/inf_sico.h"

namespace rec {

const InfSicoFile& InfSico() {
    static const InfSicoFile file("InfSico", "INF");
    return file;
}

}  // namespace rec
