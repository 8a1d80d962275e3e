#pragma once
// The system's way of asking whether a file is on the web server: the answer goes into
// the probe log "Log.txt" of the data folder, whose first line must read "200 OK". Two
// stations share that log, so a log that cannot be removed skips the probe.
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/net/endpoints.h"

namespace sh {

inline constexpr const char* kProbeLog = "Log.txt";

// Removes a file; false when it is still there afterwards.
bool removeAndCheckGone(const std::filesystem::path& file);
bool fileExists(const std::filesystem::path& file);

// The servers of a settings section, or why they cannot be used.
struct Servers {
    rt::net::Endpoints endpoints;
    rt::net::NetResult loaded;  // not ok: every probe and transfer fails with it
};
Servers loadServers(const std::filesystem::path& settingsFile, std::string_view section);

// Probes `path` on the web server, writes the log and applies its test. A server that
// cannot be reached (or settings that name none) reads as a file not on the server; the
// reason stays in the log.
bool probeIntoLog(const Servers& servers, std::string_view path, const std::filesystem::path& log);

}  // namespace sh
