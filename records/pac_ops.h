#pragma once
// Pac_ops (PAC12): the findings of the last OP control, one row per finding; the control
// empties it before it starts and the inconsistency report prints it.
#include <array>
#include <string>

#include "runtime/storage/decl.h"

namespace rec {

struct PacOpsFile : rt::FileDef {
    PacOpsFile() : FileDef("Pac_ops", "PAC12", "Pac_Ops.tps") {}
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld NOMBRE = stringField("NOMBRE", 40);
    // OPREGISTRO[0] is OPRegistro1: OPs the register holds for the affiliate; 0 = empty.
    std::array<rt::Fld, 10> OPREGISTRO = numbered<10>("OPREGISTRO", &PacOpsFile::real);
    std::array<rt::Fld, 10> FECHAREGISTRO = numbered<10>("FECHAREGISTRO", &PacOpsFile::date);
    // The centre's own orders of the patient.
    std::array<rt::Fld, 4> OPCENTRO = numbered<4>("OPCENTRO", &PacOpsFile::real);
    std::array<rt::Fld, 4> FECHACENTRO = numbered<4>("FECHACENTRO", &PacOpsFile::date);
    rt::Fld OBSERVACIONES = stringField("OBSERVACIONES", 2000);
    rt::Key KeyNroAfiliado = key("KeyNroAfiliado", {NROAFILIADO}, rt::Dup);
    rt::Key KeyNombre = key("KeyNombre", {NOMBRE}, rt::Dup | rt::NoCase);

private:
    rt::Fld real(const std::string& n) { return realField(n); }
    rt::Fld date(const std::string& n) { return dateField(n); }
    template <std::size_t N>
    std::array<rt::Fld, N> numbered(const std::string& stem, rt::Fld (PacOpsFile::*make)(const std::string&)) {
        std::array<rt::Fld, N> out{};
        for (std::size_t n = 1; n <= N; ++n) out[n - 1] = (this->*make)(stem + std::to_string(n));
        return out;
    }
};

const PacOpsFile& Pac_ops();

}  // namespace rec
