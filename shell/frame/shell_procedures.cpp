/*
 * Fills the procedure registry with the names the menu starts: the shell's own first, then
 * matriz's and factura's, and finally points the installation settings at the settings file.
 */
#include "shell/frame/shell_procedures.h"

#include "factura/procedures.h"
#include "matriz/procedures.h"
#include "runtime/ini/installation_settings.h"
#include "shell/centres/centre_windows.h"
#include "shell/patientnames/patient_names.h"
#include "shell/settings/settings_window.h"
#include "shell/shutdown/exits.h"
#include "shell/startup/shell_host.h"
#include "shell/startup/shell_state.h"
#include "shell/updates/qt_update_views.h"
#include "shell/updates/update_check.h"
#include "shell/users/users.h"

namespace sh {

void registerShellProcedures(ProcedureRegistry& registry, ShellState& state, ShellHost& host,
                             const std::filesystem::path& settingsFile) {
    // These capture state and host by reference, so both must outlive the registry and every
    // invoke of these names.
    registry.add("SALIRCOPIASEGURIDAD", [&state, &host] { SALIRCOPIASEGURIDAD(state, host); });
    registry.add("SISTEMACOSTOS", [&state, &host] { SISTEMACOSTOS(state, host); });
    registry.add("SALIRACTUALIZAR", [&state, &host] { SALIRACTUALIZAR(state, host); });
    registry.add("SELECCIONCENTRO", SELECCIONCENTRO);
    registry.add("BROWSEUSUARIOS", BROWSEUSUARIOS);
    registry.add("ACTNOMBRESFACTURACION", ACTNOMBRESFACTURACION);
    registry.add("CONFIGURACION", CONFIGURACION);
    // The path is copied into the procedure, and each TIPSFACTURACIONPAMI run builds its own
    // QtUpdateViews.
    registry.add("TIPSFACTURACIONPAMI", [settingsFile] {
        QtUpdateViews views;
        TIPSFACTURACIONPAMI(settingsFile, views);
    });
}

void registerAllProcedures(ProcedureRegistry& registry, ShellState& state, ShellHost& host,
                           const std::filesystem::path& settingsFile) {
    // Order matters: add overwrites, so a name that matriz or factura also registers ends up
    // running their procedure, not the shell's.
    registerShellProcedures(registry, state, host, settingsFile);
    matriz::registerProcedures(registry);
    factura::registerProcedures(registry);
    // The exports' servers and the PAMI network are read from this file, and saved into it.
    rt::ini::setInstallationSettings(settingsFile);
}

}  // namespace sh
