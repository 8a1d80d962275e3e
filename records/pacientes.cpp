#include "records/pacientes.h"
#include "records/registry.h"

namespace rec {

const PacientesFile& Pacientes() {
    static const PacientesFile file;
    return file;
}

const PacientesFile& AliasPacientes() {
    static const PacientesFile file("AliasPacientes", "APA");
    return file;
}

namespace {
const Registered registered[] = {Registered(Pacientes), Registered(AliasPacientes)};
}  // namespace

}  // namespace rec
