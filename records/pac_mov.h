#pragma once
// PacMov (MPC): a patient as he stood when a period was first exported; the stretch from
// the transplant data to the date before the declaring physician takes the patient's own
// fields, in his order and under his names.
#include "runtime/storage/decl.h"

namespace rec {

struct PacMovFile : rt::FileDef {
    PacMovFile();
    rt::Fld CODIGO = longField("CODIGO");                      // 0, the invoice
    rt::Fld PERIODO = dateField("PERIODO");                    // 4
    rt::Fld PRESENTACION = byteField("PRESENTACION");          // 8
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");         // 9
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);  // 11
    rt::Fld LETRA = stringField("LETRA", 3);                   // 19
    rt::Fld CUIL = stringField("CUIL", 20);                    // 22
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");         // 42
    rt::Fld MOV_CAMPO44 = decimalField("MOV_CAMPO44", 11, 0);  // 44
    rt::Fld MOV_CAMPO50 = dateField("MOV_CAMPO50");            // 50
    rt::Fld MOV_CAMPO54 = shortField("MOV_CAMPO54");           // 54
    rt::Fld MOV_CAMPO56 = shortField("MOV_CAMPO56");           // 56
    rt::Fld NOMBRE = stringField("NOMBRE", 50);                // 58
    rt::Fld SEXO = byteField("SEXO");                          // 108
    rt::Fld FECHANACIMIENTO = dateField("FECHANACIMIENTO");    // 109
    rt::Fld EDAD = shortField("EDAD");                         // 113
    rt::Fld NACIONALIDAD = byteField("NACIONALIDAD");          // 115
    rt::Fld ESTADOCIVIL = shortField("ESTADOCIVIL");           // 116
    rt::Fld DOMICILIO = stringField("DOMICILIO", 30);          // 118
    rt::Fld DOMICILIO2 = stringField("DOMICILIO2", 20);        // 148
    rt::Fld DEPARTAMENTO = shortField("DEPARTAMENTO");         // 168
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");               // 170
    rt::Fld ORDENCIUDAD = byteField("ORDENCIUDAD");            // 172
    rt::Fld LOCALIDAD = stringField("LOCALIDAD", 60);          // 173
    rt::Fld PROVINCIANOMBRE = stringField("PROVINCIANOMBRE", 20);  // 233
    rt::Fld MOV_FECHA253 = dateField("MOV_FECHA253");          // 253
    rt::Fld FECHAINGRESO = dateField("FECHAINGRESO");          // 257
    rt::Fld MOV_FECHA261 = dateField("MOV_FECHA261");          // 261
    // 265 to 1608: the patient's fields from offset 354, added by the constructor.
    rt::Fld MEDICODECLARA, RESERVADO, MOV_VALOR;
    rt::Key KeyVarios;

    // The first slot of the patient's stretch, and the patient's slot it starts from.
    int firstCopied = 0;
    int firstSource = 0;
    int copiedSlots = 0;
};

const PacMovFile& PacMov();

}  // namespace rec
