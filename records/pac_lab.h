/*
 * Declares the PacLab layout in member order, which is the order in which the field helpers append
 * fields: the four identity fields, the report date, provider and protocol, three fields named by
 * place, the thirteen results as decimals with two places, then more fields named by place. EPO is
 * a second name on UNIDADESEPO's bytes, and both keys are declared after the fields they list, so
 * those fields already exist when the keys are built.
 */
#pragma once
// PacLab (PAC1): a patient's laboratory report; its thirteen results follow the order of
// the laboratory range codes 1 to 13.
#include "runtime/storage/decl.h"

namespace rec {

struct PacLabFile : rt::FileDef {
    PacLabFile() : FileDef("PacLab", "PAC1", {}, 2) {}  // 2: the whole record
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld CODPRESTADOR = longField("CODPRESTADOR");
    rt::Fld NROPROTOCOLO = longField("NROPROTOCOLO");
    rt::Fld CAMPO8 = realField("CAMPO8");
    // CAMPOn fields are named only by their place in the record; CAMPO8 to CAMPO10 come before the
    // results and CAMPO24 to CAMPO30 after them.
    rt::Fld CAMPO9 = shortField("CAMPO9");
    rt::Fld CAMPO10 = stringField("CAMPO10", 30);
    rt::Fld CREATININA = decimalField("CREATININA", 7, 2);
    rt::Fld CLEARENCEMEDIDO = decimalField("CLEARENCEMEDIDO", 7, 2);
    rt::Fld CLEARENCECALCULADO = decimalField("CLEARENCECALCULADO", 7, 2);
    rt::Fld UREA = decimalField("UREA", 7, 2);
    rt::Fld UREAPOSTDIALISIS = decimalField("UREAPOSTDIALISIS", 7, 2);
    rt::Fld BICARBONATO = decimalField("BICARBONATO", 7, 2);
    rt::Fld HEMATOCRITO = decimalField("HEMATOCRITO", 7, 2);
    rt::Fld KALEMIA = decimalField("KALEMIA", 7, 2);
    rt::Fld SODIO = decimalField("SODIO", 7, 2);
    rt::Fld COLESTEROL = decimalField("COLESTEROL", 7, 2);
    rt::Fld VOLUMENURINARIO = decimalField("VOLUMENURINARIO", 7, 2);
    // The one result declared wider, 13 digits against 7; EPO below reads and writes these same
    // bytes.
    rt::Fld UNIDADESEPO = decimalField("UNIDADESEPO", 13, 2);
    rt::Fld ALBUMINA = decimalField("ALBUMINA", 7, 2);
    rt::Fld CAMPO24 = byteField("CAMPO24");
    rt::Fld CAMPO25 = stringField("CAMPO25", 100);
    rt::Fld CAMPO26 = shortField("CAMPO26");
    rt::Fld CAMPO27 = shortField("CAMPO27");
    rt::Fld CAMPO28 = decimalField("CAMPO28", 7, 2);
    rt::Fld CAMPO29 = stringField("CAMPO29", 100);
    rt::Fld CAMPO30 = stringField("CAMPO30", 50);
    rt::Fld EPO = alias("EPO", UNIDADESEPO);
    // Several reports of one patient share these four values, so the key is declared with rt::Dup.
    rt::Key KeyAfiliadoMutual = key("KeyAfiliadoMutual", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyCodPrestador = key("KeyCodPrestador", {CODPRESTADOR}, rt::Dup);
};

const PacLabFile& PacLab();

}  // namespace rec
