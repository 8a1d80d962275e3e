/*
 * Runs upload against a Python FTP server, started as a child process with one account over a
 * temporary folder, and checks the bytes that arrive on disk. The fixture's start() launches the
 * server, handing it the user and password. It fills the Endpoints with the server's port and
 * credentials only when the server started. Each test calls start() itself because the TLS test
 * needs extra flags. Failures are checked for their NetError class and for never echoing either
 * the right or the wrong password.
 */
#include "runtime/net/transfer.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace fs = std::filesystem;
using rt::net::FtpTls;
using rt::net::NetError;
using rt::net::testing::ServerProcess;
using testing_support::TempFolder;

using testing_support::readFile;
using testing_support::writeFile;

namespace {

const std::string kUser = "cuenta@ejemplo.test";
const std::string kPassword = "Vk3-clave-ftp-58";

// The fixed seed sends the same arbitrary binary bytes on every run, so a change made in transit
// shows as a content mismatch.
std::string randomBytes(size_t n) {
    std::mt19937 gen(42);
    std::string s(n, '\0');
    for (auto& c : s) c = char(gen());
    return s;
}

// An FTP server with one account over an empty folder, and a volume to send.
class FtpTest : public ::testing::Test {
protected:
    void start(std::vector<std::string> flags = {}) {
        root = dir.path() / "ftp";
        fs::create_directories(root);
        std::vector<std::string> args = {root.string()};
        args.insert(args.end(), flags.begin(), flags.end());
        server = std::make_unique<ServerProcess>("ftp_server.py", args, kUser + "\n" + kPassword + "\n");
        // If the server failed, the account stays empty, and the test's ASSERT on started()
        // reports it.
        if (!server->started()) return;
        account.ftpBase = "ftp://127.0.0.1:" + std::to_string(server->port());
        account.ftpUser = kUser;
        account.ftpPassword = kPassword;
        // The plain server speaks no TLS, so the default of Required is turned off here.
        account.ftpTls = FtpTls::None;
    }

    // The volume is 300000 random bytes. Its file name is what arrives remotely when no name is
    // given.
    void SetUp() override {
        volume = dir.path() / "BACKUPS/2705032024.zip";
        writeFile(volume, randomBytes(300000));
    }

    void expectNoPassword(const rt::net::NetResult& r, const std::string& what) {
        EXPECT_EQ(r.text.find(kPassword), std::string::npos) << what << ": " << r.text;
        // Also checks the wrong password that the failure test sends.
        EXPECT_EQ(r.text.find("otra-clave-99"), std::string::npos) << what << ": " << r.text;
    }

    TempFolder dir;
    fs::path root, volume;
    std::unique_ptr<ServerProcess> server;
    rt::net::Endpoints account;
};

TEST_F(FtpTest, UploadArrivesWholeInFoldersMadeOnTheWay) {
    start();
    ASSERT_TRUE(server->started());
    struct Case {
        const char* folder;
        const char* name;
        const char* arrives;
    };
    // An empty name keeps the local file name. Folders with or without a trailing slash, and
    // nested folders the server does not yet have, all work.
    const Case cases[] = {
        {"/bkonline/", "", "bkonline/2705032024.zip"},
        {"/bkonline", "2705032024.r00", "bkonline/2705032024.r00"},
        {"/asociaciones/ASOMZA", "Factura con blancos.zip", "asociaciones/ASOMZA/Factura con blancos.zip"},
    };
    for (const auto& c : cases) {
        auto r = rt::net::upload(account, volume, c.folder, c.name);
        ASSERT_TRUE(r) << c.arrives << ": " << r.text;
        EXPECT_TRUE(readFile(root / c.arrives) == readFile(volume)) << c.arrives;
    }

    // Sending again replaces what the server had.
    writeFile(volume, "segunda copia");
    ASSERT_TRUE(rt::net::upload(account, volume, "/bkonline/"));
    EXPECT_EQ(readFile(root / "bkonline/2705032024.zip"), "segunda copia");
}

TEST_F(FtpTest, FailuresAreReportedWithoutThePassword) {
    start();
    ASSERT_TRUE(server->started());

    rt::net::Endpoints wrong = account;
    wrong.ftpPassword = "otra-clave-99";
    auto r = rt::net::upload(wrong, volume, "/bkonline/");
    EXPECT_EQ(r.error, NetError::AccessDenied) << r.text;
    expectNoPassword(r, "wrong password");

    rt::net::Endpoints tls = account;
    tls.ftpTls = FtpTls::Required;  // this server speaks no TLS: the password must not be sent
    r = rt::net::upload(tls, volume, "/bkonline/");
    EXPECT_EQ(r.error, NetError::Tls) << r.text;
    expectNoPassword(r, "tls refused");

    // A local file that does not exist is a LocalFile error.
    r = rt::net::upload(account, dir.path() / "missing.zip", "/bkonline/");
    EXPECT_EQ(r.error, NetError::LocalFile) << r.text;

    rt::net::Endpoints noServer = account;
    // An empty ftpBase is reported as a settings error.
    noServer.ftpBase.clear();
    EXPECT_EQ(rt::net::upload(noServer, volume, "/bkonline/").error, NetError::Settings);

    server->stop();
    r = rt::net::upload(account, volume, "/bkonline/");
    EXPECT_EQ(r.error, NetError::CannotConnect) << r.text;
    expectNoPassword(r, "server gone");
    // None of the failed attempts left the volume on the server.
    EXPECT_FALSE(fs::exists(root / "bkonline/2705032024.zip"));
}

TEST_F(FtpTest, UploadOverTlsTrustsOnlyTheConfiguredCertificate) {
    const fs::path cert = dir.path() / "server.pem";
    start({"--tls", cert.string()});
    // Exit code 3 from the server script is taken, as the skip message says, to mean pyOpenSSL is
    // missing; the test is skipped rather than failed.
    if (!server->started() && server->exitCode() == 3) GTEST_SKIP() << "pyOpenSSL is not installed";
    ASSERT_TRUE(server->started());
    account.ftpTls = FtpTls::Required;

    auto r = rt::net::upload(account, volume, "/bkonline/");
    // Without caFile, the certificate the server was started with is not trusted, and no password
    // may appear in the refusal.
    EXPECT_EQ(r.error, NetError::Tls) << "an unknown certificate must be refused: " << r.text;
    expectNoPassword(r, "untrusted certificate");

    account.caFile = cert;
    // The transfer options are derived from the account, which now names the server's certificate.
    r = rt::net::upload(account, volume, "/bkonline/", {}, rt::net::optionsFor(account));
    ASSERT_TRUE(r) << r.text;
    EXPECT_TRUE(readFile(root / "bkonline/2705032024.zip") == readFile(volume));
}

}  // namespace
