#include "records/pract_indicadas_op.h"
#include "records/registry.h"

namespace rec {

const PractIndicadasOPFile& PractIndicadasOP() {
    static const PractIndicadasOPFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(PractIndicadasOP)};
}  // namespace

}  // namespace rec
