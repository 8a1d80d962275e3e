#pragma once
// ControlTraslados (CON5): a patient's declared transport of one period beside that of an
// earlier period, one row per patient, coverage and pair of periods (both periods on the
// first day of their month).
#include "runtime/storage/decl.h"

namespace rec {

struct ControlTrasladosFile : rt::FileDef {
    ControlTrasladosFile() : FileDef("ControlTraslados", "CON5") {}
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CUIL = stringField("CUIL", 20);
    rt::Fld NOMBRE = stringField("NOMBRE", 50);
    rt::Fld PERIODOANTERIOR = dateField("PERIODOANTERIOR");
    rt::Fld PERIODOACTUAL = dateField("PERIODOACTUAL");
    rt::Fld KMSANTERIORES = longField("KMSANTERIORES");
    rt::Fld KMSACTUALES = longField("KMSACTUALES");
    rt::Fld IMPORTEANTERIOR = decimalField("IMPORTEANTERIOR", 9, 2);
    rt::Fld IMPORTENUEVO = decimalField("IMPORTENUEVO", 9, 2);
    // The rows of one coverage and pair of periods, by patient name.
    rt::Key KeyMutualPeriodos = key("KeyMutualPeriodos", {CODIGOMUTUAL, PERIODOACTUAL, PERIODOANTERIOR, NOMBRE}, rt::Dup);
    rt::Key KeyPeriodoCentro = key("KeyPeriodoCentro", {PERIODOACTUAL, CODIGOCENTRO}, rt::Dup);
};

const ControlTrasladosFile& ControlTraslados();

}  // namespace rec
