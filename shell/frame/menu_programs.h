#pragma once
// The outside programs of the menu: the remote-desktop tool, the drug-traceability
// program and the web browser. They, and the clinical-history system named in a menu
// caption, are settings of the installation: its settings file, section [Programas],
// entries "EscritorioRemoto", "Trazabilidad", "Navegador" and "HistoriaClinica", entered
// in the settings window.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/process/run.h"

namespace sh {

struct ProgramSettings {
    std::string traceability;
    std::string browser;
    std::string clinicalHistoryName;
    std::string remoteDesktop = "AnyDesk.exe";
};

ProgramSettings loadProgramSettings(const std::filesystem::path& settingsFile);

struct ProgramLaunch {
    std::filesystem::path program;
    std::vector<std::string> args;
    rt::process::Wait wait = rt::process::Wait::No;
};

// What a program item of the menu runs (its target from the menu table); nullopt when the
// installation names no program for it.
std::optional<ProgramLaunch> menuProgram(const std::string& target, const ProgramSettings& settings, short cuenta);

using ProgramRunner = std::function<rt::process::RunResult(const ProgramLaunch&)>;

// Runs the program of a menu item. When none is named, or it cannot be started, says so
// and names the setting that chooses it, instead of doing nothing.
void runMenuProgram(const std::string& target, const ProgramSettings& settings, short cuenta, const ProgramRunner& run);

}  // namespace sh
