#include "records/inf_sico.h"
#include "records/registry.h"

namespace rec {

const InfSicoFile& InfSico() {
    static const InfSicoFile file("InfSico", "INF");
    return file;
}

namespace {
const Registered registered[] = {Registered(InfSico)};
}  // namespace

}  // namespace rec
