#pragma once
// A patient's written report with its date and professional: the environmental report
// InfAmb (AMB) and the psychological report InfSico (INF) share this layout.
#include "runtime/storage/decl.h"

namespace rec {

struct PatientReportFile : rt::FileDef {
    PatientReportFile(const char* name, const char* prefix) : FileDef(name, prefix, {}, 2) {}  // 2: the whole record
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld CODPRESTADOR = longField("CODPRESTADOR");
    rt::Fld INFORME = memoField("INFORME", 64000);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyCodPrestador = key("KeyCodPrestador", {CODPRESTADOR}, rt::Dup);
};

}  // namespace rec
