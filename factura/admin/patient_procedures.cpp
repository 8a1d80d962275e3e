/*
 * Runs the menu's patients report and its export. WINREPPACIENTES makes the REPORTES folder under
 * GLO::PathArchivos and opens a window with a coverage lookup and five options. Its "Imprimir"
 * goes through printPatients, which asks the questions options 3 and 7 need and turns them into
 * codes 5, 6, 8 or 9. LISTAPACIENTES then runs a PatientReport with the preview strings and passes
 * the lines it gathered to offerPatientsFile. That function asks before overwriting Pacientes.txt
 * and explains how to open the file in a spreadsheet.
 */
#include "factura/admin/patient_procedures.h"

#include <filesystem>
#include <string>

#include "factura/admin/patient_list.h"
#include "factura/admin/patient_report.h"
#include "runtime/values/date.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/run_report.h"
#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/fixed_string.h"
#include "matriz/insurers/coverages.h"
#include "records/mutuales.h"
// Qt after the storage headers.
#include "factura/admin/code_window_view.h"

namespace factura::admin {

namespace {

// Built on each call from GLO::PathArchivos, so a change of data folder is followed.
std::filesystem::path reports() { return std::filesystem::path(std::string(rt::clip(GLO::PathArchivos))) / "REPORTES"; }

int ask(const char* captions, const std::string& text, const char* title, int buttons, int byDefault) {
    return rt::relabelledMessage(captions, text, title, rt::Icon::Question, buttons, byDefault);
}

}  // namespace

std::string spreadsheetSteps(const std::string& where) {
    // Each step is a "|"-separated segment of one message, with the folder and the file name
    // inserted.
    return std::string("Para transformar el archivo generado en un archivo EXCEL|Siga los siguientes pasos:|1. Abra "
                       "EXCEL|2. Haga click en Archivo y luego Abrir|3. Especifique como tipo de Archivo: Todos|4. "
                       "Dirijase a la Carpeta: ") +
           where + "|5. Busque el archivo de Nombre: " + kPatientsFile +
           "|6. Al intentar abrirlo EXCEL le pedirá algunos datos" + "|7. Cliclee donde dice: Delimitados" +
           "|8. Origen de archivo: Windows(ANSI)" + "|9. Click sobre el botón:  Siguiente" +
           "|10. Luego Destilde donde dice Tabulación " + "|11. TILDE donde dice Punto y Coma" +
           "|12. Click en Finalizar" + "|13. Guarde el Archivo" + "|14. Seleccione como Tipo de Archivo: " +
           "|       Libro de Microsoft Excel (XLS)" + "|15. Click en guardar" + "|16. LISTO";
}

void LISTAPACIENTES(std::uint8_t code, short coverage) {
    // The preview strings are loaded before the run, so runReport gets them from displayStrings.
    sh::LOADDISPLAYSTRINGS("CPCSRPTS.INI", "", "Vista Previa", "Desea efectuar una vista previa del Reporte ? ");
    PatientReport report(code, coverage, rt::today());
    // The run's response is kept in GlobalResponse; the file is offered only from the lines the
    // report returns afterwards.
    GlobalResponse = sh::runReport(report, report.layout(), sh::displayStrings());
    const auto& lines = report.fileLines();
    if (lines.empty()) return;  // cancelled at the preview question
    offerPatientsFile(reports(), lines, report.patients());
}

void offerPatientsFile(const std::filesystem::path& folder, const std::vector<std::string>& lines, long patients) {
    // With no patients nothing is written, and an existing file is left alone.
    if (patients <= 0) {
        rt::message(kNoPatients);
        return;
    }
    std::error_code ec;
    bool write = true;
    if (std::filesystem::exists(folder / kPatientsFile, ec)) {
        rt::beep();
        // Only an existing file raises the question; otherwise write stays true.
        write = ask(",&Si,,,,,,", "Existe un archivo bajo el Nombre Pacientes..|DESEA SOBREESCRIBIR", "ATENCION",
                    rt::ButtonYes + rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes;
    }
    // Answering No keeps the old file, which the clerk is still told how to open.
    if ((write && !writePatientsFile(folder, lines)) || !std::filesystem::exists(folder / kPatientsFile, ec)) {
        rt::message("Error al generar archivo TXT de exportación a Excel ...");
        return;
    }
    rt::message(std::string(kGeneratedFile) + folder.string());
    rt::beep();
    rt::relabelledMessage("Cerrar,,,,,,,", spreadsheetSteps(folder.string()), "ATENCION !!", rt::Icon::None,
                          rt::ButtonOk, rt::ButtonOk);
}

int printPatients(int option, short coverage) {
    // A zero coverage lists every coverage, so the clerk must confirm first; any answer but Yes
    // stops with 0.
    if (coverage == 0) {
        rt::beep();
        if (ask(",&Si,,,,,,",
                "Al NO ingresar cobertura alguna se imprimirá |un resumen de pacientes de TODAS las|coberturas|" +
                    std::string(101, ' ') + "|DESEA CONTINUAR",
                "Atencion  !!", rt::ButtonYes + rt::ButtonNo, rt::ButtonYes) != rt::ButtonYes)
            return 0;
    }
    if (option == 3) {
        const int a = ask(",,,Opción A,Opción B,Opción C,Abortar,",
                          "Ud desea imprimir pacientes con Código|de facturación:||Opción A:  Solo Pacientes de "
                          "Alta|Opción B:  Solo Paciente de Baja|Opción C:  Incluir Pacientes de Alta y Baja",
                          "ATENCION !!", rt::ButtonAbort + rt::ButtonRetry + rt::ButtonIgnore + rt::ButtonCancel,
                          rt::ButtonAbort);
        // ButtonAbort gives code 5 and ButtonRetry gives 6; ButtonIgnore keeps 3, which lists both
        // states. Any other answer stops.
        if (a == rt::ButtonAbort) option = 5;
        else if (a == rt::ButtonRetry) option = 6;
        else if (a != rt::ButtonIgnore) return 0;
    } else if (option == 7) {
        // Only ButtonAbort stops here; the other answer goes on to the chronic question.
        if (ask(",,,ABORTAR,,CONTINUAR,,",
                "Si Ud. posee registrados pacientes como CRÓNICOS |que NO PERTENECEN a este Centro y NO DESEA que se "
                "muestren en la impresión dirijase al MODULO ESPECIAL DE FACTURACIÓN de c/u de estos pacientes e "
                "indique que el PACIENTE NO PERTENECE A ESTE CENTRO ..",
                "ATENCIÓN !!", rt::ButtonAbort + rt::ButtonIgnore, rt::ButtonAbort) == rt::ButtonAbort)
            return 0;
        const int a = ask(",SI,NO,,,,,", "Ud. desea imprimir sólo Pacientes Crónicos?", "ATENCIÓN!",
                          rt::ButtonYes + rt::ButtonNo, rt::ButtonYes);
        // Yes gives 8 (chronic patients only) and No gives 9; any other answer stops.
        if (a == rt::ButtonYes) option = 8;
        else if (a == rt::ButtonNo) option = 9;
        else return 0;
    }
    // Options 1, 2 and 4 reach this call unchanged.
    LISTAPACIENTES(static_cast<std::uint8_t>(option), coverage);
    return option;
}

CodeWindowDecl patientListWindow() {
    const auto& MUT = rec::Mutuales();
    CodeWindowDecl d;
    d.caption = "Reportes de Pacientes";
    d.codes = {{"Cobertura:", sh::browse::Lookup{&MUT, MUT.KeyCodigoMutual, MUT.CODIGO, MUT.NOMBRE, matriz::ABMMUTUALES}}};
    d.choicePrompt = "Imprime:";
    d.choices = {{" Activos", 1}, {"Activos (Marcados para facturar)", 7}, {" De baja", 2}, {" Autorizados", 3}, {" Todos", 4}};
    d.chosen = 4;
    // The option a question settled on (5, 6, 8 or 9) stays for the next print.
    d.actions = {{"Imprimir", [](CodeWindowState& s) {
                      // Example: choosing 3 and then "Opción A" stores 5, so the next "Imprimir"
                      // lists code 5 without asking again.
                      if (const int settled = printPatients(s.chosen, s.codes.at(0)); settled != 0) s.chosen = short(settled);
                  }}};
    return d;
}

void WINREPPACIENTES() {
    std::error_code ec;
    // Errors are ignored here and judged by the is_directory test that follows; the window opens
    // even when the folder is missing.
    std::filesystem::create_directories(reports(), ec);  // no shell between
    if (!std::filesystem::is_directory(reports(), ec)) rt::message("Error al crear carpeta REPORTES ...");
    runCodeWindow(patientListWindow());
}

}  // namespace factura::admin
