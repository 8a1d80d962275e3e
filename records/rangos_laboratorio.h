/*
 * Declares the RAN table of accepted laboratory ranges, keyed by study code, through one shared
 * accessor instance.
 */
#pragma once
// RangosLaboratorio (RAN): the accepted ranges of the laboratory studies.
#include "runtime/storage/decl.h"

namespace rec {

struct RangosLaboratorioFile : rt::FileDef {
    // Passes no layout number to FileDef, unlike the layout-2 declarations beside it.
    RangosLaboratorioFile() : FileDef("RangosLaboratorio", "RAN") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld ESTUDIO = stringField("ESTUDIO", 60);
    rt::Fld VMIN = decimalField("VMIN", 7, 2);
    rt::Fld VMAX = decimalField("VMAX", 9, 2);
    rt::Fld UNIDAD = stringField("UNIDAD", 10);
    rt::Fld EXIGENCIA = stringField("EXIGENCIA", 100);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
};

const RangosLaboratorioFile& RangosLaboratorio();

}  // namespace rec
