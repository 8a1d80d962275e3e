// Córdoba (52, 54, 5001 to 5004, 5006) and San Juan (5302 to 5370, with 5361 of San Luis).
#include <string>

#include "derirud/tables/routines.h"
#include "records/mutuales.h"
#include "runtime/values/number_text.h"

namespace dr {

namespace {

// Short aliases let each row below name its kind without the enum prefix; all three kinds occur in
// these tables.
constexpr auto AddOrUpdate = RowKind::AddOrUpdate;
constexpr auto UpdateOnly = RowKind::UpdateOnly;
constexpr auto DeleteIfPresent = RowKind::DeleteIfPresent;

// These are the notes of 5360. They are given through fixedNotes, so the text is the same whether
// or not the coverage had notes, and whatever values the row wrote.
const char* const N12 =
    "Hasta 11 sesiones se factura por sesión / Entre 12 y 14 sesiones - inclusive - se factura por MODULOMás "
    "de 14 sesiones: FACTURA EL MÓDULO + sesiones excedentes de las 14";
// 52 and 54.
const char* const N13 =
    "LÍMITE DE FACTURACIÓN IGUAL VALOR MÓDULO ////// TRASLADOS LIMITE DE SESIONES: 13 ////// AGUDOS: La cobertura "
    "abona hasta 15 sesiones(MAXIMO). Las 5 primeras sesiones al valor de la sesión de HD aguda, las restantes "
    "al valor de HD común";
// These are the fixed notes of 5002. That row also sets KMVALOR 14872.50 and INCLUYETRASLADOS 1,
// but the text names no amounts, so later changes to those values leave it unchanged.
const char* const N14 =
    "CALCULO TRASLADOS: 1.El paciente factura traslados URBANOS: Sesiones realizadas * Valor del Km. URBANO "
    "........ 2.El Paciente factura traslados INTER-URBANOS: ((kms. declarados * 2) * Sesiones realizadas) "
    "* Valor del km INTER-URBANO";
// These are the fixed notes of 5006, whose row writes KMVALOR 823.18 and leaves VALORAGUDA blank
// in its cells. Like the other constants, this text does not read the record.
const char* const N15 =
    "Los traslados se facturan por sesión dependiendo si el paciente es URBANO o INTER-URBANO. Si los kms. "
    "declarados superan los 30 kms (Ida y vuelta) el paciente puede ser declarado como URBANO, debido a que "
    "se puede considerar que el mismo habita dentro del radio urbano, por lo tanto el calculo del transporte "
    "corresponde al valor URBANO ////  /////  Si el Paciente es declarado como INTER-URBANO, los primeros "
    "30 kms (ida y vuelta) se abonan al valor del transporte URBANO y los restantes al valor INTER-URBANO "
    ".....Si el paciente es trasladado en silla de ruedas el valor de la unidad URBANA se incrementa";

// An amount as the notes show it: plain digits, decimals only when it has any.
std::string amount(const rt::Record& coverage, rt::Fld field) {
    // Fields are read from the coverage after the row's writes. The text therefore matches the
    // values just stored, or the record's own values where the row wrote none.
    const auto& M = rec::Mutuales();
    // KMVALOR is the only field read with getDecimal here; any other field passed in is read with
    // getReal.
    if (field == M.KMVALOR) return rt::numberText(coverage.getDecimal(field).toDouble());
    // numberText gets a double on both paths, so both amounts are formatted the same way.
    return rt::numberText(coverage.getReal(field));
}

// 5302: the transport amounts as the row has just written them.
NotesText notes5302() {
    // The earlier-notes flag is ignored; the text depends only on ADICIONALPROFE and KMVALOR. With
    // the 5302 row's values, 855 and 40, it states 855 per session up to 30 km and 40 per km from
    // km 31.
    return [](const rt::Record& coverage, bool) {
        const auto& M = rec::Mutuales();
        return "Traslados: Hasta Los 30 Kms (inclusive) la cobertura abona " + amount(coverage, M.ADICIONALPROFE) +
               " por sesión" + "A partir del km 31 la cobertura abona " + amount(coverage, M.KMVALOR) +
               " por km (ida y vuelta)";
    };
}

// 5324: the three fixed transit prices as the row has just written them.
NotesText notes5324() {
    // The flag is ignored. Three amounts, read after the 5324 row wrote KMVALOR 24415, OTROREAL3
    // 53746 and OTROREAL4 161950, fill the three distance bands in that order.
    return [](const rt::Record& coverage, bool) {
        const auto& M = rec::Mutuales();
        return "TRANSITOS: La cobertura paga valores fijos de acuerdo a los kms que viva el paciente Hasta 30 kms "
               "(Ida y vuelta): " +
               amount(coverage, M.KMVALOR) +
               " // Desde 30 kms hasta 100 kms (ida y vuelta): " + amount(coverage, M.OTROREAL3) +
               " // Más de 100 kms (ida y vuelta):  " + amount(coverage, M.OTROREAL4) +
               " --- SIN CONSIDERAR CANTIDAD DE DIALISIS REALIZADAS";
    };
}

// The values of the two APROSS coverages besides their session values.
std::vector<Set> aprossValues() {
    // A new vector is built on each call, so rows 52 and 54 get separate but equal lists. Writing
    // NOTAFACTURACION as empty text clears it among the writes; their notes, N13, are built
    // afterwards from the coverage as the row left it.
    const auto& M = rec::Mutuales();
    return {{M.IMPORTECAPITA, "3160598"}, {M.VIGENCIADESDE, "82243"}, {M.COLOCACATETER, "0"}, {M.NOTAFACTURACION, ""}};
}

// The columns of the Córdoba and San Juan tables: name, billing type, affiliate length and
// picture, the session values, the km value and transport.
std::vector<rt::Fld> provinceColumns() {
    // These nine columns are matched one to one with a row's cells, and a row with fewer cells
    // leaves the rest unwritten. Example: 5316 has six cells, which stop at VALORAGUDA, so its
    // VALORSESIONHT, KMVALOR and INCLUYETRASLADOS keep their stored values.
    const auto& M = rec::Mutuales();
    return {M.NOMBRE,     M.TIPOFACTURACION, M.LARGOAFILIADO, M.PICTUREAFILIADO, M.VALORSESIONH,
            M.VALORAGUDA, M.VALORSESIONHT,   M.KMVALOR,       M.INCLUYETRASLADOS};
}

}  // namespace

// This routine has seven rows. 52 and 54 are update-only, and their first four cells are blank.
// Name, billing type, affiliate length and picture therefore stay as stored; only VALORSESIONH
// 243123, VALORSESIONHT 267435 and the APROSS values change. Both rows give one message, which
// failures() also copies into addFailed.
Routine CORDOBA() {
    const auto& M = rec::Mutuales();
    const auto columns = provinceColumns();
    // 5001 marks its name, billing type and length with '*', so an existing 5001 keeps those while
    // its picture and amounts are overwritten. 5003 gives only the four identity cells plus
    // VIGENCIADESDE, so its amounts are not touched. 5004 writes VALORSESIONHT 0 and KMVALOR 1762.
    // Only 5002 and 5006 carry notes; the billing notes of 5001, 5003 and 5004 are left alone.
    return {"CORDOBA",
            {
                coverage(52, UpdateOnly, columns, "APROSS |  |  |  | 243123 |  | 267435", aprossValues())
                    .failures("Error al actualizar datos cobertura 52 - APROSS .. ABORTANDO ")
                    .withNotes(fixedNotes(N13), "Error al actualizar Datos de facturación cobertura 52 ... "),
                coverage(54, UpdateOnly, columns, "APROSS COSSPRA |  |  |  | 243123 |  | 267435", aprossValues())
                    .failures("Error al actualizar datos cobertura 54 - APROSS .. ABORTANDO ")
                    .withNotes(fixedNotes(N13), "Error al actualizar Datos de facturación cobertura 54 ... "),
                coverage(5001, AddOrUpdate, columns,
                         "MEDICINA Y SALUD SRL * | 2 * | 14 * | ############## | 3200 | 3200 | 18 | 180 | 1",
                         {{M.VALORDPCA, "44000"}, {M.FACTURACONIVA, "1"}, {M.IMPORTE3, "10.50"}})
                    .failures("Error al actualizar datos cobertura 5001 (MyS) .. ABORTANDO ",
                              "Error al AGREGAR datos nueva cobertura 5001 (MyS) .. ABORTANDO "),
                coverage(5002, AddOrUpdate, columns,
                         "GEA | 2 | 14 | ############## | 294971.70 | 328434.56 | 1487.36 | 14872.50 | 1",
                         {{M.VALORDPCA, "4137033.22"},
                          {M.VIGENCIADESDE, "82304"},
                          {M.FACTURACONIVA, "1"},
                          {M.IMPORTE3, "10.50"},
                          {M.LETRAAFILIADO, "1"},
                          {M.COLOCACATETER, "0"},
                          {M.RECOLOCACATETER, "0"}})
                    .failures("Error al actualizar datos cobertura 5002 (GEA) .. ABORTANDO ",
                              "Error al AGREGAR datos nueva cobertura 5002 (GEA) .. ABORTANDO ")
                    .withNotes(fixedNotes(N14), "Error al actualizar Datos de facturación cobertura 5002 ... "),
                coverage(5003, AddOrUpdate, columns, "PROFE CORDOBA | 3 | 14 | ############-##",
                         {{M.VIGENCIADESDE, "82243"}})
                    .failures("Error al actualizar datos cobertura 5003 (PROFE CORDOBA) .. ABORTANDO ",
                              "Error al AGREGAR datos nueva cobertura 5003 (PROFE CORDOBA) .. ABORTANDO "),
                coverage(5004, AddOrUpdate, columns,
                         "PARQUE SALUD CORDOBA | 2 | 10 | ########## | 280000 | 320000 | 0 | 1762 | 1",
                         {{M.COLOCACATETER, "2300000"},
                          {M.VALORDPCA, "3000000"},
                          {M.RECOLOCACATETER, "330000"},
                          {M.EXTRACCATETER, "290000"},
                          {M.ADICIONALPROFE, "19931"},
                          {M.KMSDISTANTES, "15"},
                          {M.IMPORTEEXPROFE, "0"},
                          {M.SUBINDICES, "0"},
                          {M.MAXSESIONES, "0"}})
                    .failures("Error al actualizar datos cobertura 5004 (PARQUE SALUD CORDOBA) .. ABORTANDO ",
                              "Error al AGREGAR datos nueva cobertura 5004 (PARQUE SALUD CORDOBA) .. ABORTANDO "),
                coverage(5006, AddOrUpdate, columns,
                         "IOSFA CORDOBA | 2 | 10 | ########## | 222402.49 |  | 145638.35 | 823.18 | 1",
                         {{M.VALORDPCA, "3331678.60"},
                          {M.VALORDPA, "3539031.90"},
                          {M.COLOCACATETER, "1787489.40"},
                          {M.EXTRACCATETER, "660388.26"},
                          {M.RECOLOCACATETER, "827419.12"},
                          {M.EXTRECCATETER, "947354.73"},
                          {M.ADICIONALMAYOR, "286105.82"},
                          {M.VALORHDFCVV, "286105.82"},
                          {M.IMPORTEEXPROFE, "611.86"},
                          {M.ADICIONALPROFE, "1189.91"},
                          {M.KMSDISTANTES, "0"}})
                    .failures("Error al actualizar datos cobertura 5006 (IOSFA CORDOBA) .. ABORTANDO ",
                              "Error al AGREGAR datos nueva cobertura 5006 (IOSFA CORDOBA) .. ABORTANDO ")
                    .withNotes(fixedNotes(N15), "Error al actualizar Datos de facturación cobertura 5006 ... "),
            }};
}

// This routine has fifteen rows, including 5361 of San Luis. 5302 clears NOTAFACTURACION and
// NOTAEXTENDIDA through its extra values, then gets notes5302, built from the ADICIONALPROFE and
// KMVALOR it has just written. The update-only rows 5303, 5310, 5311 and 5318 stop after
// VALORSESIONHT, so their km value and transport flag stay as stored.
Routine SANJUAN() {
    const auto& M = rec::Mutuales();
    const auto columns = provinceColumns();
    // 5320 starts with four blank cells, so only its amounts and extra values are written, never
    // its name or picture. 5321 is a delete row with no cells, no extra values, no messages and no
    // notes. 5360 leaves VALORSESIONHT blank, writes KMVALOR 0, clears both note fields, and then
    // takes the fixed N12. 5362 leaves KMVALOR blank yet sets INCLUYETRASLADOS 1.
    return {
        "SANJUAN",
        {
            coverage(5302, AddOrUpdate, columns, "OSFATLYF | 2 | 7 | ####### | 9453 | 11898 | 9295 | 40 | 1",
                     {{M.ADICIONALPROFE, "855"}, {M.NOTAFACTURACION, ""}, {M.NOTAEXTENDIDA, ""}})
                .failures("Error al actualizar datos cobertura 5302(OSFATLYF) .. ABORTANDO ")
                .withNotes(notes5302(), "Error al actualizar Datos de facturación cobertura 5302 ... "),
            coverage(5303, UpdateOnly, columns, "POL. FEDERAL | 2 | 7 | ####### | 264000 | 343200 | 343200")
                .failures("Error al actualizar datos cobertura 5303 - POL. FEDERAL .. ABORTANDO "),
            coverage(5310, UpdateOnly, columns, "OSCA | 2 | 6 | ###### | 253000 | 301990 | 301990")
                .failures("Error al actualizar datos cobertura 5310 - OSCA .. ABORTANDO "),
            coverage(5311, UpdateOnly, columns, "OSDE SAN JUAN | 2 | 9 | ######### | 14510 | 16329 | 16329",
                     {{M.VALORDPCA, "0"}, {M.COLOCACATETER, "0"}})
                .failures("Error al actualizar datos cobertura 5311 - OSDE SAN JUAN .. ABORTANDO "),
            coverage(5313, UpdateOnly, columns,
                     "SANIP SALUD | 2 | 14 | ############## | 264000 | 343200 | 343200 | 1117 | 1")
                .failures("Error al actualizar datos cobertura 5313 - SANIP SALUD .. ABORTANDO "),
            coverage(5316, AddOrUpdate, columns, "DAMSU | 2 | 8 | ######## | 264148 | 316936")
                .failures("Error al actualizar datos cobertura 5316 - DAMSU .. ABORTANDO ",
                          "Error al AGREGAR datos nueva cobertura 5316 - DAMSU .. ABORTANDO "),
            coverage(5318, UpdateOnly, columns, "OSPAV | 2 | 7 | ####### | 264000 | 343200 | 343200")
                .failures("Error al actualizar datos cobertura 5318 - OSPAV .. ABORTANDO "),
            coverage(5320, UpdateOnly, columns, " |  |  |  | 238970 | 310661 | 286764 | 0 | 1",
                     {{M.VALORDPCA, "3584550"},
                      {M.COLOCACATETER, "3584550"},
                      {M.VALORHDFCVV, "4062564"},
                      {M.VALORHDVVCE, "240565"},
                      {M.VALORHFVVC, "0"},
                      {M.VIGENCIADESDE, "82274"}})
                .failures("Error al actualizar datos cobertura 5320 - DOS - SAN JUAN  .. ABORTANDO "),
            coverage(5321, DeleteIfPresent, columns, ""),
            coverage(5324, AddOrUpdate, columns, "OSBA | 2 | 10 | ########## | 230000 | 299000 | 299000 | 24415 | 1",
                     {{M.OTROREAL3, "53746"}, {M.OTROREAL4, "161950"}, {M.VIGENCIADESDE, "82123"}})
                .failures("Error al actualizar datos cobertura 5324 - OSBA .. ABORTANDO ",
                          "Error al AGREGAR datos nueva cobertura 5324 - OSBA .. ABORTANDO ")
                .withNotes(notes5324(), "Error al actualizar Datos de facturación cobertura 5324 ... "),
            coverage(5359, UpdateOnly, columns, "OSUTHGRA | 2 | 13 | ##-########-#-## | 10100 | 13130")
                .failures("Error al actualizar datos cobertura 5359 - OSUTHGRA .. ABORTANDO "),
            coverage(5360, AddOrUpdate, columns,
                     "INCLUIR SALUD SAN JUAN | 2 | 14 | ############## | 4989.53 | 4199 |  | 0 | 1",
                     {{M.IMPORTECAPITA, "64863.89"},
                      {M.RANGODESDE, "12"},
                      {M.RANGOHASTA, "14"},
                      {M.VALORDPCA, "0"},
                      {M.NOTAFACTURACION, ""},
                      {M.NOTAEXTENDIDA, ""}})
                .failures("Error al actualizar datos cobertura 5360 - PROFE(SAN JUAN)  .. ABORTANDO ",
                          "Error al AGREGAR datos cobertura 5360 - PROFE(SAN JUAN)  .. ABORTANDO ")
                .withNotes(fixedNotes(N12), "Error al actualizar Datos de facturación cobertura 5360 ... "),
            coverage(5361, AddOrUpdate, columns,
                     "INCLUIR SALUD SAN LUIS | 2 | 14 | ############## | 212838.67 |  |  | 764.23 | 1",
                     {{M.ADICIONALPROFE, "1711.08"}, {M.VALORDPCA, "0"}})
                .failures("Error al actualizar datos cobertura 5361 (PROFE SAN LUIS) .. ABORTANDO ",
                          "Error al AGREGAR datos nueva cobertura 5361 (PROFE SAN LUIS) .. ABORTANDO "),
            coverage(5362, AddOrUpdate, columns, "OSPIS | 2 | 8 | ######-## | 230000 | 299000 | 299000 |  | 1")
                .failures("Error al actualizar datos cobertura 5362 - OSPIS .. ABORTANDO ",
                          "Error al AGREGAR datos nueva cobertura 5362 - OSPIS .. ABORTANDO "),
            coverage(5363, AddOrUpdate, columns,
                     "OSCTCP-TRANSPORTE COLECTIVOS DE PASAJEROS | 2 | 8 | ######-## | 29000 | 37960 |  | 159 | 1")
                .failures("Error al actualizar datos cobertura 5363 - OSCTCP .. ABORTANDO ",
                          "Error al AGREGAR datos nueva cobertura 5363 - OSCTCP .. ABORTANDO "),
        }};
}

// This routine continues San Juan from 5364 with six rows. All except 5364 are add-or-update and
// give a separate add message.
Routine SANJUAN2() {
    const auto& M = rec::Mutuales();
    const auto columns = provinceColumns();
    // 5365 has only five cells, so this row writes no VALORAGUDA, VALORSESIONHT, KMVALOR or
    // transport flag. 5368 fills both session values and INCLUYETRASLADOS 1, but neither
    // VALORSESIONHT nor KMVALOR. None of these rows carries notes, so their billing notes are left
    // alone.
    return {"SANJUAN2",
            {
                coverage(5364, UpdateOnly, columns,
                         "OSTSAMPJBON-JS | 2 | 9 | ######### | 253000 | 328900 | 328900 | 1117 | 1",
                         {{M.VIGENCIADESDE, "82243"}})
                    .failures("Error al actualizar datos cobertura 5364 - OSTSAMPJBON-JS .. ABORTANDO "),
                coverage(5365, AddOrUpdate, columns, "STAFF MÉDICO | 2 | 10 | ########-## | 7250")
                    .failures("Error al actualizar datos cobertura 5365 - STAFF MÉDICO .. ABORTANDO ",
                              "Error al AGREGAR cobertura 5365 - STAFF MÉDICO .. ABORTANDO "),
                coverage(5366, AddOrUpdate, columns, "OSALARA | 2 | 13 | ############# | 12500 | 16250 |  | 63 | 1")
                    .failures("Error al actualizar datos cobertura 5366 - OSALARA .. ABORTANDO ",
                              "Error al AGREGAR datos nueva cobertura 5366 - OSALARA .. ABORTANDO "),
                coverage(5368, AddOrUpdate, columns, "OSPEC | 2 | 8 | ######-## | 29200 | 37960 |  |  | 1")
                    .failures("Error al actualizar datos cobertura 5368 - OSPEC .. ABORTANDO ",
                              "Error al AGREGAR datos nueva cobertura 5368 - OSPEC .. ABORTANDO "),
                coverage(5369, AddOrUpdate, columns, "OSPE | 2 | 8 | ######## | 180000 | 234000 |  | 750 | 1")
                    .failures("Error al actualizar datos cobertura 5369 - OSPE .. ABORTANDO ",
                              "Error al AGREGAR datos nueva cobertura 5369 - OSPE .. ABORTANDO "),
                coverage(5370, AddOrUpdate, columns,
                         "JERARQUICOS SALUD | 2 | 8 | ######## | 253000 | 328900 | 328900 | 19250 | 1",
                         {{M.VIGENCIADESDE, "82243"}})
                    .failures("Error al actualizar datos cobertura 5370 - JERARQUICOS SALUD .. ABORTANDO ",
                              "Error al AGREGAR datos nueva cobertura 5370 - JERARQUICOS SALUD .. ABORTANDO "),
            }};
}

}  // namespace dr
