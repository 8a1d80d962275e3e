#include "shell/updates/probe.h"

#include "runtime/net/probe_log.h"
#include "runtime/net/transfer.h"

namespace sh {

namespace fs = std::filesystem;

// Any removal error is ignored; the result depends only on whether the file still exists
// afterwards.
bool removeAndCheckGone(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    return !fileExists(file);
}

bool fileExists(const fs::path& file) {
    std::error_code ec;
    // Uses symlink_status, so a dangling link still counts as present; an error reads as absent.
    return fs::exists(fs::symlink_status(file, ec));
}

Servers loadServers(const fs::path& settingsFile, std::string_view section) {
    Servers s;
    s.loaded = rt::net::loadEndpoints(settingsFile, section, s.endpoints);
    return s;
}

// Both branches write the log, and the answer is read back from the log, not from the probe
// result.
bool probeIntoLog(const Servers& servers, std::string_view path, const fs::path& log) {
    rt::net::ProbeResult answer;
    if (!servers.loaded) {
        // The settings' failure is written as the probe result, so the log records why nothing was
        // asked.
        answer.result = servers.loaded;
    } else {
        answer = rt::net::probe(servers.endpoints.webUrl(path), rt::net::optionsFor(servers.endpoints));
    }
    rt::net::writeProbeLog(answer, log);
    return rt::net::probeLogFound(log);
}

}  // namespace sh
