// The main menu's table and the programs its items run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "runtime/messages/scripted_messages.h"
#include "shell/frame/menu_programs.h"
#include "shell/frame/menu_table.h"
#include "support/temp_folder.h"

namespace {

using sh::How;

// One menu as it reads on screen: captions in order, "-" for a separator, "> " before a
// sub-menu's name and "< " after its last entry.
std::vector<std::string> layout(const std::vector<sh::MenuEntry>& table, const std::string& menu) {
    // out gathers the rendered lines of the chosen menu. open is the stack of sub-menu names
    // currently entered.
    std::vector<std::string> out;
    std::vector<std::string> open;
    // Entries belonging to other menus, and entries with an empty path that sit straight on the
    // bar, are skipped.
    for (const auto& e : table) {
        if (e.path.empty() || e.path[0] != menu) continue;
        // inside is the entry's sub-menu path below the top menu. It is empty for an item placed
        // directly in the menu.
        std::vector<std::string> inside(e.path.begin() + 1, e.path.end());
        // Sub-menus are closed while the stack is deeper than the entry's path or is not a prefix
        // of it. The size test must come first, because the three-iterator std::equal reads
        // open.size() elements of inside. For example, open {"6. Utilidades"} meeting a direct
        // item (inside empty) emits "< 6. Utilidades".
        while (!open.empty() &&
               (open.size() > inside.size() || !std::equal(open.begin(), open.end(), inside.begin()))) {
            out.push_back("< " + open.back());
            open.pop_back();
        }
        // The missing levels are then opened one at a time. For example, inside {"Otros
        // Formularios ", "8. Planilla Sesiones"} with only the first open pushes and emits "> 8.
        // Planilla Sesiones".
        while (open.size() < inside.size()) {
            open.push_back(inside[open.size()]);
            out.push_back("> " + open.back());
        }
        // A separator is rendered as "-" whatever caption it carries.
        out.push_back(e.how == How::Separator ? "-" : e.caption);
    }
    // Sub-menus still open after the last entry are closed innermost first, so a menu ending
    // inside a sub-menu still balances.
    while (!open.empty()) {
        out.push_back("< " + open.back());
        open.pop_back();
    }
    return out;
}

// The menu order is read from changes of path[0] between consecutive entries. A menu split by
// another would therefore appear twice and fail the comparison. The names must match exactly,
// including the trailing space that every name except "Accesos /" carries.
TEST(MainMenu, MenusInOrderWithTheirSeparators) {
    auto table = sh::mainMenu("HC Externa");
    std::vector<std::string> menus;
    for (const auto& e : table)
        if (!e.path.empty() && (menus.empty() || menus.back() != e.path[0])) menus.push_back(e.path[0]);
    EXPECT_EQ(menus, (std::vector<std::string>{"&Archivos / ", "Accesos /", "Generales / ", "Pacientes / ",
                                               "Facturación / ", "Informes / "}));

    // In these two menus, captions and separators strictly alternate. There is an odd count, with
    // "-" at every odd index, so no separator leads, trails or doubles.
    for (const char* plain : {"&Archivos / ", "Informes / "}) {
        auto entries = layout(table, plain);
        ASSERT_EQ(entries.size() % 2, 1u) << plain;
        for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i] == "-", i % 2 == 1) << plain << i;
    }
    // Accesos has no item 3, and its numbering jumps from 2 to 4.
    EXPECT_EQ(layout(table, "Accesos /"),
              (std::vector<std::string>{"1. Impresora", "-", "2. Usuarios", "-", "4. Escritorio Remoto", "-",
                                        "5. Cambio de Centro"}));
    // Generales begins with a separator, and each numbered sub-menu is enclosed by separators.
    EXPECT_EQ(layout(table, "Generales / "),
              (std::vector<std::string>{"-",
                                        "1. Actualizaciones",
                                        "-",
                                        "2. Módulos especiales de facturación",
                                        "-",
                                        "3. Categorias de Afiliados",
                                        "-",
                                        "4. Rangos de Resultados de Laboratorio",
                                        "-",
                                        "5. Coberturas. Importes Históricos de Facturacion",
                                        "-",
                                        "> 6. Utilidades",
                                        "6.1 Traspaso de Datos entre Centros",
                                        "6.2 Importación datos de pacientes provistos por Terceros Centros",
                                        "6.3 Exportación VOLUNTARIA de datos de Pacientes a Terceros Centros",
                                        "6.4 Numeradores",
                                        "6.5 Cumpleaños",
                                        "6.6 Parámetros",
                                        "6.7 Agregar Nombre en Cuerpo de Facturaciones Viejas",
                                        "6.8 Costos",
                                        "6.9 Recuperar Información de archivo de Exportación",
                                        "6.10 Recuperar información  de archivo de exportación Inc.55 al sistema",
                                        "6.11 Procesar Cabezal y Cuerpo de Facturacion",
                                        "6.12 Historiar Registros de Facturación",
                                        "6.13 Importación Evolución Pacientes (Información HC Externa)",
                                        "6.14 Remover Facturación Centro",
                                        "6.15 Red de Diálisis PAMI",
                                        "< 6. Utilidades",
                                        "-",
                                        "> 7. Sistema Contable",
                                        "7.1 Terceros",
                                        "7.2 Plan de Cuentas",
                                        "7.3 Comprobantes",
                                        "< 7. Sistema Contable",
                                        "-",
                                        "Tips Facturación Pami"}));
    // The separator after "< 8. Planilla Sesiones" still belongs to Otros Formularios, since it
    // comes before that sub-menu closes. The last two items follow with no separator between them.
    EXPECT_EQ(layout(table, "Pacientes / "),
              (std::vector<std::string>{"1. Altas / Bajas y Modificaciones",
                                        "-",
                                        "2. Abm - Pacientes Agudos",
                                        "-",
                                        "3. Abm Pacientes IOSFA - Consultas",
                                        "-",
                                        "> Otros Formularios ",
                                        "4. Impresión Masiva de la Documentación",
                                        "-",
                                        "5. Formulario de Paciente en Tránsito",
                                        "-",
                                        "6. Declaración Jurada de Bajas de Pacientes",
                                        "-",
                                        "7. Declaración Jurada Traslados Pacientes PROGRAMA FEDERAL INCLUIR SALUD",
                                        "-",
                                        "> 8. Planilla Sesiones",
                                        "8.1 Actualización Pacientes",
                                        "8.2 Realizar Planillas",
                                        "< 8. Planilla Sesiones",
                                        "-",
                                        "< Otros Formularios ",
                                        "-",
                                        "Informe Médico Mensual",
                                        "Seguimiento Nutricional"}));
    // Facturación ends inside CONTROL EMULACIÓN, so its closing line is produced by the final
    // unwinding loop of layout.
    EXPECT_EQ(
        layout(table, "Facturación / "),
        (std::vector<std::string>{"1. Generación", "-", "2. Vista diferencias distancias declaradas entre periodos",
                                  "-", "3. Integración de Datos - Incentivos de Calidad", "-",
                                  "4. Importación Validaciones SVI - Apross", "-", "> CONTROL EMULACIÓN",
                                  "Analiza Archivo Pre-Emulación Pami",
                                  "Reporte Datos Pre-Emulados relativos a la probabilidad de percepción de incentivos ",
                                  "< CONTROL EMULACIÓN"}));
}

