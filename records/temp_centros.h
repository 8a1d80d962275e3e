/*
 * Declares the CEN1 centre table of an export set as a fixed 2375-byte record whose trailing
 * comments give each field's byte offset under record_layout's packing. It declares no key and
 * passes a third argument, a file name of its own, to FileDef. Reordering or resizing any field
 * moves every offset after it.
 */
#pragma once
// TEMPCentros (CEN1): the exporting centre as an invoice's export set carries it: the
// centre's fields under their own names and in their own order, the floor and apartment
// as numbers, the local unit in 6 characters, a blank stretch where the centre keeps what
// no export reads; the street number and the PAMI name stay home.
#include "runtime/storage/decl.h"

namespace rec {

struct TEMPCentrosFile : rt::FileDef {
    TEMPCentrosFile() : FileDef("TEMPCentros", "CEN1", "TCtros.tps") {}
    // Each offset equals the sum of the widths above it: a SHORT takes 2, a LONG or DATE 4, a BYTE
    // 1, a STRING its length; for example NROINCUCAI at 139 plus 4 puts CUIT at 143.
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");           // 0
    rt::Fld TEXTO1 = stringField("TEXTO1", 10);                  // 2
    rt::Fld TEXTO2 = stringField("TEXTO2", 60);                  // 12
    rt::Fld NOMBREEST = stringField("NOMBREEST", 60);            // 72
    rt::Fld CONDUCTOR = shortField("CONDUCTOR");                 // 132
    rt::Fld DEPENDENCIA = shortField("DEPENDENCIA");             // 134
    rt::Fld BYTE1 = byteField("BYTE1");                          // 136
    rt::Fld NUMERO1 = shortField("NUMERO1");                     // 137
    rt::Fld NROINCUCAI = longField("NROINCUCAI");                // 139
    rt::Fld CUIT = stringField("CUIT", 20);                      // 143
    rt::Fld NUMERO2 = shortField("NUMERO2");                     // 163
    rt::Fld NROSSS = stringField("NROSSS", 15);                  // 165
    rt::Fld VTOSSS = dateField("VTOSSS");                        // 180
    rt::Fld DOMICILIO = stringField("DOMICILIO", 50);            // 184
    // One byte each, so a floor or apartment is stored as a small number rather than as text.
    rt::Fld PISO = byteField("PISO");                            // 234
    rt::Fld DEPTO = byteField("DEPTO");                          // 235
    rt::Fld ORDEN = byteField("ORDEN");                          // 236
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");                 // 237
    rt::Fld TEXTO3 = stringField("TEXTO3", 50);                  // 239
    rt::Fld TELEFONO = stringField("TELEFONO", 100);             // 289
    rt::Fld FAX = stringField("FAX", 100);                       // 389
    rt::Fld MAIL = stringField("MAIL", 100);                     // 489
    rt::Fld TEXTO4 = stringField("TEXTO4", 100);                 // 589
    rt::Fld TEXTO5 = stringField("TEXTO5", 20);                  // 689
    rt::Fld FECHAHABILITACION = dateField("FECHAHABILITACION");  // 709
    // Six characters wide; the offsets of every later field assume this width.
    rt::Fld UGL = stringField("UGL", 6);                         // 713
    rt::Fld BYTES2 = byteField("BYTES2", 7);                     // 719
    rt::Fld TEXTO6 = stringField("TEXTO6", 50);                  // 726
    rt::Fld TEXTO7 = stringField("TEXTO7", 50);                  // 776
    rt::Fld TEXTO8 = stringField("TEXTO8", 20);                  // 826
    rt::Fld TEXTO9 = stringField("TEXTO9", 20);                  // 846
    rt::Fld NUMERO3 = shortField("NUMERO3");                     // 866
    rt::Fld TEXTO10 = stringField("TEXTO10", 50);                // 868
    rt::Fld TEXTO11 = stringField("TEXTO11", 100);               // 918
    rt::Fld FECHA1 = dateField("FECHA1");                        // 1018
    // These 592 bytes stay blank so that the fields after them keep their offsets.
    rt::Fld CAMPO1022 = stringField("CAMPO1022", 592);           // 1022, always blank
    // Arrays take width times count: six SHORTs fill 12 bytes, 1614 to 1625, so BYTES5 starts at
    // 1626.
    rt::Fld NUMEROS4 = shortField("NUMEROS4", 6);                // 1614
    rt::Fld BYTES5 = byteField("BYTES5", 2);                     // 1626
    rt::Fld NUMEROS6 = shortField("NUMEROS6", 3);                // 1628
    rt::Fld BYTES7 = byteField("BYTES7", 3);                     // 1634
    rt::Fld TEXTO12 = stringField("TEXTO12", 500);               // 1637
    rt::Fld BYTE8 = byteField("BYTE8");                          // 2137
    rt::Fld NUMERO9 = longField("NUMERO9");                      // 2138
    // DECIMAL(11,2) packs into 11/2+1 = 6 bytes, which is why each of these three decimals
    // advances the offset by 6.
    rt::Fld CLAVEMANTPNC = decimalField("CLAVEMANTPNC", 11, 2);  // 2142
    rt::Fld VALOR10 = decimalField("VALOR10", 11, 2);            // 2148
    rt::Fld VALOR11 = decimalField("VALOR11", 11, 2);            // 2154
    rt::Fld PRECIOALTERNATIVO = byteField("PRECIOALTERNATIVO");  // 2160
    rt::Fld BYTE12 = byteField("BYTE12");                        // 2161
    rt::Fld ADICIONALZONA = byteField("ADICIONALZONA");          // 2162
    rt::Fld TEXTO13 = stringField("TEXTO13", 100);               // 2163
    rt::Fld CLAVEINSTALACION = stringField("CLAVEINSTALACION", 100);  // 2263
    rt::Fld VTOAUTORIZACION = dateField("VTOAUTORIZACION");      // 2363
    rt::Fld NUMERO14 = longField("NUMERO14");                    // 2367
    // This last LONG ends at 2375, the size recordSize returns for this declaration.
    rt::Fld NUMERO15 = longField("NUMERO15");                    // 2371
};

const TEMPCentrosFile& TEMPCentros();

}  // namespace rec
