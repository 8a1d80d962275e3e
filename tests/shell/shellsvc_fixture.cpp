/*
 * File helpers, a server starter and a fixture for the services tests. Unlike the start-up
 * fixture, this one presets GLO::PathArchivos to the data folder and the account to centre 27, so
 * each test begins with a data folder already chosen, and the destructor clears both again.
 */
#include "shellsvc_fixture.h"

#include <fstream>
#include <random>
#include <sstream>

#include "records/globals.h"

namespace shellsvc_test {

namespace fs = std::filesystem;

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary and truncating, so the file holds exactly the text given, with no line-ending
    // translation and nothing left over from before.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string noise(std::size_t bytes, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(bytes, '\0');
    // A fixed seed gives the same bytes on each run; each char keeps the low byte of the
    // generator's 32-bit output.
    for (auto& c : s) c = char(gen());
    return s;
}

std::unique_ptr<rt::net::testing::ServerProcess> startServer(const std::string& script,
                                                             const std::vector<std::string>& args,
                                                             const std::string& input) {
    auto server = std::make_unique<rt::net::testing::ServerProcess>(script, args, input);
    // An EXPECT and not an ASSERT: the server is handed back even when it did not start, and the
    // test carries on, already marked failed.
    EXPECT_TRUE(server->started()) << script << " did not start";
    return server;
}

ServicesFixture::ServicesFixture() {
    fs::create_directories(dataFolder());
    station.storage().setDataFolder(dataFolder());
    state.programFolder = programFolder();
    GLO::PathArchivos = dataFolder().string();
    GLO::Cuenta = 27;
    GlobalRequest = 0;
    GlobalResponse = 0;
}

ServicesFixture::~ServicesFixture() {
    state.files.close();
    GLO::PathArchivos.clear();
    GLO::Cuenta = 0;
}

std::vector<std::string> ServicesFixture::shownTexts() {
    std::vector<std::string> texts;
    for (const auto& m : messages().shown()) texts.push_back(m.text);
    return texts;
}

}  // namespace shellsvc_test
