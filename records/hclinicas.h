/*
 * Declares HClinicas: a patient identity, a date, a provider code and fifteen memo fields sized
 * 64000 each. One key is on the identity and another on the provider, and both allow duplicates.
 */
#pragma once
// HClinicas (HCL): a patient's clinical history: fifteen independent report texts.
#include "runtime/storage/decl.h"

namespace rec {

struct HClinicasFile : rt::FileDef {
    HClinicasFile() : FileDef("HClinicas", "HCL", {}, 2) {}  // 2: the whole record
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODCENTRO = shortField("CODCENTRO");
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld CAMPO6 = stringField("CAMPO6", 20);
    rt::Fld CODPRESTADOR = longField("CODPRESTADOR");
    rt::Fld INFORME = memoField("INFORME", 64000);
    rt::Fld INFORME2 = memoField("INFORME2", 64000);
    rt::Fld INFORME3 = memoField("INFORME3", 64000);
    rt::Fld INFORME4 = memoField("INFORME4", 64000);
    rt::Fld INFORME5 = memoField("INFORME5", 64000);
    rt::Fld INFORME6 = memoField("INFORME6", 64000);
    rt::Fld INFORME7 = memoField("INFORME7", 64000);
    rt::Fld INFORME8 = memoField("INFORME8", 64000);
    rt::Fld INFORME9 = memoField("INFORME9", 64000);
    rt::Fld INFORME10 = memoField("INFORME10", 64000);
    rt::Fld INFORME11 = memoField("INFORME11", 64000);
    rt::Fld INFORME12 = memoField("INFORME12", 64000);
    rt::Fld INFORME13 = memoField("INFORME13", 64000);
    rt::Fld INFORME14 = memoField("INFORME14", 64000);
    rt::Fld INFORME15 = memoField("INFORME15", 64000);
    // The same four-field identity in the same order keys FacCueAsoc, FacCueConf and HClinicasC,
    // so one set of values finds a patient's rows in each.
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODCENTRO}, rt::Dup);
    // Dup: one provider may appear on many histories.
    rt::Key KeyCodPrestador = key("KeyCodPrestador", {CODPRESTADOR}, rt::Dup);
};

const HClinicasFile& HClinicas();

}  // namespace rec
