#pragma once
// Starting other programs: the system's own (corrector, updater) and outside ones.
// No shell is ever involved: the arguments reach the program exactly as given.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::process {

enum class Wait { Yes, No };

struct RunResult {
    bool started = false;  // the program was found and began to run
    int exitCode = -1;     // with Wait::Yes: its exit code (128 + signal when killed)
    int signal = 0;        // with Wait::Yes: the signal that ended it, else 0
    std::string error;     // why it did not start
};

// Runs `program` with `args` (without argv[0]) in `workDir` (empty: the current
// directory). A program without a slash is looked up in PATH; a relative path with a
// slash is taken from the caller's current directory. The child inherits no descriptor
// but stdin, stdout and stderr. With Wait::No it runs detached in its own session.
RunResult run(const std::filesystem::path& program, const std::vector<std::string>& args = {},
              const std::filesystem::path& workDir = {}, Wait wait = Wait::Yes);

// The runtime's chain: starts `program` detached and, when it started, ends this
// program through rt::halt(0). When it cannot start, returns the failure and this
// program goes on; the caller decides what then.
RunResult chain(const std::filesystem::path& program, const std::vector<std::string>& args = {},
                const std::filesystem::path& workDir = {});

// The Linux file name of a program the system names the Windows way: a trailing
// ".exe" (any case) is dropped and the stem is lower-cased, so "Renueva.EXE" is
// "renueva" and "Costos.Exe" is "costos". Other names are kept as they are.
std::string programFileName(std::string_view name);

// Finds the program `name` in `folder`, ignoring case: first programFileName(name),
// then `name` itself. Only executable regular files count.
std::optional<std::filesystem::path> findProgram(const std::filesystem::path& folder, std::string_view name);

}  // namespace rt::process
