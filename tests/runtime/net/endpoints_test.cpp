/*
 * Tests loadEndpoints, which reads web and FTP addresses, the FTP account, the TLS mode and a CA
 * file from one section of an ini file into an Endpoints value. It also tests the webUrl and
 * ftpUrl builders on that value. The parsing cases include a UTF-8 byte-order mark, CRLF line
 * ends, '#' and ';' comments, section and key names in any letter case, quoted values, and a CA
 * path taken relative to the file's folder. Every failure is NetError::Settings, with text that
 * names the fault, points to either the settings window or the file, and never contains the
 * password.
 */
#include "runtime/ini/installation_settings.h"
#include "runtime/net/endpoints.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using rt::net::Endpoints;
using rt::net::FtpTls;
using testing_support::TempFolder;

using testing_support::writeFile;

namespace {

// A distinctive value, so that any appearance of it in error text can be searched for.
const char* kPassword = "Qz7-secreto-41";

TEST(Endpoints, ReadsTheSectionAskedFor) {
    TempFolder dir;
    const fs::path file = dir.path() / "servidores.ini";
    writeFile(file,
              "\xEF\xBB\xBF# servers of this installation\r\n"
              "web_url = raiz.ejemplo.test\r\n"
              "\r\n"
              "[actualizaciones]\r\n"
              "WEB_URL=http://web.ejemplo.test/\r\n"
              "[BkOnline]\r\n"
              "; the account\r\n"
              "ftp_url = ftp://ftp.ejemplo.test\r\n"
              "ftp_user = \"cuenta@ejemplo.test\"\r\n"
              "ftp_password = " +
                  std::string(kPassword) +
                  "\r\n"
                  "ftp_tls = None\r\n"
                  "ca_file = certs/propio.pem\r\n"
                  "web_url = http://publica.ejemplo.test\r\n");

    struct Case {
        const char* section;
        std::string web, ftp, user, password;
        FtpTls tls;
        fs::path ca;
    };
    // An empty section name reads the keys above the first header. Keys that are absent stay
    // empty, and ftp_tls defaults to Required. The root web_url does not reach [bkonline], which
    // has its own, and [BkOnline] is found when asked for as "bkonline".
    const Case cases[] = {
        {"", "raiz.ejemplo.test", "", "", "", FtpTls::Required, {}},
        {"actualizaciones", "http://web.ejemplo.test/", "", "", "", FtpTls::Required, {}},
        {"bkonline", "http://publica.ejemplo.test", "ftp://ftp.ejemplo.test", "cuenta@ejemplo.test", kPassword,
         FtpTls::None, dir.path() / "certs/propio.pem"},
    };
    for (const auto& c : cases) {
        Endpoints e;
        auto r = rt::net::loadEndpoints(file, c.section, e);
        // A result converts to true on success and carries text that explains a failure.
        ASSERT_TRUE(r) << c.section << ": " << r.text;
        EXPECT_EQ(e.webBase, c.web) << c.section;
        EXPECT_EQ(e.ftpBase, c.ftp) << c.section;
        EXPECT_EQ(e.ftpUser, c.user) << c.section;
        EXPECT_EQ(e.ftpPassword, c.password) << c.section;
        EXPECT_EQ(e.ftpTls, c.tls) << c.section;
        EXPECT_EQ(e.caFile, c.ca) << c.section;
    }
}

TEST(Endpoints, ErrorsNameTheFaultButNeverAValue) {
    TempFolder dir;
    const std::string account = "[bkonline]\nftp_user = cuenta\n";
    struct Case {
        const char* what;
        std::string content;
        const char* section;
        const char* mentions;
        bool inWindow;  // mended in the settings window, which the text names; else in the file it names
    };
    // Each case breaks one thing: a section absent from the file, a misspelt key, a line holding
    // only the password, an unknown ftp_tls value, and a header without ']'. 'línea 3' is the
    // password line after the header and the user line.
    const Case cases[] = {
        {"missing section", account + "ftp_password = " + kPassword + "\n", "asociaciones", "[asociaciones]", true},
        {"misspelt key", account + "ftp_pasword = " + kPassword + "\n", "bkonline", "ftp_pasword", false},
        {"line without =", account + kPassword + "\n", "bkonline", "línea 3", false},
        {"bad tls", account + "ftp_password = " + kPassword + "\nftp_tls = " + kPassword + "\n", "bkonline",
         "ftp_tls de [bkonline]", true},
        {"broken header", "[bkonline\nftp_password = " + std::string(kPassword) + "\n", "bkonline", "línea 1", false},
    };
    for (const auto& c : cases) {
        const fs::path file = dir.path() / "servidores.ini";
        writeFile(file, c.content);
        Endpoints e;
        auto r = rt::net::loadEndpoints(file, c.section, e);
        EXPECT_EQ(r.error, rt::net::NetError::Settings) << c.what;
        EXPECT_NE(r.text.find(c.mentions), std::string::npos) << c.what << ": " << r.text;
        EXPECT_EQ(r.text.find(kPassword), std::string::npos) << c.what << ": " << r.text;
        // Exactly one place is named: either the settings-window suffix or the file path, never
        // both.
        EXPECT_EQ(r.text.ends_with(std::string("|Se ingresa en: ") + rt::ini::kSettingsPlace), c.inWindow)
            << c.what << ": " << r.text;
        EXPECT_EQ(r.text.find(file.string()) != std::string::npos, !c.inWindow) << c.what << ": " << r.text;
    }
    Endpoints e;
    // A file that does not exist is also reported as a settings error.
    EXPECT_EQ(rt::net::loadEndpoints(dir.path() / "missing.ini", "", e).error, rt::net::NetError::Settings);
    // A directory named like an ini file must be refused with text that says it is a folder.
    std::filesystem::create_directory(dir.path() / "folder.ini");
    const auto folder = rt::net::loadEndpoints(dir.path() / "folder.ini", "", e);
    EXPECT_EQ(folder.error, rt::net::NetError::Settings) << "a folder is refused, never read until it throws";
    EXPECT_NE(folder.text.find("carpeta"), std::string::npos) << folder.text;
}

TEST(Endpoints, BuildsUrlsWithEncodedSegments) {
    Endpoints e;
    struct Case {
        const char* web;
        const char* ftp;
        const char* path;
        const char* webUrl;
        const char* ftpUrl;
    };
    const Case cases[] = {
        {"web.ejemplo.test", "ftp.ejemplo.test", "/actualizaciones/ACTUAL1505.exe",
         "http://web.ejemplo.test/actualizaciones/ACTUAL1505.exe",
         "ftp://ftp.ejemplo.test/actualizaciones/ACTUAL1505.exe"},
        {"http://web.ejemplo.test/", "ftps://ftp.ejemplo.test/", "bkonline/2705032024.r00",
         "http://web.ejemplo.test/bkonline/2705032024.r00", "ftps://ftp.ejemplo.test/bkonline/2705032024.r00"},
        {"https://web.ejemplo.test/base", "ftp://ftp.ejemplo.test:2121", "/asociaciones/ASO MZA/Año#1.zip",
         "https://web.ejemplo.test/base/asociaciones/ASO%20MZA/A%C3%B1o%231.zip",
         "ftp://ftp.ejemplo.test:2121/asociaciones/ASO%20MZA/A%C3%B1o%231.zip"},
        {"web.ejemplo.test", "ftp.ejemplo.test", "/bkonline/", "http://web.ejemplo.test/bkonline/",
         "ftp://ftp.ejemplo.test/bkonline/"},
    };
    // One Endpoints is reused, and each case overwrites both bases.
    for (const auto& c : cases) {
        e.webBase = c.web;
        e.ftpBase = c.ftp;
        EXPECT_EQ(e.webUrl(c.path), c.webUrl);
        EXPECT_EQ(e.ftpUrl(c.path), c.ftpUrl);
    }
}

}  // namespace
