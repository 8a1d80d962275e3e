#pragma once
// PacientesAgudos (PAG): the acute-dialysis and medical-consultation patients of a centre,
// billed apart from the monthly invoice. Fields stand at their byte offsets; the ranges
// this system neither reads nor writes are kept as reserved fields.
#include "runtime/storage/decl.h"

namespace rec {

struct PacientesAgudosFile : rt::FileDef {
    PacientesAgudosFile() : FileDef("PacientesAgudos", "PAG", {}, 2) {}  // 2: the whole record
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 4);                  // 0
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");                  // 4
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);           // 6
    rt::Fld LETRA = stringField("LETRA", 3);                            // 14
    rt::Fld CUIT = stringField("CUIT", 20);                             // 17
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");                  // 37
    rt::Fld ESTADO = byteField("ESTADO");                               // 39, 1 active
    rt::Fld NOMBRE = stringField("NOMBRE", 50);                         // 40
    rt::Fld SEXO = byteField("SEXO");                                   // 90
    rt::Fld TIPODOC = shortField("TIPODOC");                            // 91
    rt::Fld NRODOCUMENTO = stringField("NRODOCUMENTO", 20);             // 93
    rt::Fld FECHANACIMIENTO = dateField("FECHANACIMIENTO");             // 113
    rt::Fld DIRECCION = stringField("DIRECCION", 30);                   // 117
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");                        // 147
    rt::Fld DIRECCION2 = stringField("DIRECCION2", 30);                 // 149
    rt::Fld TIPODIALISIS = byteField("TIPODIALISIS");                   // 179, 1 HDA .. 6 DPCAA
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 1);                  // 180
    rt::Fld SESIONES = shortField("SESIONES");                          // 181, sessions or consultations
    rt::Fld RESERVADO3 = stringField("RESERVADO3", 300);                // 183
    rt::Fld FECHAPRIMERADIALISIS = dateField("FECHAPRIMERADIALISIS");   // 483
    rt::Fld ADICIONAL = realField("ADICIONAL");                         // 487, not 0: the coverage's % added
    rt::Fld KMS = realField("KMS");                                     // 495, one way
    rt::Fld TRASLADO = byteField("TRASLADO");                           // 503, 1: kilometres billed
    rt::Fld CONSULTA = byteField("CONSULTA");                           // 504, 1: consultation patient
    rt::Fld PEDIATRICO = byteField("PEDIATRICO");                       // 505
    rt::Fld FLEBOTOMIA = byteField("FLEBOTOMIA");                       // 506, not 0: phlebotomy billed

    rt::Key KeyMutual = key("KeyMutual", {CODIGOMUTUAL}, rt::Dup);
    rt::Key KeyVarios = key("KeyVarios", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
};

const PacientesAgudosFile& PacientesAgudos();

}  // namespace rec
