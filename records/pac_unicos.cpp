#include "records/pac_unicos.h"
#include "records/registry.h"

namespace rec {

const PacUnicosFile& PacUnicos() {
    static const PacUnicosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(PacUnicos)};
}  // namespace

}  // namespace rec
