/*
 * Builds PacMov's declaration: after its own fixed fields it appends copies of the Pacientes
 * fields from offset 354 up to 1698, then three fields and a key. It records the slot where the
 * copied run starts, the patient slot it comes from and how many columns it spans.
 */
#include "records/pac_mov.h"

#include "records/pacientes.h"
#include "records/record_layout.h"
#include "records/registry.h"

namespace rec {

PacMovFile::PacMovFile() : FileDef("PacMov", "MPC") {
    // Reaching Pacientes through its accessor builds that declaration first if needed, so static
    // initialisation order does not matter here.
    const auto& patient = Pacientes().decl();
    const rt::Fld from = fieldAt(patient, 354), to = fieldAt(patient, 1698);
    firstSource = from.slot;
    firstCopied = int(decl().columns.size());
    // The range is half-open: the field at offset 1698 is not copied.
    for (int f = patient.columns.at(from.slot).field; f < patient.columns.at(to.slot).field; ++f) {
        const auto& fd = patient.fields[f];
        // A patient field named like one PacMov already has, say X, is added as PAC_X.
        const std::string name = decl().findField(fd.name) >= 0 ? "PAC_" + fd.name : fd.name;
        field(name, fd.type, fd.size, fd.scale, fd.dims);
    }
    copiedSlots = int(decl().columns.size()) - firstCopied;
    // Assigned in the constructor body, not as member initialisers, because those would run before
    // the copied run and place these fields ahead of it.
    MEDICODECLARA = stringField("MEDICODECLARA", 30);  // 1609, the physician's code as digits
    RESERVADO = stringField("RESERVADO", 14);          // 1639, blank
    MOV_VALOR = decimalField("MOV_VALOR", 7, 2);       // 1653
    KeyVarios = key("KeyVarios", {PERIODO, CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
}

const PacMovFile& PacMov() {
    static const PacMovFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(PacMov)};
}  // namespace

}  // namespace rec
