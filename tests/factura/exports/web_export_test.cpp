// The web export against local servers: an FTP server and a web server over the same
// folder stand for the maker's servers. The invoice is marked only when the web server
// publishes the very archive sent; a refused login, a refused certificate, a file the web
// server does not have and a stale file of the same name each leave it unmarked, with a
// message that never carries the password.
#include <gtest/gtest.h>

#include <fstream>

#include "export_folder.h"
#include "factura/exports/association_upload.h"
#include "factura/exports/export_archive.h"
#include "factura/exports/export_windows.h"
#include "records/centros.h"
#include "records/conductores.h"
#include "records/fact_cab.h"
#include "runtime/ini/installation_settings.h"
#include "shared/files/checkopen.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace ex = factura::exports;
using export_testing::ExportFolder;
using rt::net::testing::ServerProcess;
using testing_support::readFile;
using testing_support::writeFile;

// The FTP server receives this user and the password on its standard input at start, and the same
// pair is written into the installation settings.
const std::string kUser = "centro105@asociaciones.test";
// After each export, every shown message is searched for this password, and it must appear in none
// of them.
const std::string kPassword = "Clave-ftp-Q7-secreta";

// Collects the export's notices in the order they come; finished() adds its own fixed text, so it
// can be told apart from the notices.
struct Notices : ex::ExportNotices {
    void notice(const std::string& t) override { shown.push_back(t); }
    void finished() override { shown.push_back("PROCESO FINALIZADO"); }
    std::vector<std::string> shown;
    // Matches whole notices only: a notice that merely contains the text does not count.
    bool has(const std::string& t) const { return std::find(shown.begin(), shown.end(), t) != shown.end(); }
};

// Each test gets an export folder with its station, a temporary folder for the servers, and the
// folder where the FTP server stores uploads.
class WebExport : public ::testing::Test {
protected:
    // An FTP server over `web` (TLS when `cert` is given) and a web server over `served`.
    bool start(const fs::path& served, const fs::path& cert = {}) {
        fs::create_directories(web);
        fs::create_directories(served);
        std::vector<std::string> ftpArgs{web.string()};
        // With a certificate path the FTP server runs TLS; the certificate test later names the
        // same path as the trusted file in the settings.
        if (!cert.empty()) ftpArgs.insert(ftpArgs.end(), {"--tls", cert.string()});
        ftp = std::make_unique<ServerProcess>("ftp_server.py", ftpArgs, kUser + "\n" + kPassword + "\n");
        http = std::make_unique<ServerProcess>("http_server.py", std::vector<std::string>{served.string()});
        // Both processes must be up; returning false lets ASSERT_TRUE stop the test before any
        // settings point at a dead port.
        return ftp->started() && http->started();
    }

    // Both accounts on the one local server.
    // `passwordB`: account B's, when it differs.
    void settings(const std::string& password = kPassword, const std::string& tls = "none",
                  const fs::path& ca = {}, const std::string& passwordB = {}) {
        std::string text;
        // Both sections point at the same two local servers. Which account the export used
        // therefore shows only by whose password is right.
        for (const char* section : {"asociaciones_a", "asociaciones_b"}) {
            const bool b = std::string(section) == "asociaciones_b";
            // Example: password "otra-clave" with passwordB set to the real password gives section
            // A the wrong password and section B the right one. An empty passwordB gives both the
            // same.
            const std::string& own = b && !passwordB.empty() ? passwordB : password;
            text += std::string("[") + section + "]\n";
            text += "ftp_url=ftp://127.0.0.1:" + std::to_string(ftp->port()) + "\n";
            text += "ftp_user=" + kUser + "\nftp_password=" + own + "\nftp_tls=" + tls + "\n";
            text += "web_url=http://127.0.0.1:" + std::to_string(http->port()) + "\n";
            // The trusted-certificate line is written only when one is given, so a TLS run without
            // it has nothing to check the server's certificate against.
            if (!ca.empty()) text += "ca_file=" + ca.string() + "\n";
        }
        writeFile(folder.folder() / "tarvio.ini", text);
        // Writes the settings into the station's folder and makes the export read them from there.
        rt::ini::setInstallationSettings(folder.folder() / "tarvio.ini");
    }

    ex::ExportArgs args(int coverage = export_testing::kCoverage) {
        // Presentation 1 of the fixed period and invoice, for the given coverage.
        return {export_testing::may2023(), 1, coverage, export_testing::kInvoice};
    }

