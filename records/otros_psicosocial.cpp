#include "records/otros_psicosocial.h"

namespace rec {

const OtrosPsicosocialFile& OtrosPsicosocial() {
    static const OtrosPsicosocialFile file;
    return file;
}

}  // namespace rec
