// Start-up to the logon window against bare Qt: the main program started on a data folder
// that holds its users, until it paints its logon window, against the least Qt program that
// paints a window of the same shape (bench/startup/bare_qt.cpp). Each is started as a new
// process in turns, on the offscreen platform, with the probe (bench/startup/probe.cpp)
// that reports the first painted window and ends the process there. Prints the medians of
// the wall time from the start to the painting and of the process's CPU time, and the
// ratios.
//
//   bench_startup [-r REPETITIONS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/timing.h"
#include "records/path_archivos.h"
#include "runtime/storage/storage.h"
#include "shell/datafolder/base_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The program folder (the current folder of the main program) and its data folder, made
// once per run of the benchmark.
fs::path programFolder() {
    static const fs::path folder = [] {
        const fs::path root = fs::temp_directory_path() / "tarvio-bench-startup";
        fs::remove_all(root);
        const fs::path program = root / "programa", data = root / "datos";
        fs::create_directories(data);
        fs::create_directories(program);
        fs::copy(TARVIO_BASE_TABLES, program / sh::kBaseFolder, fs::copy_options::recursive);
        std::ofstream(program / "tarvio.ini") << "";
        for (const std::string& problem : sh::seedDataFolder(program, data)) std::fprintf(stderr, "%s\n", problem.c_str());
        // The data folder as the path window records it.
        rt::Storage storage(program);
        const auto& P = rec::PathArchivos();
        auto& paths = storage.file(P);
        if (paths.create() != 0 || paths.open() != 0) std::abort();
        paths.rec().clear();
        paths.rec().set(P.PATH, data.string());
        if (paths.add() != 0 || paths.close() != 0) std::abort();
        return program;
    }();
    return folder;
}

struct Started {
    bench::Sample sample;
    std::string title;
};

// Starts `program` in the program folder with the probe; false when it ended without
// painting a window.
bool start(const char* program, Started& out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "LD_PRELOAD=", 11) && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) &&
            std::strncmp(*e, "BENCH_PROBE_FD=", 15))
            env.emplace_back(*e);
    env.push_back(std::string("LD_PRELOAD=") + TARVIO_STARTUP_PROBE);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("BENCH_PROBE_FD=" + std::to_string(pipeFds[1]));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    const fs::path here = fs::current_path();
    fs::current_path(programFolder());
    const double begun = bench::clockMs(CLOCK_MONOTONIC);
    // What the programs say on the way (the toolkit's notes) is not the benchmark's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    fs::current_path(here);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const size_t blank = said.find(' ');
    if (blank == std::string::npos) return false;
    const double painted = std::strtod(said.substr(0, blank).c_str(), nullptr) / 1e6;
    out.title = said.substr(blank + 1, said.find('\n') - blank - 1);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    out.sample = {painted - begun, ms(usage.ru_utime) + ms(usage.ru_stime)};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int repetitions = 21;
    for (int a = 1; a < argc; ++a)
        if (!std::strcmp(argv[a], "-r") && a + 1 < argc) repetitions = std::max(1, std::atoi(argv[++a]));
    const char* programs[2] = {TARVIO_MAIN_PROGRAM, TARVIO_BARE_QT};
    const char* expected[2] = {"Ingreso al Sistema", "Bare Qt"};
    programFolder();
    bench::Samples samples[2];
    // One start of each first: the programs' files read into the page cache.
    for (int r = -1; r < repetitions; ++r)
        for (int i = 0; i < 2; ++i) {
            const int which = (r + i) % 2 == 0 ? 0 : 1;  // each goes first in turn
            Started s;
            if (!start(programs[which], s) || s.title != expected[which]) {
                std::printf("%s painted \"%s\" first, not \"%s\"\n", programs[which], s.title.c_str(), expected[which]);
                return 1;
            }
            if (r >= 0) samples[which].add(s.sample);
        }
    const bench::Sample ours = samples[0].medians(), bare = samples[1].medians();
    std::printf("start-up to the first painted window, median of %d starts; wall and CPU in ms\n", repetitions);
    std::printf("%-28s %8s %8s\n", "", "wall", "cpu");
    std::printf("%-28s %8.1f %8.1f\n", "tarvio to its logon window", ours.wall, ours.cpu);
    std::printf("%-28s %8.1f %8.1f\n", "bare Qt", bare.wall, bare.cpu);
    std::printf("%-28s %7.2fx %7.2fx\n", "ratio", ours.wall / bare.wall, ours.cpu / bare.cpu);
    return 0;
}
