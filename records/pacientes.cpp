/*
 * Builds Pacientes and AliasPacientes once each, on first call; no Registered entry is made here.
 */
#include "records/pacientes.h"

namespace rec {

const PacientesFile& Pacientes() {
    static const PacientesFile file;
    return file;
}

const PacientesFile& AliasPacientes() {
    static const PacientesFile file("AliasPacientes", "APA");
    return file;
}

}  // namespace rec