// Menu path (joined by "|"), caption, how, target: every item of the table.
struct Item {
    // The menu path joined by "|", or empty for items placed directly on the menu bar.
    std::string menu;
    std::string caption;
    How how;
    std::string target;
};

// The table is built with "X" as the clinical-history name, which is why item 6.13 is expected as
// "(Información X)". The first test passes "HC Externa" instead.
TEST(MainMenu, EveryItemRunsItsProcedureTheWayItShould) {
    const std::vector<Item> expected = {
        {"&Archivos / ", "1. Centros", How::Start, "CENTROS"},
        {"&Archivos / ", "2. Unidades de Gestión Local (UGL)", How::Start, "UGLS"},
        {"&Archivos / ", "3. Mutuales / Coberturas", How::Start, "ABMMUTUALES"},
        {"&Archivos / ", "4. Mutuales - Importes Históricos de Facturación", How::Start, "MUTHISTORICOS"},
        {"&Archivos / ", "5. Profesionales", How::Call, "PROFESIONALES"},
        {"&Archivos / ", "6. NOMENCLADOR PAMI: Motivos de Emisión de OP", How::Start, "PAMIMOTEMISION"},
        {"&Archivos / ", "7. NOMENCLADOR PAMI: Prácticas a Transmitir", How::Start, "PAMIPRACTICAS"},
        {"&Archivos / ", "8. Ordenes de Prestacion - PAMI -", How::Start, "PAMIOPSAUT"},
        {"&Archivos / ", "9. Ciudades", How::Start, "CIUDAD"},
        {"&Archivos / ", "10. Salir y Realizar Copia de Seguridad", How::Call, "SALIRCOPIASEGURIDAD"},
        {"&Archivos / ", "11. Salir y Actualizar Tarvio", How::Call, "SALIRACTUALIZAR"},
        {"&Archivos / ", "12. Sa&lir", How::Standard, sh::kCloseFrame},
        {"Accesos /", "1. Impresora", How::Standard, sh::kPrinterSetup},
        {"Accesos /", "2. Usuarios", How::Start, "BROWSEUSUARIOS"},
        {"Accesos /", "4. Escritorio Remoto", How::RunNoWait, sh::kRemoteDesktop},
        {"Accesos /", "5. Cambio de Centro", How::Start, "SELECCIONCENTRO"},
        {"Generales / ", "1. Actualizaciones", How::Start, "ACTUALIZACIONES"},
        {"Generales / ", "2. Módulos especiales de facturación", How::Call, "ABMMODULOS"},
        {"Generales / ", "3. Categorias de Afiliados", How::Call, "CATEGORIAS"},
        {"Generales / ", "4. Rangos de Resultados de Laboratorio", How::Start, "ABMRANGOSLAB"},
        {"Generales / ", "5. Coberturas. Importes Históricos de Facturacion", How::Start, "VISTAMUTUALESPRE"},
        {"Generales / |6. Utilidades", "6.1 Traspaso de Datos entre Centros", How::Start, "CAMBIACODIGO"},
        {"Generales / |6. Utilidades", "6.2 Importación datos de pacientes provistos por Terceros Centros", How::Start,
         "IMPPACNUEVO"},
        {"Generales / |6. Utilidades", "6.3 Exportación VOLUNTARIA de datos de Pacientes a Terceros Centros",
         How::Start, "TRANSPACNUEVOCTRO"},
        {"Generales / |6. Utilidades", "6.4 Numeradores", How::Call, "BROWSENUMERADORES"},
        {"Generales / |6. Utilidades", "6.5 Cumpleaños", How::Start, "ABMCUMPLES"},
        {"Generales / |6. Utilidades", "6.6 Parámetros", How::Start, "BROWSEPARAMETROS"},
        {"Generales / |6. Utilidades", "6.7 Agregar Nombre en Cuerpo de Facturaciones Viejas", How::Start,
         "ACTNOMBRESFACTURACION"},
        {"Generales / |6. Utilidades", "6.8 Costos", How::Call, "SISTEMACOSTOS"},
        {"Generales / |6. Utilidades", "6.9 Recuperar Información de archivo de Exportación", How::Start,
         "RECUPERAINFO"},
        {"Generales / |6. Utilidades", "6.10 Recuperar información  de archivo de exportación Inc.55 al sistema",
         How::Start, "RECUPERAINC55"},
        {"Generales / |6. Utilidades", "6.11 Procesar Cabezal y Cuerpo de Facturacion", How::Start, "BUSCAHUERFANOS"},
        {"Generales / |6. Utilidades", "6.12 Historiar Registros de Facturación", How::Start, "HISTORIARFACTURACION"},
        {"Generales / |6. Utilidades", "6.13 Importación Evolución Pacientes (Información X)", How::Start,
         "IMP_EVO_HC"},
        {"Generales / |6. Utilidades", "6.14 Remover Facturación Centro", How::Start, "REMOVERFACCENTRO"},
        {"Generales / |6. Utilidades", "6.15 Red de Diálisis PAMI", How::Start, "REDPAMI"},
        {"Generales / |7. Sistema Contable", "7.1 Terceros", How::Start, "ABMTERCEROS"},
        {"Generales / |7. Sistema Contable", "7.2 Plan de Cuentas", How::Start, "ABMPLANCTA"},
        {"Generales / |7. Sistema Contable", "7.3 Comprobantes", How::Start, "ABMCOMPROBANTES"},
        {"Generales / ", "Tips Facturación Pami", How::Start, "TIPSFACTURACIONPAMI"},
        {"Pacientes / ", "1. Altas / Bajas y Modificaciones", How::Start, "PACIENTES"},
        {"Pacientes / ", "2. Abm - Pacientes Agudos", How::Start, "PACIENTESAGUDOS"},
        {"Pacientes / ", "3. Abm Pacientes IOSFA - Consultas", How::Start, "CONSULTASIOSFA"},
        {"Pacientes / |Otros Formularios ", "4. Impresión Masiva de la Documentación", How::Start, "WINPERIODOIMPMAS"},
        {"Pacientes / |Otros Formularios ", "5. Formulario de Paciente en Tránsito", How::Start, "BROWSEOPT"},
        {"Pacientes / |Otros Formularios ", "6. Declaración Jurada de Bajas de Pacientes", How::Start,
         "DECLARACIONBAJAS"},
        {"Pacientes / |Otros Formularios ", "7. Declaración Jurada Traslados Pacientes PROGRAMA FEDERAL INCLUIR SALUD",
         How::Start, "WINTRASPTESPFIS"},
        {"Pacientes / |Otros Formularios |8. Planilla Sesiones", "8.1 Actualización Pacientes", How::Start,
         "PLANILLASESIONES"},
        {"Pacientes / |Otros Formularios |8. Planilla Sesiones", "8.2 Realizar Planillas", How::Start,
         "MOVPLANILLASES"},
        {"Pacientes / ", "Informe Médico Mensual", How::Start, "BROWINFMEDMENSUAL"},
        {"Pacientes / ", "Seguimiento Nutricional", How::Start, "VISTANUTRICIONAL"},
        {"Facturación / ", "1. Generación", How::Start, "FACTURA"},
        {"Facturación / ", "2. Vista diferencias distancias declaradas entre periodos", How::Start, "CONTROLTRASLADOS"},
        {"Facturación / ", "3. Integración de Datos - Incentivos de Calidad", How::Start, "BROWSEINC"},
        {"Facturación / ", "4. Importación Validaciones SVI - Apross", How::Start, "IMPORTASVI"},
        {"Facturación / |CONTROL EMULACIÓN", "Analiza Archivo Pre-Emulación Pami", How::Start, "ANALIZAEMULA"},
        {"Facturación / |CONTROL EMULACIÓN",
         "Reporte Datos Pre-Emulados relativos a la probabilidad de percepción de incentivos ", How::Start,
         "INFORMECALIDAD"},
        {"Informes / ", "1. Reportes de Pacientes", How::Start, "WINREPPACIENTES"},
        {"Informes / ", "2. DRI (en blanco)", How::Start, "DRIBLANCO"},
        {"Informes / ", "3. Impresión Individual Historicos (Laboratorio)", How::Start, "WINHISTORICOLABORATORIO"},
        {"Informes / ", "4. Vista Históricos de Laboratorio", How::Start, "HISTORICODELABORATORIO"},
        {"Informes / ", "5. Reporte Traslados", How::Start, "REPORTETRASLADOS"},
        {"Informes / ", "6. Pacientes Facturados (Entre periodos)", How::Start, "WINPTESFACTURADOS"},
        {"Informes / ", "Informes Estadísticos", How::Start, "WININFOESTADISTICOS"},
        {"Informes / ", "Reporte Pacientes de Baja", How::Start, "WINREPMBPTES"},
        {"Informes / ", "Reporte Altas-Bajas de Pacientes", How::Start, "REPALTASYBAJASPTES"},
        {"", "Trazabilidad de Medicamentos / ", How::RunWait, sh::kDrugTraceability},
        {"", "Navegador Web / ", How::RunNoWait, sh::kWebBrowser},
        {"", "Preguntas Frecuentes", How::Start, "ABMAYUDAS"},
    };
    std::vector<Item> actual;
    // Separators are dropped and the path parts are joined with "|", so the result lines up
    // one-to-one with expected in table order.
    for (const auto& e : sh::mainMenu("X")) {
        if (e.how == How::Separator) continue;
        std::string menu;
        for (const auto& p : e.path) menu += (menu.empty() ? "" : "|") + p;
        actual.push_back({menu, e.caption, e.how, e.target});
    }
    // The size is asserted first so the indexed loop stays in bounds. Failures are tagged by index
    // for position fields and by caption for how and target.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].menu, expected[i].menu) << i;
        EXPECT_EQ(actual[i].caption, expected[i].caption) << i;
        EXPECT_EQ(actual[i].how, expected[i].how) << expected[i].caption;
        EXPECT_EQ(actual[i].target, expected[i].target) << expected[i].caption;
    }
}

