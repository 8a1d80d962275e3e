/*
 * Spawns a python script with pipes on its standard input and output, writes the input, then
 * closes standard input. It then reads up to the first newline, for at most 20 seconds, and takes
 * that line as the port. If no line arrives, it kills the child, reaps it and keeps its exit code.
 * stop() sends SIGTERM, waits about five seconds, then falls back to SIGKILL.
 */
#include "support/server_process.h"

#include <filesystem>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>

extern char** environ;

namespace rt::net::testing {

namespace fs = std::filesystem;

namespace {

// The system python, which has the Debian packages (pyftpdlib) the servers need.
std::string python() { return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

}  // namespace

ServerProcess::ServerProcess(const std::string& script, const std::vector<std::string>& args,
                             const std::string& input) {
    int out[2], in[2];
    if (::pipe(out) != 0) return;
    if (::pipe(in) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child keeps only its descriptors 0 and 1, so its input reaches end of file once the
    // parent closes in[1].
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);

    std::vector<std::string> argv = {python(), (fs::path(TARVIO_SOURCE_DIR) / "tests/support" / script).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    int rc = posix_spawnp(&pid_, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (rc != 0) {
        pid_ = -1;
        ::close(in[1]);
        ::close(out[0]);
        return;
    }
    if (!input.empty()) {
        [[maybe_unused]] auto n = ::write(in[1], input.data(), input.size());
    }
    ::close(in[1]);

    // The first line is the port; a server that cannot start ends instead.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        // The 100 ms poll lets the loop check the deadline even when the server prints nothing.
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[64];
        ssize_t got = ::read(out[0], buffer, sizeof buffer);
        // End of file or an error: the server ended before printing a full line.
        if (got <= 0) break;
        line.append(buffer, size_t(got));
    }
    ::close(out[0]);
    if (line.find('\n') != std::string::npos) {
        // atoi takes the leading digits, so "2121\n" gives port 2121.
        port_ = std::atoi(line.c_str());
    } else {
        int status = 0;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        // A child killed while still running did not exit normally and gives -1; one that had
        // already ended gives its own code.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
    }
}

void ServerProcess::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // 500 tries of 10 ms each give SIGTERM about five seconds.
    for (int i = 0; i < 500 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i) ::usleep(10000);
    if (::waitpid(pid_, &status, WNOHANG) == 0) {
        ::kill(pid_, SIGKILL);
        // Reaps the killed child, retrying when a signal interrupts the wait.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
}

ServerProcess::~ServerProcess() { stop(); }

}  // namespace rt::net::testing
