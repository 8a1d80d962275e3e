/*
 * Reads the outside-program settings from the installation's settings file and turns a menu target
 * into a launch: program path, arguments and whether to wait. runMenuProgram joins the two steps.
 * It leaves the actual start to the ProgramRunner it is given and shows a message when a program
 * is not named or fails to start.
 */
#include "shell/frame/menu_programs.h"

#include "runtime/ini/ini_file.h"
#include "runtime/ini/installation_settings.h"
#include "runtime/messages/message_service.h"
#include "shell/frame/menu_table.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

// A program named the Windows way is found by its Linux name on the search path; a path
// is taken as written.
fs::path programPath(const std::string& name) {
    // Any '/' marks a path. For example, "/usr/bin/tool" is used as written, while "tool.exe" is
    // handed to rt::process::programFileName.
    if (name.find('/') != std::string::npos) return fs::path(name);
    return fs::path(rt::process::programFileName(name));
}

// The program of an item: what the menu calls it and its entry in [Programas].
struct ProgramItem {
    const char* target;
    const char* what;
    const char* entry;
    const char* label;  // its box in the settings window
};

// Only these three targets have settings. itemOf gives null for any other target, and
// runMenuProgram then does nothing.
constexpr ProgramItem kItems[] = {
    {kRemoteDesktop, "el programa de escritorio remoto", "EscritorioRemoto", "Escritorio remoto"},
    {kDrugTraceability, "el programa de trazabilidad de medicamentos", "Trazabilidad", "Trazabilidad de medicamentos"},
    {kWebBrowser, "el navegador web", "Navegador", "Navegador web"},
};

const ProgramItem* itemOf(const std::string& target) {
    for (const ProgramItem& i : kItems)
        if (target == i.target) return &i;
    return nullptr;
}

std::string whereSet(const ProgramItem& item) {
    return std::string("Se indica en: ") + rt::ini::kSettingsPlace + ", página Programas (" + item.label + ").";
}

}  // namespace

ProgramSettings loadProgramSettings(const fs::path& settingsFile) {
    auto ini = rt::ini::IniFile::load(settingsFile);
    ProgramSettings s;
    s.traceability = ini.get("Programas", "Trazabilidad").value_or("");
    s.browser = ini.get("Programas", "Navegador").value_or("");
    s.clinicalHistoryName = ini.get("Programas", "HistoriaClinica").value_or("");
    // A missing remote-desktop entry keeps the struct's default program; the other entries fall
    // back to empty.
    s.remoteDesktop = ini.get("Programas", "EscritorioRemoto").value_or(s.remoteDesktop);
    return s;
}

std::optional<ProgramLaunch> menuProgram(const std::string& target, const ProgramSettings& settings, short cuenta) {
    using rt::process::Wait;
    if (target == kRemoteDesktop) {
        if (settings.remoteDesktop.empty()) return std::nullopt;
        return ProgramLaunch{programPath(settings.remoteDesktop), {}, Wait::No};
    }
    if (target == kDrugTraceability) {
        if (settings.traceability.empty()) return std::nullopt;
        // Only traceability gets an argument, the account number as decimal text, and only it is
        // waited for.
        return ProgramLaunch{programPath(settings.traceability), {std::to_string(cuenta)}, Wait::Yes};
    }
    if (target == kWebBrowser) {
        if (settings.browser.empty()) return std::nullopt;
        return ProgramLaunch{programPath(settings.browser), {}, Wait::No};
    }
    return std::nullopt;
}

void runMenuProgram(const std::string& target, const ProgramSettings& settings, short cuenta,
                    const ProgramRunner& run) {
    const ProgramItem* item = itemOf(target);
    if (!item) return;
    auto launch = menuProgram(target, settings, cuenta);
    if (!launch) {
        rt::message(std::string("No se ha configurado ") + item->what + ".|" + whereSet(*item), "ATENCIÓN",
                    rt::Icon::Exclamation);
        return;
    }
    const rt::process::RunResult result = run(*launch);
    // Only a failure to start is reported; the program's own result is not examined.
    if (!result.started)
        rt::message(std::string("No se pudo iniciar ") + item->what + " \"" + launch->program.string() + "\" (" +
                        result.error + ").|" + whereSet(*item),
                    "ATENCIÓN", rt::Icon::Exclamation);
}

}  // namespace sh