TEST(MainMenu, StatusTextsAndToolbar) {
    // Keyed by caption, and only entries with a non-empty status tip are kept, so exactly these
    // two items may carry one.
    std::map<std::string, std::string> tips;
    for (const auto& e : sh::mainMenu("X"))
        if (!e.statusTip.empty()) tips[e.caption] = e.statusTip;
    EXPECT_EQ(tips, (std::map<std::string, std::string>{{"12. Sa&lir", "Exit this application"},
                                                        {"1. Impresora", "Setup Printer"}}));

    std::vector<std::pair<std::string, std::string>> buttons;
    // Toolbar buttons are compared in order as (caption, procedure) pairs. Their captions differ
    // from the menu captions that run the same procedures.
    for (const auto& b : sh::toolbarButtons()) buttons.emplace_back(b.caption, b.procedure);
    EXPECT_EQ(buttons,
              (std::vector<std::pair<std::string, std::string>>{{"PACIENTES", "PACIENTES"},
                                                                {"INTEGRACIÓN DE DATOS", "BROWSEINC"},
                                                                {"FACTURACIÓN", "FACTURA"},
                                                                {"INFORMES ESTADÍSTICOS", "WININFOESTADISTICOS"}}));
}

TEST(MenuPrograms, RemoteDesktopBrowserAndTraceability) {
    // The fields are traceability, browser and clinical-history name. The remote-desktop field is
    // omitted, so it keeps its default, which is expected to launch as "anydesk".
    sh::ProgramSettings settings{"Trazar.exe", "/usr/bin/navegador", ""};

    auto remote = sh::menuProgram(sh::kRemoteDesktop, settings, 27);
    ASSERT_TRUE(remote);
    // "anydesk" is the expected program name, with no arguments and no waiting.
    EXPECT_EQ(remote->program, "anydesk");
    EXPECT_TRUE(remote->args.empty());
    EXPECT_EQ(remote->wait, rt::process::Wait::No);

    auto trace = sh::menuProgram(sh::kDrugTraceability, settings, 27);
    ASSERT_TRUE(trace);
    // The configured "Trazar.exe" is expected as "trazar". The browser path, by contrast, is
    // expected unchanged.
    EXPECT_EQ(trace->program, "trazar");
    // The centre number given to menuProgram, 27, becomes the only argument. The menu waits for
    // this program to finish.
    EXPECT_EQ(trace->args, std::vector<std::string>{"27"});
    EXPECT_EQ(trace->wait, rt::process::Wait::Yes);

    auto browser = sh::menuProgram(sh::kWebBrowser, settings, 27);
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->program, "/usr/bin/navegador");
    EXPECT_EQ(browser->wait, rt::process::Wait::No);

    // With browser or traceability left empty, no launch is produced. The remote desktop is not
    // checked here because its default still applies.
    EXPECT_FALSE(sh::menuProgram(sh::kWebBrowser, {}, 27));
    EXPECT_FALSE(sh::menuProgram(sh::kDrugTraceability, {}, 27));
}

