// Santa Fe: 7301 and 7304 to 7352, in four routines run one after the other.
#include <string>
#include <utility>

#include "derirud/tables/routines.h"
#include "records/mutuales.h"

namespace dr {

namespace {

// Short aliases so each coverage entry fits the table layout. Of the entries in this file, only
// 7307, 7309, 7313 and 7325 are UpdateOnly; every other entry is AddOrUpdate.
constexpr auto AddOrUpdate = RowKind::AddOrUpdate;
constexpr auto UpdateOnly = RowKind::UpdateOnly;

// Notes text for 7306, handed to fixedNotes unchanged. Unlike N16 it is a single literal with no
// padding, so it needs no builder.
const char* const N17 =
    "DPA (Dialisis Peritoneal Automatizada) => el valor se tramita directamente con la Obra Social en cada caso.";

// 7301: how the month of a patient's start and of a discharge is billed in four periods.
// Its lines run on without line breaks, aligned in the notes box by runs of blanks.
std::string N16() {
    // Each pair holds a line of text and the number of blanks appended after it. The counts alone
    // decide where the next line starts. For example, "PERIODO 2: DEL 9 AL 15" is followed by 8
    // blanks and then "= (MODULO / 4) * 3", while the 421 after "= (MODULO / 4)" separates the
    // start rules from the discharge rules. Rewording a line without adjusting its count shifts
    // every later line. The counts add up to 2281 blanks. The first line keeps its leading blank.
    const std::pair<const char*, int> lines[] = {
        {" SI EL PERIODO DE FACTURACIÓN COINDIDE CON LA FECHA A PARTIR DE LA CUAL ESTÁ AUTORIZADO EL PACIENTE A "
         "FACTURAR,",
         44},
        {"SE FACTURA POR PERIODOS, A SABER:", 186},
        {"PERIODO 1: DEL 1 AL 8 DEL MES = MODULO (13 SESIONES)", 157},
        {"PERIODO 2: DEL 9 AL 15", 8},
        {"= (MODULO / 4) * 3", 168},
        {"PERIODO 3: DEL 16 AL 22", 7},
        {"= (MODULO / 4) * 2", 170},
        {"PERIODO 4: A PARTIR DEL 23", 4},
        {"= (MODULO / 4)", 421},
        {"CUANDO EL PACIENTE SE DE BAJA TAMBIEN SE FACTURA POR PERIODOS, A SABER:", 117},
        {"PERIODO 1: DEL 1 AL 8 DEL MES = (MODULO / 4)", 175},
        {"PERIODO 2: DEL 9 AL 15", 8},
        {"= (MODULO / 4) * 2", 170},
        {"PERIODO 3: DEL 16 AL 22", 7},
        {"= (MODULO / 4) * 3", 170},
        {"PERIODO 4: A PARTIR DEL 23", 4},
        {"= MODULO (13 SESIONES)", 403},
        {"ESPECIFIQUE EN EL MÓDULO ESPECIAL DE FACTURACIÓN SI DEBE FACTURAR AL PACIENTE POR SESIÓN", 62},
    };
    // Built fresh on each call. SANTAFE calls N16 once each time it builds its routine.
    std::string text;
    // line is a const char*, so the std::string on the right is what makes + build a string. Pairs
    // are joined in array order, and the last line also gets its 62 blanks, so the text ends in
    // blanks.
    for (const auto& [line, blanks] : lines) text += line + std::string(blanks, ' ');
    return text;
}

// The columns of the Santa Fe tables: name, billing type, affiliate length and picture,
// then the amounts, the km value, transport and the valid-from day.
std::vector<rt::Fld> santaFeColumns() {
    // The column order fixes what each field of a row's text means. There are 18 columns, and a
    // full row such as 7301's has 18 pipe-separated fields: it starts with the name "IAPOS" and
    // ends with 82335 under VIGENCIADESDE. Some rows stop early and give nothing for the trailing
    // columns: 7309 and 7332 to 7334 have 17 fields, and 7313 has five. Reordering this list would
    // move every row's values into other columns, so a change here must be mirrored in every row
    // string.
    const auto& M = rec::Mutuales();
    return {M.NOMBRE,        M.TIPOFACTURACION,  M.LARGOAFILIADO, M.PICTUREAFILIADO, M.VALORSESIONH,
            M.VALORSESIONHT, M.VALORAGUDA,       M.VALORDPCA,     M.VALORDPA,        M.VALORHDFCVV,
            M.COLOCACATETER, M.RECOLOCACATETER,  M.EXTRACCATETER, M.EXTRECCATETER,   M.ADICIONALPROFE,
            M.KMVALOR,       M.INCLUYETRASLADOS, M.VIGENCIADESDE};
}

}  // namespace

// 7301 and 7305 take effect on 1 June 2026 (day 82335), as 7316 with the same module, session
// value and billing type; earlier lists carried 823335 and 823354 there, days in the year
// 4055.
Routine SANTAFE() {
    // M names the columns set outside the shared list, such as IMPORTECAPITA, NOTAFACTURACION,
    // MAXSESIONES and TOPESESIONES. These (column, value) pairs form the optional argument after
    // each row text, and a column listed there is set for that coverage alone.
    const auto& M = rec::Mutuales();
    // Built once and passed to all twelve entries of this routine, so they share one column order.
    const auto columns = santaFeColumns();
    // Pairs the routine name with its entries in ascending id, 7301 to 7314. Each entry gives the
    // id, the row kind, the columns, the row text and any extra column values, then one or two
    // failure messages. Only 7301 and 7306 add notes through withNotes, each with its own message.
    // In these rows the number of # in the affiliate picture equals the length field, with any
    // dash not counted: 7310 has length 10 and ########-##. 7310 to 7312 carry identical amounts
    // and valid-from 82365. 7304 wraps three extra values in onAdd, whereas the other entries give
    // plain strings.
    return {
        "SANTAFE",
        {
            coverage(7301, AddOrUpdate, columns,
                     "IAPOS | 10 * | 8 * | ######## * | 338517 | 405656 |  |  |  |  |  |  |  |  | 405656 |  |  | 82335",
                     {{M.IMPORTECAPITA, "4400721"},
                      {M.ADICIONALMAYOR, "0"},
                      {M.IMPORTEEXPROFE, "0"},
                      {M.TEXTO2, ""},
                      {M.TEXTO3, ""},
                      {M.NOTAFACTURACION, "Sólo se factura Bajo Módulo Común o Con Adicional de Ambulancia"}})
                .failures("Error al AGREGAR cobertura (7301) IAPOS .. ABORTANDO ")
                .withNotes(fixedNotes(N16()), "Error al actualizar Datos de facturación cobertura (7301) IAPOS ... "),
            coverage(7304, AddOrUpdate, columns,
                     "AVALIAN |  |  |  | 353539.73 |  | 430498.06 | 5279692.34 | 5685821.78 | 422374.90 |  |  |  |  |  "
                     "| 1762.63 | 1 * | 82396",
                     {{M.IMPORTECAPITA, "4596016.62"},
                      {M.KMSDISTANTES, onAdd("0")},
                      {M.FACTURACONIVA, onAdd("1")},
                      {M.IMPORTE3, onAdd("10.50")},
                      {M.NOTAFACTURACION, "Los pacientes agudos se facturan por separado - SIN AUDITORIA"}})
                .failures("Error al AGREGAR cobertura (7304) AVALIAN .. ABORTANDO "),
            coverage(
                7305, AddOrUpdate, columns,
                "MINISTERIO DE SALUD - Decreto 2238/19 | 10 * | 8 * | ######## * | 338517 |  |  |  |  |  |  |  |  |  | "
                " |  |  | 82335",
                {{M.IMPORTECAPITA, "4400721"}, {M.IMPORTEEXPROFE, "0"}, {M.MAXSESIONES, "0"}, {M.TOPESESIONES, "0"}})
                .failures("Error al actualizar datos cobertura (7305) MINISTERIO DE SALUD .. ABORTANDO "),
            coverage(7306, AddOrUpdate, columns,
                     "OSPAC | 2 * | 14 * | ############## * | 346816.96 |  | 416173.77 | 4945321.27 |  |  |  |  |  |  "
                     "|  |  |  | 82396",
                     {{M.IMPORTECAPITA, "4508620.48"}})
                .failures("Error al actualizar datos cobertura (7306) OSPAC .. ABORTANDO ",
                          "Error al AGREGAR Cobertura (7306) OSPAC .. ABORTANDO ")
                .withNotes(fixedNotes(N17), "Error al actualizar Datos de facturación cobertura (7306) OSPAC ... "),
            coverage(7307, UpdateOnly, columns,
                     "UNIVERSIDAD NACIONAL DE ROSARIO |  |  |  | 472158 |  | 613807 | 6610217 | 7271235 | 354121 | "
                     "2326570 | 3734836 | 781467 |  |  | 0 |  | 82396",
                     {{M.VALORHDVVCE, "511504"}, {M.VALORHFVVC, "354121"}, {M.IMPORTEEXPROFE, "20"}})
                .failures("Error al actualizar datos cobertura (7307) UNR .. ABORTANDO "),
            coverage(7308, AddOrUpdate, columns,
                     "FEDERADA SALUD - SANTA FE | 2 * | 8 * | ######## * | 355200 | 0 | 468881 | 5840934 | 6327656 |  "
                     "| 6297531 | 5667778 |  |  | 20 |  |  | 82396",
                     {{M.VALORHFVVC, "0"}})
                .failures("Error al actualizar datos cobertura (7308) FEDERADA SALUD .. ABORTANDO ",
                          "Error al AGREGAR datos cobertura (7308) FEDERADA SALUD .. ABORTANDO "),
            coverage(7309, UpdateOnly, columns,
                     "IOSE - SANTA FE |  |  |  | 2200 | 2700 |  | 30361 | 32252 |  | 30361 | 11636 | 8727 | 15998 |  | "
                     "9.11 | 1",
                     {{M.KMSDISTANTES, "0"}})
                .failures("Error al actualizar datos cobertura (7309) IOSE .. ABORTANDO "),
            coverage(7310, AddOrUpdate, columns,
                     "CAJA FORENSE 2DA CIRCUNSCRIPCIÓN ROSARIO | 2 * | 10 * | ########-## * | 373326 |  | 416067 | "
                     "5599331 | 6346541 | 430411 | 6346541 |  |  |  |  |  |  | 82365",
                     {{M.IMPORTECAPITA, "4853238"}})
                .failures("Error al AGREGAR cobertura (7310) CAJA FORENSE .. ABORTANDO "),
            coverage(7311, AddOrUpdate, columns,
                     "CAJA DE INGENIEROS 2DA CIRCUNSCRIPCIÓN ROSARIO | 2 * | 10 * | ########-## * | 373326 |  | 416067 "
                     "| 5599331 | 6346541 | 430411 | 6346541 |  |  |  |  |  |  | 82365",
                     {{M.IMPORTECAPITA, "4853238"}})
                .failures("Error al AGREGAR cobertura (7311) CAJA INGENIEROS .. ABORTANDO "),
            coverage(7312, AddOrUpdate, columns,
                     "CIENCIAS ECONÓMICAS 2DA CIRCUNSCRIPCIÓN ROSARIO | 2 * | 10 * | ########-## * | 373326 |  | "
                     "416067 | 5599331 | 6346541 | 430411 | 6346541 |  |  |  |  |  |  | 82365",
                     {{M.IMPORTECAPITA, "4853238"}})
                .failures("Error al AGREGAR cobertura (7312) CPCE .. ABORTANDO "),
            coverage(7313, UpdateOnly, columns, "IAPOS - MINISTERIO DE SALUD SANTA FE |  |  |  | 4153.30",
                     {{M.IMPORTECAPITA, "53992.90"}, {M.IMPORTEEXPROFE, "0"}, {M.TEXTO2, ""}, {M.TEXTO3, ""}})
                .failures("Error al actualizar datos cobertura (7313) IAPOSS/MINISTERIO DE SALUD .. ABORTANDO "),
            coverage(7314, AddOrUpdate, columns,
                     "PREVENCIÓN SALUD | 2 * | 10 * | ########## * | 336546 |  | 449563 | 4956883 | 5360969 | 449563 | "
                     "5360969 | 4151308 |  | 4554096 | 20 |  |  | 82304",
                     {{M.FACTURACONIVA, "1"}, {M.IMPORTE3, "10.50"}})
                .failures("Error al AGREGAR cobertura (7314) PREVENCIÓN SALUD .. ABORTANDO "),
        }};
}

// Second Santa Fe routine, 7315 to 7328, applied after SANTAFE in the order correctionRoutines
// gives. Two of its entries, 7315 and 7325, are named in the update log rows.
Routine SANTAFE2() {
    // Every entry here passes extra column values, so M is needed. All but 7316 and 7319 set
    // FACTURACONIVA to 1 together with IMPORTE3 at 10.50, the same pair that 7304 and 7314 set in
    // SANTAFE.
    const auto& M = rec::Mutuales();
    // Same 18 columns as SANTAFE. The 7315 row, for instance, leaves billing type empty and gives
    // length 9 with a nine-# picture, still in the shared column positions.
    const auto columns = santaFeColumns();
    // Fourteen entries. 7315, 7319 and 7325 carry one failure message each; the rest carry two.
    // 7317 and 7318 have identical rows apart from the name. 7320 to 7322 repeat the amounts of
    // 7310 to 7312 with length 8 instead of 10 and INCLUYETRASLADOS set to 1. 7316 gives 0 for
    // VALORDPCA, VALORDPA and COLOCACATETER. 7326 leaves the tail empty apart from its valid-from
    // 82396.
    return {
        "SANTAFE2",
        {
            coverage(7315, AddOrUpdate, columns,
                     "SANCOR SALUD |  | 9 | ######### | 356456 |  | 399473 | 4487490 | 5351691 | 463393 | 5014196 | "
                     "3509937 |  |  |  | 2453 | 1 | 82396",
                     {{M.IMPORTECAPITA, "4633915"},
                      {M.VALORHFVVC, "0"},
                      {M.FACTURACONIVA, "1"},
                      {M.IMPORTE3, "10.50"},
                      {M.TEXTO2, "2"},
                      {M.TEXTO3, ""}})
                .failures("Error al actualizar datos cobertura 7315 - SANCOR SALUD .. ABORTANDO "),
            coverage(7316, AddOrUpdate, columns,
                     "MINISTERIO - INCLUIR SALUD | 10 | 8 * | ######## * | 338517 |  |  | 0 | 0 |  | 0 |  |  |  |  |  "
                     "|  | 82335",
                     {{M.IMPORTECAPITA, "4400721"}})
                .failures("Error al actualizar datos cobertura 7316 - MINISTERIO INCLUIR SALUD .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7316 - MINISTERIO INCLUIR SALUD .. ABORTANDO "),
            coverage(7317, AddOrUpdate, columns,
                     "IOSFA SUR | 2 * | 9 * | #######-## * | 402294.20 |  | 482754.50 | 6034405.76 | 0 | 523303.01 | 0 "
                     "| 0 | 0 | 0 |  | 2219.17 | 1 | 82396",
                     {{M.KMSDISTANTES, "0"}, {M.FACTURACONIVA, "1"}, {M.IMPORTE3, "10.50"}})
                .failures("Error al actualizar datos cobertura 7317 - IOSFA SUR .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7317 - IOSFA SUR .. ABORTANDO "),
            coverage(7318, AddOrUpdate, columns,
                     "IOSFA NORTE | 2 * | 9 * | #######-## * | 402294.20 |  | 482754.50 | 6034405.76 | 0 | 523303.01 | "
                     "0 | 0 | 0 | 0 |  | 2219.17 | 1 | 82396",
                     {{M.KMSDISTANTES, "0"}, {M.FACTURACONIVA, "1"}, {M.IMPORTE3, "10.50"}})
                .failures("Error al actualizar datos cobertura 7318 - IOSFA NORTE .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7318 - IOSFA NORTE .. ABORTANDO "),
            coverage(7319, AddOrUpdate, columns,
                     "JERARQUICOS SALUD |  |  |  | 345354 | 0 | 415994 | 5197144 | 5716859 | 400296 | 5219027 | "
                     "3653319 |  | 4436173 | 20 | 1570 | 1 | 82365",
                     {{M.VALORHDVVCE, "0"}, {M.KMSDISTANTES, "0"}})
                .failures("Error al actualizar datos cobertura 7319- JERARQUICOS SALUD .. ABORTANDO "),
            coverage(7320, AddOrUpdate, columns,
                     "CAJA FORENSE 1ERA CIRCUNSCRIPCIÓN SANTA FE | 2 * | 8 * | ######## * | 373326 |  | 416067 | "
                     "5599331 | 6346541 | 430411 | 6346541 |  |  |  |  |  | 1 | 82365",
                     {{M.IMPORTECAPITA, "4853238"}, {M.FACTURACONIVA, "1"}, {M.IMPORTE3, "10.50"}})
                .failures("Error al actualizar datos cobertura 7320 - CAJA FORENSE 1º CIRCUNSCRIPCIÓN .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7320 - CAJA FORENSE 1º CIRCUNSCRIPCIÓN .. ABORTANDO "),
            coverage(7321, AddOrUpdate, columns,
                     "CAJA DE INGENIEROS 1º CIRCUNSCRIPCIÓN | 2 * | 8 * | ######## * | 373326 |  | 416067 | 5599331 | "
                     "6346541 | 430411 | 6346541 |  |  |  |  |  | 1 | 82365",
                     {{M.IMPORTECAPITA, "4853238"}, {M.FACTURACONIVA, "1"}, {M.IMPORTE3, "10.50"}})
                .failures(
                    "Error al actualizar datos cobertura 7321 - CAJA DE INGENIEROS 1º CIRCUNSCRIPCIÓN .. ABORTANDO ",
                    "Error al AGREGAR cobertura 7321 - CAJA DE INGENIEROS 1º CIRCUNSCRIPCIÓN .. ABORTANDO "),
            coverage(7322, AddOrUpdate, columns,
                     "CIENCIAS ECONOMICAS 1º CIRCUNSCRIPCIÓN | 2 * | 8 * | ######## * | 373326 |  | 416067 | 5599331 | "
                     "6346541 | 430411 | 6346541 |  |  |  |  |  | 1 | 82365",
                     {{M.IMPORTECAPITA, "4853238"}, {M.FACTURACONIVA, "1"}, {M.IMPORTE3, "10.50"}})
                .failures(
                    "Error al actualizar datos cobertura 7322 - CIENCIAS ECONOMICAS 1º CIRCUNSCRIPCIÓN .. ABORTANDO ",
                    "Error al AGREGAR cobertura 7322 - CIENCIAS ECONOMICAS 1º CIRCUNSCRIPCIÓN .. ABORTANDO "),
            coverage(7323, AddOrUpdate, columns,
                     "AMUR | 2 | 8 | ######## | 384277 |  | 495224 | 6004326 | 6404612 | 485912 | 6073875 | 2807891 |  "
                     "| 3214917 |  | 1898 | 1 | 82396",
                     {{M.KMSDISTANTES, "0"}, {M.FACTURACONIVA, "1"}, {M.IMPORTE3, "10.50"}})
                .failures("Error al actualizar datos cobertura 7323 - AMUR SANTA FE .. ABORTANDO ",
                          "Error al AGREGAR datos cobertura 7323 - AMUR SANTA FE .. ABORTANDO "),
            coverage(7324, AddOrUpdate, columns,
                     "OSPATCA | 2 | 8 | ######## | 419540 |  | 403448 | 6013392 | 6502857 | 545403 | 6502857 | 5034467 "
                     "|  | 5523931 | 20 | 2462 | 1 | 82396",
                     {{M.KMSDISTANTES, "0"}, {M.FACTURACONIVA, "1"}, {M.IMPORTE3, "10.50"}})
                .failures("Error al actualizar datos cobertura 7324 - OSPATCA SANTA FE .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7324 - OSPATCA SANTA FE .. ABORTANDO "),
            coverage(7325, UpdateOnly, columns,
                     "OSMATA | 2 | 8 | ######## | 359288 |  | 435497 | 5117110 | 5552607 | 468161 | 5552607 | 3919490 "
                     "|  | 4714276 | 20 | 2330 | 1 | 82396",
                     {{M.KMSDISTANTES, "0"}, {M.FACTURACONIVA, "1"}, {M.IMPORTE3, "10.50"}})
                .failures("Error al actualizar datos cobertura 7325 - OSMATA SANTA FE .. ABORTANDO "),
            coverage(7326, AddOrUpdate, columns,
                     "OMINT | 2 | 13 | ############# | 344768.62 |  | 373685.82 | 5124754.80 |  | 555965.61 |  |  |  | "
                     " |  |  |  | 82396",
                     {{M.VALORHDVVCE, "0"}, {M.VALORHFVVC, "0"}, {M.FACTURACONIVA, "1"}, {M.IMPORTE3, "10.50"}})
                .failures("Error al actualizar datos cobertura 7326 - OMINT SANTA FE .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7326 - OMINT SANTA FE .. ABORTANDO "),
            coverage(7327, AddOrUpdate, columns,
                     "DASUTEN | 2 | 10 | ########## | 372026 |  | 0 |  |  | 392987 |  |  |  |  |  |  |  | 82396",
                     {{M.FACTURACONIVA, "1"}, {M.IMPORTE3, "10.50"}})
                .failures("Error al actualizar datos cobertura 7327 - DASUTEN SANTA FE .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7327 - DASUTEN SANTA FE .. ABORTANDO "),
            coverage(7328, AddOrUpdate, columns,
                     "OSPECON | 2 | 8 | ######## | 315795 |  | 337125 | 4393666 | 4805573 | 398176 |  |  |  |  | 20 | "
                     "1785 | 1 | 82396",
                     {{M.FACTURACONIVA, "1"}, {M.IMPORTE3, "10.50"}})
                .failures("Error al actualizar datos cobertura 7328 - OSPECON SANTA FE .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7328 - OSPECON SANTA FE .. ABORTANDO "),
        }};
}

// Third Santa Fe routine, 7329 to 7342. Every entry is AddOrUpdate with two failure messages and
// no notes.
Routine SANTAFE3() {
    // No entry here passes extra column values, so unlike SANTAFE and SANTAFE2 this routine does
    // not fetch rec::Mutuales(). The shared columns carry everything.
    const auto columns = santaFeColumns();
    // 7332, 7333 and 7334 end after the 17th field, with no valid-from value. 7333 and 7334 fill
    // only the name, billing type, length, picture, VALORAGUDA 301338.65, ADICIONALPROFE 20 and
    // INCLUYETRASLADOS 1. 7335 to 7342 carry identical amounts, 0 in EXTRECCATETER and valid-from
    // 82396, differing only in name.
    return {
        "SANTAFE3",
        {
            coverage(7329, AddOrUpdate, columns,
                     "MUTUALYF (LUZ Y FUERZA) | 2 * | 13 * | ############# * | 352079 |  | 363017 | 4949952 | 5603853 "
                     "| 394912 | 4917353 | 1414624 |  | 1697553 | 20 | 1915 | 1 | 82396")
                .failures("Error al actualizar cobertura 7329 - MUTUALYF-STA.FE .. .. ABORTANDO ",
                          "Error al Agregar cobertura 7329 - MUTUALYF-STA.FE .. ABORTANDO "),
            coverage(7330, AddOrUpdate, columns,
                     "ANDAR | 2 * | 11 * | ########### * | 307400 |  | 361653.50 | 4520677.27 |  |  |  |  |  |  | 20 | "
                     "2239.76 | 1 | 82396")
                .failures("Error al actualizar cobertura 7330 - ANDAR - STA.FE .. .. ABORTANDO ",
                          "Error al Agregar cobertura 7330 - ANDAR - STA.FE .. ABORTANDO "),
            coverage(7331, AddOrUpdate, columns,
                     "MUTUAL ABRIL 1ERA CIRC - OSPAT TURF | 2 * | 11 * | ########### * | 378954 |  | 492637 | 5426978 "
                     "| 5871430 | 454742 | 5871430 | 4110001 |  | 4990715 | 20 | 2467 | 1 | 82396")
                .failures(
                    "Error al actualizar cobertura 7331 - MUTUAL ABRIL 1ERA CIRC - OSPAT TURF - STA.FE .. .. "
                    "ABORTANDO ",
                    "Error al Agregar cobertura 7331 - MUTUAL ABRIL 1ERA CIRC - OSPAT TURF - STA.FE .. ABORTANDO "),
            coverage(7332, AddOrUpdate, columns,
                     "OSETYA Textiles | 2 * | 11 * | ########### * | 231800 |  | 301338.65 | 3319594.65 | 3591459.03 | "
                     "278158.65 | 3591459.03 | 2514020.64 |  | 3052740.51 | 20 | 1508.62 | 1")
                .failures("Error al actualizar cobertura 7332 - OSETYA Textiles - STA.FE .. .. ABORTANDO ",
                          "Error al Agregar cobertura 7332 - OSETYA Textiles - STA.FE .. ABORTANDO "),
            coverage(7333, AddOrUpdate, columns,
                     "CASA MEDICO MUTUAL AG. INT. (OSFE-OSTCARA-OSETYA-OSPSIP) | 2 * | 11 * | ########### * |  |  | "
                     "301338.65 |  |  |  |  |  |  |  | 20 |  | 1")
                .failures("Error al actualizar cobertura 7333 - CASA MEDICO MUTUAL AG. INT. "
                          "(OSFE-OSTCARA-OSETYA-OSPSIP) - STA.FE .. .. ABORTANDO ",
                          "Error al Agregar cobertura 7333 - CASA MEDICO MUTUAL - STA.FE .. ABORTANDO "),
            coverage(7334, AddOrUpdate, columns,
                     "MUTUAL PROACTIVA - AGUDOS INTERNADOS (OSECAC - OSPECON 1ERA CIRC - SANCOR PLAN OS - OS "
                     "BANCARIOS) | 2 * | 11 * | ########### * |  |  | 301338.65 |  |  |  |  |  |  |  | 20 |  | 1")
                .failures("Error al actualizar cobertura 7334 - MUTUAL PROACTIVA - AGUDOS INTERNADOS (OSECAC - OSPECON "
                          "1ERA CIRC - SANCOR PLAN OS - OS BANCARIOS) - STA.FE .. .. ABORTANDO ",
                          "Error al Agregar cobertura 7334 - MUTUAL PROACTIVA - AGUDOS INTERNADOS (OSECAC - OSPECON "
                          "1ERA CIRC - SANCOR PLAN OS - OS BANCARIOS) - STA.FE .. ABORTANDO "),
            coverage(7335, AddOrUpdate, columns,
                     "ASOC. MUTUAL ARGUS SALUD | 2 * | 13 * | ############# * | 398852 |  | 518508 | 5583937 | 6425963 "
                     "| 518508 | 6425963 | 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures("Error al actualizar datos cobertura 7335 - ASOC. MUTUAL ARGUS SALUD .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7335 - ASOC. MUTUAL ARGUS SALUD .. ABORTANDO "),
            coverage(7336, AddOrUpdate, columns,
                     "FESALUD (ASOC. MUTUAL MEDICA VILLA MARIA) | 2 * | 13 * | ############# * | 398852 |  | 518508 | "
                     "5583937 | 6425963 | 518508 | 6425963 | 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures("Error al actualizar datos cobertura 7336 - FESALUD (ASOC. MUTUAL MEDICA VILLA MARIA) .. "
                          "ABORTANDO ",
                          "Error al AGREGAR cobertura 7336 - FESALUD (ASOC. MUTUAL MEDICA VILLA MARIA) .. ABORTANDO "),
            coverage(7337, AddOrUpdate, columns,
                     "MUTUAL S.M. SALUD | 2 * | 13 * | ############# * | 398852 |  | 518508 | 5583937 | 6425963 | "
                     "518508 | 6425963 | 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures("Error al actualizar datos cobertura 7337 - MUTUAL S.M. SALUD .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7337 - MUTUAL S.M. SALUD .. ABORTANDO "),
            coverage(7338, AddOrUpdate, columns,
                     "COOP. DE TRAB. MEDICO URUGUAY - RUFINO | 2 * | 13 * | ############# * | 398852 |  | 518508 | "
                     "5583937 | 6425963 | 518508 | 6425963 | 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures(
                    "Error al actualizar datos cobertura 7338 - COOP. DE TRAB. MEDICO URUGUAY - RUFINO .. ABORTANDO ",
                    "Error al AGREGAR cobertura 7338 - COOP. DE TRAB. MEDICO URUGUAY - RUFINO .. ABORTANDO "),
            coverage(7339, AddOrUpdate, columns,
                     "COOP. DE TRAB. MEDICO URUGUAY - C. URUGUAY | 2 * | 13 * | ############# * | 398852 |  | 518508 | "
                     "5583937 | 6425963 | 518508 | 6425963 | 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures("Error al actualizar datos cobertura 7339 - COOP. DE TRAB. MEDICO URUGUAY - C. URUGUAY .. "
                          "ABORTANDO ",
                          "Error al AGREGAR cobertura 7339 - COOP. DE TRAB. MEDICO URUGUAY - C. URUGUAY .. ABORTANDO "),
            coverage(7340, AddOrUpdate, columns,
                     "MUTUAL MEDICA CONCORDIA | 2 * | 13 * | ############# * | 398852 |  | 518508 | 5583937 | 6425963 "
                     "| 518508 | 6425963 | 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures("Error al actualizar datos cobertura 7340 - MUTUAL MEDICA CONCORDIA .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7340 - MUTUAL MEDICA CONCORDIA .. ABORTANDO "),
            coverage(7341, AddOrUpdate, columns,
                     "ASOC. MUT. MED. GUALEGUAYCHU | 2 * | 13 * | ############# * | 398852 |  | 518508 | 5583937 | "
                     "6425963 | 518508 | 6425963 | 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures("Error al actualizar datos cobertura 7341 - ASOC. MUT. MED. GUALEGUAYCHU .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7341 - ASOC. MUT. MED. GUALEGUAYCHU .. ABORTANDO "),
            coverage(7342, AddOrUpdate, columns,
                     "ASOC. MUT. MED. CIRC. MED. DE NOGOYA | 2 * | 13 * | ############# * | 398852 |  | 518508 | "
                     "5583937 | 6425963 | 518508 | 6425963 | 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures(
                    "Error al actualizar datos cobertura 7342 - ASOC. MUT. MED. CIRC. MED. DE NOGOYA .. ABORTANDO ",
                    "Error al AGREGAR cobertura 7342 - ASOC. MUT. MED. CIRC. MED. DE NOGOYA .. ABORTANDO "),
        }};
}

// Last Santa Fe routine, 7343 to 7352, applied right after SANTAFE3 and before CORDOBA.
Routine SANTAFE4() {
    // As in SANTAFE3, no entry passes extra values, so there is no rec::Mutuales() lookup.
    const auto columns = santaFeColumns();
    // 7343 to 7348 repeat the amounts of 7335 to 7342; 7349 to 7352 each carry their own. 7350 and
    // 7351 leave EXTRECCATETER empty where the others give 0, and 7350 also leaves ADICIONALPROFE
    // empty where the others give 20. 7352 has valid-from 82243 instead of the 82396 used by the
    // other nine.
    return {
        "SANTAFE4",
        {
            coverage(7343, AddOrUpdate, columns,
                     "ASOC. MUT. MED. CIRC. MED. VICTORIA | 2 * | 13 * | ############# * | 398852 |  | 518508 | "
                     "5583937 | 6425963 | 518508 | 6425963 | 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures(
                    "Error al actualizar datos cobertura 7343 - ASOC. MUT. MED. CIRC. MED. VICTORIA .. ABORTANDO ",
                    "Error al AGREGAR cobertura 7343 - ASOC. MUT. MED. CIRC. MED. VICTORIA .. ABORTANDO "),
            coverage(7344, AddOrUpdate, columns,
                     "MUTUAL MEDICA RIO IV | 2 * | 13 * | ############# * | 398852 |  | 518508 | 5583937 | 6425963 | "
                     "518508 | 6425963 | 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures("Error al actualizar datos cobertura 7344 - MUTUAL MEDICA RIO IV .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7344 - MUTUAL MEDICA RIO IV .. ABORTANDO "),
            coverage(7345, AddOrUpdate, columns,
                     "OSAM | 2 * | 13 * | ############# * | 398852 |  | 518508 | 5583937 | 6425963 | 518508 | 6425963 "
                     "| 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures("Error al actualizar datos cobertura 7345 - OSAM .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7345 - OSAM .. ABORTANDO "),
            coverage(7346, AddOrUpdate, columns,
                     "ASOC. MUT. MEDICA VILLA MARIA (S.O.S) | 2 * | 13 * | ############# * | 398852 |  | 518508 | "
                     "5583937 | 6425963 | 518508 | 6425963 | 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures(
                    "Error al actualizar datos cobertura 7346 - ASOC. MUT. MEDICA VILLA MARIA (S.O.S) .. ABORTANDO ",
                    "Error al AGREGAR cobertura 7346 - ASOC. MUT. MEDICA VILLA MARIA (S.O.S) .. ABORTANDO "),
            coverage(7347, AddOrUpdate, columns,
                     "RED ARG. DE SALUD-CONSORCIO DE COOP. | 2 * | 13 * | ############# * | 398852 |  | 518508 | "
                     "5583937 | 6425963 | 518508 | 6425963 | 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures(
                    "Error al actualizar datos cobertura 7347 - RED ARG. DE SALUD-CONSORCIO DE COOP. .. ABORTANDO ",
                    "Error al AGREGAR cobertura 7347 - RED ARG. DE SALUD-CONSORCIO DE COOP. .. ABORTANDO "),
            coverage(7348, AddOrUpdate, columns,
                     "ASOC. MUTUAL MEICA ENTRE RIOS | 2 * | 13 * | ############# * | 398852 |  | 518508 | 5583937 | "
                     "6425963 | 518508 | 6425963 | 4498174 | 5462066 | 0 | 20 | 2661 | 1 | 82396")
                .failures("Error al actualizar datos cobertura 7348 - ASOC. MUTUAL MEICA ENTRE RIOS .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7348 - ASOC. MUTUAL MEICA ENTRE RIOS .. ABORTANDO "),
            coverage(7349, AddOrUpdate, columns,
                     "OSTV OS TRABAJADORES VIALES | 2 * | 13 * | ############# * | 393106 |  | 515032 | 5546475 | "
                     "6382849 | 515032 | 6382849 | 4467995 | 5425421 | 0 | 20 | 2643 | 1 | 82396")
                .failures("Error al actualizar datos cobertura 7349 - OSTV OS TRABAJADORES VIALES .. ABORTANDO ",
                          "Error al AGREGAR cobertura 7349 - OSTV OS TRABAJADORES VIALES .. ABORTANDO "),
            coverage(7350, AddOrUpdate, columns,
                     "OSPACARP (Patrones de Cabotaje de Rios y Puertos) | 2 * | 14 * | ############## * | 359089 |  | "
                     "431309 | 5386326 | 6104502 | 383385 | 5750782 | 4025547 | 4888164 |  |  | 2517 | 1 | 82396")
                .failures("Error al actualizar cobertura 7350 - OSPACARP (Patrones de Cabotaje de Rios y Puertos) - "
                          "STA.FE .. .. ABORTANDO ",
                          "Error al Agregar cobertura 7350 - OSPACARP (Patrones de Cabotaje de Rios y Puertos) - "
                          "STA.FE .. ABORTANDO "),
            coverage(7351, AddOrUpdate, columns,
                     "OSPA (Portuarios Argentinos) | 2 * | 14 * | ############## * | 383336 |  | 498336 | 5750012 | "
                     "6516678 | 498336 | 6516678 | 4561674 | 5539175 |  | 20 | 2758 | 1 | 82396")
                .failures("Error al actualizar cobertura 7351 - OSPA (Portuarios Argentinos) - STA.FE .. .. ABORTANDO ",
                          "Error al Agregar cobertura 7351 - OSPA (Portuarios Argentinos) - STA.FE .. ABORTANDO "),
            coverage(7352, AddOrUpdate, columns,
                     "FEDERACIÓN GREMIAL DEL SINDICATO DE LA CARNE | 2 * | 13 * | ############# * | 318600 |  | 414180 "
                     "| 4779000 | 5416200 | 414180 | 5416200 | 3791340 | 4603770 | 0 | 20 | 2160 | 1 | 82243")
                .failures("Error al actualizar cobertura 7352 - FEDERACIÓN GREMIAL DEL SINDICATO DE LA CARNE - STA.FE "
                          ".. .. ABORTANDO ",
                          "Error al Agregar cobertura 7352 - FEDERACIÓN GREMIAL DEL SINDICATO DE LA CARNE - STA.FE .. "
                          "ABORTANDO "),
        }};
}

}  // namespace dr
