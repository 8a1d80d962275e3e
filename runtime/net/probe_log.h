#pragma once
// The probe log: the system learns whether a file is on the web server by reading the
// first line of a log ("Log.txt", "Log2.txt") that must read "200 OK". The probe
// writes that log itself, so the callers keep their steps (delete the log, probe, read
// it) without an outside downloader.
#include "runtime/net/transfer.h"

#include <filesystem>

namespace rt::net {

// Writes the log of `probe`: first line "200 OK" when found, else the reason. False
// when the log cannot be written.
bool writeProbeLog(const ProbeResult& probe, const std::filesystem::path& log);

// The system's test of a probe log: its first line, cut to 50 characters and with
// trailing blanks removed, is exactly "200 OK". A missing or empty log fails.
bool probeLogFound(const std::filesystem::path& log);

}  // namespace rt::net
