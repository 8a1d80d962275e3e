#pragma once
// A workstation with a program folder and a data folder beneath it, the shell's state, a
// scripted host that records what the start-up and the shutdown ask of it, and helpers
// that put rows into the data files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/storage/storage.h"
#include "shell/startup/shell_host.h"
#include "shell/startup/shell_state.h"
#include "support/station.h"

namespace shell_test {

class ScriptedHost : public sh::ShellHost {
public:
    // Every call in order: "browse", "select", "run:<program file name>", "openFrame",
    // "caption", "wallpaper", "birthdays:<group>", "tips", "refresh", "update",
    // "reminder", "backup", "closeFrame", "chain:<program file name>".
    std::vector<std::string> calls;
    std::string caption;
    std::filesystem::path wallpaper;
    std::vector<std::pair<sh::Greeting, sh::BirthdayGroup>> birthdays;
    struct Launch {
        std::filesystem::path program;
        std::vector<std::string> args;
        std::filesystem::path workDir;
    };
    std::vector<Launch> launched;

    std::function<void()> onBrowse;
    std::function<void()> onSelect = [] {};
    std::function<void()> onRun = [] {};
    int exitCode = 0;         // what a program run answers (onRun may change it)
    bool chainStarts = true;  // a started chain ends the program (rt::halt)

    void browsePathArchivos() override;
    void seleccionCentro() override;
    void verificarActualizacion(sh::ShellState&) override { calls.push_back("update"); }
    void openFrame() override { calls.push_back("openFrame"); }
    void setCaption(const std::string& c) override;
    void setWallpaper(const std::filesystem::path& p) override;
    void refreshFrame() override { calls.push_back("refresh"); }
    void closeFrame() override { calls.push_back("closeFrame"); }
    void showBirthdays(sh::Greeting group, const sh::BirthdayGroup& people) override;
    void winTips() override { calls.push_back("tips"); }
    void winRecordatorioBackup() override { calls.push_back("reminder"); }
    void backupOnline() override { calls.push_back("backup"); }
    rt::process::RunResult run(const std::filesystem::path& program, const std::vector<std::string>& args,
                               const std::filesystem::path& workDir, rt::process::Wait wait) override;
    rt::process::RunResult chain(const std::filesystem::path& program, const std::vector<std::string>& args,
                                 const std::filesystem::path& workDir) override;
};

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture();
    ~ShellFixture() override;

    std::filesystem::path programFolder() const { return station_.folder(); }
    std::filesystem::path dataFolder() const { return station_.folder() / "datos"; }
    rt::ScriptedMessages& messages() { return station_.messages(); }
    rt::Storage& storage() { return station_.storage(); }

    // Rows in the program folder's PathArchivos.
    void recordDataFolder(const std::string& path);
    // Rows in the data folder's files.
    void addUpdate(long nro, long fecha);
    void addCentre(short code, const std::string& name, long expiry = 0);
    void addOptions(short centre, const std::string& wallpaper, const std::string& accounting, double showTips);
    void addBirthday(long date, const std::string& name);
    void addTopic(long orden, const std::string& heading, const std::string& text);
    // An executable file (never run: the scripted host only records it).
    void makeProgram(const std::filesystem::path& file);
    void touch(const std::filesystem::path& file);

    testing_support::Station station_;
    sh::ShellState state;
    ScriptedHost host;
};

}  // namespace shell_test
