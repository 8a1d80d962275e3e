/*
 * Runs the data-folder form and the list window that opens it. The list picks the request: insert
 * when no folder is in force, change on the first row otherwise. The form loops on the prompt
 * until a folder that exists, or is made on request, is saved. A folder that passes the check
 * becomes GLO::PathArchivos and is seeded with base files before the record is written.
 * GlobalRequest carries the request in and GlobalResponse the outcome out; the form reads the
 * request before clearing both.
 */
#include "shell/datafolder/path_archivos.h"

#include "records/globals.h"
#include "records/path_archivos.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"
#include "shared/warnings/standard_warning.h"
#include "shell/datafolder/base_files.h"
#include "shell/users/shell_rules.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

// Length handed to rt::cut when a path is copied into GLO::PathArchivos.
constexpr std::size_t kDataFolderChars = 100;

// A folder typed relative to the program folder is recorded whole, so that every later
// start finds it whatever its current folder.
std::string absoluteFolder(const fs::path& programFolder, const std::string& typed) {
    const std::string clipped(rt::clip(typed));
    // Blank or already absolute text is returned exactly as typed, without clipping.
    if (clipped.empty() || fs::path(clipped).is_absolute()) return typed;
    std::error_code ec;
    // Errors from fs::absolute are dropped through ec. Example: program folder /opt/app and typed
    // "Datos/" normalise to "/opt/app/Datos/"; the loop below then drops the trailing separator to
    // "/opt/app/Datos". The size check keeps a bare root "/".
    std::string whole = fs::absolute(programFolder / clipped, ec).lexically_normal().string();
    while (whole.size() > 1 && whole.back() == fs::path::preferred_separator) whole.pop_back();
    return whole;
}

bool folderExists(const std::string& path) {
    const std::string_view clipped = rt::clip(path);
    std::error_code ec;
    // Blank text never counts as a folder, and a filesystem error reads as missing instead of
    // throwing.
    return !clipped.empty() && fs::is_directory(fs::path(std::string(clipped)), ec);
}

// A folder that is not there yet is made on the person's word, so that a first start needs
// nothing outside the program. False when it stays missing.
bool madeOnRequest(const std::string& path) {
    const std::string folder(rt::clip(path));
    if (folder.empty()) {
        rt::message("La carpeta no existe...");
        return false;
    }
    rt::beep();
    if (rt::relabelledMessage(",Si,No,,,,,", "La carpeta no existe...|" + folder + "||¿Desea crearla?", {},
                              rt::Icon::Question, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) != rt::ButtonYes)
        return false;
    std::error_code ec;
    // ec is not inspected: the existence check below decides, so any folder that is there
    // afterwards counts as made.
    fs::create_directories(folder, ec);
    if (folderExists(folder)) return true;
    rt::message("No se pudo crear la carpeta:|" + folder + "|Verifique que la ubicación exista y pueda escribirse.",
                "ATENCIÓN !!", rt::Icon::Exclamation);
    return false;
}

// Yes closes the form as completed; No closes it without saving; Stay reopens the prompt with the
// buffer as it is.
enum class Saved { Yes, No, Stay };

// The completion step of the form.
Saved complete(long request, const rt::Record& snapshot) {
    auto& paths = rt::fileOf(rec::PathArchivos());
    // An insert always adds a new row; a failed add warns and keeps the form open.
    if (request == glo::InsertRecord) {
        if (paths.add() == 0) return Saved::Yes;
        STANDARDWARNING(14);
        return Saved::Stay;
    }
    // A change writes only when the buffer differs from the snapshot. When another station changed
    // the row (2), the form stays open. A failed write asks the person: Yes retries, No gives up
    // unsaved, and anything else stays.
    if (paths.rec() == snapshot) return Saved::Yes;
    for (;;) {
        switch (LINKUPDATEPATHARCHIVOS(1)) {
        case 0: return Saved::Yes;
        case 2: return Saved::Stay;
        default:
            switch (STANDARDWARNING(16)) {
            case rt::ButtonYes: continue;
            case rt::ButtonNo: return Saved::No;
            default: return Saved::Stay;
            }
        }
    }
}

}  // namespace