    // Checks every message shown so far, not only the last one.
    void expectNoPasswordShown() {
        for (const auto& m : folder.station().messages().shown())
            EXPECT_EQ(m.text.find(kPassword), std::string::npos) << m.text;
    }

    ExportFolder folder;
    testing_support::TempFolder servers;
    // Initialised from servers, which is declared just above and so is constructed first; swapping
    // the two members would read a folder not yet made.
    fs::path web = servers.path() / "web";
    std::unique_ptr<ServerProcess> ftp, http;
    Notices notices;
};

// The FTP server stores into the same folder the web server serves, so the publication check finds
// exactly the bytes that were uploaded.
TEST_F(WebExport, APublishedArchiveMarksTheInvoice) {
    ASSERT_TRUE(start(web));
    settings();
    EXPECT_TRUE(ex::runWebExport(args(), notices));
    // The export first writes its archive under EXPWEB in the station's folder. That local copy is
    // compared with what arrived on the server.
    const fs::path sent = folder.folder() / "EXPWEB" / "43105.53";
    ASSERT_TRUE(fs::exists(sent));
    EXPECT_EQ(readFile(web / "asociaciones/ASOMZA/43105.53"), readFile(sent));
    // The invoice mark goes to 2 only on a confirmed publication; every failing case in this file
    // expects it to stay at 1.
    EXPECT_EQ(folder.enviado(), 2);
    EXPECT_EQ(folder.exportCounter(), 0) << "the web export is not counted with the mailed ones";
    for (const char* n : {"Subiendo archivo a la web", "Controlando Publicación ...",
                          "SE HA PUBLICADO CORRECTAMENTE EL ARCHIVO DE FACTURACIÓN", "PROCESOS FINALIZADOS .."})
        EXPECT_TRUE(notices.has(n)) << n;
    // Temporary files made while sending are gone after a successful run.
    EXPECT_FALSE(folder.stagingLeft());
}

// The acute and consultation archives go up through account A, and only a published one
// marks its invoice.
TEST_F(WebExport, AnAcuteOrConsultationArchiveIsPublishedThroughAccountA) {
    // In each pair only one account has the right password. Publication happens exactly when
    // account A's is right, even though account B's is right in the other case.
    ASSERT_TRUE(start(web));
    const struct {
        bool consultations;
        const char* passwordA;
        const char* passwordB;
        bool published;
    } cases[] = {
        {false, "otra-clave", kPassword.c_str(), false},
        {false, kPassword.c_str(), "otra-clave", true},
        {true, "otra-clave", kPassword.c_str(), false},
        {true, kPassword.c_str(), "otra-clave", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.consultations ? "consultations" : "acute") + (c.published ? "" : ", refused"));
        const int presentation = c.consultations ? 91 : 90;
        // Each case gets its own folder, set up for presentation 90 or 91 and coverage 7304, so
        // marks and archives do not carry over between cases.
        ExportFolder f(presentation, 7304);
        settings(c.passwordA, "none", {}, c.passwordB);
        const ex::ExportArgs a{export_testing::may2023(), presentation, 7304, export_testing::kInvoice};
        // The expected name comes from the same naming function with the consultations flag, so
        // the acute and consultation archives are looked for under their own names.
        const std::string name = ex::acuteArchiveName(7304, export_testing::kCentre, a.period, c.consultations);
        Notices n;
        EXPECT_EQ(ex::runAcuteWebExport(a, c.consultations, n), c.published);
        EXPECT_EQ(fs::exists(web / "asociaciones/ASOMZA" / name), c.published);
        if (c.published) {
            EXPECT_EQ(readFile(web / "asociaciones/ASOMZA" / name), readFile(f.folder() / "EXPWEB" / name));
        }
        // Refused uploads leave the mark at 1, published ones raise it to 2.
        EXPECT_EQ(f.enviado(), c.published ? 2 : 1);
        for (const auto& m : f.station().messages().shown())
            EXPECT_EQ(m.text.find(kPassword), std::string::npos) << m.text;
        EXPECT_FALSE(f.stagingLeft());
    }
}

