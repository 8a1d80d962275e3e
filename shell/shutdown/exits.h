#pragma once
// The end of the main program: CERRARSISTEMA when the frame closes, and the three menu
// items that end it by chaining to another program without it.
#include "shell/startup/shell_host.h"
#include "shell/startup/shell_state.h"

namespace sh {

// Closes the shell's files; when no other station works in the data folder, shows the
// backup reminder and offers the online backup; closes the frame; sets GlobalResponse.
// The program ends when it returns.
void CERRARSISTEMA(ShellState& state, ShellHost& host);

// "10. Salir y Realizar Copia de Seguridad": the security program; where this station has
// none, the local backup ("Radedozu.zip" in "BACKUPS"), then the end of the program.
void SALIRCOPIASEGURIDAD(ShellState& state, ShellHost& host);
// "6.8 Costos": the costs system in the data folder's "Costos" folder; where this station
// has none installed, a plain notice that it is not part of the system, and nothing else.
void SISTEMACOSTOS(ShellState& state, ShellHost& host);
// "11. Salir y Actualizar Tarvio": the hand-over files, then the updater.
void SALIRACTUALIZAR(ShellState& state, ShellHost& host);

// The one question of the exit items: Yes ("Si") or No, titled "ATENCIÓN !!".
bool confirmExit(std::string_view question);

}  // namespace sh