fs::path defaultDataFolder(const fs::path& programFolder) { return programFolder / kDefaultDataFolder; }

void pointPathArchivosAtProgramFolder(const fs::path& programFolder) {
    auto& paths = rt::fileOf(rec::PathArchivos());
    // The name is changed only while used is zero, so a copy some procedure holds open is not
    // redirected.
    if (paths.used == 0) paths.setName((programFolder / rec::PathArchivos().decl().diskName).string());
}

void LINKSAVEKEYPATHARCHIVOS() { shellRules().saveKey(rec::PathArchivos()); }

int LINKUPDATEPATHARCHIVOS(int flag) { return shellRules().updateRecord(rec::PathArchivos(), flag); }

void UPDATEPATHARCHIVOS(const DataFolderSetup& setup, PathArchivosPrompt& prompt) {
    // The request is captured before both globals are reset, since everything after reads only the
    // local.
    const long request = GlobalRequest;
    GlobalRequest = 0;
    GlobalResponse = 0;
    const auto& PAT = rec::PathArchivos();
    pointPathArchivosAtProgramFolder(setup.programFolder);
    auto& paths = rt::fileOf(PAT);
    OpenFiles open{&paths};
    // Delete is refused before the buffer is read or changed.
    if (request == glo::DeleteRecord) {
        STANDARDWARNING(21);
        GlobalResponse = glo::RequestCancelled;
        return;
    }
    LINKSAVEKEYPATHARCHIVOS();
    // Buffer as loaded, compared by complete() so that an unchanged record is not written.
    const rt::Record snapshot = paths.rec();
    // The proposal is a folder of its own beside the program's files: the start-up deletes
    // and replaces programs in the data folder, and they must not be the installation's.
    if (request == glo::InsertRecord) paths.rec().set(PAT.PATH, defaultDataFolder(setup.programFolder).string());

    // Stays cancelled unless a save completes; a nullopt from the prompt ends the loop with this
    // answer.
    GlobalResponse = glo::RequestCancelled;
    while (auto typed = prompt.ask(paths.rec().getString(PAT.PATH))) {
        paths.rec().set(PAT.PATH, absoluteFolder(setup.programFolder, *typed));
        const std::string path = paths.rec().getString(PAT.PATH);
        // A missing folder the person declines, or that cannot be made, reopens the prompt with
        // the text kept in the buffer.
        if (!folderExists(path) && !madeOnRequest(path)) continue;
        // Set before seeding and saving, so both run with the new folder in force; it is not put
        // back if the save is then given up.
        GLO::PathArchivos = std::string(rt::cut(path, kDataFolderChars));
        showSeedProblems(
            seedDataFolder(setup.programFolder, fs::path(std::string(rt::clip(path))), setup.settingsFile));
        const Saved saved = complete(request, snapshot);
        if (saved == Saved::Stay) continue;
        if (saved == Saved::Yes) GlobalResponse = glo::RequestCompleted;
        return;
    }
}

void BROWSEPATHARCHIVOS(const DataFolderSetup& setup, PathArchivosPrompt& prompt) {
    GlobalRequest = 0;
    GlobalResponse = 0;
    const auto& PAT = rec::PathArchivos();
    pointPathArchivosAtProgramFolder(setup.programFolder);
    auto& paths = rt::fileOf(PAT);
    OpenFiles open{&paths};

    // No folder in force: the form opens as an insert on a cleared buffer.
    if (rt::clip(GLO::PathArchivos).empty()) {
        paths.rec().clear();
        GlobalRequest = glo::InsertRecord;
        UPDATEPATHARCHIVOS(setup, prompt);
    } else {
        // "&Cambiar" on the highlighted row, the first of the list.
        paths.setOrder();
        paths.watch();
        // The first row in record order is loaded for the change. An empty file ends quietly, and
        // any other read error shows warning 35.
        if (paths.next() == 0) {
            GlobalRequest = glo::ChangeRecord;
            UPDATEPATHARCHIVOS(setup, prompt);
        } else if (rt::errorCode() != rt::RecordNotAvailable) {
            STANDARDWARNING(35, "PathArchivos");
        }
    }
    // Overwrites whatever the form answered.
    GlobalResponse = glo::RequestCancelled;
}

}  // namespace sh
