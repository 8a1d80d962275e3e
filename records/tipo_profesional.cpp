/*
 * Builds the TipoProfesional definition once, on its first call, and hands the accessor to
 * Registered when the program loads.
 */
#include "records/tipo_profesional.h"
#include "records/registry.h"

namespace rec {

const TipoProfesionalFile& TipoProfesional() {
    static const TipoProfesionalFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(TipoProfesional)};
}  // namespace

}  // namespace rec
