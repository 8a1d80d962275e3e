#pragma once
// Centros (CEN): one dialysis centre that uses the system. Every field stands at its byte
// offset in the record; TEXTOn, NUMEROn, BYTEn and the like are the centre form's own
// fields, which the system only keeps and copies, and CAMPOn the stretches nothing reads.
// The names other subsystems give the same bytes are aliases.
#include "runtime/storage/decl.h"

namespace rec {

struct CentrosFile : rt::FileDef {
    // 2: the fields the system read at their offsets; 3: every field named and typed.
    static constexpr int kLayout = 3;
    CentrosFile() : FileDef("Centros", "CEN", {}, kLayout) {
        renamedAt(3, "ZONADESFAVORABLE", PRECIOALTERNATIVO);
        for (const char* filler : {"CAMPO2", "CAMPO3149", "CAMPO3261", "CAMPO3742", "CAMPO5264"}) droppedAt(3, filler);
    }
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");           // 0
    rt::Fld TEXTO1 = stringField("TEXTO1", 10);                  // 2
    rt::Fld CAMPO12 = stringField("CAMPO12", 3011);              // 12
    rt::Fld TEXTO2 = stringField("TEXTO2", 60);                  // 3023
    rt::Fld NOMBREEST = stringField("NOMBREEST", 60);            // 3083
    rt::Fld CONDUCTOR = shortField("CONDUCTOR");                 // 3143, the association
    rt::Fld CAMPO3145 = shortField("CAMPO3145");                 // 3145
    rt::Fld DEPENDENCIA = shortField("DEPENDENCIA");             // 3147
    rt::Fld BYTE1 = byteField("BYTE1");                          // 3149
    rt::Fld NUMERO1 = shortField("NUMERO1");                     // 3150
    rt::Fld NROINCUCAI = longField("NROINCUCAI");                // 3152
    rt::Fld CUIT = stringField("CUIT", 20);                      // 3156, digits only
    rt::Fld NUMERO2 = shortField("NUMERO2");                     // 3176, the SAN number
    rt::Fld NROSSS = stringField("NROSSS", 15);                  // 3178
    rt::Fld VTOSSS = dateField("VTOSSS");                        // 3193
    rt::Fld DOMICILIO = stringField("DOMICILIO", 50);            // 3197, the street
    rt::Fld NUMEROCALLE = stringField("NUMEROCALLE", 5);         // 3247
    rt::Fld PISO = stringField("PISO", 3);                       // 3252
    rt::Fld DEPTO = stringField("DEPTO", 3);                     // 3255
    rt::Fld ORDEN = byteField("ORDEN");                          // 3258, the city by order
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");                 // 3259 and postal code
    rt::Fld TEXTO3 = stringField("TEXTO3", 50);                  // 3261
    rt::Fld TELEFONO = stringField("TELEFONO", 100);             // 3311
    rt::Fld FAX = stringField("FAX", 100);                       // 3411
    rt::Fld MAIL = stringField("MAIL", 100);                     // 3511
    rt::Fld TEXTO4 = stringField("TEXTO4", 100);                 // 3611
    rt::Fld TEXTO5 = stringField("TEXTO5", 20);                  // 3711
    rt::Fld FECHAHABILITACION = dateField("FECHAHABILITACION");  // 3731
    rt::Fld UGL = stringField("UGL", 7);                         // 3735, the PAMI local unit
    rt::Fld BYTES2 = byteField("BYTES2", 7);                     // 3742
    rt::Fld TEXTO6 = stringField("TEXTO6", 50);                  // 3749
    rt::Fld TEXTO7 = stringField("TEXTO7", 50);                  // 3799
    rt::Fld TEXTO8 = stringField("TEXTO8", 20);                  // 3849, the medical director's registration
    rt::Fld TEXTO9 = stringField("TEXTO9", 20);                  // 3869
    rt::Fld NUMERO3 = shortField("NUMERO3");                     // 3889
    rt::Fld TEXTO10 = stringField("TEXTO10", 50);                // 3891
    rt::Fld TEXTO11 = stringField("TEXTO11", 100);               // 3941
    rt::Fld FECHA1 = dateField("FECHA1");                        // 4041
    rt::Fld CAMPO4045 = stringField("CAMPO4045", 592);           // 4045
    rt::Fld NUMEROS4 = shortField("NUMEROS4", 6);                // 4637
    rt::Fld BYTES5 = byteField("BYTES5", 2);                     // 4649
    rt::Fld NUMEROS6 = shortField("NUMEROS6", 3);                // 4651
    rt::Fld BYTES7 = byteField("BYTES7", 3);                     // 4657
    rt::Fld TEXTO12 = stringField("TEXTO12", 500);               // 4660
    rt::Fld BYTE8 = byteField("BYTE8");                          // 5160
    rt::Fld CAMPO5161 = stringField("CAMPO5161", 80);            // 5161
    rt::Fld NUMERO9 = longField("NUMERO9");                      // 5241
    rt::Fld CLAVEMANTPNC = decimalField("CLAVEMANTPNC", 11, 2);  // 5245, PNC patients' maintenance key
    rt::Fld VALOR10 = decimalField("VALOR10", 11, 2);            // 5251
    rt::Fld VALOR11 = decimalField("VALOR11", 11, 2);            // 5257
    // 5263, 1: billed with the unfavourable-zone supplement, the coverages' alternative value.
    rt::Fld PRECIOALTERNATIVO = byteField("PRECIOALTERNATIVO");
    rt::Fld BYTE12 = byteField("BYTE12");                        // 5264
    rt::Fld ADICIONALZONA = byteField("ADICIONALZONA");          // 5265, 1: coverage 5501's zone (Malargüe)
    rt::Fld TEXTO13 = stringField("TEXTO13", 100);               // 5266
    rt::Fld CLAVEINSTALACION = stringField("CLAVEINSTALACION", 100);  // 5366, for PAMI
    rt::Fld VTOAUTORIZACION = dateField("VTOAUTORIZACION");      // 5466
    rt::Fld NUMERO14 = longField("NUMERO14");                    // 5470
    rt::Fld NUMERO15 = longField("NUMERO15");                    // 5474
    rt::Fld NOMBREPAMI = stringField("NOMBREPAMI", 20);          // 5478, the name PAMI authorised

