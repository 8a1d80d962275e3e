#pragma once
// PacSesiones (PAC5): a patient's session sheet (704 bytes): the patient identity, the
// dialysis weekdays (Sunday first, so a date's flag is DOMINGO's place plus its weekday),
// the sworn-transport flag and the signature picture. AliasPacSesiones (ALI17) and
// AliasPacSes2 (ALI19) are second declarations over the same file, each with its own buffer.
#include "runtime/storage/decl.h"

namespace rec {

struct PacSesionesFile : rt::FileDef {
    static constexpr int kLayout = 2;  // 2: the whole record
    explicit PacSesionesFile(const char* name = "PacSesiones", const char* prefix = "PAC5")
        : FileDef(name, prefix, "PacSesiones.tps", kLayout) {}
    rt::Fld CODIGO = longField("CODIGO");                      // 0, unique in the data folder
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");         // 4
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);  // 6
    rt::Fld LETRA = stringField("LETRA", 3);                   // 14
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");         // 17
    rt::Fld NOMBRE = stringField("NOMBRE", 50);                // 19
    rt::Fld DOMINGO = byteField("DOMINGO");                    // 69
    rt::Fld LUNES = byteField("LUNES");                        // 70
    rt::Fld MARTES = byteField("MARTES");                      // 71
    rt::Fld MIERCOLES = byteField("MIERCOLES");                // 72
    rt::Fld JUEVES = byteField("JUEVES");                      // 73
    rt::Fld VIERNES = byteField("VIERNES");                    // 74
    rt::Fld SABADO = byteField("SABADO");                      // 75
    rt::Fld TRASLADO = byteField("TRASLADO");                  // 76
    rt::Fld PATHFIRMA = stringField("PATHFIRMA", 150);         // 77
    rt::Fld RESERVADO = stringField("RESERVADO", 477);         // 227 to 703, never read

    // The weekday flag of weekday index w (0 Sunday ... 6 Saturday).
    rt::Fld dia(int w) const { return rt::Fld{DOMINGO.slot + w, 1}; }

    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
    rt::Key KeyVarios = key("KeyVarios", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO});
    rt::Key KeyCodigoMutual = key("KeyCodigoMutual", {CODIGOMUTUAL, NOMBRE}, rt::Dup);
    rt::Key KeyNombre = key("KeyNombre", {NOMBRE, CODIGO}, rt::Dup);
};

const PacSesionesFile& PacSesiones();
const PacSesionesFile& AliasPacSesiones();
const PacSesionesFile& AliasPacSes2();

}  // namespace rec
