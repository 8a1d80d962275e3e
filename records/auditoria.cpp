/*
 * Holds a single AuditoriaFile, built on the first call, and hands Auditoria to Registered at
 * static initialisation.
 */
#include "records/auditoria.h"
#include "records/registry.h"

namespace rec {

const AuditoriaFile& Auditoria() {
    static const AuditoriaFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Auditoria)};
}  // namespace

}  // namespace rec
