#pragma once
// A station for the update, backup, data-folder and patient-name tests: a program folder
// with its data folder "datos" beneath it (the storage's folder and GLO:PathArchivos),
// centre 27, the shell's state, a settings file and small file helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/startup/shell_state.h"
#include "support/server_process.h"
#include "support/station.h"

namespace shellsvc_test {

void writeFile(const std::filesystem::path& file, const std::string& text);
std::string readFile(const std::filesystem::path& file);
// Bytes that do not compress, so that archives reach their volume sizes.
std::string noise(std::size_t bytes, unsigned seed = 7);

// A python test server (http_server.py, ftp_server.py) that must have started.
std::unique_ptr<rt::net::testing::ServerProcess> startServer(const std::string& script,
                                                             const std::vector<std::string>& args,
                                                             const std::string& input = {});

class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture();
    ~ServicesFixture() override;

    std::filesystem::path programFolder() const { return station.folder(); }
    std::filesystem::path dataFolder() const { return station.folder() / "datos"; }
    std::filesystem::path settingsFile() const { return station.folder() / "tarvio.ini"; }
    rt::ScriptedMessages& messages() { return station.messages(); }
    // The texts of the messages shown so far.
    std::vector<std::string> shownTexts();

    testing_support::Station station;
    sh::ShellState state;
};

}  // namespace shellsvc_test
