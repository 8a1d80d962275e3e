/*
 * Builds the main menu as a flat list of entries, each carrying the path of menu names above it,
 * so the frame can create menus in first-mention order. MenuBuilder keeps a stack of open menus.
 * Each level records whether it is separated and whether its next entry is its first. The toolbar
 * is a fixed list of caption and procedure pairs.
 */
#include "shell/frame/menu_table.h"

#include <utility>

namespace sh {

namespace {

// Writes the table menu by menu. A separated menu gets a separator between consecutive
// entries; a sub-menu counts as one entry of the menu holding it.
class MenuBuilder {
public:
    // out_ is held by reference, so the builder must not outlive the vector it fills.
    explicit MenuBuilder(std::vector<MenuEntry>& out) : out_(out) {}

    // A sub-menu counts as an entry of its parent, so a separated parent may put a separator
    // before it. The new level starts with first set, so its own first entry gets none.
    MenuBuilder& open(std::string name, bool separated) {
        if (!levels_.empty()) between();
        path_.push_back(std::move(name));
        levels_.push_back({separated, true});
        return *this;
    }
    // Adds nothing itself: the parent already had first cleared when this menu opened, so its next
    // entry gets a separator if the parent is separated.
    MenuBuilder& close() {
        path_.pop_back();
        levels_.pop_back();
        return *this;
    }
    // Explicit separators ignore the levels and leave first as it is, so a separator placed before
    // a menu's first entry is not followed by another one.
    MenuBuilder& separator() {
        out_.push_back({path_, {}, How::Separator, {}, {}});
        return *this;
    }
    // While no menu is open, the path is empty and the entry lands on the bar; levels_ is empty
    // then, so no separator is considered.
    MenuBuilder& item(std::string caption, How how, std::string target, std::string tip = {}) {
        if (!levels_.empty()) between();
        out_.push_back({path_, std::move(caption), how, std::move(target), std::move(tip)});
        return *this;
    }
    MenuBuilder& start(std::string caption, std::string procedure) {
        return item(std::move(caption), How::Start, std::move(procedure));
    }
    MenuBuilder& call(std::string caption, std::string procedure) {
        return item(std::move(caption), How::Call, std::move(procedure));
    }
    // The next entry follows the last one without a separator.
    MenuBuilder& joined() {
        // Example: in "Pacientes / ", "Informe Médico Mensual" gets a separator, then joined()
        // makes "Seguimiento Nutricional" follow it directly. Only the next entry is affected,
        // because between() clears first again.
        levels_.back().first = true;
        return *this;
    }

private:
    // separated: the menu puts separators between its entries. first: nothing has been placed yet,
    // or joined() asked to skip one separator.
    struct Level {
        bool separated;
        bool first;
    };
    // Called before each entry and sub-menu of the innermost level. Example: "Accesos /" holds
    // four entries, so it gets three separators, one before each entry except "1. Impresora".
    void between() {
        Level& level = levels_.back();
        if (level.separated && !level.first) separator();
        level.first = false;
    }

