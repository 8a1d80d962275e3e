#include "factura/admin/centre_procedures.h"

#include <string>

#include "companions/global/logon.h"
#include "factura/admin/admin_backup.h"
#include "factura/admin/admin_doors.h"
#include "factura/admin/centre_copy.h"
#include "factura/admin/centre_purge.h"
#include "factura/admin/invoice_rebuild.h"
#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/fixed_string.h"
// Qt after the storage headers.
#include "factura/admin/centre_window.h"

namespace factura::admin {

namespace {

std::filesystem::path dataFolder() { return std::string(rt::clip(GLO::PathArchivos)); }

// The administrator's right, asked once as the window opens.
bool administrator() {
    if (ChkPass_(kAdminDoor, 0) != 0) return true;
    return false;
}

void purge(PurgeKind kind, short centre, const std::function<void(long)>& progress) {
    PurgeAsk ask;
    ask.typed = typedAnswer;
    ask.backup = [] { return backUpBefore(dataFolder(), "ANTES-DE-ELIMINAR"); };
    ask.counted = progress;
    progress(0);
    (void)purgeCentre(kind, centre, ask);
}

}  // namespace

void REMOVERFACCENTRO() {
    if (!administrator()) return;
    CentreWindowDecl d;
    d.caption = "ELIMINACIÓN FACTURACIÓN";
    d.texts = {"ESTE PROCESO ELIMINARÁ TODA LA FACTURACIÓN EMITIDA POR EL CENTRO ESPECIFICADO.",
               "IMPOSIBLE SU RECUPERACIÓN UNA VEZ REALIZADO EL PROCESO !!!!"};
    d.codePrompts = {"Código del Centro sobre el cual desea eliminar la facturación:"};
    d.progressPrompt = "Registros Procesados:";
    d.actions = {{"Eliminar Pacientes del Centro",
                  [](const std::vector<short>& c, const auto& p) { purge(PurgeKind::Patients, c.at(0), p); }},
                 {"Eliminar Facturación Centro",
                  [](const std::vector<short>& c, const auto& p) { purge(PurgeKind::Invoices, c.at(0), p); }}};
    runCentreWindow(std::move(d));
}

void CAMBIACODIGO() {
    if (!administrator()) return;
    CentreWindowDecl d;
    d.caption = "Traspaso de Datos entre Centros";
    d.texts = {"Ud. necesita traspasar listado de Pacientes ..."};
    d.codePrompts = {"Desde Centro:", "Hasta Centro:"};
    d.progressPrompt = "Pacientes copiados:";
    d.actions = {{"  Actualizar", [](const std::vector<short>& c, const auto& p) {
                      const CentreCopy copy = copyCentre(
                          c.at(0), c.at(1), typedAnswer, [] { return backUpBefore(dataFolder(), "ANTES-DE-COPIAR"); },
                          p);
                      if (copy.copied >= 0) rt::message(copyOutcome(copy));
                  }}};
    runCentreWindow(std::move(d));
}

void WINTRANSFACTURA() {
    if (!administrator()) return;
    CentreWindowDecl d;
    d.caption = "Reconstrucción de Facturación";
    d.texts = {"Reconstruye los archivos de facturación (cabezales y cuerpos) en una sola transacción,",
               "verificando que cada factura conserve sus renglones y su total."};
    d.progressPrompt = "Registros:";
    d.actions = {{"Reconstruir", [](const std::vector<short>&, const auto& p) {
                      if (!backUpBefore(dataFolder(), "ANTES-DE-RECONSTRUIR")) return;
                      const RebuildResult r = rebuildInvoiceFiles();
                      p(r.headers + r.lines);
                      rt::message(r.ok ? "PROCESO FINALIZADO" : r.problem);
                  }}};
    runCentreWindow(std::move(d));
}

}  // namespace factura::admin
