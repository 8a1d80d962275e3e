#include "shell/frame/menu_programs.h"

#include "runtime/ini/ini_file.h"
#include "shell/frame/menu_table.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

// A program named the Windows way is found by its Linux name on the search path; a path
// is taken as written.
fs::path programPath(const std::string& name) {
    if (name.find('/') != std::string::npos) return fs::path(name);
    return fs::path(rt::process::programFileName(name));
}

}  // namespace

ProgramSettings loadProgramSettings(const fs::path& programFolder) {
    auto ini = rt::ini::IniFile::load(programFolder / "tarvio.ini");
    ProgramSettings s;
    s.traceability = ini.get("Programas", "Trazabilidad").value_or("");
    s.browser = ini.get("Programas", "Navegador").value_or("");
    s.clinicalHistoryName = ini.get("Programas", "HistoriaClinica").value_or("");
    return s;
}

std::optional<ProgramLaunch> menuProgram(const std::string& target, const ProgramSettings& settings, short cuenta) {
    using rt::process::Wait;
    if (target == kRemoteDesktop) return ProgramLaunch{programPath("AnyDesk.exe"), {}, Wait::No};
    if (target == kDrugTraceability) {
        if (settings.traceability.empty()) return std::nullopt;
        return ProgramLaunch{programPath(settings.traceability), {std::to_string(cuenta)}, Wait::Yes};
    }
    if (target == kWebBrowser) {
        if (settings.browser.empty()) return std::nullopt;
        return ProgramLaunch{programPath(settings.browser), {}, Wait::No};
    }
    return std::nullopt;
}

}  // namespace sh
