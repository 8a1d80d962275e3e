/*
 * Starts other programs with fork and execve, finding the program's path in the parent so the
 * child makes only async-signal-safe calls before exec. A close-on-exec pipe carries errno back
 * from the child: end of file means exec succeeded, an int's worth of bytes means it failed. With
 * Wait::No a middle child forks the program and exits at once, so the parent reaps only that
 * middle child. programFileName and findProgram map Windows-style names onto the executables in a
 * folder.
 */
#include "runtime/process/run.h"

#include "runtime/process/halt.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

// Passed to execve so the child gets this process's environment as it is at the fork.
extern char** environ;

namespace rt::process {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // Each byte goes through unsigned char, so bytes above 127 reach tolower as valid non-negative
    // values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool isExecutableFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

// execvp would search PATH in the child, where only async-signal-safe calls belong.
std::optional<fs::path> resolve(const fs::path& program) {
    const std::string& name = program.native();
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string::npos) {
        fs::path p = fs::absolute(program);
        return isExecutableFile(p) ? std::optional(p) : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    // With PATH unset, this fixed list is searched instead.
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        auto colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        // An empty PATH entry, as in "a::b" or a leading colon, stands for the current directory.
        fs::path candidate = fs::path(dir.empty() ? "." : std::string(dir)) / program;
        // Made absolute so the child's chdir to workDir cannot change which file runs.
        if (isExecutableFile(candidate)) return fs::absolute(candidate);
        if (colon == std::string_view::npos) return std::nullopt;
        dirs.remove_prefix(colon + 1);
    }
}

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void execChild(const char* program, char* const* argv, const char* workDir, int errorFd, bool detach,
                            int maxFd) {
    // setsid puts the detached program in a session of its own, apart from the caller's process
    // group and terminal.
    if (detach) ::setsid();
    sigset_t none;
    // The signal mask and ignored dispositions survive exec, so both are reset for the new
    // program.
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    // Descriptors the caller holds (data files, lock files) must not outlive it in the child.
    if (::syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) != 0) {
        // Fallback when close_range fails: every descriptor below maxFd is marked close-on-exec
        // rather than closed, so errorFd stays usable if exec fails.
        for (int fd = 3; fd < maxFd; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    int err = 0;
    if (workDir && ::chdir(workDir) != 0) {
        err = errno;
    } else {
        ::execve(program, argv, environ);
        err = errno;
    }
    // Reached only when chdir or execve failed: errno goes to the parent through the pipe and the
    // child ends with 127.
    [[maybe_unused]] auto n = ::write(errorFd, &err, sizeof err);
    ::_exit(127);
}

// A result with started still false and the reason in error.
RunResult startFailure(std::string text) {
    RunResult r;
    r.error = std::move(text);
    return r;
}

}  // namespace

std::string programFileName(std::string_view name) {
    // For "Renueva.EXE" the size 11 exceeds 4 and the last four bytes lower-case to ".exe", giving
    // "renueva"; a name of exactly ".exe" is kept.
    if (name.size() > 4 && lower(name.substr(name.size() - 4)) == ".exe") return lower(name.substr(0, name.size() - 4));
    return std::string(name);
}

std::optional<fs::path> findProgram(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    // For "Costos.Exe" the stem is "costos" and the whole name "costos.exe".
    const std::string stem = lower(programFileName(name));
    const std::string whole = lower(name);
    std::optional<fs::path> byStem, byName;
    for (const auto& entry : it) {
        std::string entryName = entry.path().filename().string();
        if (!isExecutableFile(entry.path())) continue;
        // Among other spellings of the stem, the first in directory order is kept; byName also
        // keeps its first match, in an order the filesystem decides.
        std::string key = lower(entryName);
        // The exact lower-case stem wins over another spelling of it.
        if (key == stem && (!byStem || entryName == stem))
            byStem = entry.path();
        else if (key == whole && !byName)
            byName = entry.path();
    }
    // A stem match beats a whole-name match.
    return byStem ? byStem : byName;
}