TEST(MainMenu, WithoutAClinicalHistorySystemItemSixThirteenNamesNone) {
    // With an empty clinical-history name, the caption ends without a parenthesised name. If no
    // entry has this target, the loop checks nothing.
    for (const auto& e : sh::mainMenu("")) {
        if (e.target != "IMP_EVO_HC") continue;
        EXPECT_EQ(e.caption, "6.13 Importación Evolución Pacientes");
    }
}

// A program item that cannot run says what is missing and where it is set.
TEST(MenuPrograms, AProgramThatCannotRunIsExplained) {
    // While scoped is alive, messages shown by the code are recorded in messages instead of being
    // displayed.
    rt::ScriptedMessages messages;
    rt::ScopedMessageService scoped(messages);
    struct Case {
        const char* target;
        sh::ProgramSettings settings;
        // starts is what the fake launcher reports. runs is how many times the launcher must be
        // called.
        bool starts;
        int runs;
        std::string says;  // empty: nothing is said
    };
    // The fields follow the order traceability, browser, clinical-history name, remote desktop. In
    // none, the remote desktop is explicitly empty, overriding its default.
    const sh::ProgramSettings named{"trazar", "navegador", "", "escritorio"};
    const sh::ProgramSettings none{"", "", "", ""};
    // Unconfigured programs are reported without calling the launcher (runs 0). A launch that
    // fails is reported with the configured name in quotes and the launcher's error text. A
    // successful launch stays silent. "|" separates the two parts of each text.
    const std::vector<Case> cases = {
        {sh::kDrugTraceability, none, true, 0,
         "No se ha configurado el programa de trazabilidad de medicamentos.|Se indica en el archivo tarvio.ini de la "
         "carpeta del programa, sección [Programas], entrada Trazabilidad."},
        {sh::kWebBrowser, none, true, 0,
         "No se ha configurado el navegador web.|Se indica en el archivo tarvio.ini "
         "de la carpeta del programa, sección [Programas], entrada Navegador."},
        {sh::kRemoteDesktop, none, true, 0,
         "No se ha configurado el programa de escritorio remoto.|Se indica en el "
         "archivo tarvio.ini de la carpeta del programa, sección [Programas], "
         "entrada EscritorioRemoto."},
        {sh::kRemoteDesktop, named, false, 1,
         "No se pudo iniciar el programa de escritorio remoto \"escritorio\" (no encontrado).|Se indica en el archivo "
         "tarvio.ini de la carpeta del programa, sección [Programas], entrada EscritorioRemoto."},
        {sh::kWebBrowser, named, true, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Messages accumulate across cases, so each case is judged against the count taken before
        // it.
        const auto before = messages.shown().size();
        int runs = 0;
        // The lambda stands in for process start. It counts calls and reports success, or failure
        // with the error "no encontrado".
        sh::runMenuProgram(c.target, c.settings, 27, [&](const sh::ProgramLaunch&) {
            ++runs;
            rt::process::RunResult r;
            r.started = c.starts;
            if (!c.starts) r.error = "no encontrado";
            return r;
        });
        EXPECT_EQ(runs, c.runs);
        if (c.says.empty()) {
            EXPECT_EQ(messages.shown().size(), before);
        } else {
            ASSERT_EQ(messages.shown().size(), before + 1);
            EXPECT_EQ(messages.last().text, c.says);
            EXPECT_EQ(messages.last().icon, rt::Icon::Exclamation);
        }
    }
}

TEST(MenuPrograms, SettingsComeFromTheProgramFolder) {
    testing_support::TempFolder folder;
    // The section and key are written in lowercase, and the browser line has spaces around "=".
    // Matching is therefore expected to ignore case and trim spaces, while the message texts spell
    // [Programas].
    std::ofstream(folder / "tarvio.ini") << "[programas]\nTrazabilidad=trazar\nnavegador = firefox\n"
                                            "HistoriaClinica=Clínica Uno\n";
    auto s = sh::loadProgramSettings(folder.path());
    EXPECT_EQ(s.traceability, "trazar");
    EXPECT_EQ(s.browser, "firefox");
    EXPECT_EQ(s.clinicalHistoryName, "Clínica Uno");

    // The file has no remote-desktop entry, so the default applies.
    EXPECT_EQ(s.remoteDesktop, "AnyDesk.exe") << "the remote-desktop tool has its default";

    testing_support::TempFolder empty;
    // With no tarvio.ini at all, the browser stays empty, so the menu would explain it as
    // unconfigured.
    EXPECT_EQ(sh::loadProgramSettings(empty.path()).browser, "");
}

}  // namespace