    // The same bytes as other subsystems name them.
    rt::Fld NROSAN = alias("NROSAN", NUMERO2);
    rt::Fld DIRECCION = alias("DIRECCION", DOMICILIO);
    rt::Fld NRODOMICILIO = alias("NRODOMICILIO", NUMEROCALLE);
    rt::Fld EMAIL = alias("EMAIL", MAIL);
    rt::Fld CODIGOUGL = alias("CODIGOUGL", UGL);
    rt::Fld MATRICULADIRECTOR = alias("MATRICULADIRECTOR", TEXTO8);
    rt::Fld CLAVEMANTENIMIENTOPNC = alias("CLAVEMANTENIMIENTOPNC", CLAVEMANTPNC);
    rt::Fld ZONADESFAVORABLE = alias("ZONADESFAVORABLE", PRECIOALTERNATIVO);
    rt::Fld OPCIONANEXO = alias("OPCIONANEXO", PRECIOALTERNATIVO);
    rt::Fld APLICAADICIONAL = alias("APLICAADICIONAL", PRECIOALTERNATIVO);
    rt::Fld USAIMPORTE2 = alias("USAIMPORTE2", PRECIOALTERNATIVO);

    rt::Key KeyCodigo = key("KeyCodigo", {CODIGOCENTRO}, rt::Primary);
    rt::Key KeyConductor = key("KeyConductor", {CONDUCTOR}, rt::Dup);
    rt::Key KeyDependencia = key("KeyDependencia", {DEPENDENCIA}, rt::Dup);
    rt::Key KeyCodPostal = key("KeyCodPostal", {ORDEN, CODPOSTAL}, rt::Dup);
    rt::Key KeyUGL = key("KeyUGL", {UGL}, rt::Dup);
};

const CentrosFile& Centros();

}  // namespace rec
