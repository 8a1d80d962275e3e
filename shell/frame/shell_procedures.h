#pragma once
// The main program's own procedures that its menu starts by name.
#include <filesystem>

#include "shared/procedures/procedure_registry.h"

namespace sh {

class ShellHost;
struct ShellState;

void registerShellProcedures(ProcedureRegistry& registry, ShellState& state, ShellHost& host,
                             const std::filesystem::path& settingsFile);

// Every library's procedures: the shell's, matriz's and factura's.
void registerAllProcedures(ProcedureRegistry& registry, ShellState& state, ShellHost& host,
                           const std::filesystem::path& settingsFile);

}  // namespace sh