RunResult run(const fs::path& program, const std::vector<std::string>& args, const fs::path& workDir, Wait wait) {
    auto resolved = resolve(program);
    // Failures found before fork leave started false and exitCode -1.
    if (!resolved) return startFailure("Programa no encontrado: " + program.string());
    std::error_code ec;
    if (!workDir.empty() && !fs::is_directory(workDir, ec))
        return startFailure("Carpeta de trabajo inexistente: " + workDir.string());

    // Everything the child needs is built before fork.
    std::string programText = resolved->string();
    // argv[0] is the name as given, not the resolved path.
    std::string argv0 = program.filename().string();
    std::vector<char*> argv;
    argv.push_back(argv0.data());
    // Copies give non-const char pointers for argv; they live until run returns, and the child
    // sees them in its copy of memory.
    std::vector<std::string> argCopies(args);
    for (auto& a : argCopies) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string workText = workDir.empty() ? std::string() : fs::absolute(workDir).string();
    const char* workPtr = workText.empty() ? nullptr : workText.c_str();
    // Only for kernels without close_range.
    const int maxFd = int(std::min(::sysconf(_SC_OPEN_MAX), 65536L));

    int errorPipe[2];
    // O_CLOEXEC closes the child's write end at a successful exec, which is what makes the
    // parent's read see end of file.
    if (::pipe2(errorPipe, O_CLOEXEC) != 0)
        return startFailure(std::string("No se pudo iniciar el programa: ") + std::strerror(errno));

    const bool detach = wait == Wait::No;
    pid_t pid = ::fork();
    if (pid < 0) {
        int err = errno;
        ::close(errorPipe[0]);
        ::close(errorPipe[1]);
        return startFailure(std::string("No se pudo iniciar el programa: ") + std::strerror(err));
    }
    if (pid == 0) {
        ::close(errorPipe[0]);
        if (detach) {
            // The middle child ends at once so that the program is nobody's zombie.
            pid_t grandchild = ::fork();
            if (grandchild < 0) {
                int err = errno;
                // A failed second fork is reported like a failed exec.
                [[maybe_unused]] auto n = ::write(errorPipe[1], &err, sizeof err);
                ::_exit(127);
            }
            // The middle child exits 0 at once; only the grandchild goes on to exec.
            if (grandchild > 0) ::_exit(0);
        }
        execChild(programText.c_str(), argv.data(), workPtr, errorPipe[1], detach, maxFd);
    }

    ::close(errorPipe[1]);
    // The parent has closed its write end, so read returns 0 once every child copy is closed by
    // exec, or the child's errno when starting failed; EINTR is retried.
    int childErr = 0;
    ssize_t got;
    do {
        got = ::read(errorPipe[0], &childErr, sizeof childErr);
    } while (got < 0 && errno == EINTR);
    ::close(errorPipe[0]);

    int status = 0;
    // Waits for the direct child only, retrying when a signal interrupts waitpid.
    auto reap = [&] {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    };

    RunResult result;
    if (got == sizeof childErr) {
        // Reaped before returning so no zombie is left; when detached, this is the middle child.
        reap();
        result.error = "No se pudo iniciar " + program.string() + ": " + std::strerror(childErr);
        return result;
    }
    result.started = true;
    reap();  // when detached, this is the middle child, already gone
    if (detach) return result;
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
        // For instance a program killed by SIGKILL (9) reports exit code 137.
        result.exitCode = 128 + result.signal;
    }
    return result;
}

RunResult chain(const fs::path& program, const std::vector<std::string>& args, const fs::path& workDir) {
    RunResult r = run(program, args, workDir, Wait::No);
    // halt does not return, so only a failed start reaches the caller.
    if (r.started) rt::halt(0);
    return r;
}

}  // namespace rt::process
