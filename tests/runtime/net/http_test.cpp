/*
 * Tests download and probe against a Python web server that serves a temporary site folder, and
 * also tests the probe log helpers. download writes to a given local path and resumes from the
 * local file's length unless Resume::No is given; it leaves the target unchanged when the server
 * lacks the file. probe reports whether a URL exists without writing anything locally. A subclass
 * starts the server with range requests and HEAD disabled to show that both calls still work. A
 * bare listening socket exercises the stall timeout, and probeLogFound is checked against its
 * exact first-line rule.
 */
#include "runtime/net/probe_log.h"
#include "runtime/net/transfer.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>

namespace fs = std::filesystem;
using rt::net::NetError;
using rt::net::testing::ServerProcess;
using testing_support::TempFolder;

using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Numbered lines cut to exactly n bytes, so each offset holds distinct text and a resume at the
// wrong place would show. n of 0 gives an empty string.
std::string content(size_t n) {
    std::string s;
    for (size_t i = 0; s.size() < n; ++i) s += "linea " + std::to_string(i) + "\n";
    s.resize(n);
    return s;
}

// A web server over a folder that holds the maker's update paths.
class HttpTest : public ::testing::Test {
protected:
    // Subclasses pass server flags through the constructor because SetUp already starts the
    // server.
    explicit HttpTest(std::vector<std::string> flags = {}) : flags_(std::move(flags)) {}

    void SetUp() override {
        site = dir.path() / "site";
        local = dir.path() / "data";
        fs::create_directories(local);
        // 150000 bytes, larger than the 60000-byte partial file used by the resume tests. An empty
        // file and a name with spaces are also served.
        writeFile(site / "actualizaciones/AVISO.TXT", content(150000));
        writeFile(site / "actualizaciones/vacio.txt", "");
        writeFile(site / "actualizaciones/TIPS con espacio.pdf", "%PDF tips");
        std::vector<std::string> args = {site.string()};
        args.insert(args.end(), flags_.begin(), flags_.end());
        server = std::make_unique<ServerProcess>("http_server.py", args);
        ASSERT_TRUE(server->started()) << "web server did not start";
        base.webBase = "127.0.0.1:" + std::to_string(server->port());
    }

    std::string url(const std::string& path) const { return base.webUrl(path); }

    std::vector<std::string> flags_;
    TempFolder dir;
    fs::path site, local;
    std::unique_ptr<ServerProcess> server;
    rt::net::Endpoints base;
};

class HttpWithoutRangesTest : public HttpTest {
protected:
    HttpWithoutRangesTest() : HttpTest({"--no-ranges", "--no-head"}) {}
};

TEST_F(HttpTest, DownloadsAFileUnderTheGivenName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/actualizaciones/AVISO.TXT", "AVISO.TXT"},
        {"/actualizaciones/TIPS con espacio.pdf", "TIPS con espacio.pdf"},
        {"/actualizaciones/vacio.txt", "vacio.txt"},
    };
    for (const auto& [path, name] : cases) {
        auto r = rt::net::download(url(path), local / name);
        ASSERT_TRUE(r) << r.text;
        EXPECT_TRUE(fs::exists(local / name)) << name;
        EXPECT_TRUE(readFile(local / name) == readFile(site / fs::path(path).relative_path())) << name;
    }
}

TEST_F(HttpTest, ResumesWhereTheLocalFileEnds) {
    const std::string full = readFile(site / "actualizaciones/AVISO.TXT");
    // A start that differs from the server's shows that only the rest was fetched.
    const std::string start(60000, 'X');
    writeFile(local / "AVISO.TXT", start);
    ASSERT_TRUE(rt::net::download(url("/actualizaciones/AVISO.TXT"), local / "AVISO.TXT"));
    // The result keeps the 60000 X's and takes only the rest from the server, which proves the
    // download resumed at the local length.
    EXPECT_TRUE(readFile(local / "AVISO.TXT") == start + full.substr(start.size()));

    // Without resuming, the file is fetched whole again.
    ASSERT_TRUE(rt::net::download(url("/actualizaciones/AVISO.TXT"), local / "AVISO.TXT", {}, rt::net::Resume::No));
    EXPECT_TRUE(readFile(local / "AVISO.TXT") == full);

    // A complete file is left as it is.
    auto r = rt::net::download(url("/actualizaciones/AVISO.TXT"), local / "AVISO.TXT");
    EXPECT_TRUE(r) << r.text;
    EXPECT_TRUE(readFile(local / "AVISO.TXT") == full);
}

// Without range support, the partial local file is replaced by the full content rather than
// appended to. A second call on the complete file leaves it unchanged.
TEST_F(HttpWithoutRangesTest, AServerThatCannotResumeSendsTheWholeFile) {
    const std::string full = readFile(site / "actualizaciones/AVISO.TXT");
    writeFile(local / "AVISO.TXT", std::string(60000, 'X'));
    auto r = rt::net::download(url("/actualizaciones/AVISO.TXT"), local / "AVISO.TXT");
    ASSERT_TRUE(r) << r.text;
    EXPECT_TRUE(readFile(local / "AVISO.TXT") == full);

    r = rt::net::download(url("/actualizaciones/AVISO.TXT"), local / "AVISO.TXT");
    ASSERT_TRUE(r) << r.text;
    EXPECT_TRUE(readFile(local / "AVISO.TXT") == full);
}

