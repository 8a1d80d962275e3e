#pragma once
// BROWSEPATHARCHIVOS on screen: the list of recorded data folders, which presses
// "&Agregar" by itself when no data folder is in force (else "&Cambiar" on the
// highlighted row), lets the data-folder form run, and closes when the form returns.
#include "shell/datafolder/path_archivos.h"

namespace sh {

// Answers GlobalResponse 2; its effect is what the form left in GLO:PathArchivos.
void browsePathArchivosWindow(const DataFolderSetup& setup, PathArchivosPrompt& prompt);

}  // namespace sh
