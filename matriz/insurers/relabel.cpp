/*
 * Computes the label and visibility changes a coverage form's controls receive from the billing
 * type, the coverage code and the transport flag, and records them in a Layout. relabel appends
 * changes in a fixed order: transport changes first, then table 2 rows marked beforeType, then the
 * type's row of table 1, then the remaining table 2 rows, and last the extras for codes 5001 and
 * 5002. Layout::apply replays the list so a later change to the same control overwrites an earlier
 * one. The order of the lists therefore decides the result. Controls that no change names keep
 * whatever the form gives them.
 */
#include "matriz/insurers/relabel.h"

#include <algorithm>
#include <initializer_list>

#include "records/mutuales.h"

namespace matriz::insurers {

namespace {

using Changes = std::vector<Change>;

// One upper label shared by the transport flag, by types 4, 6, 7, 8 and 9 (through asType4), and
// by codes 7317 and 7318.
const char* const kKmUpper = "Kilometraje a partir del cual la mutual abona monto extra (por km.):";
// Pediatric label reused by the type 2 rows for codes 7308, 7319, 7324, 7328 and 7330.
const char* const kPediatric = "% Adicional Paciente Pediátrico:";

// The changes a table cell names, in the order they apply.
Changes join(std::initializer_list<Changes> parts) {
    Changes out;
    // Parts are appended in the order given. When several parts name the same control, the last
    // one wins once the list is applied.
    for (const Changes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
Changes shown(std::initializer_list<rt::Fld> fs) {
    Changes out;
    // Each field becomes a Line control made visible, with its text left unset.
    for (rt::Fld f : fs) out.push_back({line(f), true, {}});
    return out;
}
Changes hidden(std::initializer_list<rt::Fld> fs) {
    Changes out;
    for (rt::Fld f : fs) out.push_back({line(f), false, {}});
    return out;
}
// showAs makes a line visible and sets its text, while prompt below only sets the text and leaves
// visibility as earlier changes or the form left it.
Changes showAs(rt::Fld f, const char* text) { return {{line(f), true, text}}; }
Changes prompt(rt::Fld f, const char* text) { return {{line(f), {}, text}}; }
// The upper and lower labels and the other single controls use index 0, because only one of each
// exists.
Changes upper(const char* text) { return {{{Target::UpperLabel, 0}, {}, text}}; }
Changes lower(const char* text) { return {{{Target::LowerLabel, 0}, {}, text}}; }
// Sets the texts of both labels without touching their visibility.
Changes limits(const char* up, const char* low) { return join({upper(up), lower(low)}); }
Changes range(bool visible) { return {{{Target::RangeBlock, 0}, visible, {}}}; }
// This file only ever shows the departments button; nothing here hides it.
Changes departments() { return {{{Target::DepartmentsButton, 0}, true, {}}}; }
// The distance and km-value lines are shown or hidden together.
Changes kmPair(bool visible) {
    const auto& M = rec::Mutuales();
    return visible ? shown({M.KMSDISTANTES, M.KMVALOR}) : hidden({M.KMSDISTANTES, M.KMVALOR});
}
// The two monthly session maximum lines, for HD and DPCA, are shown or hidden together.
Changes sessionPair(bool visible) {
    const auto& M = rec::Mutuales();
    return visible ? shown({M.MAXSESIONESHD, M.MAXSESIONESDPCA}) : hidden({M.MAXSESIONESHD, M.MAXSESIONESDPCA});
}
Changes capCheck(bool visible) {
    const auto& M = rec::Mutuales();
    return visible ? shown({M.TOPESESIONES}) : hidden({M.TOPESESIONES});
}
// Shows the tab and fills and shows its numbered lines; lines not named stay as they are.
Changes ruleTexts(Target tab, Target lineKind, std::initializer_list<std::pair<int, const char*>> lines) {
    Changes out{{{tab, 0}, true, {}}};
    for (const auto& [n, text] : lines) out.push_back({{lineKind, n}, true, text});
    return out;
}

// The rule texts of some coverages, which their rows of the coverage table call for.
struct RuleTextRow {
    std::vector<int> coverages;
    Changes changes;
};

const std::vector<RuleTextRow>& ruleTextTable() {
    // Built on first use and kept; coverageTable calls rulesOf while it is built, so this table is
    // always ready first.
    static const std::vector<RuleTextRow> table = [] {
        const auto& M = rec::Mutuales();
        // Most rows fill the concepts tab; the row for code 27 also fills the continuation tab
        // with its own line kind.
        const Target tab = Target::ConceptsTab, l = Target::RuleLine;
        return std::vector<RuleTextRow>{
            {{26},
             join({ruleTexts(tab, l,
                             {{1, "DIÁLISIS:"},
                              {2,
                               "Monto Máximo por defecto a facturar: Valor del módulo, salvo autorizaciones especiales "
                               "concedidas por la cobertura"},
                              {3, "(pudiendo modificarse el valor a facturar manualmente,bajo código de autorización)"},
                              {4, "TRASLADOS:"},
                              {5, "La cobertura no establece límites en la facturación de los traslados"},
                              {6, "PACIENTES AGUDOS: Se Factura por separado (Sin Auditoria)"}}),
                   prompt(M.ADICIONALMAYOR, "% Adicional Zona Desfavorable:")})},
            {{27},
             join(
                 {ruleTexts(
                      tab, l,
                      {{1, "PACIENTE CRÓNICO INTERNADO:"},
                       {2, "Se incorpora a Tarvio como paciente permanente"},
                       {3,
                        "* OPCIÓN 1:  El Paciente realizó diálisis ambulatorias  y finalizó el periodo en condición de "
                        "internado:"},
                       {4, "  - Se cargan DOS OP (Orden de Prestación)"},
                       {5,
                        "  - Se especifica como sesiones prescriptas (Solapa Varios) , la cantidad de sesiones que se "
                        "hizo como ambulatorio"},
                       {6,
                        "  - En la OP (Paciente Internado) se detallan las fechas de las dialisis que se hizo como "
                        "tal"},
                       {7,
                        "  - En el Modulo Especial de Facturación tildar que el Paciente interrumpió el tratamiento en "
                        "esta Institución"},
                       {8,
                        "  y agregar la fecha de la ultima dialisis previo a la interrupción, o sea como CRÓNICO "
                        "AMBULATORIO"},
                       {9,
                        "* OPCIÓN 2: El Paciente estuvo Internado y finalizó el periodo dializándose como "
                        "ambulatorio:"},
                       {10, "  - Idem Opción 1"},
                       {11, "  - En el Módulo Especial de Facturación NO tildar interrupción del tratamiento"},
                       {12,
                        "* OPCIÓN 3: El Paciente estuvo Internado EL PERIODO COMPLETO - NO DIALIZÓ COMO AMBULATORIO:"},
                       {13, "  - BORRAR OP vinculada como CRÓNICO AMBULATORIO"},
                       {14,
                        "  - En la OP (Paciente Internado) se detallan las fechas de las dialisis que se hizo como "
                        "tal"}}),
                  ruleTexts(
                      Target::ConceptsContTab, Target::RuleLineCont,
                      {{1, "PACIENTE EN TRANSITO / AGUDO INTERNADO / AGUDO AMBULATORIO:"},
                       {2,
                        "No tienen Auditoria / El Control de facturación se genera automáticamente al seleccionar una "
                        "de "
                        "esta opciones"},
                       {3,
                        "  - Se carga una OP (Orden de Prestación) y en la misma se incluyen las fechas de dialisis"},
                       {4,
                        "PACIENTE DE BAJA: Indicar fecha de última diálisis al momento de dar de baja al paciente (MUY "
                        "IMPORTANTE)"},
                       {5, "FACTURACIÓN:"},
                       {6,
                        "  - Se factura por MODULOS, salvo en caso de nueva Alta ó Baja que se factura proporcional a "
                        "los "
                        "días que el paciente estuvo bajo el tratamiento"},
                       {7,
                        "  - En el MODULO ESPECIAL DE FACTURACIÓN: Indicar la fecha de la 1ra. Diálisis del periodo "
                        "para "
                        "pacientes con facturación histórica"},
                       {8, "  - o bien la fecha de la OP más reciente para PACIENTES NUEVOS"}})})},
            {{52, 54},
             ruleTexts(tab, l,
                       {{1, "PACIENTES HD CRÓNICOS:"},
                        {2, "- El sistema preguntará como desea facturar, por sesión o por módulos"},
                        {3, "PACIENTES DPCA:"},
                        {4, "- El sistema solo admitirá se prescriba una sola sesión"},
                        {5, "* Siempre factura MODULO COMPLETO *"},
                        {6, "PACIENTES AGUDOS / EN TRÁNSITO: "},
                        {7, "- Siempre factura por sesíon "},
                        {9, "EL OPERADOR ES EL RESPONSABLE FINAL DE LA FACTURACIÓN."}})},
            {{7301, 7313},
             ruleTexts(tab, l,
                       {{1, "TRASLADOS:"},
                        {2, "Pacientes HD:"},
                        {3, "* Debe cargar SOLO distancia de IDA"},
                        {4, "* Modulo A: Hasta 5 kms. (inclusive) solo facturan $100 por sesión"},
                        {5, "* Modulo B: A partir de 5 kms. se facturan $100 por sesión más el traslado"},
                        {6, "Pacientes DPCA:"},
                        {7, "* El Centro debe cargar sólo distancia real total de IDA"},
                        {8, "* El sistema factura un traslado mensual TOTAL ida y vuelta"},
                        {9, "* No se abonan $100 por sesión en los primeros 5 kms."}})},
            {{7305},
             ruleTexts(
                 tab, l,
                 {{1, "TRASLADOS:"},
                  {2, "Pacientes HD:"},
                  {3, "* Debe cargar SOLO distancia de IDA"},
                  {4, "* Modulo A: Hasta 7 kms. (inclusive) no factura Kilomentros"},
                  {5, "* Modulo B: A partir de 7 kms. se factura SOLO traslados (incluidos en el Modulo de dialisis"},
                  {6, "Pacientes DPCA:"},
                  {7, "* El Centro debe cargar sólo distancia real total de IDA"},
                  {8, "* El sistema factura un traslado mensual TOTAL ida y vuelta"}})},
        };
    }();
    return table;
}

Changes rulesOf(int coverage) {
    // The first row listing the coverage wins; for example, rulesOf(7313) returns the row shared
    // with 7301. A coverage found in no row gets an empty list.
    for (const RuleTextRow& r : ruleTextTable())
        if (std::find(r.coverages.begin(), r.coverages.end(), coverage) != r.coverages.end()) return r.changes;
    return {};
}

// Table 1: the changes of a billing type. Type 0 stands for 0 and every type above 10.
struct TypeRow {
    int type;
    Changes changes;
};

const std::vector<TypeRow>& typeTable() {
    // Built once on first use, after which every call returns the same table.
    static const std::vector<TypeRow> table = [] {
        const auto& M = rec::Mutuales();
        // The labels of types 4, 6, 7, 8 and 9, kept in one list so those rows share them.
        const Changes asType4 = limits(kKmUpper, "Monto del km:");
        // One row per type from 1 to 10, plus 0. Type 3 has no changes of its own. Type 1 hides
        // the km and session lines. Type 0 is the only row that shows the session pair and gives
        // the labels their session-maximum texts. A type the table lacks adds nothing.
        return std::vector<TypeRow>{
            {1, join({limits("", ""), shown({M.IMPORTECAPITA}), kmPair(false), sessionPair(false), capCheck(false),
                      range(false),
                      hidden({M.INCLUYETRASLADOS, M.MEDIOMODULO, M.VALORSESIONH, M.VALORDPCA, M.SUBINDICES})})},
            {2, join({lower("Valor del Km. por sesión:"), shown({M.SUBINDICES, M.KMVALOR}), hidden({M.KMSDISTANTES}),
                      sessionPair(false)})},
            {3, {}},
            {4, join({asType4, kmPair(true), capCheck(true), range(true),
                      shown({M.INCLUYETRASLADOS, M.MEDIOMODULO, M.IMPORTECAPITA, M.VALORSESIONH, M.VALORDPCA}),
                      sessionPair(false), hidden({M.SUBINDICES})})},
            {5, join({limits("", ""), kmPair(false), sessionPair(false), capCheck(false), range(false),
                      hidden({M.INCLUYETRASLADOS, M.MEDIOMODULO, M.IMPORTECAPITA, M.VALORSESIONH, M.VALORDPCA,
                              M.SUBINDICES})})},
            {6, join({asType4, kmPair(true), sessionPair(false), capCheck(false), range(false),
                      hidden({M.INCLUYETRASLADOS, M.SUBINDICES})})},
            {7, join({asType4, kmPair(true), shown({M.INCLUYETRASLADOS, M.IMPORTECAPITA, M.VALORSESIONH, M.VALORDPCA}),
                      showAs(M.MODULOEXPROFE, "Importe Módulo Paciente Vulnerable:"),
                      showAs(M.ADICIONALPROFE, "Importe Módulo Hemodiafiltración -PC-:"),
                      showAs(M.VALORSESIONHT, "Importe Módulo Hemodiafiltración -PV-:"),
                      prompt(M.HDVVCE, "Importe sesión TRÁNSITO:"), sessionPair(false), capCheck(false), range(false),
                      hidden({M.SUBINDICES})})},
            {8, join({asType4, kmPair(true), range(true),
                      shown({M.INCLUYETRASLADOS, M.IMPORTECAPITA, M.VALORSESIONH, M.VALORDPCA}), sessionPair(false),
                      capCheck(false), hidden({M.SUBINDICES})})},
            {9, join({asType4, kmPair(true), shown({M.INCLUYETRASLADOS, M.IMPORTECAPITA, M.VALORSESIONH, M.VALORDPCA}),
                      showAs(M.ADICIONALPROFE, "% Adicional Indicador de Calidad(PROFE)"), sessionPair(false),
                      capCheck(false), range(false), hidden({M.SUBINDICES})})},
            {10, join({shown({M.IMPORTECAPITA}),
                       hidden({M.INCLUYETRASLADOS, M.MEDIOMODULO, M.SUBINDICES, M.FACTURAIVA, M.IMPORTE3}),
                       kmPair(false), sessionPair(false)})},
            {0, join({limits("Máximo número de Sesiones mensuales admitidas (Hemodiálisis):",
                             "Máximo número de Sesiones mensuales admitidas (DPCA):"),
                      sessionPair(true), capCheck(true), range(true), kmPair(false),
                      hidden({M.INCLUYETRASLADOS, M.SUBINDICES})})},
        };
    }();
    return table;
}

// Table 2: the changes of a coverage code within its billing type. A row without codes
// stands for "any other code": it applies when no earlier row of the type did. A row
// applied before the type's own changes is marked so.
struct CoverageRow {
    int type;
    // Codes this row takes explicitly; a code may appear in several rows of one type, as 5702 does
    // for type 4.
    std::vector<int> codes;
    Changes changes;
    // For example, the type 2 row with from 7335 takes codes 7335 and 7400 but not 7334. A row
    // with from set is not an "any other code" row, even when it lists no codes.
    int from = 0;  // the row also takes every code from this one up
    // True rows go into the first pass of coverageRows, ahead of the type's row; false rows go
    // into the second pass.
    bool beforeType = false;
};

bool takes(const CoverageRow& r, int code) {
    // A code matches when it is listed, or when from is positive and the code is at least from.
    return std::find(r.codes.begin(), r.codes.end(), code) != r.codes.end() || (r.from > 0 && code >= r.from);
}
// A row counts as a catch-all only when it has no codes and no from.
bool anyOther(const CoverageRow& r) { return r.codes.empty() && r.from == 0; }

const std::vector<CoverageRow>& coverageTable() {
    // Built once, after ruleTextTable has been built through rulesOf.
    static const std::vector<CoverageRow> table = [] {
        const auto& M = rec::Mutuales();
        const char* const hdf = "Hemodiafiltración:";
        const char* const hdfPlain = "Hemodiafiltracion:";
        const char* const covid = "Importe Módulo Covid-19:";
        const char* const peritonealImplant = "Módulo Implante Catéter Peritoneal:";
        const char* const hdfSession = "Valor Sesión Hemodiafiltración:";
        const char* const transport = "Valor Sesion Hemodiálisis con tranporte:";
        // Rows are tested in order within their type. For type 2, code 5004 matches its own row,
        // so the catch-all at the end is skipped. Code 9999 falls under the from-7335 row, so the
        // catch-all is also skipped. Code 100 matches nothing earlier, so it gets the catch-all's
        // transport prompt. For type 10, the catch-all comes before the rows for 7301, 7305 and
        // 7313. Nothing has matched by then for those codes, so the catch-all applies to them as
        // well, followed by their own rows.
        return std::vector<CoverageRow>{
            {2,
             {5004},
             join({showAs(M.ADICIONALPROFE, "Adicional Transporte Urbano:"),
                   prompt(M.VALORSESIONHT, "Valor Cateter Doble Lumen:"),
                   showAs(M.MODULOEXPROFE, "Valor colocación Cateter Doble Lumen:")})},
            {2,
             {5005},
             join({showAs(M.ADICIONALPROFE, "Valor Traslado Urbano por tramos:"),
                   lower("Valor traslado Inter-urbano desde Km 0(cero):"), prompt(M.UFVVC, "Covid 19")})},
            {2,
             {5006},
             join({showAs(M.ADICIONALPROFE, "Valor Traslado Interurbano > 30 kms.:"),
                   showAs(M.MODULOEXPROFE, "Valor Traslado Urbano con silla de ruedas:"),
                   lower("Valor Traslado Urbano < 30 kms.:"), kmPair(true),
                   prompt(M.VALORSESIONHT, "Valor Sesión HD Paciente Pediátrico:"),
                   showAs(M.ADICIONALMAYOR, "Cateter Doble Lumen:"),
                   prompt(M.HDFVVC, "Confección Acceso Vascular Agudo:")})},
            {2,
             {5302},
             join({prompt(M.VALORSESIONHT, hdfSession), showAs(M.ADICIONALPROFE, "Traslados Hasta 30 Kms:")})},
            {2, {5303, 5310, 5311, 5318}, prompt(M.VALORSESIONHT, hdfSession)},
            {2,
             {5320},
             join({prompt(M.VALORSESIONHT, "Hemodial. Crónica Pcte HIV o HEPATITIS:"),
                   prompt(M.HFVVC, "Adicional Covid-19 x Sesión:"), departments(),
                   prompt(M.HDFVVC, "Diálisis Peritoneal Agudo (Cicladora o Icodextrina):"),
                   prompt(M.HDVVCE, "Sesión Dialisis Peritoneal Aguda Internado:")})},
            {2,
             {5324},
             join({prompt(M.VALORSESIONHT, hdfSession),
                   showAs(M.OTROREAL3, "Valor traslados desde 31 kms hasta 100 kms (Ida y Vuelta): "),
                   showAs(M.OTROREAL4, "Valor traslados superiores a los 100 kms (Ida y Vuelta): "),
                   lower("Valor traslados hasta 30 kms (Ida y Vuelta):")})},
            {2, {5360}, departments()},
            {2, {5361}, showAs(M.ADICIONALPROFE, "Importe Traslado Ambulancia:")},
            {2, {7306}, prompt(M.UFVVC, "Agudo Internado:")},
            {2,
             {7307},
             join({prompt(M.HDVVCE, "Hemodiafiltración: "),
                   prompt(M.COLOCACIONCATETER, "Preparación y colocación de Cateter: "),
                   prompt(M.EXTRACCIONCATETER, "Periodo Entrenamiento Mod.2: "),
                   prompt(M.RECOLOCACIONCATETER, "Módulo Implante Diálisis Peritoneal: "),
                   prompt(M.HFVVC, "Control Mensual Mod. 3 (Cambio set de transferencia): "),
                   prompt(M.HDFVVC, "Control Mensual Mod. 3: "),
                   showAs(M.MODULOEXPROFE, "% Adicional HIV positivo:")})},
            {2,
             {7308},
             join({showAs(M.HFVVC, covid), prompt(M.COLOCACIONCATETER, peritonealImplant),
                   showAs(M.ADICIONALPROFE, kPediatric), prompt(M.VALORSESIONHT, "Valor DPCA Agudo: ")})},
            {2, {7309}, prompt(M.VALORSESIONHT, "Hemodiálisis para Pacientes Crónicos Pediátricos:")},
            {2, {7310}, join({prompt(M.HDFVVC, hdfPlain), prompt(M.HFVVC, covid)})},
            {2,
             {7311, 7312},
             join(
                 {prompt(M.HDFVVC, hdfPlain), prompt(M.COLOCACIONCATETER, peritonealImplant), prompt(M.HFVVC, covid)})},
            {2, {7315}, join({prompt(M.HDFVVC, hdf), showAs(M.HFVVC, covid), shown({M.IMPORTE3})})},
            {2, {7317, 7318}, join({shown({M.KMSDISTANTES}), upper(kKmUpper)})},
            {2, {7319}, join({showAs(M.ADICIONALPROFE, kPediatric), prompt(M.HDFVVC, hdf)})},
            {2, {7320, 7321, 7322, 7326, 7327, 7329}, prompt(M.HDFVVC, hdfPlain)},
            {2, {7323}, join({prompt(M.HDFVVC, hdf), showAs(M.ADICIONALPROFE, "Adicional Transporte Urbano:")})},
            {2, {7324, 7328}, join({prompt(M.HDFVVC, hdf), showAs(M.ADICIONALPROFE, kPediatric)})},
            {2, {7330}, showAs(M.ADICIONALPROFE, kPediatric)},
            {2,
             {24},
             join({lower("Valor Km. INTERURBANO:"), prompt(M.HDFVVC, hdf),
                   showAs(M.ADICIONALPROFE, "Traslado Urbano (por Sesión):")})},
            {2, {}, join({showAs(M.ADICIONALPROFE, "% Paciente Pediátrico:"), prompt(M.HDFVVC, hdf)}), 7335},
            {2, {}, prompt(M.VALORSESIONHT, transport)},
            {3,
             {5703},
             join({showAs(M.ADICIONALPROFE, "Adicional Transporte Urbano:"),
                   prompt(M.HDFVVC, "Ext. cateter temporario doble lumen para HD:"),
                   prompt(M.UFVVC, "Interconsulta especializada en Internación:"),
                   prompt(M.HDVVCE, "FAV Gastos Quirófano + Hon.:"),
                   prompt(M.HFVVC, "Protesis Vascular, Provisión, Anestesista..:"), shown({M.KMVALOR}),
                   lower("Traslado Cx Vascular incluye asistencia Enfermería por Km.:"), hidden({M.MAXSESIONESDPCA}),
                   prompt(M.EXTRECCATETER, "Cateter para Hemodiálisis - Provisión/Incersión:"),
                   showAs(M.MODULOEXPROFE, "Desobstrucción de Cateter Tesio:"),
                   prompt(M.EXTRACCIONCATETER, "Extracción de Cateter Permanente:")})},
            {4,
             {5702},
             join({showAs(M.ADICIONALPROFE, "Importe Km. Pacientes Urbanos"),
                   prompt(M.EXTRECCATETER, "Valor bolsa extraneal icodextrina 7.5% (Baxter): "),
                   prompt(M.HDFVVC, "Acceso Vascular Transitorio:"),
                   prompt(M.HDVVCE, "Importe sesión Crónico Internado:"), prompt(M.HFVVC, "Importe HD COVID-19:"),
                   prompt(M.UFVVC, "Importe HD COVID-19(Agudos):"),
                   prompt(M.HDAGUDA, "Hemodiálisis Aguda/HIV/HbsAg:")}),
             0,
             true},
            {4,
             {5702},
             join({prompt(M.VALORSESIONHT, "Valor KM. fondo de Ambulancia:"),
                   showAs(M.MODULOEXPROFE, "Importe Traslado en Ambulancia(IDA):"), showAs(M.OTROREAL2, hdf)})},
            {4, {26}, rulesOf(26)},
            {7,
             {27},
             join({prompt(M.HDFVVC, "Crónico Internado:"), prompt(M.UFVVC, "Agudo Internado:"), rulesOf(27),
                   prompt(M.COLOCACIONCATETER, "DPCA - Tratamiento Mensual (Vulnerables):"),
                   showAs(M.OTROREAL3, "Sesión HDF Continua Pte.Internado en Área Crítica:")})},
            {7,
             {2728},
             join({prompt(M.HDFVVC, "Crónico Internado:"),
                   prompt(M.ADICIONALMAYOR, "Porcentaje Adicional Zona Desfavorable:")})},
            {8,
             {5701, 5704},
             join({showAs(M.ADICIONALPROFE, "Importe traslados Pacientes Urbanos"),
                   prompt(M.HDVVCE, "Importe sesión Crónico Internado:"),
                   prompt(M.HDFVVC, "Acceso Vascular Transitorio:"), prompt(M.HFVVC, "Importe HD COVID-19/HIV/HbsAg:"),
                   prompt(M.UFVVC, "Importe HD COVID-19(Agudos)/HIV/HbsAg:"),
                   lower("Valor Km. INTERURBANO (a partir del límite del radio urbano):"), showAs(M.OTROREAL2, hdf)})},
            {8,
             {25},
             join({prompt(M.VALORSESIONHT, "Hemodialisis Pediátrico:"), prompt(M.HDFVVC, hdf),
                   showAs(M.ADICIONALMAYOR, "DPCA Pediátrico:")})},
            {8, {7304}, join({prompt(M.HFVVC, "Valor Módulo COVID-19:"), prompt(M.HDFVVC, hdf)})},
            {8, {41}, prompt(M.HDFVVC, "Valor Sesión Internado:")},
            {10,
             {52, 54},
             join({prompt(M.VALORSESIONHT, "Valor Sesión HD Aguda (1ras.5 sesiones):"),
                   prompt(M.COLOCACIONCATETER, "Colocación Catéter Doble Lumen para HD:"), rulesOf(52)})},
            {10,
             {},
             join({prompt(M.VALORSESIONHT, transport),
                   prompt(M.COLOCACIONCATETER, "Colocación Cateter y entrenamiento mensual:")})},
            {10,
             {7301},
             join({showAs(M.ADICIONALPROFE, "Valor Sesión HD Paciente HIV+:"),
                   prompt(M.VALORSESIONHT, "Valor sesión HD - Ambulancia +20%:"), rulesOf(7301)})},
            {10, {7305}, join({showAs(M.MODULOEXPROFE, "Importe Fijo Traslados Urbanos:"), rulesOf(7305)})},
            {10, {7313}, join({showAs(M.MODULOEXPROFE, "Importe Fijo Traslados Urbanos:"), rulesOf(7313)})},
        };
    }();
    return table;
}

// The rows of table 2 for a coverage, before or after its type's own changes.
void coverageRows(Changes& out, int type, int code, bool beforeType) {
    // matched is set by a matching row in either pass, whatever its beforeType. So a code already
    // matched earlier in the table skips a later catch-all in both passes.
    bool matched = false;
    for (const CoverageRow& r : coverageTable()) {
        if (r.type != type) continue;
        // A catch-all applies only when no earlier row of the same type matched; every other row
        // applies when it takes the code.
        const bool applies = anyOther(r) ? !matched : takes(r, code);
        if (!applies) continue;
        matched = true;
        // Rows belonging to the other pass still count as matched but add nothing to this pass.
        if (r.beforeType == beforeType) out.insert(out.end(), r.changes.begin(), r.changes.end());
    }
}

}  // namespace

// A form line is addressed by its field's slot, so two fields in one slot would share one control.
Control line(rt::Fld f) { return {Target::Line, f.slot}; }

std::vector<Change> relabel(int billingType, int coverage, bool includesTransport) {
    const auto& M = rec::Mutuales();
    Changes out;
    // Transport changes come first, so any table can override them. With type 1, for instance,
    // kmPair(true) here is followed by the type's kmPair(false), so the km lines end hidden and
    // the label texts are reset by limits.
    if (includesTransport)
        out = join({{{{Target::UpperLabel, 0}, true, kKmUpper}},
                    {{{Target::LowerLabel, 0}, true, "Valor del Km. por sesión:"}},
                    kmPair(true)});
    // Types 1 to 10 map to themselves and anything else maps to 0: for example, 12 and -1 both
    // give row 0, while 10 stays 10.
    const int type = billingType >= 1 && billingType <= 10 ? billingType : 0;
    coverageRows(out, type, coverage, true);
    // Each type has one row in table 1, so at most one row is appended here.
    for (const TypeRow& r : typeTable())
        if (r.type == type) out.insert(out.end(), r.changes.begin(), r.changes.end());
    coverageRows(out, type, coverage, false);
    // These changes come last, so for codes 5001 and 5002 they override every table, whatever the
    // billing type.
    if (coverage == 5001 || coverage == 5002)
        out =
            join({out, showAs(M.AFILIADOLETRAS, "La Mutual posee más de 14 dígitos como nro. de afiliado"),
                  prompt(M.VALORSESIONHT, "Valor del Km. INTER-URBANO:"), lower("Valor del Km. por sesión(URBANO):")});
    return out;
}

void Layout::apply(const std::vector<Change>& changes) {
    for (const Change& ch : changes) {
        // Each change sets only the parts it carries. A later change to the same control replaces
        // the earlier value for that part and leaves its other part untouched.
        if (ch.visible) visible_[ch.control] = *ch.visible;
        if (ch.text) text_[ch.control] = *ch.text;
    }
}

std::optional<bool> Layout::visible(Control c) const {
    auto it = visible_.find(c);
    // No recorded change means the caller keeps the control's own visibility; an explicit false
    // means hidden.
    if (it == visible_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> Layout::text(Control c) const {
    auto it = text_.find(c);
    // Texts work like visibility: nullopt means no text was set for this control.
    if (it == text_.end()) return std::nullopt;
    return it->second;
}

}  // namespace matriz::insurers
