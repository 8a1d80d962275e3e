/*
 * Declares LabMovCentros rows: period and patient identity, report date and professional, then
 * weight, height, the laboratory values as decimals, and spare text and number fields. Two keys
 * group the rows and both allow repeats: one leads with PERIODO, the other leaves it out.
 */
#pragma once
// LabMovCentros (LMV2): one patient's laboratory results for one billed period, kept by the
// export of the billing files; the laboratory history prints them.
#include "runtime/storage/decl.h"

namespace rec {

struct LabMovCentrosFile : rt::FileDef {
    LabMovCentrosFile() : FileDef("LabMovCentros", "LMV2") {}
    rt::Fld PERIODO = dateField("PERIODO");
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld FECHAINF = dateField("FECHAINF");
    rt::Fld CODPRESTADOR = longField("CODPRESTADOR");  // the professional's internal code
    rt::Fld NOMBREPRESTADOR = stringField("NOMBREPRESTADOR", 50);
    rt::Fld NROPROTOCOLO = longField("NROPROTOCOLO");
    rt::Fld PESO = shortField("PESO");
    rt::Fld TALLA = shortField("TALLA");
    rt::Fld TEXTO1 = stringField("TEXTO1", 30);
    // Each laboratory value from CREATININA to ALBUMINA, and VALOR1, uses the same decimalField(7,
    // 2) shape.
    rt::Fld CREATININA = decimalField("CREATININA", 7, 2);
    rt::Fld CLEARMEDIDO = decimalField("CLEARMEDIDO", 7, 2);
    rt::Fld CLEARCALCULADO = decimalField("CLEARCALCULADO", 7, 2);
    rt::Fld UREAINICIO = decimalField("UREAINICIO", 7, 2);
    rt::Fld UREAPOST = decimalField("UREAPOST", 7, 2);
    rt::Fld BICARBONATO = decimalField("BICARBONATO", 7, 2);
    rt::Fld HEMATOCRITO = decimalField("HEMATOCRITO", 7, 2);
    rt::Fld KALEMIA = decimalField("KALEMIA", 7, 2);
    rt::Fld SODIO = decimalField("SODIO", 7, 2);
    rt::Fld COLESTEROL = decimalField("COLESTEROL", 7, 2);
    rt::Fld VOLURINARIO = decimalField("VOLURINARIO", 7, 2);
    rt::Fld EPO = decimalField("EPO", 7, 2);
    rt::Fld ALBUMINA = decimalField("ALBUMINA", 7, 2);
    rt::Fld MARCA = byteField("MARCA");
    rt::Fld TEXTO2 = stringField("TEXTO2", 100);
    rt::Fld NUMERO1 = shortField("NUMERO1");
    rt::Fld NUMERO2 = shortField("NUMERO2");
    rt::Fld VALOR1 = decimalField("VALOR1", 7, 2);
    rt::Fld TEXTO3 = stringField("TEXTO3", 100);
    rt::Fld TEXTO4 = stringField("TEXTO4", 50);
    // With PERIODO first, all rows of one billed period sit together; adding the four identity
    // fields narrows that group to one patient's rows in the period.
    rt::Key KeyVarios = key("KeyVarios", {PERIODO, CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    // Without PERIODO, one patient's rows from every period come together under the same four
    // identity fields.
    rt::Key KeyAfiliadoMutual =
        key("KeyAfiliadoMutual", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
};
const LabMovCentrosFile& LabMovCentros();

}  // namespace rec
