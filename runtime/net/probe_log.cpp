/*
 * Writes and reads the one-line probe log. The writer puts "200 OK" or a reason on that line; the
 * reader accepts only that exact first line.
 */
#include "runtime/net/probe_log.h"

#include <fstream>
#include <string>

namespace rt::net {

bool writeProbeLog(const ProbeResult& probe, const std::filesystem::path& log) {
    std::ofstream out(log, std::ios::binary | std::ios::trunc);
    if (probe.found) {
        out << "200 OK\r\n";
    } else {
        std::string reason = probe.result.text;
        // Line breaks become blanks, so the whole reason stays on the first line, the only one
        // read.
        for (char& c : reason)
            if (c == '\r' || c == '\n') c = ' ';
        out << (reason.empty() ? std::string("ERROR") : reason) << "\r\n";
    }
    return bool(out.flush());
}

bool probeLogFound(const std::filesystem::path& log) {
    std::ifstream in(log, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = line.substr(0, 50);
    // An all-blank line gives npos plus one, which is zero, so the line empties.
    line.erase(line.find_last_not_of(' ') + 1);
    return line == "200 OK";
}

}  // namespace rt::net