// Each way the archive does not arrive: no mark, a message, no password in it.
TEST_F(WebExport, AnArchiveRefusedOrNotPublishedLeavesTheInvoiceUnmarked) {
    // Each case is a different way the publication check must fail: a wrong login with or without
    // an old file in place, and a web server looking at another folder.
    const struct {
        const char* why;
        bool stale;           // the web server holds an older file of the same name
        bool otherFolder;     // the web server does not serve what the FTP server received
        std::string password;
    } cases[] = {
        {"login refused, stale file on the web", true, false, "otra-clave"},
        {"login refused", false, false, "otra-clave"},
        {"publication not found", false, true, kPassword},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ExportFolder f;
        testing_support::TempFolder place;
        // The fixture's web folder is pointed at a fresh temporary folder each case, since start()
        // creates and serves that member; no upload or stale file carries over.
        web = place.path() / "web";
        // In the other-folder case the web server serves an empty folder, so even a good upload
        // cannot be confirmed.
        const fs::path served = c.otherFolder ? place.path() / "elsewhere" : web;
        ASSERT_TRUE(start(served));
        // The old file is written under the very name the export would publish. Finding a file
        // there must not count as publication when this run's upload was refused.
        if (c.stale) writeFile(web / "asociaciones/ASOMZA/43105.53", "archivo de una exportación anterior");
        std::string text;
        // The settings are written by hand here, into this case's folder f; settings() writes into
        // the fixture's folder instead.
        for (const char* section : {"asociaciones_a", "asociaciones_b"})
            text += std::string("[") + section + "]\nftp_url=ftp://127.0.0.1:" + std::to_string(ftp->port()) +
                    "\nftp_user=" + kUser + "\nftp_password=" + c.password +
                    "\nftp_tls=none\nweb_url=http://127.0.0.1:" + std::to_string(http->port()) + "\n";
        writeFile(f.folder() / "tarvio.ini", text);
        rt::ini::setInstallationSettings(f.folder() / "tarvio.ini");
        Notices n;
        EXPECT_FALSE(ex::runWebExport(args(), n));
        EXPECT_EQ(f.enviado(), 1);
        // The final notice is the one that must be missing, while the message names the failed
        // confirmation.
        EXPECT_FALSE(n.has("PROCESOS FINALIZADOS .."));
        ASSERT_FALSE(f.station().messages().shown().empty());
        EXPECT_NE(f.station().messages().last().text.find("No se pudo confirmar la publicación"), std::string::npos);
        for (const auto& m : f.station().messages().shown())
            EXPECT_EQ(m.text.find(kPassword), std::string::npos) << m.text;
        EXPECT_FALSE(f.stagingLeft());
    }
}

// Without the certificate among the trusted files the TLS upload fails and nothing is marked.
// Naming it as the trusted file lets the same export through.
TEST_F(WebExport, AnUnknownCertificateIsRefusedAndTheConfiguredOneTrusted) {
    const fs::path cert = servers.path() / "server.pem";
    // Start may fail only by the FTP server exiting with code 3; the next line turns that into a
    // skip instead of a failure.
    ASSERT_TRUE(start(web, cert) || ftp->exitCode() == 3);
    if (!ftp->started()) GTEST_SKIP() << "pyOpenSSL is not installed";
    // TLS is required but no trusted certificate is configured, so the server's certificate is
    // refused before anything is stored.
    settings(kPassword, "required");
    EXPECT_FALSE(ex::runWebExport(args(), notices));
    EXPECT_EQ(folder.enviado(), 1);
    EXPECT_FALSE(fs::exists(web / "asociaciones/ASOMZA/43105.53"));
    expectNoPasswordShown();

    // The same folder and invoice are exported again, now trusting the server's own certificate,
    // and the mark rises to 2.
    settings(kPassword, "required", cert);
    EXPECT_TRUE(ex::runWebExport(args(), notices));
    EXPECT_EQ(folder.enviado(), 2);
}

