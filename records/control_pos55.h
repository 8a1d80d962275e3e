#pragma once
// ControlPos55 (CON6) and its export copy TCtrolPos55 (CON61): control rows of a period
// and centre; the system writes no ControlPos55 row.
#include "runtime/storage/decl.h"

namespace rec {

struct ControlPos55File : rt::FileDef {
    explicit ControlPos55File(const char* name = "ControlPos55", const char* prefix = "CON6",
                              const char* disk = "ControlPos55.tps")
        : FileDef(name, prefix, disk) {}
    rt::Fld PERIODO = dateField("PERIODO");          // 0
    rt::Fld NUMERO = shortField("NUMERO");           // 4
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");  // 6
    rt::Fld VALORES = longField("VALORES", 6);       // 8 to 31
    rt::Key KeyPeriodo = key("KeyPeriodo", {PERIODO, CODIGOCENTRO}, rt::Dup);
};

const ControlPos55File& ControlPos55();
const ControlPos55File& TCtrolPos55();

}  // namespace rec
