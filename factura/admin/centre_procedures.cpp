/*
 * Builds and runs the menu's centre windows, each only after the administrator's right is granted.
 * Each window is a CodeWindowDecl of texts, code entries and buttons whose actions read the typed
 * codes and report through s.progress. The purge and copy actions first take a ZIP backup of the
 * data folder, named by the step. The rebuild window shares one InvoiceRebuild across its three
 * buttons, so transfer, removal and recovery act on the same object in whatever order they are
 * pressed.
 */
#include "factura/admin/centre_procedures.h"

#include <string>

#include "companions/global/logon.h"
#include "factura/admin/admin_backup.h"
#include "factura/admin/admin_doors.h"
#include "factura/admin/centre_copy.h"
#include "factura/admin/centre_purge.h"
#include "factura/admin/invoice_rebuild.h"
#include "matriz/centres/centres.h"
#include "records/centros.h"
#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/end_window.h"
// Qt after the storage headers.
#include "factura/admin/code_window_view.h"

namespace factura::admin {

namespace {

// The data folder is the global path after rt::clip.
std::filesystem::path dataFolder() { return std::string(rt::clip(GLO::PathArchivos)); }

// The administrator's right, asked once as the window opens.
bool administrator() {
    // A nonzero ChkPass_ grants the right; every entry point checks it before any window opens.
    if (ChkPass_(kAdminDoor, 0) != 0) return true;
    return false;
}

// The counter is reset to 0 first, so a second purge in the same window starts from zero; the
// result and messages are left to purgeCentre.
void purge(PurgeKind kind, short centre, const std::function<void(long)>& progress) {
    PurgeAsk ask;
    ask.typed = typedAnswer;
    ask.backup = [] { return backUpBefore(dataFolder(), "ANTES-DE-ELIMINAR"); };
    ask.counted = progress;
    progress(0);
    (void)purgeCentre(kind, centre, ask);
}

// A centre code looked up in Centros through the centres' list, its name beside it.
CodeField centreField(const char* prompt) {
    const auto& CEN = rec::Centros();
    return {prompt, sh::browse::Lookup{&CEN, CEN.KeyCodigo, CEN.CODIGOCENTRO, CEN.NOMBREEST, matriz::CENTROS}};
}

}  // namespace

// Both buttons read the same code entry, codes.at(0).
void REMOVERFACCENTRO() {
    if (!administrator()) return;
    CodeWindowDecl d;
    d.caption = "ELIMINACIÓN FACTURACIÓN";
    d.texts = {"ESTE PROCESO ELIMINARÁ TODA LA FACTURACIÓN EMITIDA POR EL CENTRO ESPECIFICADO.",
               "IMPOSIBLE SU RECUPERACIÓN UNA VEZ REALIZADO EL PROCESO !!!!"};
    d.codes = {{"Código del Centro sobre el cual desea eliminar la facturación:"}};
    d.progressPrompt = "Registros Procesados:";
    d.actions = {{"Eliminar Pacientes del Centro",
                  [](CodeWindowState& s) { purge(PurgeKind::Patients, s.codes.at(0), s.progress); }},
                 {"Eliminar Facturación Centro",
                  [](CodeWindowState& s) { purge(PurgeKind::Invoices, s.codes.at(0), s.progress); }}};
    runCodeWindow(std::move(d));
}

void CAMBIACODIGO() {
    if (!administrator()) return;
    runCodeWindow(centreCopyWindow());
}

CodeWindowDecl centreCopyWindow() {
    CodeWindowDecl d;
    d.caption = "Traspaso de Datos entre Centros";
    d.texts = {"Ud. necesita traspasar listado de Pacientes ..."};
    d.codes = {centreField("Desde Centro:"), centreField("Hasta Centro:")};
    d.progressPrompt = "Pacientes copiados:";
    d.actions = {{"  Actualizar", [](CodeWindowState& s) {
                      // A missing code takes the focus back to its entry.
                      if (s.codes.at(0) == 0 || s.codes.at(1) == 0) s.focus = s.codes.at(0) == 0 ? 0 : 1;
                      const CentreCopy copy =
                          copyCentre(s.codes.at(0), s.codes.at(1), typedAnswer,
                                     [] { return backUpBefore(dataFolder(), "ANTES-DE-COPIAR"); }, s.progress);
                      // A refused or failed copy has already shown its message, so only a copy
                      // that ran shows the outcome.
                      if (copy.copied >= 0) rt::message(copyOutcome(copy));
                  }}};
    return d;
}

void WINTRANSFACTURA() {
    // Emptying the invoice files is the administrator's, though the window names no right.
    if (!administrator()) return;
    // Both globals are zeroed before the window and GlobalResponse is set to 2 once it closes.
    GlobalRequest = 0;
    GlobalResponse = 0;
    // The shared pointer lets each button's lambda hold the same rebuild.
    auto rebuild = std::make_shared<InvoiceRebuild>(dataFolder());
    // An abort rolls back and ends the window.
    const auto step = [](StepEnd end) {
        // Any other end leaves the window open for the next button.
        if (end == StepEnd::Aborted) throw rt::EndWindow{};
    };
    CodeWindowDecl d;
    d.caption = "Reconstrucción de Facturación";
    d.texts = {"Este Proceso hace lo siguiente:",
               "1. Transfiere Cabezal y Cuerpo de Exportación de Facturación a temporales. Boton TRANSFERIR A "
               "TEMPORAL.",
               "2. Eliminar los archivos:  FacCD13.tps y FacCabC.tps",
               "3. RECUPERAR DE LOS TEMPORALES LA INFORMACIÓN. Botón: RECUPERAR", "4. LISTO"};
    d.progressPrompt = "Registros Leídos: ";
    d.actions = {
        {"TRANSFERIR A TEMPORAL ", [rebuild, step](CodeWindowState& s) { step(rebuild->transfer(s.progress)); }},
        {"Eliminar: FacCD13.tps y FacCabC.tps", [rebuild, step](CodeWindowState&) { step(rebuild->removeLive()); }},
        {"RECUPERAR", [rebuild, step](CodeWindowState& s) { step(rebuild->recover(s.progress)); }}};
    d.exitText = "SALIR";
    runCodeWindow(std::move(d));
    GlobalResponse = 2;
}

}  // namespace factura::admin
