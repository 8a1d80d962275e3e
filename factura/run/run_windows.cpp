/*
 * Provides the base RunWindows used when a run has no billing window. Each notice shows its
 * headline as a plain message through the message service. Each choice window shows standard
 * warning 6 with its own name and leaves a cancelled or unchanged answer in the run variables.
 * Callers therefore read the same RunVariables fields whether a real window answered or this base
 * did. plainRunWindows hands out one shared instance of the base.
 */
#include "factura/run/run_windows.h"

#include "factura/run/billing_prompts.h"

#include "factura/procedures/apross/svi_control.h"
#include "records/globals.h"

#include "runtime/messages/message_service.h"
#include "runtime/values/picture.h"
#include "shared/warnings/standard_warning.h"

namespace factura {

namespace {
// Only the window's headline is shown; the rest of the window's content has no counterpart here.
void notice(const char* headline) { rt::message(headline); }
}  // namespace

void RunWindows::WINCOMPGENERADO() { notice("PROCESO FINALIZADO"); }
void RunWindows::WINPACIENTESBAJA() { notice("ATENCIÓN!"); }
void RunWindows::INFOBAJA() { notice("MUY IMPORTANTE  !!!   EVITE DÉBITOS"); }
void RunWindows::MUESTRAMENSAJEDIRECCION() { notice("EVITE DÉBITOS"); }
void RunWindows::WINAVISO5254() { notice("ATENCIÓN  !!"); }
void RunWindows::WINTRASLADOSPROFE() {
    notice("AL MOMENTO DE FACTURAR SE RECOMIENDA VERIFICAR LOS KMS. DECLARADOS....");
}
void RunWindows::WINNOOLVIDAR() { rt::message(noticeMessage(noticeText(Notice::NoOlvidar))); }
void RunWindows::WINFACTURAGENERADO() { notice("FACTURA GENERADA - INICIANDO ARMADO ARCHIVO BASE DE EMULACIÓN"); }
void RunWindows::WINEMUGENERADO() { notice("PROCESO FINALIZADO ...ARCHIVO DE EMULACIÓN GENERADO"); }
// The copy path is cut to 120 characters and the total is formatted with picture @n_5; the '|'
// characters separate the message's parts.
void RunWindows::TOTALPACEMULADOS(double total, const std::string& copyPath) {
    rt::message("Se ha generado un archivo de PRE-EMULACIÓN DE FACTURACIÓN  !!|Su ubicación física es:|" +
                copyPath.substr(0, 120) + "|TOTAL OPs PRE-EMULADAS: " + rt::format(total, "@n_5"));
}
void RunWindows::WINTOTALPTESFACTURADOS(double total) {
    rt::message("TOTAL PACIENTES FACTURADOS: " + rt::format(total, "@n_5"));
}
// Counts the findings of the current centre, GLO::Cuenta, through the APROSS SVI control.
long RunWindows::sviFindings() { return apross::countFindings(GLO::Cuenta); }

void RunWindows::INFORMESSVI() { sh::STANDARDWARNING(6, "INFORMESSVI"); }
void RunWindows::WINSINOBSERVACIONES() { notice("SVIs .. SIN OBSERVACIONES"); }

void RunWindows::CARGACOMPLEMENTOS(RunVariables& vars, long, int, int) {
    // Cleared before the warning, so the caller always sees the patient choice as not accepted.
    vars.complementoElegido = 0;
    sh::STANDARDWARNING(6, "CARGACOMPLEMENTOS");
}

void RunWindows::WINFAMB(RunVariables& vars) {
    // gloCobertura 0 reads as an unconfirmed fund; pacientesMarcados is left as it was.
    vars.gloCobertura = 0;
    sh::STANDARDWARNING(6, "WINFAMB");
}

void RunWindows::WINDECIDEFACTURAR(RunVariables& vars) {
    // opcionFacturar 0 is the cancelled answer, so the caller bills nothing.
    vars.opcionFacturar = 0;
    sh::STANDARDWARNING(6, "WINDECIDEFACTURAR");
}

void RunWindows::WINDECIDEFACTURARP(RunVariables& vars) {
    vars.opcionFacturar = 0;
    sh::STANDARDWARNING(6, "WINDECIDEFACTURARP");
}

// Without the window the date on record stands.
void RunWindows::CAMBIAFECHAS(RunVariables& vars, long, long date, const std::string&) {
    sh::STANDARDWARNING(6, "CAMBIAFECHAS");
    // The date passed in comes back unchanged; for example, a record date of day N leaves
    // nuevaFecha at N.
    vars.nuevaFecha = date;
}

// A function-local static, built on the first call and shared by every later caller.
RunWindows& plainRunWindows() {
    static RunWindows windows;
    return windows;
}

}  // namespace factura
