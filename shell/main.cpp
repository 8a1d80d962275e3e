// The main program: the log-on, then MENUPRINCIPAL (the start-up, the frame's event loop
// and the shutdown).
#include <QApplication>
#include <QScreen>
#include <QStandardPaths>
#include <filesystem>
#include <memory>

#include "companions/global/logon.h"
#include "records/centros.h"
#include "records/globals.h"
#include "runtime/messages/qt_message_service.h"
#include "runtime/window/program_look.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"
#include "shared/procedures/procedure_registry.h"
#include "shell/backups/backup_windows.h"
#include "shell/centres/centre_windows.h"
#include "shell/datafolder/missing_users.h"
#include "shell/datafolder/path_archivos_list.h"
#include "shell/datafolder/path_archivos_window.h"
#include "shell/frame/caption.h"
#include "shell/frame/frame_window.h"
#include "shell/frame/menu_programs.h"
#include "shell/frame/menu_table.h"
#include "shell/frame/shell_procedures.h"
#include "shell/greetings/greeting_windows.h"
#include "shell/locale/spanish_texts.h"
#include "shell/shutdown/exits.h"
#include "shell/startup/logon_dialog.h"
#include "shell/startup/settings_file.h"
#include "shell/startup/shell_host.h"
#include "shell/startup/startup.h"
#include "shell/updates/qt_update_views.h"
#include "shell/updates/update_check.h"

namespace fs = std::filesystem;

namespace {

// Carries out the shell's requests with Qt windows. It holds the shared state, the settings file
// and the frame, which stays null until setFrame, so only browsePathArchivos and the process calls
// can run before the frame exists.
class ProgramHost : public sh::ShellHost {
public:
    ProgramHost(sh::ShellState& state, fs::path settingsFile) : state_(state), settingsFile_(std::move(settingsFile)) {}
    void setFrame(sh::FrameWindow* frame) { frame_ = frame; }

    void browsePathArchivos() override {
        sh::QtPathArchivosPrompt prompt;
        sh::browsePathArchivosWindow({state_.programFolder, settingsFile_}, prompt);
    }
    void seleccionCentro() override { sh::SELECCIONCENTRO(); }
    void verificarActualizacion(sh::ShellState& state) override {
        // Downloaded packages go to an actualizaciones folder under the per-user application data
        // location Qt reports.
        fs::path packages = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString();
        sh::QtUpdateViews views;
        sh::VERIFICARACTUALIZACION(state, {settingsFile_, packages / "actualizaciones"}, views);
    }

    void openFrame() override {
        // Without a primary screen the geometry is left as it is and the frame only maximizes.
        if (QScreen* screen = QGuiApplication::primaryScreen()) frame_->setGeometry(screen->availableGeometry());
        frame_->showMaximized();
    }
    void setCaption(const std::string& caption) override { frame_->setWindowTitle(QString::fromStdString(caption)); }
    void setWallpaper(const fs::path& picture) override { frame_->setWallpaper(picture.string()); }
    void refreshFrame() override { frame_->update(); }
    void closeFrame() override { frame_->closeForGood(); }

    void showBirthdays(sh::Greeting group, const sh::BirthdayGroup& people) override {
        sh::showBirthdayWindow(group, people, frame_);
    }
    void winTips() override { sh::WINTIPS(frame_); }

    void winRecordatorioBackup() override { sh::WINRECORDATORIOBACKUP(); }
    void backupOnline() override {
        sh::QtBackupViews views;
        sh::BACKUPONLINE(settingsFile_, views, rt::today());
    }

    rt::process::RunResult run(const fs::path& program, const std::vector<std::string>& args, const fs::path& workDir,
                               rt::process::Wait wait) override {
        // Both run and chain pass straight through to rt::process, so menu programs and exits
        // share its behaviour.
        return rt::process::run(program, args, workDir, wait);
    }
    rt::process::RunResult chain(const fs::path& program, const std::vector<std::string>& args,
                                 const fs::path& workDir) override {
        return rt::process::chain(program, args, workDir);
    }

private:
    sh::ShellState& state_;
    fs::path settingsFile_;
    sh::FrameWindow* frame_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);  // the shutdown decides when the program ends
    // These three are built before any window and destroyed after app.exec returns, in reverse
    // order.
    const sh::SpanishTexts spanish;
    const rt::ProgramMessages messages;
    const rt::ProgramLook look;

    // The program folder is the working directory at launch; storage is made the current one
    // before any record is touched.
    const fs::path programFolder = fs::current_path();
    rt::Storage storage(programFolder);
    rt::Storage::setCurrent(&storage);
    sh::ShellState state;
    state.programFolder = programFolder;

    const fs::path settingsFile = programFolder / "tarvio.ini";
    // An unreadable settings file ends the program with code 1 before any window; giving up on the
    // data folder or the administrator later ends with 0.
    if (!sh::settingsReadable(settingsFile)) return 1;
    ProgramHost host(state, settingsFile);

    // The users live in the data folder, so the logon needs it first: on a new
    // installation the data-folder window makes and seeds it before anyone logs on.
    GLO::PathArchivos = sh::recordedDataFolder(programFolder);
    // Asked twice: the first empty folder opens the browse window, and if it is still empty the
    // user gave up.
    if (rt::clip(GLO::PathArchivos).empty()) host.browsePathArchivos();
    if (rt::clip(GLO::PathArchivos).empty()) return 0;
    storage.setDataFolder(std::string(rt::clip(GLO::PathArchivos)));
    if (!sh::offerAdministrator({programFolder, settingsFile}, std::string(rt::clip(GLO::PathArchivos)))) return 0;
    glo::setCredentialsPrompt(sh::askCredentials);
    // Logon_ runs only after the data folder is set and the credentials prompt is installed.
    Logon_();

    // MENUPRINCIPAL
    const sh::ProgramSettings programs = sh::loadProgramSettings(settingsFile);
    sh::ProcedureRegistry procedures;
    // The registry captures state and host by reference, both of which live until main returns.
    sh::registerAllProcedures(procedures, state, host, settingsFile);

    sh::FrameHooks hooks;
    hooks.caption = sh::currentCaption;
    // The menu's program items run with the data folder as working directory and the current
    // account.
    hooks.runProgram = [&](const sh::MenuEntry& entry) {
        // Read at each use: what the settings window saved takes effect at once.
        sh::runMenuProgram(entry.target, sh::loadProgramSettings(settingsFile), GLO::Cuenta,
                           [&](const sh::ProgramLaunch& launch) {
                               return host.run(launch.program, launch.args, sh::dataFolder(), launch.wait);
                           });
    };
    // Closing the frame runs the shutdown first, then quits the event loop, which returns from
    // app.exec since quitting on the last window is off.
    hooks.closeRequested = [&] {
        sh::CERRARSISTEMA(state, host);
        app.quit();
    };
    // The frame gets menus and toolbar in table order, and the menu's item names the
    // clinical-history system read from the settings at start.
    sh::FrameWindow frame(sh::mainMenu(programs.clinicalHistoryName), sh::toolbarButtons(), procedures, hooks);
    // Must precede Startup: the host's frame methods dereference frame_.
    host.setFrame(&frame);

    // Startup runs with rt::today as its date source before the timer starts and the event loop
    // begins.
    sh::Startup(state, host, rt::today).run();
    frame.startTimer();
    return app.exec();
}
