#pragma once
// PacSesionesMov (PAC51): one session day of a session sheet (537 bytes): its sheet,
// period (first of the month) and day, the day's measurements, its number within its
// sheet kind (1 original, 2 complementary, 0 not numbered) and the transport flag.
// AliasPacSesMov (ALI18) is a second declaration over the same file; PacSesMovHis (PAC513)
// is a history file of the same layout that nothing reads or writes.
#include "runtime/storage/decl.h"

namespace rec {

struct PacSesionesMovFile : rt::FileDef {
    static constexpr int kLayout = 2;  // 2: the whole record
    explicit PacSesionesMovFile(const char* name = "PacSesionesMov", const char* prefix = "PAC51",
                                const char* diskName = "PacSesionesMov.tps")
        : FileDef(name, prefix, diskName, kLayout) {}
    rt::Fld CODIGO = longField("CODIGO");                               // 0, the sheet
    rt::Fld PERIODO = dateField("PERIODO");                             // 4
    rt::Fld FECHA = dateField("FECHA");                                 // 8
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);           // 12
    rt::Fld NOMBRE = stringField("NOMBRE", 50);                         // 20
    rt::Fld ITEM = shortField("ITEM");                                  // 70
    rt::Fld TIPO = byteField("TIPO");                                   // 72
    rt::Fld PESOINICIO = decimalField("PESOINICIO", 7, 2);              // 73
    rt::Fld PESOFINAL = decimalField("PESOFINAL", 7, 2);                // 77
    rt::Fld TENSIONMAXINICIO = decimalField("TENSIONMAXINICIO", 7, 2);  // 81
    rt::Fld TENSIONMININICIO = decimalField("TENSIONMININICIO", 7, 2);  // 85
    rt::Fld TENSIONMAXFINAL = decimalField("TENSIONMAXFINAL", 7, 2);    // 89
    rt::Fld TENSIONMINFINAL = decimalField("TENSIONMINFINAL", 7, 2);    // 93
    rt::Fld HORASDIALISIS = decimalField("HORASDIALISIS", 5, 2);        // 97
    rt::Fld PESOSECO = decimalField("PESOSECO", 5, 2);                  // 100
    rt::Fld CHEQUEOFILTRO = byteField("CHEQUEOFILTRO");                 // 103, 1 APROBADO, 2 DESCARTE
    rt::Fld OBSERVACIONES = stringField("OBSERVACIONES", 100);          // 104
    rt::Fld TRASLADO = byteField("TRASLADO");                           // 204
    rt::Fld RESERVADO = stringField("RESERVADO", 332);                  // 205 to 536, never read

    rt::Key KeyUnica = key("KeyUnica", {CODIGO, PERIODO, FECHA}, rt::Primary);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Dup);
    rt::Key KeyVarios = key("KeyVarios", {PERIODO, FECHA, NOMBRE}, rt::Dup);
    rt::Key KeyNombreFecha = key("KeyNombreFecha", {NOMBRE, FECHA}, rt::Dup);
};

const PacSesionesMovFile& PacSesionesMov();
const PacSesionesMovFile& AliasPacSesMov();
const PacSesionesMovFile& PacSesMovHis();

}  // namespace rec
