// National insurers, the federal programme, Salta, Corrientes and Santiago del Estero.
#include <string>

#include "derirud/tables/routines.h"
#include "records/mutuales.h"

namespace dr {

namespace {

// These are aliases for the two row kinds used here; no row in these tables deletes a coverage.
constexpr auto AddOrUpdate = RowKind::AddOrUpdate;
constexpr auto UpdateOnly = RowKind::UpdateOnly;

// These are the notes of 25. Its row writes NOTAFACTURACION as empty among its values, and
// fixedNotes returns this text whatever the record holds.
const char* const N1 =
    "TRATAMIENTO: Sin límite de sesiones para facturar. ////// SE ABONA UN ADICIONAL POR COVID-19 (SIEMPRE)";
// These are the notes of 26 (OSECAC), whose row also clears NOTAFACTURACION and NOTAEXTENDIDA
// among its values before this text is written.
const char* const N2 =
    "LÍMITE DE FACTURACIÓN IGUAL VALOR MÓDULO ////// TRASLADOS SIN LIMITE DE SESIONES ////// Los pacientes "
    "agudos se facturan por separado(SIN AUDITORIA)///// Posee un adicional del 30% para Centros en Zona "
    "Desfavorable";
// These are the notes of 27. Like 26, that row clears NOTAFACTURACION and NOTAEXTENDIDA among its
// values.
const char* const N3 =
    "TRANSITOS: Centro Origen factura el 100% de las sesiones, Centro Tránsito: Las sesiones que efectivizó "
    "(con la OP carga fecha límite del tránsito), Si el paciente está en tránsito y recibe OP por internación, "
    "cargar al paciente como TRÁNSITO  ///// AGUDOS: Se necesita una OP por periodo. Máximo Nro de sesiones "
    "13. ///// Si el paciente solo DIALIZÓ COMO INTERNADO desvincular la OP como CRÓNICO AMBULATORIO //// "
    "Las OP de Agudos, Agudos Internados, Crónicos internados solo son utilizables durante el periodo a facturar "
    "sobre el cual fueron otorgadas, deben ser DISVINCULADAS para los periodos posteriores.//////   SI EL "
    "PACIENTE FACTURA COMO CRÓNICO AMBULATORIO e INTERNADO el importe a facturar es el resultante del producto "
    "entre las sesiones como ambulatorio por el valor de la sesión MAS la cantidad de sesiones como INTERNADO "
    "por el valor de la sesión(CI)";
// These are the notes of 5701. They are fixed like the others here; of all the notes in this file,
// only 5703's depend on the hadNotes flag.
const char* const N4 =
    "TRATAMIENTO: Sin límite de sesiones para facturar. ////// Los traslados se facturan por sesión (SIN "
    "LIMITE) dentro del radio urbano y al valor del km lo correspondiente al sector INTERURBANO//////   Para "
    "incluir en la facturación el Acceso Vascular Transitorio (AVT) y/o Crónico Internado (CI), si corresponde: "
    "Habilitar estos items en el MEFP (Módulo especial de facturación del Paciente)";
// These are the notes of 5702, the IPS coverage that takes the Salta amounts without VALORHDFCVV.
const char* const N5 =
    "Sesiones >=11 y <= 15 factura por MÓDULO, < 11 sesiones factura por SESIÓN  ////// Los traslados se "
    "facturan por sesión (SIN LIMITE) dentro del radio urbano y al valor del km lo correspondiente al sector "
    "INTERURBANO//////  A PARTIR DEL 29/07/2020 SE SUSPENDE LA FACTURACIÓN DEL ACCESO VASCULAR TRANSITORIO";
// 5703: a coverage without notes gets this text; one with notes gets it without the " x4"
// after "practicadas".
const char* const N6 =
    "Los traslados se facturan: los primeros 10 kms. al valor del transporte urbano por cantidad de sesiones "
    "practicadas x4//////  y a partir de los 10 kms al valor del traslado inter-urbano, por ejemplo:Distancia "
    "entre el domicilio del paciente y el Centro...  30 Km. ....  Sesiones efectuadas 13 ........ Primeros "
    "10 km ... (Valor traslado urbano * 13) + (20 * 4 * 13 *  Valor Km. inter-urbano .. SE MULTIPLICA POR "
    "4 (SOBRE ESTA COBERTURA SE TOMAN 4 TRAMOS";
// These are the notes of 5704, which shares the saltaAmounts values with 5701.
const char* const N8 =
    "Límite de facturación igual al módulo  /////  TRASLADOS: Si el paciente vive dentro del radio inter-urbano "
    "se facturan SIN LIMITE de sesión bajo la siguiente fórmula: ((Total Kms declarados * 2) * Cantidad de "
    "sesiones) * Valor del Km. Al cálculo anterior se debe sumar el resultante del producto entre el valor "
    "del Km URBANO por la cantidad de sesiones declaradas.  Si el paciente vive dentro del radio urbano el "
    "valor del traslado es el resultante del producto entre la cantidad de sesiones realizadas por el valor "
    "del km urbano. /////   CUANDO EL PACIENTE REALIZÓ ALGUNA DIÁLISIS COMO CRÓNICO INTERNADO....: 1. La "
    "sumatoria de sesiones AMBULATORIAS + las sesiones como INTERNADO es MENOR AL LÍMITE INFERIOR DEL RANGO "
    "de sesiones establecidas para efectivizar el MÓDULO (MENOR A 11): Se factura la cantidad de sesiones "
    "normales por el valor de la sesión de HD + la cantidad de sesiones como crónico internado por el valor "
    "de la sesión de CI ....2. La sumatoria de sesiones AMBULATORIAS + las sesiones como INTERNADO es MAYOR "
    "o IGUAL AL LÍMITE INFERIOR y MENOR o IGUAL AL LÍMITE SUPERIOR DEL RANGO de sesiones establecidas para "
    "efectivizar el MÓDULO (>= 11 y <= 15):  Se factura el MÓDULO COMPLETO + el producto de la diferencia "
    "entre el valor de la sesión de CI menos el valor de la sesión de Crónico Ambulatorio por la cantidad "
    "de sesiones realizadas como CRÓNICO INTERNADO. 3. La sumatoria de sesiones AMBULATORIAS + las sesiones "
    "como INTERNADO es MAYOR que el LÍMITE SUPERIOR DEL RANGO de sesiones establecidas para efectivizar el "
    "MÓDULO (> 15): Si las últimas sesiones se realizaron en condición de INTERNADO: El importe a facturar "
    " resulta de: Al total de sesiones realizadas entre ambulatorias e internado (>15) se le resta el límite "
    "máximo de sesiones establecidos a facturar (o sea 15)- a este valor lo denominamos SesionesExcedentes "
    "-, luego al total de sesiones declaradas como INTERNADO se le resta el valor obtenido en el cálculo "
    "anterior - a este nuevo valor lo denominamos SesionesCalculadas -.. Por ende, el importe a facturar "
    "resulta de la siguiente fórmula: ((Importe sesión crónico internado - importe sesión crónico ambulatorio) "
    "* SesionesCalculadas)+ (SesionesExcedentes  * Importe sesión crónico internado) .... //////   Para incluir "
    "en la facturación el Acceso Vascular Transitorio (AVT) y/o Crónico Internado (CI), si corresponde: Habilitar "
    "estos items en el MEFP (Módulo especial de facturación del Paciente)";
// These are the notes of 6001. 6002, in the same routine, writes its billing text directly as a
// NOTAFACTURACION value instead.
const char* const N9 =
    "Límite de facturación igual al módulo. Límite de sesiones por traslados = 13. Si las sesiones  son menores "
    "a 13 el sistema preguntará si desea facturar por MÓDULO o SESIÓN  Si el paciente está de baja el sistema "
    "preguntará si desea facturar por MÓDULO o SESIÓN. Consultar con Asociación.";

// Builds 5703's notes. Unlike the fixed texts, the result changes with whether the coverage
// already had notes.
NotesText notes5703() {
    // Only hadNotes is used and the record is ignored, so the amounts 5703 writes never reach the
    // text.
    return [](const rt::Record&, bool hadNotes) {
        std::string text = N6;
        // find returns the start of "practicadas x4". Adding the length of "practicadas" lands on
        // the space, and erasing three characters removes " x4". Example: "...practicadas x4//////
        // y..." becomes "...practicadas//////  y...". N6 holds the phrase once, so find does not
        // miss here.
        if (hadNotes) text.erase(text.find("practicadas x4") + std::string_view("practicadas").size(), 3);
        return text;
    };
}

// Builds the common notes message. Example: 5701 gives "Error al actualizar Datos de facturación
// cobertura 5701 ... ". SALTA and 6001 use it; the other routines spell out their notes messages
// with the coverage name.
std::string notesFailed(short code) {
    return "Error al actualizar Datos de facturación cobertura " + std::to_string(code) + " ... ";
}

// The amounts of 5701 and 5704; 5702 has them without haemodiafiltration.
std::vector<Set> saltaAmounts() {
    // Returns fifteen values in a new vector on each call, so SALTA can copy and edit one list for
    // 5702 while 5701 and 5704 each take their own.
    const auto& M = rec::Mutuales();
    // Every value is text that setValue parses by the field's type; a value with decimals sent to
    // an integer field would be refused.
    return {{M.IMPORTECAPITA, "2653365.06"},
            {M.VALORSESIONH, "203994.40"},
            {M.VALORAGUDA, "252777.34"},
            {M.VALORHDVVCE, "252777.34"},
            {M.VALORHDFCVV, "365257.30"},
            {M.VALORHFVVC, "328239.00"},
            {M.VALORUFCVV, "328229.76"},
            {M.VALORHDF, "234593.56"},
            {M.VALORDPCA, "2972772.69"},
            {M.VALORDPA, "3567327.23"},
            {M.ADICIONALPROFE, "11203.14"},
            {M.KMVALOR, "554.73"},
            {M.RANGODESDE, "11"},
            {M.RANGOHASTA, "15"},
            {M.INCLUYETRASLADOS, "1"}};
}

// Name, billing type, affiliate length and picture, in that order.
std::vector<rt::Fld> identity() {
    // With only four columns, a row's cell string holds at most four cells, and every amount goes
    // through `other` by field. A fifth cell would make coverage() throw logic_error.
    const auto& M = rec::Mutuales();
    return {M.NOMBRE, M.TIPOFACTURACION, M.LARGOAFILIADO, M.PICTUREAFILIADO};
}

}  // namespace

// This routine has four national rows, all add-or-update with a separate add message. 25 marks
// only its billing type with '*', so an existing 25 takes the new name, length and picture but
// keeps its type. 26 and 27 mark all four identity cells, so existing records keep their identity
// and take only the listed values.
Routine MUTUALESGRALES() {
    const auto& M = rec::Mutuales();
    // 25, 26 and 27 write zeros or empty text to clear several fields, such as VALORAGUDA 0 and
    // FECHAMONTOS "" in 25, and they clear NOTAFACTURACION before their fixed notes. 24 writes
    // FACTURACAMARA 1 and has no notes function, so its billing notes are left alone.
    return {"MUTUALESGRALES",
            {
                coverage(24, AddOrUpdate, identity(), "OSFATLYF | 2 | 10 | ##########",
                         {{M.FACTURACAMARA, "1"},
                          {M.VALORSESIONH, "268915.04"},
                          {M.VALORAGUDA, "280119.84"},
                          {M.VALORDPCA, "4033725.70"},
                          {M.VALORDPA, "4930109.18"},
                          {M.VALORHDFCVV, "339878.74"},
                          {M.ADICIONALPROFE, "19048.15"},
                          {M.KMVALOR, "1400.60"},
                          {M.INCLUYETRASLADOS, "1"},
                          {M.VIGENCIADESDE, "82304"}})
                    .failures("Error al actualizar datos cobertura (24) OSFATLYF... ABORTANDO ",
                              "Error al AGREGAR datos cobertura (24) OSFATLYF... ABORTANDO "),
                coverage(25, AddOrUpdate, identity(), "OSPRERA | 8 * | 11 | ###########",
                         {{M.VALORSESIONH, "280664.77"},
                          {M.VALORSESIONHT, "336797.74"},
                          {M.VALORDPCA, "3886127.77"},
                          {M.COLOCACATETER, "3648638.15"},
                          {M.EXTRACCATETER, "852160.86"},
                          {M.RECOLOCACATETER, "1660812.17"},
                          {M.ADICIONALMAYOR, "4230305.13"},
                          {M.VALORHDFCVV, "368972.78"},
                          {M.KMVALOR, "1581.27"},
                          {M.VIGENCIADESDE, "82396"},
                          {M.KMSDISTANTES, "0"},
                          {M.VALORAGUDA, "0"},
                          {M.VALORDPA, "0"},
                          {M.EXTRECCATETER, "0"},
                          {M.FECHAMONTOS, ""},
                          {M.NOTAFACTURACION, ""}})
                    .failures("Error al actualizar datos cobertura (25) OSPRERA... ABORTANDO ",
                              "Error al AGREGAR datos cobertura (25) OSPRERA... ABORTANDO ")
                    .withNotes(fixedNotes(N1), "Error al actualizar Datos de facturación cobertura (25) OSPRERA ... "),
                coverage(26, AddOrUpdate, identity(), "OSECAC * | 4 * | 8 * | ######## *",
                         {{M.IMPORTECAPITA, "3637230.40"},
                          {M.VALORSESIONH, "279786.95"},
                          {M.VALORAGUDA, "351450.38"},
                          {M.VALORHDVVCE, "547537.00"},
                          {M.VALORHDFCVV, "716086.59"},
                          {M.VALORHFVVC, "716086.59"},
                          {M.VALORUFCVV, "589388.20"},
                          {M.VALORDPCA, "4806596.39"},
                          {M.VALORDPA, "4806596.39"},
                          {M.COLOCACATETER, "2897772.13"},
                          {M.EXTRACCATETER, "1253956.30"},
                          {M.RECOLOCACATETER, "1755619.42"},
                          {M.EXTRECCATETER, "2457536.28"},
                          {M.KMVALOR, "790.10"},
                          {M.RANGODESDE, "12"},
                          {M.RANGOHASTA, "14"},
                          {M.ADICIONALMAYOR, "30.00"},
                          {M.VIGENCIADESDE, "82396"},
                          {M.VALORSESIONHT, "0"},
                          {M.FECHAMONTOS, ""},
                          {M.NOTAFACTURACION, ""},
                          {M.NOTAEXTENDIDA, ""}})
                    .failures("Error al actualizar datos cobertura (26) OSECAC... ABORTANDO ",
                              "Error al AGREGAR cobertura (26) OSECAC... ABORTANDO ")
                    .withNotes(fixedNotes(N2), "Error al actualizar Datos de facturación cobertura (26) OSECAC ... "),
                coverage(27, AddOrUpdate, identity(), "INSSJP * | 7 * | 14 * | ############-## *",
                         {{M.IMPORTECAPITA, "2106552.66"},
                          {M.VALORSESIONH, "162042.51"},
                          {M.IMPORTEEXPROFE, "2434843.67"},
                          {M.VALORAGUDA, "174489.26"},
                          {M.VALORHDVVCE, "174489.26"},
                          {M.VALORHDFCVV, "159556.58"},
                          {M.VALORUFCVV, "159556.58"},
                          {M.ADICIONALPROFE, "3165252.02"},
                          {M.VALORSESIONHT, "3592268.91"},
                          {M.VALORDPCA, "2528105.19"},
                          {M.COLOCACATETER, "2921857.17"},
                          {M.OTROREAL3, "1849353.50"},
                          {M.KMVALOR, "560.33"},
                          {M.KMSDISTANTES, "5"},
                          {M.ADICIONALMAYOR, "20.00"},
                          {M.VIGENCIADESDE, "82304"},
                          {M.EXTRACCATETER, "0"},
                          {M.RECOLOCACATETER, "0"},
                          {M.VALORDPA, "0"},
                          {M.EXTRECCATETER, "0"},
                          {M.NOTAFACTURACION, ""},
                          {M.NOTAEXTENDIDA, ""}})
                    .failures("Error al actualizar datos cobertura (27) PAMI... ABORTANDO ",
                              "Error al agregar datos cobertura (27) PAMI... ABORTANDO ")
                    .withNotes(fixedNotes(N3), "Error al actualizar Datos de facturación cobertura (27) PAMI ... "),
            }};
}

// This routine has one update-only row, for 2728, with no columns and an empty cell string. The
// cell loop does not run, so every value comes from `other`, including the zeros that clear
// VALORDPCA, ADICIONALPROFE and KMSDISTANTES.
Routine PROFEPNC() {
    const auto& M = rec::Mutuales();
    return {"PROFEPNC",
            {
                coverage(2728, UpdateOnly, {}, "",
                         {{M.IMPORTECAPITA, "1235000.00"},
                          {M.VALORSESIONH, "95000.00"},
                          {M.ADICIONALMAYOR, "20.00"},
                          {M.VALORHDFCVV, "8450.00"},
                          {M.KMVALOR, "776.14"},
                          {M.INCLUYETRASLADOS, "1"},
                          {M.VIGENCIADESDE, "82243"},
                          {M.VALORDPCA, "0"},
                          {M.ADICIONALPROFE, "0"},
                          {M.KMSDISTANTES, "0"}})
                    .failures("Error al actualizar datos cobertura (2728) PNC ... ABORTANDO "),
            }};
}

Routine SALTA() {
    // 5703 lists its own nine values, including VALORHDFCVV 205529.64 but no capita, session or
    // range values, so those stay as stored.
    const auto& M = rec::Mutuales();
    std::vector<Set> ips = saltaAmounts();
    // This removes the haemodiafiltration value and then appends VALORSESIONHT 6.49. 5702
    // therefore writes fifteen values, as 5701 does, with that field in place of VALORHDFCVV.
    std::erase_if(ips, [&](const Set& s) { return s.field == M.VALORHDFCVV; });
    ips.push_back({M.VALORSESIONHT, "6.49"});
    // Their notes are written also where the coverage is missing.
    return {
        "SALTA",
        {
            coverage(5701, UpdateOnly, identity(), "MSP - SALTA | 8 | 8 | ########", saltaAmounts())
                .failures("Error al actualizar datos cobertura 5701 - MSP SALTA .. ABORTANDO ")
                .withNotes(fixedNotes(N4), notesFailed(5701)),
            coverage(5702, UpdateOnly, identity(), "IPS - SALTA | 4 | 9 | #########", ips)
                .failures("Error al actualizar datos cobertura 5702 - IPSS - SALTA .. ABORTANDO ")
                .withNotes(fixedNotes(N5), notesFailed(5702)),
            coverage(5703, UpdateOnly, identity(), "IOSFA - SALTA | 3 | 9 | #######-##",
                     {{M.ADICIONALPROFE, "21552.92"},
                      {M.IMPORTEEXPROFE, "200000.00"},
                      {M.VALORHDVVCE, "1412366.97"},
                      {M.VALORHDFCVV, "205529.64"},
                      {M.VALORHFVVC, "2426250.51"},
                      {M.VALORUFCVV, "24030.88"},
                      {M.EXTRACCATETER, "250085.89"},
                      {M.EXTRECCATETER, "799897.38"},
                      {M.KMVALOR, "1621.85"}})
                .failures("Error al actualizar datos cobertura 5703 - IOSFA .. ABORTANDO ")
                .withNotes(notes5703(), notesFailed(5703)),
            coverage(5704, UpdateOnly, identity(), "INCLUIR SALUD - (SALTA) | 8 | 14 | ############-##", saltaAmounts())
                .failures("Error al actualizar datos cobertura ... ABORTANDO ")
                .withNotes(fixedNotes(N8), notesFailed(5704)),
        }};
}

// Two add-or-update rows share one message, which names no code, for both update and add, since
// neither row gives a separate add text. 6001 marks its name with '*', so an existing 6001 keeps
// its name. 6002 has no notes function; its billing text goes in as an ordinary NOTAFACTURACION
// write.
Routine CORRIENTES() {
    const auto& M = rec::Mutuales();
    // 6002 writes RANGODESDE 10 but no RANGOHASTA, so the stored upper limit stays, and it zeroes
    // VALORDPA and the three extras.
    return {"CORRIENTES",
            {
                coverage(6001, AddOrUpdate, identity(), "PROFE CORRIENTES * | 9 | 14 | ############-##",
                         {{M.IMPORTECAPITA, "2296320.00"},
                          {M.VALORSESIONH, "176640.00"},
                          {M.KMVALOR, "690.00"},
                          {M.INCLUYETRASLADOS, "1"},
                          {M.ADICIONALMAYOR, "0"},
                          {M.ADICIONALPROFE, "0"},
                          {M.KMSDISTANTES, "0"},
                          {M.FECHAMONTOS, ""},
                          {M.NOTAFACTURACION, ""},
                          {M.NOTAEXTENDIDA, ""}})
                    .failures("Error al actualizar datos cobertura ... ABORTANDO ")
                    .withNotes(fixedNotes(N9), notesFailed(6001)),
                coverage(6002, AddOrUpdate, identity(), "IOSCOR | 4 | 8 | ########",
                         {{M.NOTAFACTURACION,
                           "TRASLADOS: > 15 kms <= 60 kms: 15% del módulo // >60 kms <=100 kms: 20% del módulo // > "
                           "100 kms 30% del módulo"},
                          {M.IMPORTECAPITA, "2342130.70"},
                          {M.VALORSESIONH, "180163.90"},
                          {M.VALORAGUDA, "190761.78"},
                          {M.VALORDPCA, "2342130.69"},
                          {M.RANGODESDE, "10"},
                          {M.INCLUYETRASLADOS, "1"},
                          {M.VIGENCIADESDE, "82396"},
                          {M.VALORDPA, "0"},
                          {M.ADICIONALMAYOR, "0"},
                          {M.ADICIONALPROFE, "0"},
                          {M.KMSDISTANTES, "0"},
                          {M.FECHAMONTOS, ""}})
                    .failures("Error al actualizar datos cobertura ... ABORTANDO "),
            }};
}

// Two add-or-update rows with separate add messages. 41 writes its billing text as a
// NOTAFACTURACION value and clears NOTAEXTENDIDA and FECHAMONTOS. 47 writes FACTURACAMARA 1, four
// amounts and VIGENCIADESDE. Neither row has a notes function.
Routine STGODELESTERO() {
    const auto& M = rec::Mutuales();
    return {
        "STGODELESTERO",
        {
            coverage(41, AddOrUpdate, identity(), "INCLUIR SALUD STGO. DEL ESTERO | 8 | 14 | ############-##",
                     {{M.NOTAFACTURACION, "FACTURACIÓN POR SESIÓN (tratamiento y traslados) - Límite de sesiones 15."},
                      {M.IMPORTECAPITA, "2324029.11"},
                      {M.VALORSESIONH, "178771.47"},
                      {M.VALORAGUDA, "241350.93"},
                      {M.VALORHDFCVV, "241350.93"},
                      {M.VALORDPCA, "2681572.05"},
                      {M.KMVALOR, "422.50"},
                      {M.INCLUYETRASLADOS, "1"},
                      {M.VIGENCIADESDE, "82335"},
                      {M.ADICIONALMAYOR, "0"},
                      {M.ADICIONALPROFE, "0"},
                      {M.KMSDISTANTES, "0"},
                      {M.FECHAMONTOS, ""},
                      {M.NOTAEXTENDIDA, ""}})
                .failures("Error al actualizar datos cobertura (41) PROFE STGO. DEL ESTERO ... ABORTANDO ",
                          "Error al AGREGAR datos cobertura (41) PROFE STGO. DEL ESTERO ... ABORTANDO "),
            coverage(47, AddOrUpdate, identity(), "SERVICIO SOCIAL MUNICIPAL STGO. | 2 | 10 | ##########",
                     {{M.FACTURACAMARA, "1"},
                      {M.VALORSESIONH, "214081.73"},
                      {M.VALORAGUDA, "265613.73"},
                      {M.VALORHDFCVV, "234390.24"},
                      {M.VALORDPCA, "3575429.41"},
                      {M.VIGENCIADESDE, "82304"}})
                .failures("Error al actualizar datos cobertura (47) SERVICIO SOCIAL MUNICIPAL STGO. ... ABORTANDO ",
                          "Error al AGREGAR datos cobertura (47) SERVICIO SOCIAL MUNICIPAL STGO. ... ABORTANDO "),
        }};
}

}  // namespace dr
