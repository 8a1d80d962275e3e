#include "matriz/insurers/relabel.h"

#include <algorithm>
#include <initializer_list>

#include "records/mutuales.h"

namespace matriz::insurers {

namespace {

const char* const kKmUpper = "Kilometraje a partir del cual la mutual abona monto extra (por km.):";

// Builds the list of changes in order.
class Changes {
public:
    std::vector<Change> out;

    void show(std::initializer_list<rt::Fld> fs) {
        for (rt::Fld f : fs) out.push_back({line(f), true, {}});
    }
    void hide(std::initializer_list<rt::Fld> fs) {
        for (rt::Fld f : fs) out.push_back({line(f), false, {}});
    }
    void showAs(rt::Fld f, const char* text) { out.push_back({line(f), true, text}); }
    void prompt(rt::Fld f, const char* text) { out.push_back({line(f), {}, text}); }
    void upper(const char* text) { out.push_back({{Target::UpperLabel, 0}, {}, text}); }
    void lower(const char* text) { out.push_back({{Target::LowerLabel, 0}, {}, text}); }
    void limits(const char* up, const char* low) {
        upper(up);
        lower(low);
    }
    void range(bool visible) { out.push_back({{Target::RangeBlock, 0}, visible, {}}); }
    void departments() { out.push_back({{Target::DepartmentsButton, 0}, true, {}}); }
    void kmPair(bool visible) {
        const auto& MUT = rec::Mutuales();
        visible ? show({MUT.KMSDISTANTES, MUT.KMVALOR}) : hide({MUT.KMSDISTANTES, MUT.KMVALOR});
    }
    void sessionPair(bool visible) {
        const auto& MUT = rec::Mutuales();
        visible ? show({MUT.MAXSESIONESHD, MUT.MAXSESIONESDPCA}) : hide({MUT.MAXSESIONESHD, MUT.MAXSESIONESDPCA});
    }
    // Shows the tab and fills and shows the numbered lines (0 leaves a line alone).
    void rules(Target tab, Target lineKind, std::initializer_list<std::pair<int, const char*>> lines) {
        out.push_back({{tab, 0}, true, {}});
        for (const auto& [n, text] : lines) out.push_back({{lineKind, n}, true, text});
    }
};

void rulesOf(Changes& c, int coverage) {
    const auto& MUT = rec::Mutuales();
    const Target tab = Target::ConceptsTab, l = Target::RuleLine;
    switch (coverage) {
    case 26:
        c.rules(tab, l,
                {{1, "DIÁLISIS:"},
                 {2,
                  "Monto Máximo por defecto a facturar: Valor del módulo, salvo autorizaciones especiales "
                  "concedidas por la cobertura"},
                 {3, "(pudiendo modificarse el valor a facturar manualmente,bajo código de autorización)"},
                 {4, "TRASLADOS:"},
                 {5, "La cobertura no establece límites en la facturación de los traslados"},
                 {6, "PACIENTES AGUDOS: Se Factura por separado (Sin Auditoria)"}});
        c.prompt(MUT.ADICIONALMAYOR, "% Adicional Zona Desfavorable:");
        break;
    case 27:
        c.rules(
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
             {6, "  - En la OP (Paciente Internado) se detallan las fechas de las dialisis que se hizo como tal"},
             {7,
              "  - En el Modulo Especial de Facturación tildar que el Paciente interrumpió el tratamiento en "
              "esta Institución"},
             {8,
              "  y agregar la fecha de la ultima dialisis previo a la interrupción, o sea como CRÓNICO "
              "AMBULATORIO"},
             {9, "* OPCIÓN 2: El Paciente estuvo Internado y finalizó el periodo dializándose como ambulatorio:"},
             {10, "  - Idem Opción 1"},
             {11, "  - En el Módulo Especial de Facturación NO tildar interrupción del tratamiento"},
             {12, "* OPCIÓN 3: El Paciente estuvo Internado EL PERIODO COMPLETO - NO DIALIZÓ COMO AMBULATORIO:"},
             {13, "  - BORRAR OP vinculada como CRÓNICO AMBULATORIO"},
             {14, "  - En la OP (Paciente Internado) se detallan las fechas de las dialisis que se hizo como tal"}});
        c.rules(Target::ConceptsContTab, Target::RuleLineCont,
                {{1, "PACIENTE EN TRANSITO / AGUDO INTERNADO / AGUDO AMBULATORIO:"},
                 {2,
                  "No tienen Auditoria / El Control de facturación se genera automáticamente al seleccionar una de "
                  "esta opciones"},
                 {3, "  - Se carga una OP (Orden de Prestación) y en la misma se incluyen las fechas de dialisis"},
                 {4,
                  "PACIENTE DE BAJA: Indicar fecha de última diálisis al momento de dar de baja al paciente (MUY "
                  "IMPORTANTE)"},
                 {5, "FACTURACIÓN:"},
                 {6,
                  "  - Se factura por MODULOS, salvo en caso de nueva Alta ó Baja que se factura proporcional a los "
                  "días que el paciente estuvo bajo el tratamiento"},
                 {7,
                  "  - En el MODULO ESPECIAL DE FACTURACIÓN: Indicar la fecha de la 1ra. Diálisis del periodo para "
                  "pacientes con facturación histórica"},
                 {8, "  - o bien la fecha de la OP más reciente para PACIENTES NUEVOS"}});
        break;
    case 52:
    case 54:
        c.rules(tab, l,
                {{1, "PACIENTES HD CRÓNICOS:"},
                 {2, "- El sistema preguntará como desea facturar, por sesión o por módulos"},
                 {3, "PACIENTES DPCA:"},
                 {4, "- El sistema solo admitirá se prescriba una sola sesión"},
                 {5, "* Siempre factura MODULO COMPLETO *"},
                 {6, "PACIENTES AGUDOS / EN TRÁNSITO: "},
                 {7, "- Siempre factura por sesíon "},
                 {9, "EL OPERADOR ES EL RESPONSABLE FINAL DE LA FACTURACIÓN."}});
        break;
    case 7301:
    case 7313:
        c.rules(tab, l,
                {{1, "TRASLADOS:"},
                 {2, "Pacientes HD:"},
                 {3, "* Debe cargar SOLO distancia de IDA"},
                 {4, "* Modulo A: Hasta 5 kms. (inclusive) solo facturan $100 por sesión"},
                 {5, "* Modulo B: A partir de 5 kms. se facturan $100 por sesión más el traslado"},
                 {6, "Pacientes DPCA:"},
                 {7, "* El Centro debe cargar sólo distancia real total de IDA"},
                 {8, "* El sistema factura un traslado mensual TOTAL ida y vuelta"},
                 {9, "* No se abonan $100 por sesión en los primeros 5 kms."}});
        break;
    case 7305:
        c.rules(tab, l,
                {{1, "TRASLADOS:"},
                 {2, "Pacientes HD:"},
                 {3, "* Debe cargar SOLO distancia de IDA"},
                 {4, "* Modulo A: Hasta 7 kms. (inclusive) no factura Kilomentros"},
                 {5, "* Modulo B: A partir de 7 kms. se factura SOLO traslados (incluidos en el Modulo de dialisis"},
                 {6, "Pacientes DPCA:"},
                 {7, "* El Centro debe cargar sólo distancia real total de IDA"},
                 {8, "* El sistema factura un traslado mensual TOTAL ida y vuelta"}});
        break;
    default: break;
    }
}

bool in(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Type 2, by coverage; false when the code has no row of its own.
bool type2Row(Changes& c, int code) {
    const auto& M = rec::Mutuales();
    const char* const pediatric = "% Adicional Paciente Pediátrico:";
    if (code == 5004) {
        c.showAs(M.ADICIONALPROFE, "Adicional Transporte Urbano:");
        c.prompt(M.VALORSESIONHT, "Valor Cateter Doble Lumen:");
        c.showAs(M.MODULOEXPROFE, "Valor colocación Cateter Doble Lumen:");
    } else if (code == 5005) {
        c.showAs(M.ADICIONALPROFE, "Valor Traslado Urbano por tramos:");
        c.lower("Valor traslado Inter-urbano desde Km 0(cero):");
        c.prompt(M.UFVVC, "Covid 19");
    } else if (code == 5006) {
        c.showAs(M.ADICIONALPROFE, "Valor Traslado Interurbano > 30 kms.:");
        c.showAs(M.MODULOEXPROFE, "Valor Traslado Urbano con silla de ruedas:");
        c.lower("Valor Traslado Urbano < 30 kms.:");
        c.kmPair(true);
        c.prompt(M.VALORSESIONHT, "Valor Sesión HD Paciente Pediátrico:");
        c.showAs(M.ADICIONALMAYOR, "Cateter Doble Lumen:");
        c.prompt(M.HDFVVC, "Confección Acceso Vascular Agudo:");
    } else if (code == 5302) {
        c.prompt(M.VALORSESIONHT, "Valor Sesión Hemodiafiltración:");
        c.showAs(M.ADICIONALPROFE, "Traslados Hasta 30 Kms:");
    } else if (in(code, {5303, 5310, 5311, 5318})) {
        c.prompt(M.VALORSESIONHT, "Valor Sesión Hemodiafiltración:");
    } else if (code == 5320) {
        c.prompt(M.VALORSESIONHT, "Hemodial. Crónica Pcte HIV o HEPATITIS:");
        c.prompt(M.HFVVC, "Adicional Covid-19 x Sesión:");
        c.departments();
        c.prompt(M.HDFVVC, "Diálisis Peritoneal Agudo (Cicladora o Icodextrina):");
        c.prompt(M.HDVVCE, "Sesión Dialisis Peritoneal Aguda Internado:");
    } else if (code == 5324) {
        c.prompt(M.VALORSESIONHT, "Valor Sesión Hemodiafiltración:");
        c.showAs(M.OTROREAL3, "Valor traslados desde 31 kms hasta 100 kms (Ida y Vuelta): ");
        c.showAs(M.OTROREAL4, "Valor traslados superiores a los 100 kms (Ida y Vuelta): ");
        c.lower("Valor traslados hasta 30 kms (Ida y Vuelta):");
    } else if (code == 5360) {
        c.departments();
    } else if (code == 5361) {
        c.showAs(M.ADICIONALPROFE, "Importe Traslado Ambulancia:");
    } else if (code == 7306) {
        c.prompt(M.UFVVC, "Agudo Internado:");
    } else if (code == 7307) {
        c.prompt(M.HDVVCE, "Hemodiafiltración: ");
        c.prompt(M.COLOCACIONCATETER, "Preparación y colocación de Cateter: ");
        c.prompt(M.EXTRACCIONCATETER, "Periodo Entrenamiento Mod.2: ");
        c.prompt(M.RECOLOCACIONCATETER, "Módulo Implante Diálisis Peritoneal: ");
        c.prompt(M.HFVVC, "Control Mensual Mod. 3 (Cambio set de transferencia): ");
        c.prompt(M.HDFVVC, "Control Mensual Mod. 3: ");
        c.showAs(M.MODULOEXPROFE, "% Adicional HIV positivo:");
    } else if (code == 7308) {
        c.showAs(M.HFVVC, "Importe Módulo Covid-19:");
        c.prompt(M.COLOCACIONCATETER, "Módulo Implante Catéter Peritoneal:");
        c.showAs(M.ADICIONALPROFE, pediatric);
        c.prompt(M.VALORSESIONHT, "Valor DPCA Agudo: ");
    } else if (code == 7309) {
        c.prompt(M.VALORSESIONHT, "Hemodiálisis para Pacientes Crónicos Pediátricos:");
    } else if (code == 7310) {
        c.prompt(M.HDFVVC, "Hemodiafiltracion:");
        c.prompt(M.HFVVC, "Importe Módulo Covid-19:");
    } else if (in(code, {7311, 7312})) {
        c.prompt(M.HDFVVC, "Hemodiafiltracion:");
        c.prompt(M.COLOCACIONCATETER, "Módulo Implante Catéter Peritoneal:");
        c.prompt(M.HFVVC, "Importe Módulo Covid-19:");
    } else if (code == 7315) {
        c.prompt(M.HDFVVC, "Hemodiafiltración:");
        c.showAs(M.HFVVC, "Importe Módulo Covid-19:");
        c.show({M.IMPORTE3});
    } else if (in(code, {7317, 7318})) {
        c.show({M.KMSDISTANTES});
        c.upper(kKmUpper);
    } else if (code == 7319) {
        c.showAs(M.ADICIONALPROFE, pediatric);
        c.prompt(M.HDFVVC, "Hemodiafiltración:");
    } else if (in(code, {7320, 7321, 7322, 7326, 7327, 7329})) {
        c.prompt(M.HDFVVC, "Hemodiafiltracion:");
    } else if (code == 7323) {
        c.prompt(M.HDFVVC, "Hemodiafiltración:");
        c.showAs(M.ADICIONALPROFE, "Adicional Transporte Urbano:");
    } else if (in(code, {7324, 7328})) {
        c.prompt(M.HDFVVC, "Hemodiafiltración:");
        c.showAs(M.ADICIONALPROFE, pediatric);
    } else if (code == 7330) {
        c.showAs(M.ADICIONALPROFE, pediatric);
    } else if (code == 24) {
        c.lower("Valor Km. INTERURBANO:");
        c.prompt(M.HDFVVC, "Hemodiafiltración:");
        c.showAs(M.ADICIONALPROFE, "Traslado Urbano (por Sesión):");
    } else if (code >= 7335) {
        c.showAs(M.ADICIONALPROFE, "% Paciente Pediátrico:");
        c.prompt(M.HDFVVC, "Hemodiafiltración:");
    } else {
        return false;
    }
    return true;
}

void type4Limits(Changes& c) { c.limits(kKmUpper, "Monto del km:"); }

// Table 1 and, inside the type, table 2.
void byType(Changes& c, int type, int code) {
    const auto& M = rec::Mutuales();
    switch (type) {
    case 1:
        c.limits("", "");
        c.show({M.IMPORTECAPITA});
        c.kmPair(false);
        c.sessionPair(false);
        c.hide({M.TOPESESIONES});
        c.range(false);
        c.hide({M.INCLUYETRASLADOS, M.MEDIOMODULO, M.VALORSESIONH, M.VALORDPCA, M.SUBINDICES});
        break;
    case 2:
        c.lower("Valor del Km. por sesión:");
        c.show({M.SUBINDICES, M.KMVALOR});
        c.hide({M.KMSDISTANTES});
        c.sessionPair(false);
        if (!type2Row(c, code)) c.prompt(M.VALORSESIONHT, "Valor Sesion Hemodiálisis con tranporte:");
        break;
    case 3:
        if (code == 5703) {
            c.showAs(M.ADICIONALPROFE, "Adicional Transporte Urbano:");
            c.prompt(M.HDFVVC, "Ext. cateter temporario doble lumen para HD:");
            c.prompt(M.UFVVC, "Interconsulta especializada en Internación:");
            c.prompt(M.HDVVCE, "FAV Gastos Quirófano + Hon.:");
            c.prompt(M.HFVVC, "Protesis Vascular, Provisión, Anestesista..:");
            c.show({M.KMVALOR});
            c.lower("Traslado Cx Vascular incluye asistencia Enfermería por Km.:");
            c.hide({M.MAXSESIONESDPCA});
            c.prompt(M.EXTRECCATETER, "Cateter para Hemodiálisis - Provisión/Incersión:");
            c.showAs(M.MODULOEXPROFE, "Desobstrucción de Cateter Tesio:");
            c.prompt(M.EXTRACCIONCATETER, "Extracción de Cateter Permanente:");
        }
        break;
    case 4:
        if (code == 5702) {
            c.showAs(M.ADICIONALPROFE, "Importe Km. Pacientes Urbanos");
            c.prompt(M.EXTRECCATETER, "Valor bolsa extraneal icodextrina 7.5% (Baxter): ");
            c.prompt(M.HDFVVC, "Acceso Vascular Transitorio:");
            c.prompt(M.HDVVCE, "Importe sesión Crónico Internado:");
            c.prompt(M.HFVVC, "Importe HD COVID-19:");
            c.prompt(M.UFVVC, "Importe HD COVID-19(Agudos):");
            c.prompt(M.HDAGUDA, "Hemodiálisis Aguda/HIV/HbsAg:");
        }
        type4Limits(c);
        c.kmPair(true);
        c.show({M.TOPESESIONES});
        c.range(true);
        c.show({M.INCLUYETRASLADOS, M.MEDIOMODULO, M.IMPORTECAPITA, M.VALORSESIONH, M.VALORDPCA});
        c.sessionPair(false);
        c.hide({M.SUBINDICES});
        if (code == 5702) {
            c.prompt(M.VALORSESIONHT, "Valor KM. fondo de Ambulancia:");
            c.showAs(M.MODULOEXPROFE, "Importe Traslado en Ambulancia(IDA):");
            c.showAs(M.OTROREAL2, "Hemodiafiltración:");
        } else if (code == 26) {
            rulesOf(c, 26);
        }
        break;
    case 5:
        c.limits("", "");
        c.kmPair(false);
        c.sessionPair(false);
        c.hide({M.TOPESESIONES});
        c.range(false);
        c.hide({M.INCLUYETRASLADOS, M.MEDIOMODULO, M.IMPORTECAPITA, M.VALORSESIONH, M.VALORDPCA, M.SUBINDICES});
        break;
    case 6:
        type4Limits(c);
        c.kmPair(true);
        c.sessionPair(false);
        c.hide({M.TOPESESIONES});
        c.range(false);
        c.hide({M.INCLUYETRASLADOS, M.SUBINDICES});
        break;
    case 7:
        type4Limits(c);
        c.kmPair(true);
        c.show({M.INCLUYETRASLADOS, M.IMPORTECAPITA, M.VALORSESIONH, M.VALORDPCA});
        c.showAs(M.MODULOEXPROFE, "Importe Módulo Paciente Vulnerable:");
        c.showAs(M.ADICIONALPROFE, "Importe Módulo Hemodiafiltración -PC-:");
        c.showAs(M.VALORSESIONHT, "Importe Módulo Hemodiafiltración -PV-:");
        c.prompt(M.HDVVCE, "Importe sesión TRÁNSITO:");
        c.sessionPair(false);
        c.hide({M.TOPESESIONES});
        c.range(false);
        c.hide({M.SUBINDICES});
        if (code == 27) {
            c.prompt(M.HDFVVC, "Crónico Internado:");
            c.prompt(M.UFVVC, "Agudo Internado:");
            rulesOf(c, 27);
            c.prompt(M.COLOCACIONCATETER, "DPCA - Tratamiento Mensual (Vulnerables):");
            c.showAs(M.OTROREAL3, "Sesión HDF Continua Pte.Internado en Área Crítica:");
        } else if (code == 2728) {
            c.prompt(M.HDFVVC, "Crónico Internado:");
            c.prompt(M.ADICIONALMAYOR, "Porcentaje Adicional Zona Desfavorable:");
        }
        break;
    case 8:
        type4Limits(c);
        c.kmPair(true);
        c.range(true);
        c.show({M.INCLUYETRASLADOS, M.IMPORTECAPITA, M.VALORSESIONH, M.VALORDPCA});
        c.sessionPair(false);
        c.hide({M.TOPESESIONES, M.SUBINDICES});
        if (in(code, {5701, 5704})) {
            c.showAs(M.ADICIONALPROFE, "Importe traslados Pacientes Urbanos");
            c.prompt(M.HDVVCE, "Importe sesión Crónico Internado:");
            c.prompt(M.HDFVVC, "Acceso Vascular Transitorio:");
            c.prompt(M.HFVVC, "Importe HD COVID-19/HIV/HbsAg:");
            c.prompt(M.UFVVC, "Importe HD COVID-19(Agudos)/HIV/HbsAg:");
            c.lower("Valor Km. INTERURBANO (a partir del límite del radio urbano):");
            c.showAs(M.OTROREAL2, "Hemodiafiltración:");
        } else if (code == 25) {
            c.prompt(M.VALORSESIONHT, "Hemodialisis Pediátrico:");
            c.prompt(M.HDFVVC, "Hemodiafiltración:");
            c.showAs(M.ADICIONALMAYOR, "DPCA Pediátrico:");
        } else if (code == 7304) {
            c.prompt(M.HFVVC, "Valor Módulo COVID-19:");
            c.prompt(M.HDFVVC, "Hemodiafiltración:");
        } else if (code == 41) {
            c.prompt(M.HDFVVC, "Valor Sesión Internado:");
        }
        break;
    case 9:
        type4Limits(c);
        c.kmPair(true);
        c.show({M.INCLUYETRASLADOS, M.IMPORTECAPITA, M.VALORSESIONH, M.VALORDPCA});
        c.showAs(M.ADICIONALPROFE, "% Adicional Indicador de Calidad(PROFE)");
        c.sessionPair(false);
        c.hide({M.TOPESESIONES});
        c.range(false);
        c.hide({M.SUBINDICES});
        break;
    case 10:
        c.show({M.IMPORTECAPITA});
        c.hide({M.INCLUYETRASLADOS, M.MEDIOMODULO, M.SUBINDICES, M.FACTURAIVA, M.IMPORTE3});
        c.kmPair(false);
        c.sessionPair(false);
        if (in(code, {52, 54})) {
            c.prompt(M.VALORSESIONHT, "Valor Sesión HD Aguda (1ras.5 sesiones):");
            c.prompt(M.COLOCACIONCATETER, "Colocación Catéter Doble Lumen para HD:");
            rulesOf(c, code);
            break;
        }
        c.prompt(M.VALORSESIONHT, "Valor Sesion Hemodiálisis con tranporte:");
        c.prompt(M.COLOCACIONCATETER, "Colocación Cateter y entrenamiento mensual:");
        if (code == 7301) {
            c.showAs(M.ADICIONALPROFE, "Valor Sesión HD Paciente HIV+:");
            c.prompt(M.VALORSESIONHT, "Valor sesión HD - Ambulancia +20%:");
            rulesOf(c, 7301);
        } else if (in(code, {7305, 7313})) {
            c.showAs(M.MODULOEXPROFE, "Importe Fijo Traslados Urbanos:");
            rulesOf(c, code);
        }
        break;
    default:
        c.limits("Máximo número de Sesiones mensuales admitidas (Hemodiálisis):",
                 "Máximo número de Sesiones mensuales admitidas (DPCA):");
        c.sessionPair(true);
        c.show({M.TOPESESIONES});
        c.range(true);
        c.kmPair(false);
        c.hide({M.INCLUYETRASLADOS, M.SUBINDICES});
        break;
    }
}

}  // namespace

Control line(rt::Fld f) { return {Target::Line, f.slot}; }

std::vector<Change> relabel(int billingType, int coverage, bool includesTransport) {
    const auto& M = rec::Mutuales();
    Changes c;
    if (includesTransport) {
        c.out.push_back({{Target::UpperLabel, 0}, true, kKmUpper});
        c.out.push_back({{Target::LowerLabel, 0}, true, "Valor del Km. por sesión:"});
        c.kmPair(true);
    }
    byType(c, billingType, coverage);
    if (coverage == 5001 || coverage == 5002) {
        c.showAs(M.AFILIADOLETRAS, "La Mutual posee más de 14 dígitos como nro. de afiliado");
        c.prompt(M.VALORSESIONHT, "Valor del Km. INTER-URBANO:");
        c.lower("Valor del Km. por sesión(URBANO):");
    }
    return c.out;
}

void Layout::apply(const std::vector<Change>& changes) {
    for (const Change& ch : changes) {
        if (ch.visible) visible_[ch.control] = *ch.visible;
        if (ch.text) text_[ch.control] = *ch.text;
    }
}

std::optional<bool> Layout::visible(Control c) const {
    auto it = visible_.find(c);
    if (it == visible_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> Layout::text(Control c) const {
    auto it = text_.find(c);
    if (it == text_.end()) return std::nullopt;
    return it->second;
}

}  // namespace matriz::insurers