// The centre's conductor code is changed to one the export cannot match to an association. Two
// different messages show where the lookup stops, and nothing is written to EXPWEB.
TEST_F(WebExport, ACentreWithoutItsAssociationExportsNothing) {
    const struct {
        short conductor;
        bool inConductores;
        const char* message;
    } cases[] = {
        {11, false, "Error al localizar ASOCIACIÓN ... ABORTANDO"},
        {11, true, "Error al localizar asociación ... el proceso abortará"},
        {1, true, "Error al localizar asociación ... el proceso abortará"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conductor);
        ExportFolder f;
        const auto& C = rec::Centros();
        {
            // The block ends the open files' scope before the export runs, so the export meets the
            // changed centre and conductor rows as stored.
            sh::OpenFiles open{&rt::fileOf(C), &rt::fileOf(rec::Conductores())};
            rt::DataFile& centres = rt::fileOf(C);
            centres.rec().clear();
            centres.rec().set(C.CODIGOCENTRO, export_testing::kCentre);
            // The centre set up by the export folder must be found by its code; only its conductor
            // field is then overwritten.
            ASSERT_EQ(centres.get(C.KeyCodigo), 0);
            centres.rec().set(C.CONDUCTOR, c.conductor);
            ASSERT_EQ(centres.put(), 0);
            // When present, the conductor row carries only its code. Its presence changes the
            // message from "ASOCIACIÓN ... ABORTANDO" to "asociación ... el proceso abortará".
            if (c.inConductores) {
                rt::DataFile& a = rt::fileOf(rec::Conductores());
                a.rec().clear();
                a.rec().set(rec::Conductores().CODIGO, c.conductor);
                ASSERT_EQ(a.add(), 0);
            }
        }
        Notices n;
        EXPECT_FALSE(ex::runWebExport(args(), n));
        EXPECT_EQ(f.station().messages().last().text, c.message);
        EXPECT_TRUE(fs::is_empty(f.folder() / "EXPWEB"));
        EXPECT_EQ(f.enviado(), 1);
    }
    // Conductor codes map straight to association folder names; 2 gives the folder the other tests
    // publish into.
    EXPECT_EQ(ex::associationFolder(2), "ASOMZA");
    EXPECT_EQ(ex::associationFolder(10), "ASOIND");
}

// The copy the billing run kept is found under its own name: a complement's carries its
// number, so the other complement's copy of the month beside it is never the one sent.
TEST_F(WebExport, APamiInvoicePublishesItsOwnPreEmulationCopyAfterTheArchive) {
    // For each presentation the billing run's own pre-emulation copy must be uploaded, while a
    // neighbouring complement's copy of the same month lies in the same folder.
    ASSERT_TRUE(start(web));
    struct Case {
        int presentation;
        const char* copy;
        const char* other;
    };
    const Case cases[] = {
        {1, "EMULA105_27_2023_05.TXT", "EMULA105_COMP1_27_2023_05.TXT"},
        {2, "EMULA105_COMP1_27_2023_05.TXT", "EMULA105_COMP2_27_2023_05.TXT"},
        {3, "EMULA105_COMP2_27_2023_05.TXT", "EMULA105_COMP1_27_2023_05.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        // The association folder is emptied each case, so finding or not finding the other copy
        // speaks of this run only.
        fs::remove_all(web / "asociaciones");
        ExportFolder pami(c.presentation, 27);
        settings();
        const ex::ExportArgs a{export_testing::may2023(), c.presentation, 27, export_testing::kInvoice};
        const std::string archive = ex::invoiceArchiveName(27, export_testing::kCentre, a.period, c.presentation);
        const fs::path emula = pami.folder() / "EMULAR" / c.copy;
        writeFile(emula, std::string("PRE-EMULACION ") + c.copy + "\r\n");
        writeFile(pami.folder() / "EMULAR" / c.other, "OTRA\r\n");
        Notices n;
        EXPECT_TRUE(ex::runWebExport(a, n));
        EXPECT_EQ(readFile(web / "asociaciones/ASOMZA" / archive), readFile(pami.folder() / "EXPWEB" / archive));
        EXPECT_EQ(readFile(web / "asociaciones/ASOMZA" / c.copy), std::string("PRE-EMULACION ") + c.copy + "\r\n");
        EXPECT_FALSE(fs::exists(web / "asociaciones/ASOMZA" / c.other));
        EXPECT_TRUE(n.has("ARCHIVO PRE-EMULACIÓN PUBLICADO CORRECTAMENTE ..."));

        // Without its copy the export still succeeds on the archive, but the last two messages
        // report the missing copy and the failed publication.
        fs::remove(emula);
        Notices again;
        EXPECT_TRUE(ex::runWebExport(a, again));
        // Messages accumulate on this folder's station, so the check takes the last two rather
        // than counting from the start.
        const auto& shown = pami.station().messages().shown();
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[shown.size() - 2].text, "ARCHIVO DE PRE-EMULACIÓN NO HALLADO ... IMPOSIBLE SU PUBLICACIÓN....");
        EXPECT_EQ(shown.back().text, "Error al INTENTAR PUBLICAR ARCHIVO DE PRE-EMULACION...");
    }
}

}  // namespace
