#include "shell/startup/startup.h"

#include "factura/exports/archive_rows.h"
#include "records/globals.h"
#include "records/path_archivos.h"
#include "runtime/messages/message_service.h"
#include "runtime/process/halt.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/data_folder_record.h"
#include "shell/datafolder/path_archivos.h"
#include "shell/frame/caption.h"
#include "shell/startup/centre_checks.h"
#include "shell/startup/folders.h"
#include "shell/startup/housekeeping.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCorrector = "Derirud.exe";

// PathArchivos pointed at the program folder's copy, unless a window holds it open.
rt::DataFile& programFolderPaths(const fs::path& programFolder) {
    pointPathArchivosAtProgramFolder(programFolder);
    return rt::fileOf(rec::PathArchivos());
}

}  // namespace

Startup::Startup(ShellState& state, ShellHost& host, std::function<long()> today)
    : state_(state), host_(host), today_(std::move(today)) {}

void Startup::run() {
    opening();
    iniciarSistema();
}

void Startup::opening() {
    GlobalRequest = 0;
    GlobalResponse = 0;
    {
        OpenFiles open{&programFolderPaths(state_.programFolder)};
        GLO::PathArchivos = lastDataFolder(rt::fileOf(rec::PathArchivos()));
        if (rt::clip(GLO::PathArchivos).empty()) host_.browsePathArchivos();
        if (rt::clip(GLO::PathArchivos).empty()) rt::halt(0);
    }
    const fs::path data = dataFolder();
    rt::Storage::current().setDataFolder(data);

    deleteLeftoverPackage(data);
    deleteNoticeLeftovers(data);
    refreshUpdater(data);
}

void Startup::iniciarSistema() {
    const fs::path data = dataFolder();
    ensureFolder(data, backSysFolder());
    host_.seleccionCentro();

    runCorrector();
    deleteTemporaryFiles(data);
    // What an import or a recovery killed half-way left extracted.
    factura::exports::ExtractFolder::removeLeftovers(data / "IMP_DAT");
    factura::exports::ExtractFolder::removeLeftovers(data);

    state_.files.open(data);
    state_.filesOpened = true;
    host_.openFrame();
    state_.windowOpened = true;

    ensureFolder(data, backupsFolder());
    state_.installedUpdate = installedUpdateNumber();
    crearCarpetas();

    if (auto centre = readCentre(GLO::Cuenta)) {
        host_.setCaption(captionText(GLO::Cuenta, centre->name, lastUpdate(), GLO::PathArchivos));
        if (auto warning = authorisationWarning(centre->authorisationExpiry, today_()))
            showAuthorisationWarning(*warning);
    }

    for (Greeting group : {Greeting::Today, Greeting::Tomorrow, Greeting::Yesterday}) {
        BirthdayGroup people = collectBirthdays(group, today_());
        if (people.count > 0) host_.showBirthdays(group, people);
    }

    CentreOptions options = readCentreOptions(GLO::Cuenta, data);
    if (options.found) GLO::PathSCont = options.accountingPath;
    host_.setWallpaper(options.wallpaper);
    if (options.showTips) host_.winTips();

    host_.refreshFrame();
    host_.verificarActualizacion(state_);
}

void Startup::runCorrector() {
    // The corrector goes only once it reported its update applied: a refused or failed run
    // (another station at work, a backup or a write that failed) is tried again at the next
    // start, and its own once-per-update check makes a run after success harmless.
    if (auto corrector = rt::process::findProgram(state_.programFolder, kCorrector)) {
        const auto ran = host_.run(*corrector, {}, state_.programFolder, rt::process::Wait::Yes);
        if (!ran.started || ran.exitCode != 0) {
            rt::message(kCorrectorPending);
            return;
        }
    }
    deleteProgramFile(dataFolder(), kCorrector);
}

void Startup::crearCarpetas() {
    const fs::path data = dataFolder();
    for (const DataSubfolder& folder :
         {mailsFolder(), backupsFolder(), exportFolder(GLO::Cuenta), emularFolder(), tipsFolder()})
        ensureFolder(data, folder);
    // The archiver is part of the program (ZIP in process), so there is no archiver file
    // to copy into the export folder or to look for before going on.
}

}  // namespace sh