TEST_F(HttpTest, AFileTheServerLacksLeavesTheTargetAlone) {
    // A 404 is NotFound with responseCode set, and no local file is created.
    auto r = rt::net::download(url("/actualizaciones/ACTUAL1506.exe"), local / "ACTUAL1506.exe");
    EXPECT_EQ(r.error, NetError::NotFound) << r.text;
    EXPECT_EQ(r.responseCode, 404);
    EXPECT_FALSE(fs::exists(local / "ACTUAL1506.exe"));

    // An existing local file is neither truncated nor overwritten when the server lacks the file.
    writeFile(local / "partial.exe", "partial");
    EXPECT_FALSE(rt::net::download(url("/actualizaciones/partial.exe"), local / "partial.exe"));
    EXPECT_EQ(readFile(local / "partial.exe"), "partial");

    // A target folder that does not exist is a LocalFile error.
    r = rt::net::download(url("/actualizaciones/AVISO.TXT"), local / "no-folder" / "AVISO.TXT");
    EXPECT_EQ(r.error, NetError::LocalFile) << r.text;
}

TEST_F(HttpTest, ProbeTellsPresentFromAbsent) {
    auto present = rt::net::probe(url("/actualizaciones/AVISO.TXT"));
    EXPECT_TRUE(present.found) << present.result.text;
    auto absent = rt::net::probe(url("/actualizaciones/ACTUAL1506.exe"));
    EXPECT_FALSE(absent.found);
    EXPECT_EQ(absent.result.error, NetError::NotFound);
    // probe creates nothing locally.
    EXPECT_FALSE(fs::exists(local / "AVISO.TXT"));
}

TEST_F(HttpWithoutRangesTest, ProbeWorksWhereHeadIsRefused) {
    // With HEAD refused, probe still tells a present file from an absent one.
    EXPECT_TRUE(rt::net::probe(url("/actualizaciones/AVISO.TXT")).found);
    auto absent = rt::net::probe(url("/actualizaciones/ACTUAL1506.exe"));
    EXPECT_FALSE(absent.found);
    EXPECT_EQ(absent.result.error, NetError::NotFound);
}

TEST_F(HttpTest, AServerThatIsGoneIsReportedAsSuch) {
    // With the server stopped, both download and probe report CannotConnect, and no local file
    // appears.
    server->stop();
    auto r = rt::net::download(url("/actualizaciones/AVISO.TXT"), local / "AVISO.TXT");
    EXPECT_EQ(r.error, NetError::CannotConnect) << r.text;
    EXPECT_FALSE(fs::exists(local / "AVISO.TXT"));
    auto p = rt::net::probe(url("/actualizaciones/AVISO.TXT"));
    EXPECT_FALSE(p.found);
    EXPECT_EQ(p.result.error, NetError::CannotConnect);
}

TEST(HttpStall, AServerThatNeverAnswersTimesOut) {
    // Listening but never answering: the kernel accepts the connection for us.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The kernel completes connections into the backlog of 4 without any accept, so the client
    // connects and then waits for a reply that never comes.
    ASSERT_EQ(::listen(fd, 4), 0);
    // addr's port was left at 0, so the kernel chose a free port, and getsockname reads that port
    // back.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";

    rt::net::TransferOptions quick;
    // A one-second stall limit; the ten-second bound leaves slack while still catching a probe
    // that waits much longer.
    quick.stallTimeout = std::chrono::seconds(1);
    const auto start = std::chrono::steady_clock::now();
    auto p = rt::net::probe(url, quick);
    EXPECT_FALSE(p.found);
    EXPECT_EQ(p.result.error, NetError::Timeout) << p.result.text;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ::close(fd);
}

TEST_F(HttpTest, ProbeLogReadsLikeTheDownloadersLog) {
    const fs::path log = local / "Log.txt";
    // writeProbeLog returns whether the log was written, and probeLogFound reads that log back as
    // found or not.
    ASSERT_TRUE(rt::net::writeProbeLog(rt::net::probe(url("/actualizaciones/AVISO.TXT")), log));
    EXPECT_TRUE(rt::net::probeLogFound(log));
    ASSERT_TRUE(rt::net::writeProbeLog(rt::net::probe(url("/actualizaciones/ACTUAL1506.exe")), log));
    EXPECT_FALSE(rt::net::probeLogFound(log));
}

TEST(ProbeLog, OnlyAFirstLineOfExactly200OkPasses) {
    TempFolder dir;
    const fs::path log = dir.path() / "Log2.txt";
    // A line passes only if it starts with '200 OK' at column 0 and has only blanks up to offset
    // 50; text from offset 50 on is ignored (6 + 44 = 50). A non-blank at offset 49 (6 + 43)
    // fails. Leading blanks, a status-line prefix, extra letters, '200 OK' on a later line, and an
    // empty file all fail.
    const std::pair<std::string, bool> cases[] = {
        {"200 OK", true},
        {"200 OK     \r\nmore", true},
        {"200 OK" + std::string(44, ' ') + "tail past fifty", true},
        {"200 OK" + std::string(43, ' ') + "x", false},
        {"  200 OK", false},
        {"HTTP/1.1 200 OK", false},
        {"200 OKAY", false},
        {"404 Not Found\n200 OK", false},
        {"", false},
    };
    for (const auto& [text, found] : cases) {
        writeFile(log, text);
        EXPECT_EQ(rt::net::probeLogFound(log), found) << '"' << text << '"';
    }
    // A log file that does not exist counts as not found.
    EXPECT_FALSE(rt::net::probeLogFound(dir.path() / "missing.txt"));
}

}  // namespace
