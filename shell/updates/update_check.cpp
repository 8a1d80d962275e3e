/*
 * Checks the web server for the update package numbered one past the installed one and, when the
 * user accepts, fetches and checks it and chains to the updater; otherwise it fetches the maker's
 * notice and shows a copy of it. Each server request first removes the probe log in the data
 * folder, goes on only if that log is really gone, and then probes into it before any download.
 * Starting the updater goes through an injected ChainProgram, so the flow can run without starting
 * a process; runtimeChain supplies the real one. TIPSFACTURACIONPAMI follows the same remove,
 * download, copy pattern for the tips PDF.
 */
#include "shell/updates/update_check.h"

#include <fmt/format.h>

#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "runtime/net/transfer.h"
#include "shell/shutdown/hand_over.h"
#include "shell/startup/shell_state.h"
#include "shell/updates/probe.h"
#include "shell/updates/servers.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kServerFolder = "/actualizaciones/";
constexpr std::string_view kNotice = "AVISO.TXT";
constexpr std::string_view kNoticeCopy = "BPAMI.";
constexpr std::string_view kTips = "TIPS_FACTURACION_PAMI.pdf";
constexpr std::string_view kUpdater = "Renueva.EXE";

// Makes the path on the server that webUrl turns into a URL, e.g. kNotice becomes
// "/actualizaciones/AVISO.TXT".
std::string onServer(std::string_view name) { return std::string(kServerFolder) + std::string(name); }

// A failure of this check: beep, exclamation icon, one OK button.
void warn(const std::string& text) {
    rt::beep();
    rt::message(text, "ATENCIÓN!", rt::Icon::Exclamation, rt::ButtonOk, rt::ButtonOk);
}

bool offerUpdate(long next, long installed) {
    rt::beep();
    // The captions are changed only around this one question and restored right after it, so later
    // messages get the default captions.
    rt::setButtonCaptions(",Si,,,,,,");
    int answer = rt::message(fmt::format("Está disponible en nuestra web |una actualización más reciente: {}"
                                         "|con respecto a la última |registrada en su sistema: {}"
                                         "|SE RECOMIENDA SIEMPRE ACTUALIZAR||Desea hacerlo ahora?",
                                         next, installed),
                             "ATENCIÓN!", rt::Icon::Exclamation, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
    rt::setButtonCaptions(rt::kDefaultButtonCaptions);
    // Any answer other than Yes declines the update, and the check goes on to the notice.
    return answer == rt::ButtonYes;
}

// Writes the hand-over files and chains to the updater of the program folder; false
// when it could not be started.
bool handOver(ShellState& state, long number, const ChainProgram& chain) {
    // The updater is looked for in the program folder, not the data folder; when it is missing, no
    // hand-over file is written.
    auto updater = rt::process::findProgram(state.programFolder, kUpdater);
    if (!updater) {
        warn("No se halló el programa de actualización en la carpeta del sistema:|" + state.programFolder.string());
        return false;
    }
    // The hand-over files are written before the chain starts; if the start then fails, they stay
    // written.
    writeHandOver(number, state);
    // The updater runs with the data folder as its working folder; the runtime chain returns only
    // on a failed start, so true comes back when a chain reports that it started.
    auto started = chain(*updater, dataFolder());
    if (started.started) return true;
    warn("No se pudo iniciar el programa de actualización.|" + started.error);
    return false;
}

void fetchNotice(const fs::path& data, const Servers& web, UpdateViews& views) {
    const fs::path log = data / kProbeLog;
    const fs::path copy = data / kNoticeCopy;
    removeAndCheckGone(copy);
    if (!removeAndCheckGone(log)) return;
    if (!probeIntoLog(web, onServer(kNotice), log)) return;
    // Showing a copy that is still there would present the previous notice as the current one.
    if (fileExists(copy)) return;  // an old copy that would not go

    const fs::path notice = data / kNotice;
    rt::net::download(web.endpoints.webUrl(onServer(kNotice)), notice, rt::net::optionsFor(web.endpoints),
                      rt::net::Resume::Yes);
    if (!fileExists(notice)) return;
    std::error_code ec;
    // A failed copy is held in ec and not reported; the existence check that follows decides
    // whether anything is shown.
    fs::copy_file(notice, copy, fs::copy_options::overwrite_existing, ec);
    if (fileExists(copy)) views.showNotice(copy);
}

}  // namespace

ChainProgram runtimeChain() {
    return [](const fs::path& program, const fs::path& workDir) { return rt::process::chain(program, {}, workDir); };
}

UpdateCheckEnd VERIFICARACTUALIZACION(ShellState& state, const UpdateSettings& settings, UpdateViews& views,
                                      const ChainProgram& chain) {
    const fs::path data = dataFolder();
    const Servers web = loadServers(settings.settingsFile, kUpdateServers);

    // If the probe log cannot be removed, the update probe is skipped entirely but the notice step
    // below still runs.
    if (removeAndCheckGone(data / kProbeLog)) {
        // Only the very next number is probed, e.g. installed 41 probes the package name for 42,
        // even if later packages exist.
        const long next = state.installedUpdate + 1;
        views.verifyingUpdates();
        // The && chain stops at the first failing step: no package found means no question, a
        // refusal means no download, and a package that fails its check means no hand-over. Each
        // of these falls through to the notice.
        if (probeIntoLog(web, onServer(packageName(next)), data / kProbeLog) &&
            offerUpdate(next, state.installedUpdate) &&
            fetchCheckedPackage(settings.settingsFile, next, settings.downloadFolder) &&
            handOver(state, next, chain))
            return UpdateCheckEnd::HandedOver;
    }

    if (GLO::Cuenta != kCentreWithoutNotice) fetchNotice(data, web, views);
    return UpdateCheckEnd::Returned;
}

// The download notice is shown before the servers are loaded, so it appears even when none load.
void TIPSFACTURACIONPAMI(const fs::path& settingsFile, UpdateViews& views) {
    const fs::path data = dataFolder();
    const fs::path kept = data / "TIPS" / kTips;
    const fs::path downloaded = data / kTips;
    // Both earlier copies are removed so that the checks below only see files from this download.
    removeAndCheckGone(kept);
    removeAndCheckGone(downloaded);
    views.downloadNotice(2);

    const Servers web = loadServers(settingsFile, kUpdateServers);
    // When the servers did not load, nothing is downloaded and the "not found" message follows.
    if (web.loaded)
        rt::net::download(web.endpoints.webUrl(onServer(kTips)), downloaded, rt::net::optionsFor(web.endpoints),
                          rt::net::Resume::Yes);
    if (fileExists(downloaded)) {
        std::error_code ec;
        fs::copy_file(downloaded, kept, fs::copy_options::overwrite_existing, ec);
    } else {
        rt::message("NO se ha podido localizar el archivo deseado");
    }
    // If the download exists but the copy into TIPS failed, neither message is shown.
    if (fileExists(kept)) rt::message("Archivo descargado en:  " + kept.string());
}

}  // namespace sh
