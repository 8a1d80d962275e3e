#pragma once
// The outside programs of the menu: the remote-desktop tool, the drug-traceability
// program and the web browser. The last two, and the clinical-history system named in a
// menu caption, are settings of the installation: "tarvio.ini" in the program folder,
// section [Programas], entries "Trazabilidad", "Navegador" and "HistoriaClinica".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/process/run.h"

namespace sh {

struct ProgramSettings {
    std::string traceability;
    std::string browser;
    std::string clinicalHistoryName;
};

ProgramSettings loadProgramSettings(const std::filesystem::path& programFolder);

struct ProgramLaunch {
    std::filesystem::path program;
    std::vector<std::string> args;
    rt::process::Wait wait = rt::process::Wait::No;
};

// What a program item of the menu runs (its target from the menu table); nullopt when the
// installation names no program for it.
std::optional<ProgramLaunch> menuProgram(const std::string& target, const ProgramSettings& settings, short cuenta);

}  // namespace sh
