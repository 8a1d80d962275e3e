/*
 * Tests rt::process::run, chain, programFileName and findProgram, using this test binary itself as
 * the child program. A static initializer reads RT_PROCESS_HELPER before main; when the variable
 * is set, it carries out one mode and exits, so the child never runs tests. HelperMode sets that
 * variable for the length of a scope so that a started copy inherits it. Each test works in its
 * own temporary folder named from the process id and the test name. The cases cover exit codes and
 * signals, PATH lookup, start failures, literal arguments and working directory, inherited
 * descriptors, not waiting, chaining through the halt handler, and program lookup that ignores
 * case.
 */
#include "runtime/process/run.h"
#include "runtime/process/halt.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using rt::process::RunResult;
using rt::process::Wait;

// This test binary doubles as the program the tests start: with RT_PROCESS_HELPER set
// it does the one thing asked and ends before any test runs.
namespace {

// Reads argv from /proc, where the arguments are NUL-separated, because the static initializer
// that needs them runs before main.
std::vector<std::string> ownArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> args;
    std::string arg;
    while (std::getline(in, arg, '\0')) args.push_back(arg);
    return args;
}

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Polls up to 500 times at 10 ms intervals, about five seconds in all.
bool waitForFile(const fs::path& p) {
    for (int i = 0; i < 500; ++i) {
        if (fs::exists(p)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Modes: "exit:N", "kill", "record:FILE" (writes cwd then each argument, NUL-ended),
// "fd:N:FILE" (writes "open" or "closed"), "await:GO:DONE" (waits for GO, writes DONE).
const bool helperRan = [] {
    // In the normal test run the variable is unset, so the lambda returns false and the tests
    // proceed.
    const char* mode = std::getenv("RT_PROCESS_HELPER");
    if (!mode) return false;
    std::string m = mode;
    // _exit ends at once with the atoi-parsed code, without running gtest or static destructors.
    if (m.rfind("exit:", 0) == 0) _exit(std::atoi(m.c_str() + 5));
    // Dies by SIGKILL, so the parent sees the program end by signal rather than by exit code.
    if (m == "kill") ::raise(SIGKILL);
    if (m.rfind("record:", 0) == 0) {
        // The working directory comes first, then each argument after the program path, each one
        // NUL-terminated so that an empty argument survives as an empty field.
        std::string text = fs::current_path().string() + '\0';
        auto args = ownArguments();
        for (size_t i = 1; i < args.size(); ++i) text += args[i] + '\0';
        writeFile(m.substr(7), text);
        _exit(0);
    }
    if (m.rfind("fd:", 0) == 0) {
        // For "fd:5:/tmp/f", colon is the ':' after 5, so fd is 5 and the file is /tmp/f. F_GETFD
        // returns -1 for a descriptor that is not open here.
        auto colon = m.find(':', 3);
        int fd = std::atoi(m.substr(3, colon - 3).c_str());
        writeFile(m.substr(colon + 1), ::fcntl(fd, F_GETFD) == -1 ? "closed" : "open");
        _exit(0);
    }
    if (m.rfind("await:", 0) == 0) {
        auto colon = m.find(':', 6);
        fs::path go = m.substr(6, colon - 6), done = m.substr(colon + 1);
        if (!waitForFile(go)) _exit(1);
        writeFile(done, "done");
        _exit(0);
    }
    // An unknown mode ends with 99, so it never falls through into running tests.
    _exit(99);
}();

class HelperMode {
public:
    // The environment is process-wide, so only one HelperMode should be alive at a time; the
    // destructor clears the variable for later children.
    explicit HelperMode(const std::string& mode) { ::setenv("RT_PROCESS_HELPER", mode.c_str(), 1); }
    ~HelperMode() { ::unsetenv("RT_PROCESS_HELPER"); }
};

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid keeps concurrent runs apart and the test name keeps tests apart; any leftover
        // folder is removed first.
        dir = fs::temp_directory_path() / ("rt_process_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static fs::path self() { return fs::read_symlink("/proc/self/exe"); }

    fs::path dir;
};

TEST_F(ProcessTest, ReturnsTheExitCode) {
    for (int code : {0, 3, 42, 255}) {
        HelperMode mode("exit:" + std::to_string(code));
        RunResult r = rt::process::run(self());
        EXPECT_TRUE(r.started) << r.error;
        // 255 is the largest exit status that can be returned.
        EXPECT_EQ(r.exitCode, code);
        EXPECT_EQ(r.signal, 0);
    }
}

TEST_F(ProcessTest, ReportsAProgramEndedBySignal) {
    HelperMode mode("kill");
    RunResult r = rt::process::run(self());
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.signal, SIGKILL);
    // A signal end also sets exitCode to 128 plus the signal number, which is 137 for SIGKILL.
    EXPECT_EQ(r.exitCode, 128 + SIGKILL);
}

TEST_F(ProcessTest, FindsABareNameInPath) {
    // A bare name is looked up through PATH.
    EXPECT_EQ(rt::process::run("true").exitCode, 0);
    EXPECT_EQ(rt::process::run("false").exitCode, 1);
}

TEST_F(ProcessTest, ReportsWhatCannotStart) {
    struct Case {
        fs::path program;
        fs::path workDir;
    };
    writeFile(dir / "plain.txt", "not a program");
    // A name found nowhere, a missing absolute path, a file that is not executable, and a valid
    // program with a missing working folder: each must give started false and a non-empty error.
    const Case cases[] = {
        {"no-such-program-anywhere", {}},
        {dir / "missing", {}},
        {dir / "plain.txt", {}},
        {self(), dir / "no-such-folder"},
    };
    for (const auto& c : cases) {
        RunResult r = rt::process::run(c.program, {}, c.workDir);
        EXPECT_FALSE(r.started) << c.program;
        EXPECT_FALSE(r.error.empty()) << c.program;
    }
}

TEST_F(ProcessTest, RunsInTheWorkingDirectoryWithArgumentsTakenLiterally) {
    writeFile(dir / "x", "keep me");
    fs::path out = dir / "record.bin";
    // Shell metacharacters, an empty string, doubled blanks, quotes, backticks and non-ASCII text
    // must reach the child exactly as given.
    const std::vector<std::string> args = {"a; rm -rf x",       "$HOME", "*",   "",       "with  blanks",
                                           "quote\"d 'single'", "`id`",  "> x", "línea ñ"};
    HelperMode mode("record:" + out.string());
    RunResult r = rt::process::run(self(), args, dir);
    ASSERT_TRUE(r.started) << r.error;
    ASSERT_EQ(r.exitCode, 0);

    std::string text = readFile(out);
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\0') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    ASSERT_FALSE(parts.empty());
    // The child reports its directory through fs::current_path, so dir is compared after
    // canonical() resolves it.
    EXPECT_EQ(fs::path(parts[0]), fs::canonical(dir));
    EXPECT_EQ(std::vector<std::string>(parts.begin() + 1, parts.end()), args);
    // x still holds its text, so neither '; rm -rf x' nor '> x' was acted on.
    EXPECT_EQ(readFile(dir / "x"), "keep me");
}

TEST_F(ProcessTest, ChildInheritsNoOpenFileOfTheCaller) {
    int fd = ::open((dir / "held.tps").c_str(), O_CREAT | O_RDWR, 0644);  // no O_CLOEXEC
    // At 3 or above, the descriptor is not one of the standard streams.
    ASSERT_GE(fd, 3);
    fs::path out = dir / "fd.txt";
    HelperMode mode("fd:" + std::to_string(fd) + ":" + out.string());
    RunResult r = rt::process::run(self());
    ::close(fd);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(readFile(out), "closed");
}

TEST_F(ProcessTest, WithoutWaitingReturnsWhileTheProgramRuns) {
    fs::path go = dir / "go", done = dir / "done";
    HelperMode mode("await:" + go.string() + ":" + done.string());
    // The child blocks until go exists, so done cannot exist yet if run() returned without
    // waiting.
    RunResult r = rt::process::run(self(), {}, {}, Wait::No);
    ASSERT_TRUE(r.started) << r.error;
    // The program is still waiting for us, so run() cannot have waited for it.
    EXPECT_FALSE(fs::exists(done));
    writeFile(go, "");
    EXPECT_TRUE(waitForFile(done));
}

TEST_F(ProcessTest, ChainStartsTheProgramAndEndsThisOne) {
    // The halt handler throws, so chain's attempt to end this process can be caught and its exit
    // code, 0 after a successful start, checked.
    rt::setHaltHandler([](int code, std::string_view text) { throw rt::HaltCalled{code, std::string(text)}; });
    fs::path out = dir / "record.bin";
    {
        HelperMode mode("record:" + out.string());
        try {
            rt::process::chain(self(), {"uno"}, dir);
            ADD_FAILURE() << "chain returned";
        } catch (const rt::HaltCalled& h) {
            EXPECT_EQ(h.exitCode, 0);
        }
    }
    // The chained program runs on its own; the test waits for its record file to appear.
    EXPECT_TRUE(waitForFile(out));

    // A program that cannot start leaves this one running.
    RunResult r = rt::process::chain(dir / "missing");
    EXPECT_FALSE(r.started);
    // Clears the handler installed above.
    rt::setHaltHandler({});
}

TEST(ProgramFileName, DropsTheWindowsExtension) {
    // A trailing '.exe' in any letter case is dropped and the name comes back in lower case.
    // '.exe' alone, with nothing before the extension, is kept.
    const std::pair<std::string, std::string> cases[] = {
        {"Renueva.EXE", "renueva"}, {"Costos.Exe", "costos"},   {"Derirud.exe", "derirud"}, {"SEGURO.EXE", "seguro"},
        {"renueva", "renueva"},     {"notes.txt", "notes.txt"}, {".exe", ".exe"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(rt::process::programFileName(name), expected) << name;
}

TEST_F(ProcessTest, FindsAProgramIgnoringCase) {
    auto make = [&](const std::string& name, bool executable) {
        writeFile(dir / name, "#!/bin/true\n");
        fs::permissions(dir / name, executable ? fs::perms(0755) : fs::perms(0644));
    };
    make("renueva", true);
    make("Costos", true);
    make("seguro", false);
    make("Tool.EXE", true);
    make("Derirud", true);
    make("derirud", true);

    // Lookup ignores letter case and a '.exe' suffix. 'seguro' exists but is not executable, so it
    // is not found. 'Tool.EXE' is found by its full name. With both 'Derirud' and 'derirud'
    // present, the lowercase one is returned.
    const std::pair<std::string, std::string> cases[] = {
        {"Renueva.EXE", "renueva"}, {"RENUEVA", "renueva"},     {"Costos.Exe", "Costos"}, {"SEGURO.EXE", ""},
        {"tool.exe", "Tool.EXE"},   {"Derirud.exe", "derirud"}, {"missing.exe", ""},
    };
    for (const auto& [name, expected] : cases) {
        auto found = rt::process::findProgram(dir, name);
        if (expected.empty()) {
            EXPECT_FALSE(found) << name;
        } else {
            ASSERT_TRUE(found) << name;
            EXPECT_EQ(found->filename(), expected) << name;
        }
    }
    // A folder that does not exist yields no result.
    EXPECT_FALSE(rt::process::findProgram(dir / "no-such-folder", "renueva"));
}

}  // namespace
