#include "records/numerador.h"
#include "records/registry.h"

namespace rec {

const NumeradorFile& Numerador() {
    static const NumeradorFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Numerador)};
}  // namespace

}  // namespace rec
