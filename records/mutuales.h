/*
 * Lays out the coverage record field by field, gives other names to some of its bytes, and
 * declares two keys plus a second declaration of the same disk file. Each position follows from
 * the sizes above it: shorts take 2 bytes, bytes 1, longs and dates 4, reals 8, the 7,2 decimals
 * 4, and strings their length. So NOMBRE at 2 with 100 bytes puts DATOSINTERES at 102. Aliases
 * take no bytes of their own. Mutuales() and AliasMutuales() each return one instance shared by
 * every caller.
 */
#pragma once
// Mutuales (MUT): one coverage (insurer) with its billing type, amounts, km values,
// session limits, affiliate-number pattern and own accounting parameters; disk name
// "Mutual.TPS". Fields in record order, each with its byte offset (record of 1853 bytes);
// the names other parts of the system give a field are aliases of it. AliasMutuales (ALI1)
// is a second declaration over the same file, with a buffer of its own.
#include "runtime/storage/decl.h"

namespace rec {

// The members are built in declaration order by the FileDef helpers. Each field's offset is the
// sum of the sizes above it, so inserting a field anywhere shifts every offset below it.
struct MutualesFile : rt::FileDef {
    // The third argument is the disk name. AliasMutualesFile runs this constructor too and never
    // changes it, so both declarations open the same file.
    MutualesFile() : FileDef("Mutuales", "MUT", "Mutual.TPS") {}
    rt::Fld CODIGO = shortField("CODIGO");                                        // 0
    rt::Fld NOMBRE = stringField("NOMBRE", 100);                                  // 2
    rt::Fld DATOSINTERES = stringField("DATOSINTERES", 100);                      // 102
    rt::Fld OTROSTRING1 = stringField("OTROSTRING1", 50);                         // 202
    rt::Fld OTROSTRING2 = stringField("OTROSTRING2", 50);                         // 252
    rt::Fld OTROSTRING3 = stringField("OTROSTRING3", 50);                         // 302
    rt::Fld FECHAMONTOS = stringField("FECHAMONTOS", 50);                         // 352, day number as digits
    rt::Fld FACTURAZELTA = stringField("FACTURAZELTA", 100);                      // 402, "1" through the chamber
    rt::Fld OTROBYTE1 = byteField("OTROBYTE1");                                   // 502
    rt::Fld TIPOFACTURACION = byteField("TIPOFACTURACION");                       // 503, 1 to 10
    rt::Fld EXIGECATEGORIA = byteField("EXIGECATEGORIA");                         // 504
    rt::Fld AFILIADOLETRAS = byteField("AFILIADOLETRAS");                         // 505
    rt::Fld MODULOESPECIAL = byteField("MODULOESPECIAL");                         // 506
    rt::Fld OTROBYTE2 = byteField("OTROBYTE2");                                   // 507
    rt::Fld OTROBYTE3 = byteField("OTROBYTE3");                                   // 508
    rt::Fld OTROSTRING4 = stringField("OTROSTRING4", 20);                         // 509
    rt::Fld OTROBYTE4 = byteField("OTROBYTE4");                                   // 529
    rt::Fld OTROBYTE5 = byteField("OTROBYTE5");                                   // 530
    rt::Fld OTROBYTE6 = byteField("OTROBYTE6");                                   // 531
    rt::Fld OTROBYTE7 = byteField("OTROBYTE7");                                   // 532
    rt::Fld OTROBYTE8 = byteField("OTROBYTE8");                                   // 533
    rt::Fld OTROBYTE9 = byteField("OTROBYTE9");                                   // 534
    rt::Fld DESCRIPCIONFACTURACION = stringField("DESCRIPCIONFACTURACION", 250);  // 535
    // The two session limits are shorts: 785 and 787, which puts OTROSHORT1 at 789 and OTROSHORT2
    // at 791.
    rt::Fld MAXSESIONESHD = shortField("MAXSESIONESHD");                          // 785
    rt::Fld MAXSESIONESDPCA = shortField("MAXSESIONESDPCA");                      // 787
    rt::Fld OTROSHORT1 = shortField("OTROSHORT1");                                // 789
    rt::Fld OTROSHORT2 = shortField("OTROSHORT2");                                // 791
    rt::Fld TOPESESIONES = byteField("TOPESESIONES");                             // 793, caps the sessions
    // LARGOAFILIADO follows the one-byte TOPESESIONES at 793, so this short sits at the odd offset
    // 794. The offsets show the layout has no alignment padding.
    rt::Fld LARGOAFILIADO = shortField("LARGOAFILIADO");                          // 794
    rt::Fld FORMATOAFILIADO = stringField("FORMATOAFILIADO", 20);                 // 796
    rt::Fld OTROBYTE10 = byteField("OTROBYTE10");                                 // 816
    rt::Fld MAXSESIONES = byteField("MAXSESIONES");                               // 817, the cap
    rt::Fld OTROBYTE11 = byteField("OTROBYTE11");                                 // 818
    // From here the amounts are eight-byte reals: 819, 827, 835, 843, 851.
    rt::Fld IMPORTECAPITA = realField("IMPORTECAPITA");                           // 819
    rt::Fld VALORSESIONH = realField("VALORSESIONH");                             // 827
    rt::Fld VALORDPCA = realField("VALORDPCA");                                   // 835
    rt::Fld VALORSESIONHT = realField("VALORSESIONHT");                           // 843
    rt::Fld ADICIONALMAYOR = realField("ADICIONALMAYOR");                         // 851
    rt::Fld RANGODESDE = shortField("RANGODESDE");                                // 859
    rt::Fld RANGOHASTA = shortField("RANGOHASTA");                                // 861
    rt::Fld COLOCACIONCATETER = realField("COLOCACIONCATETER");                   // 863
    rt::Fld EXTRACCIONCATETER = realField("EXTRACCIONCATETER");                   // 871
    rt::Fld RECOLOCACIONCATETER = realField("RECOLOCACIONCATETER");               // 879
    rt::Fld OTROIMPORTE = realField("OTROIMPORTE");                               // 887
    rt::Fld OTROBYTE12 = byteField("OTROBYTE12");                                 // 895
    rt::Fld OTROBYTE13 = byteField("OTROBYTE13");                                 // 896
    rt::Fld OTROBYTE14 = byteField("OTROBYTE14");                                 // 897
    rt::Fld OTROSTRING5 = stringField("OTROSTRING5", 40);                         // 898
    // The date takes four bytes, 938 to 941, so the 500-byte text starts at 942 and ends at 1441.
    rt::Fld OTRAFECHA = dateField("OTRAFECHA");                                   // 938
    rt::Fld OTROSTRING6 = stringField("OTROSTRING6", 500);                        // 942
    rt::Fld TERCERO = realField("TERCERO");                                       // 1442
    rt::Fld TIPOCOMPROBANTE = stringField("TIPOCOMPROBANTE", 3);                  // 1450
    rt::Fld AFECTACION = byteField("AFECTACION");                                 // 1453
    rt::Fld CUENTANETOGRAVADO = longField("CUENTANETOGRAVADO");                   // 1454
    rt::Fld CUENTANETONOGRAVADO = longField("CUENTANETONOGRAVADO");               // 1458
    rt::Fld CUENTAEXENTA = longField("CUENTAEXENTA");                             // 1462
    rt::Fld CUENTACOMPROBANTEBC = longField("CUENTACOMPROBANTEBC");               // 1466
    rt::Fld CUENTATOTAL = longField("CUENTATOTAL");                               // 1470
    // Each of these four decimals of 7 digits with 2 after the point takes four bytes: 1474, 1478,
    // 1482 and 1486. The largest value each can hold is 99999.99.
    rt::Fld KMSDISTANTES = decimalField("KMSDISTANTES", 7, 2);                    // 1474
    rt::Fld KMVALOR = decimalField("KMVALOR", 7, 2);                              // 1478
    rt::Fld MEDIOMODULO = decimalField("MEDIOMODULO", 7, 2);                      // 1482
    rt::Fld INCLUYETRASLADOS = decimalField("INCLUYETRASLADOS", 7, 2);            // 1486
    rt::Fld OTROSTRING7 = stringField("OTROSTRING7", 100);                        // 1490
    rt::Fld OTROSTRING8 = stringField("OTROSTRING8", 100);                        // 1590
    rt::Fld VALORDPA = realField("VALORDPA");                                     // 1690
    rt::Fld ADICIONALPROFE = realField("ADICIONALPROFE");                         // 1698
    rt::Fld MODULOEXPROFE = realField("MODULOEXPROFE");                           // 1706
    rt::Fld IMPORTE3 = realField("IMPORTE3");                                     // 1714, % VAT
    rt::Fld EXTRECCATETER = realField("EXTRECCATETER");                           // 1722
    rt::Fld SUBINDICES = byteField("SUBINDICES");                                 // 1730
    rt::Fld FACTURAIVA = byteField("FACTURAIVA");                                 // 1731
    rt::Fld OTROBYTE15 = byteField("OTROBYTE15");                                 // 1732
    rt::Fld HDAGUDA = realField("HDAGUDA");                                       // 1733
    rt::Fld HDVVCE = realField("HDVVCE");                                         // 1741
    rt::Fld HDFVVC = realField("HDFVVC");                                         // 1749
    rt::Fld HFVVC = realField("HFVVC");                                           // 1757
    rt::Fld UFVVC = realField("UFVVC");                                           // 1765
    rt::Fld OTROREAL1 = realField("OTROREAL1");                                   // 1773
    rt::Fld OTROREAL2 = realField("OTROREAL2");                                   // 1781
    rt::Fld OTROREAL3 = realField("OTROREAL3");                                   // 1789
    rt::Fld OTROREAL4 = realField("OTROREAL4");                                   // 1797
    // The APROSS billing's second capita; its place among the unplaced bytes is ours.
    rt::Fld IMPORTECAPITA2 = realField("IMPORTECAPITA2");  // 1805
    // RESERVADO1 and RESERVADO2 cover bytes that no field names. Their lengths keep VIGENCIADESDE
    // at 1821 and make the record end at 1829 + 24 = 1853.
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 8);     // 1813
    rt::Fld VIGENCIADESDE = realField("VIGENCIADESDE");    // 1821, day number
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 24);    // 1829 to 1852
    // The memo has no offset; the record's 1853 bytes end with RESERVADO2.
    rt::Fld Memo = memoField("Memo", 64000);

    // Names the billing, the session sheets and the corrector give these fields.
    rt::Fld TEXTO2 = alias("TEXTO2", OTROSTRING2);
    // Each alias is built after its target, because members are initialized in declaration order.
    // An alias moved above its target would be handed a field that is not yet built.
    rt::Fld TEXTO3 = alias("TEXTO3", OTROSTRING3);
    // FACTURACAMARA and TEXTOFACTURACION are both FACTURAZELTA's 100 bytes at 402, so writing
    // through either changes what the other reads.
    rt::Fld FACTURACAMARA = alias("FACTURACAMARA", FACTURAZELTA);
    rt::Fld TEXTOFACTURACION = alias("TEXTOFACTURACION", FACTURAZELTA);
    rt::Fld LETRAAFILIADO = alias("LETRAAFILIADO", AFILIADOLETRAS);
    rt::Fld NOTAFACTURACION = alias("NOTAFACTURACION", DESCRIPCIONFACTURACION);
    rt::Fld TIENETOPE = alias("TIENETOPE", TOPESESIONES);
    rt::Fld PICTUREAFILIADO = alias("PICTUREAFILIADO", FORMATOAFILIADO);
    // DPCATRATAMIENTO is the eight-byte real at 835, the same bytes as VALORDPCA.
    rt::Fld DPCATRATAMIENTO = alias("DPCATRATAMIENTO", VALORDPCA);
    rt::Fld VALORSESIONALTERNATIVO = alias("VALORSESIONALTERNATIVO", VALORSESIONHT);
    rt::Fld VALORCATETERDL = alias("VALORCATETERDL", ADICIONALMAYOR);
    rt::Fld COLOCACATETER = alias("COLOCACATETER", COLOCACIONCATETER);
    rt::Fld EXTRACCATETER = alias("EXTRACCATETER", EXTRACCIONCATETER);
    // IMPORTEECP shares EXTRACCIONCATETER with EXTRACCATETER: three names for one real at 871.
    rt::Fld IMPORTEECP = alias("IMPORTEECP", EXTRACCIONCATETER);
    rt::Fld RECOLOCACATETER = alias("RECOLOCACATETER", RECOLOCACIONCATETER);
    rt::Fld NOTAEXTENDIDA = alias("NOTAEXTENDIDA", OTROSTRING6);
    rt::Fld KMVALORVASCULAR = alias("KMVALORVASCULAR", KMVALOR);
    rt::Fld FACTURATRASLADOS = alias("FACTURATRASLADOS", INCLUYETRASLADOS);
    rt::Fld DPATRATAMIENTO = alias("DPATRATAMIENTO", VALORDPA);
    rt::Fld VALORTRASLADOSESION = alias("VALORTRASLADOSESION", ADICIONALPROFE);
    // IMPORTEEXPROFE, ADICIONALHIV and IMPORTEOCT all land on MODULOEXPROFE at 1706, so a coverage
    // holds only one value for the three.
    rt::Fld IMPORTEEXPROFE = alias("IMPORTEEXPROFE", MODULOEXPROFE);
    rt::Fld ADICIONALHIV = alias("ADICIONALHIV", MODULOEXPROFE);
    rt::Fld IMPORTEOCT = alias("IMPORTEOCT", MODULOEXPROFE);
    rt::Fld VALORCATETERALTERNATIVO = alias("VALORCATETERALTERNATIVO", EXTRECCATETER);
    rt::Fld IMPORTECHPI = alias("IMPORTECHPI", EXTRECCATETER);
    rt::Fld REPORTESUBINDICE = alias("REPORTESUBINDICE", SUBINDICES);
    rt::Fld FACTURACONIVA = alias("FACTURACONIVA", FACTURAIVA);
    // HDAGUDA takes two names, and HDVVCE, HDFVVC, HFVVC and UFVVC take three each. VALORAGUDA,
    // VALORHDVVCE, VALORHDFCVV, VALORHFVVC and VALORUFCVV are also field names in MutHistoricos,
    // so one name reads the current amount here and a past one there.
    rt::Fld VALORAGUDA = alias("VALORAGUDA", HDAGUDA);
    rt::Fld VALORSESIONAGUDO = alias("VALORSESIONAGUDO", HDAGUDA);
    rt::Fld VALORHDVVCE = alias("VALORHDVVCE", HDVVCE);
    // VALORSESIONCI and IMPORTEFAV, like VALORHDVVCE, read the real at 1741.
    rt::Fld VALORSESIONCI = alias("VALORSESIONCI", HDVVCE);
    rt::Fld IMPORTEFAV = alias("IMPORTEFAV", HDVVCE);
    rt::Fld VALORHDFCVV = alias("VALORHDFCVV", HDFVVC);
    rt::Fld VALORAVT = alias("VALORAVT", HDFVVC);
    rt::Fld IMPORTEECTDLHD = alias("IMPORTEECTDLHD", HDFVVC);
    rt::Fld VALORHFVVC = alias("VALORHFVVC", HFVVC);
    rt::Fld VALORSESIONESPECIAL = alias("VALORSESIONESPECIAL", HFVVC);
    rt::Fld IMPORTEPPAQH = alias("IMPORTEPPAQH", HFVVC);
    rt::Fld VALORUFCVV = alias("VALORUFCVV", UFVVC);
    rt::Fld VALORSESIONAGUDOESPECIAL = alias("VALORSESIONAGUDOESPECIAL", UFVVC);
    rt::Fld IMPORTEICEI = alias("IMPORTEICEI", UFVVC);
    // OTROREAL1 at 1773 gets no alias; OTROREAL2 gets two, and OTROREAL3 and OTROREAL4 one each.
    rt::Fld VALORHDF = alias("VALORHDF", OTROREAL2);
    rt::Fld VALORSESIONHDF = alias("VALORSESIONHDF", OTROREAL2);
    rt::Fld VALORTRASLADOHASTA100 = alias("VALORTRASLADOHASTA100", OTROREAL3);
    rt::Fld VALORTRASLADOMAS100 = alias("VALORTRASLADOMAS100", OTROREAL4);

    // The primary key on CODIGO gives one row per coverage code.
    rt::Key KeyCodigoMutual = key("Key:CodigoMutual", {CODIGO}, rt::Primary);
    // Names may repeat and compare without regard to case, so "Mutual" and "MUTUAL" fall together
    // in this order.
    rt::Key KeyNombreMutual = key("Key:NombreMutual", {NOMBRE}, rt::Dup | rt::NoCase);
};

// The same file under the prefix ALI1: a coverage read through it leaves the Mutuales
// buffer where it was.
struct AliasMutualesFile : MutualesFile {
    // The base constructor has already declared every field, alias and key with Mutual.TPS as the
    // disk name. Only the name and the prefix are replaced here, so the layout matches Mutuales
    // byte for byte.
    AliasMutualesFile() {
        setName("AliasMutuales");
        setPrefix("ALI1");
    }
};

// Each returns an instance built on its first call and shared by every caller afterwards.
const MutualesFile& Mutuales();
const AliasMutualesFile& AliasMutuales();

}  // namespace rec