    std::vector<MenuEntry>& out_;
    std::vector<std::string> path_;
    std::vector<Level> levels_;
};

// Readable names for open()'s second argument.
constexpr bool kSeparated = true;
constexpr bool kPlain = false;

}  // namespace

// The settings' clinical-history name is used only in the caption of item 6.13.
std::vector<MenuEntry> mainMenu(const std::string& clinicalHistoryName) {
    std::vector<MenuEntry> m;
    MenuBuilder b(m);

    // Every menu is closed before the next one opens, so each top-level open() finds levels_ empty
    // and adds no separator. The chain works because every call returns the same builder by
    // reference.
    b.open("&Archivos / ", kSeparated)
        .start("1. Centros", "CENTROS")
        .start("2. Unidades de Gestión Local (UGL)", "UGLS")
        .start("3. Mutuales / Coberturas", "ABMMUTUALES")
        .start("4. Mutuales - Importes Históricos de Facturación", "MUTHISTORICOS")
        .call("5. Profesionales", "PROFESIONALES")
        .start("6. NOMENCLADOR PAMI: Motivos de Emisión de OP", "PAMIMOTEMISION")
        .start("7. NOMENCLADOR PAMI: Prácticas a Transmitir", "PAMIPRACTICAS")
        .start("8. Ordenes de Prestacion - PAMI -", "PAMIOPSAUT")
        .start("9. Ciudades", "CIUDAD")
        .call("10. Salir y Realizar Copia de Seguridad", "SALIRCOPIASEGURIDAD")
        .call("11. Salir y Actualizar Tarvio", "SALIRACTUALIZAR")
        .item("12. Sa&lir", How::Standard, kCloseFrame, "Exit this application")
        .close();

    b.open("Accesos /", kSeparated)
        .item("1. Impresora", How::Standard, kPrinterSetup, "Setup Printer")
        .start("2. Usuarios", "BROWSEUSUARIOS")
        .item("4. Escritorio Remoto", How::RunNoWait, kRemoteDesktop)
        .start("5. Cambio de Centro", "SELECCIONCENTRO")
        .close();

    // Starts with an explicit separator. "1. Actualizaciones" then gets none, because first is
    // still set. "6. Utilidades" and "7. Sistema Contable" each take a separator in this menu,
    // while their own entries stay plain.
    b.open("Generales / ", kSeparated)
        .separator()
        .start("1. Actualizaciones", "ACTUALIZACIONES")
        .call("2. Módulos especiales de facturación", "ABMMODULOS")
        .call("3. Categorias de Afiliados", "CATEGORIAS")
        .start("4. Rangos de Resultados de Laboratorio", "ABMRANGOSLAB")
        .start("5. Coberturas. Importes Históricos de Facturacion", "VISTAMUTUALESPRE")
        .open("6. Utilidades", kPlain)
        .start("6.1 Traspaso de Datos entre Centros", "CAMBIACODIGO")
        .start("6.2 Importación datos de pacientes provistos por Terceros Centros", "IMPPACNUEVO")
        .start("6.3 Exportación VOLUNTARIA de datos de Pacientes a Terceros Centros", "TRANSPACNUEVOCTRO")
        .call("6.4 Numeradores", "BROWSENUMERADORES")
        .start("6.5 Cumpleaños", "ABMCUMPLES")
        .start("6.6 Parámetros", "BROWSEPARAMETROS")
        .start("6.7 Agregar Nombre en Cuerpo de Facturaciones Viejas", "ACTNOMBRESFACTURACION")
        .call("6.8 Costos", "SISTEMACOSTOS")
        .start("6.9 Recuperar Información de archivo de Exportación", "RECUPERAINFO")
        .start("6.10 Recuperar información  de archivo de exportación Inc.55 al sistema", "RECUPERAINC55")
        .start("6.11 Procesar Cabezal y Cuerpo de Facturacion", "BUSCAHUERFANOS")
        .start("6.12 Historiar Registros de Facturación", "HISTORIARFACTURACION")
        // Without a system named in the settings the caption leaves out its empty name.
        .start(clinicalHistoryName.empty()
                   ? std::string("6.13 Importación Evolución Pacientes")
                   : "6.13 Importación Evolución Pacientes (Información " + clinicalHistoryName + ")",
               "IMP_EVO_HC")
        .start("6.14 Remover Facturación Centro", "REMOVERFACCENTRO")
        // The PAMI exchange file declares the installation's network: entered here, not in tarvio.ini.
        .start("6.15 Red de Diálisis PAMI", "REDPAMI")
        .close()
        // Where the centre runs no accounting system, the least one of this system's own.
        .open("7. Sistema Contable", kPlain)
        .start("7.1 Terceros", "ABMTERCEROS")
        .start("7.2 Plan de Cuentas", "ABMPLANCTA")
        .start("7.3 Comprobantes", "ABMCOMPROBANTES")
        .close()
        .start("Tips Facturación Pami", "TIPSFACTURACIONPAMI")
        .close();

    // "Otros Formularios " separates its four entries and the sub-menu "8. Planilla Sesiones". The
    // explicit separator() then ends it with a separator before it closes.
    b.open("Pacientes / ", kSeparated)
        .start("1. Altas / Bajas y Modificaciones", "PACIENTES")
        .start("2. Abm - Pacientes Agudos", "PACIENTESAGUDOS")
        .start("3. Abm Pacientes IOSFA - Consultas", "CONSULTASIOSFA")
        .open("Otros Formularios ", kSeparated)
        .start("4. Impresión Masiva de la Documentación", "WINPERIODOIMPMAS")
        .start("5. Formulario de Paciente en Tránsito", "BROWSEOPT")
        .start("6. Declaración Jurada de Bajas de Pacientes", "DECLARACIONBAJAS")
        .start("7. Declaración Jurada Traslados Pacientes PROGRAMA FEDERAL INCLUIR SALUD", "WINTRASPTESPFIS")
        .open("8. Planilla Sesiones", kPlain)
        .start("8.1 Actualización Pacientes", "PLANILLASESIONES")
        .start("8.2 Realizar Planillas", "MOVPLANILLASES")
        .close()
        .separator()
        .close()
        .start("Informe Médico Mensual", "BROWINFMEDMENSUAL")
        .joined()
        .start("Seguimiento Nutricional", "VISTANUTRICIONAL")
        .close();

    // The four entries are separated, and "CONTROL EMULACIÓN" gets a separator before it; its two
    // entries stay plain.
    b.open("Facturación / ", kSeparated)
        .start("1. Generación", "FACTURA")
        .start("2. Vista diferencias distancias declaradas entre periodos", "CONTROLTRASLADOS")
        .start("3. Integración de Datos - Incentivos de Calidad", "BROWSEINC")
        .start("4. Importación Validaciones SVI - Apross", "IMPORTASVI")
        .open("CONTROL EMULACIÓN", kPlain)
        .start("Analiza Archivo Pre-Emulación Pami", "ANALIZAEMULA")
        .start("Reporte Datos Pre-Emulados relativos a la probabilidad de percepción de incentivos ", "INFORMECALIDAD")
        .close()
        .close();

    b.open("Informes / ", kSeparated)
        .start("1. Reportes de Pacientes", "WINREPPACIENTES")
        .start("2. DRI (en blanco)", "DRIBLANCO")
        .start("3. Impresión Individual Historicos (Laboratorio)", "WINHISTORICOLABORATORIO")
        .start("4. Vista Históricos de Laboratorio", "HISTORICODELABORATORIO")
        .start("5. Reporte Traslados", "REPORTETRASLADOS")
        .start("6. Pacientes Facturados (Entre periodos)", "WINPTESFACTURADOS")
        .start("Informes Estadísticos", "WININFOESTADISTICOS")
        .start("Reporte Pacientes de Baja", "WINREPMBPTES")
        .start("Reporte Altas-Bajas de Pacientes", "REPALTASYBAJASPTES")
        .close();

    // Placed on the bar itself, after the menus.
    b.item("Trazabilidad de Medicamentos / ", How::RunWait, kDrugTraceability)
        .item("Navegador Web / ", How::RunNoWait, kWebBrowser)
        .start("Preguntas Frecuentes", "ABMAYUDAS");
    // Every open() has been matched by close(), so the three bar entries above were made with
    // empty paths.
    return m;
}

// Each pair is a caption and then a procedure name; the frame starts that procedure in a new
// window.
std::vector<ToolbarButton> toolbarButtons() {
    return {{"PACIENTES", "PACIENTES"},
            {"INTEGRACIÓN DE DATOS", "BROWSEINC"},
            {"FACTURACIÓN", "FACTURA"},
            {"INFORMES ESTADÍSTICOS", "WININFOESTADISTICOS"}};
}

}  // namespace sh
