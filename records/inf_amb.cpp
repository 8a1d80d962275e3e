/*
 * Builds, on first call, one PatientReportFile named InfAmb with prefix AMB.
 */
#include "records/inf_amb.h"

namespace rec {

const InfAmbFile& InfAmb() {
    static const InfAmbFile file("InfAmb", "AMB");
    return file;
}

}  // namespace rec
