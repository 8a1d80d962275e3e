#pragma once
// The data folder's setup: the form UPDATEPATHARCHIVOS, where the person types or accepts
// the data folder, and the list window BROWSEPATHARCHIVOS, which the start-up opens when
// no data folder is recorded and which opens the form by itself. Confirming a folder (made
// first when the person agrees) makes it the data folder for the run (GLO:PathArchivos),
// seeds it with the base files it lacks and records it as the last row of the program
// folder's PathArchivos.
#include <filesystem>
#include <optional>
#include <string>

namespace sh {

struct DataFolderSetup {
    std::filesystem::path programFolder;
    std::filesystem::path settingsFile;  // the administrator's first password, if any
};

// The form's entry as the person leaves it: the text accepted with "Aceptar", or
// nullopt for "Cancelar" (or closing the window).
class PathArchivosPrompt {
public:
    virtual ~PathArchivosPrompt() = default;
    virtual std::optional<std::string> ask(const std::string& text) = 0;
};

// The data folder a new installation is offered: "Datos" in the program folder. The form
// makes it, as any folder typed that is not there yet, once the person agrees.
inline constexpr const char* kDefaultDataFolder = "Datos";
std::filesystem::path defaultDataFolder(const std::filesystem::path& programFolder);

// Points the process-wide PathArchivos at the program folder's copy, unless a procedure
// holds it open.
void pointPathArchivosAtProgramFolder(const std::filesystem::path& programFolder);

// LINKSAVEKEYPATHARCHIVOS keeps nothing; LINKUPDATEPATHARCHIVOS writes the record buffer
// back in a transaction over PathArchivos alone: 0 written, 1 failed, 2 changed by
// another station (flag 1 warning 38, flag 0 warning 15; the buffer then holds the
// other station's version).
void LINKSAVEKEYPATHARCHIVOS();
int LINKUPDATEPATHARCHIVOS(int flag);

// The form, called with GlobalRequest 1 (insert, record cleared) or 2 (change, the record
// in the buffer); 3 is refused with warning 21. Answers GlobalResponse 1 when the record
// was saved, else 2.
void UPDATEPATHARCHIVOS(const DataFolderSetup& setup, PathArchivosPrompt& prompt);

// The list window: presses "&Agregar" when GLO:PathArchivos is blank, otherwise
// "&Cambiar" on the first row, then closes. Answers GlobalResponse 2; its effect is
// what the form left in GLO:PathArchivos.
void BROWSEPATHARCHIVOS(const DataFolderSetup& setup, PathArchivosPrompt& prompt);

}  // namespace sh
