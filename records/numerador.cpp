#include "records/numerador.h"

namespace rec {

const NumeradorFile& Numerador() {
    static const NumeradorFile file;
    return file;
}

}  // namespace rec
