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
// Qt after the storage headers.
#include "factura/admin/centre_window.h"

namespace factura::admin {

namespace {

std::filesystem::path reports() { return std::filesystem::path(std::string(rt::clip(GLO::PathArchivos))) / "REPORTES"; }

int ask(const char* captions, const std::string& text, const char* title, int buttons, int byDefault) {
    return rt::relabelledMessage(captions, text, title, rt::Icon::Question, buttons, byDefault);
}

}  // namespace

void LISTAPACIENTES(std::uint8_t code, short coverage) {
    sh::LOADDISPLAYSTRINGS("CPCSRPTS.INI", "", "Vista Previa", "Desea efectuar una vista previa del Reporte ? ");
    PatientReport report(code, coverage, rt::today());
    GlobalResponse = sh::runReport(report, report.layout(), sh::displayStrings());
    const auto& lines = report.fileLines();
    if (lines.empty()) return;  // cancelled at the preview question
    if (report.patients() <= 0) {
        rt::message(kNoPatients);
        return;
    }
    const auto folder = reports();
    std::error_code ec;
    if (std::filesystem::exists(folder / "Pacientes.txt", ec)) {
        rt::beep();
        if (ask(",&Si,,,,,,", "Existe un archivo bajo el Nombre Pacientes..|DESEA SOBREESCRIBIR", "ATENCION",
                rt::ButtonYes + rt::ButtonNo, rt::ButtonYes) != rt::ButtonYes) {
            rt::message("SE HA GENERADO UN ARCHIVO DE NOMBRE: Pacientes.txt para ser exportado a EXCEL en la "
                        "siguiente dirección: " + folder.string());
            return;
        }
    }
    if (!writePatientsFile(folder, lines)) {
        rt::message("Error al generar archivo TXT de exportación a Excel ...");
        return;
    }
    rt::message("SE HA GENERADO UN ARCHIVO DE NOMBRE: Pacientes.txt para ser exportado a EXCEL en la siguiente "
                "dirección: " + folder.string());
}

int printPatients(int option, short coverage) {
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
        if (a == rt::ButtonAbort) option = 5;
        else if (a == rt::ButtonRetry) option = 6;
        else if (a != rt::ButtonIgnore) return 0;
    } else if (option == 7) {
        if (ask(",,,ABORTAR,,CONTINUAR,,",
                "Si Ud. posee registrados pacientes como CRÓNICOS |que NO PERTENECEN a este Centro y NO DESEA que se "
                "muestren en la impresión dirijase al MODULO ESPECIAL DE FACTURACIÓN de c/u de estos pacientes e "
                "indique que el PACIENTE NO PERTENECE A ESTE CENTRO ..",
                "ATENCIÓN !!", rt::ButtonAbort + rt::ButtonIgnore, rt::ButtonAbort) == rt::ButtonAbort)
            return 0;
        const int a = ask(",SI,NO,,,,,", "Ud. desea imprimir sólo Pacientes Crónicos?", "ATENCIÓN!",
                          rt::ButtonYes + rt::ButtonNo, rt::ButtonYes);
        if (a == rt::ButtonYes) option = 8;
        else if (a == rt::ButtonNo) option = 9;
        else return 0;
    }
    LISTAPACIENTES(static_cast<std::uint8_t>(option), coverage);
    return option;
}

void WINREPPACIENTES() {
    std::error_code ec;
    std::filesystem::create_directories(reports(), ec);  // no shell between
    if (!std::filesystem::is_directory(reports(), ec)) rt::message("Error al crear carpeta REPORTES ...");
    CentreWindowDecl d;
    d.caption = "Reportes de Pacientes";
    d.codePrompts = {"Cobertura:"};
    d.choicePrompt = "Imprime:";
    d.choices = {{" Activos", 1}, {"Activos (Marcados para facturar)", 7}, {" De baja", 2}, {" Autorizados", 3}, {" Todos", 4}};
    d.chosen = 4;
    d.actions = {{"Imprimir", [](const std::vector<short>& c, const auto&) { (void)printPatients(c.at(1), c.at(0)); }}};
    runCentreWindow(std::move(d));
}

}  // namespace factura::admin
