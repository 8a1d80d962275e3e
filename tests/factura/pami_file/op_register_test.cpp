// The OP register fetched from a local web server: a sound register takes the old one's
// place; a copy that fails its transfer, its certificate, its size or its content leaves
// the old register as it was, says why, and leaves nothing of itself behind.
#include <gtest/gtest.h>

#include <memory>

#include "factura/pami_file/op_register.h"
#include "factura/support/billing_folder.h"
#include "records/pamiops.h"
#include "runtime/values/date.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using factura::pami_file::RegisterFault;
using testing_support::writeFile;

// Registers written by the test, apart from the one the program works on.
const rec::PamiOpsFile& written() {
    // A definition under another name, so the registers the test builds are kept apart from the
    // program's own.
    static const rec::PamiOpsFile file("PAMIOPSPRUEBA");
    return file;
}

// One row to write, with its OP and its centre code; a zero in either makes a row the update must
// reject.
struct Entry {
    double op;
    int centre;
};

class OpRegisterTest : public testing_support::BillingFolder {
protected:
    void SetUp() override {
        // The server serves site, so a file at site/pamops/PamOps.tps is what the update
        // downloads.
        site = station.folder() / "sitio";
        fs::create_directories(site / "pamops");
        cert = station.folder() / "servidor.pem";
        server = std::make_unique<rt::net::testing::ServerProcess>(
            "http_server.py", std::vector<std::string>{site.string(), "--tls", cert.string()});
        // The skip message ties exit code 3 to the missing cryptography module; the test is then
        // skipped rather than failed.
        if (!server->started() && server->exitCode() == 3) GTEST_SKIP() << "the cryptography module is not installed";
        ASSERT_TRUE(server->started());
        settings = station.folder() / "tarvio.ini";
        // Trusted by default: the settings name the server's own certificate as ca_file.
        useServer(server->port(), true);
        // The old register holds only OP 111, and every failure case checks that it still holds
        // exactly that.
        makeRegister(station.folder() / "PamOps.tps", {{111, 12}});
    }

    void useServer(int port, bool trusted, const char* scheme = "https") {
        writeFile(settings, std::string("[pamops]\nweb_url=") + scheme + "://127.0.0.1:" + std::to_string(port) +
                                "\n" + (trusted ? "ca_file=" + cert.string() + "\n" : std::string()));
    }

    // Builds a register at path from scratch through the test definition; create, open, each add
    // and close must return 0. All rows share one affiliate, name and date and differ only in OP
    // and centre.
    void makeRegister(const fs::path& path, const std::vector<Entry>& entries) {
        const auto& P = written();
        rt::DataFile& f = file(P);
        f.setStandalone(path);
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(), 0);
        for (const Entry& e : entries) {
            f.rec().clear();
            f.rec().set(P.OP, e.op);
            f.rec().set(P.NROAFILIADO, 150123456701LL);
            f.rec().set(P.NOMBRE, "GOMEZ JUAN");
            f.rec().set(P.FECHA, rt::date(2024, 3, 4));
            f.rec().set(P.CODCENTRO, e.centre);
            ASSERT_EQ(f.add(), 0);
        }
        ASSERT_EQ(f.close(), 0);
    }

    // The OPs of the register the program works on.
    std::vector<double> registerOps() {
        // Opens the program's register through registerFile, walks it in order and returns the OP
        // of each row.
        rt::DataFile& f = factura::pami_file::registerFile();
        EXPECT_EQ(f.open(), 0);
        std::vector<double> ops;
        f.setOrder();
        while (f.next() == 0) ops.push_back(f.rec().getReal(rec::PAMIOPS().OP));
        EXPECT_EQ(f.close(), 0);
        return ops;
    }

    std::vector<std::string> leftovers() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(station.folder()))
            if (e.path().filename().string().rfind(".pamops", 0) == 0) out.push_back(e.path().filename().string());
        return out;
    }

    factura::pami_file::RegisterUpdate update() {
        // Runs one update with the current settings file, working in the station folder.
        return factura::pami_file::updateRegister(settings, station.folder());
    }

    fs::path site, cert, settings;
    std::unique_ptr<rt::net::testing::ServerProcess> server;
};

TEST_F(OpRegisterTest, ASoundRegisterTakesTheOldOnesPlace) {
    // A new register with OPs 222 and 333 on the server replaces the old one that held 111.
    makeRegister(site / "pamops/PamOps.tps", {{222, 12}, {333, 14}});
    const auto done = update();
    ASSERT_TRUE(done.ok()) << done.detail;
    EXPECT_EQ(registerOps(), (std::vector<double>{222, 333}));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(OpRegisterTest, AFailedFetchKeepsTheOldRegisterAndSaysWhy) {
    // The cases run in order against shared state, so each prepare builds on the ones before it.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        RegisterFault fault;
    };
    // Declared outside the cases so that the server started in "cut short" outlives its lambda and
    // "server gone" can stop it.
    std::unique_ptr<rt::net::testing::ServerProcess> cutting;
    const Case cases[] = {
        {"no register on the server", [] {}, RegisterFault::Download},
        {"a certificate not trusted",
         [&] {
             // From here on the server has a register to give; only the missing trust makes this
             // case fail.
             makeRegister(site / "pamops/PamOps.tps", {{222, 12}});
             useServer(server->port(), false);
         },
         RegisterFault::Download},
        {"in clear", [&] { useServer(server->port(), true, "http"); }, RegisterFault::Insecure},
        {"cut short",
         [&] {
             // A second server with its own certificate, serving .tps files cut short as its
             // arguments ask; the settings then point at it and trust its certificate.
             const fs::path cutCert = station.folder() / "cortado.pem";
             cutting = std::make_unique<rt::net::testing::ServerProcess>(
                 "http_server.py",
                 std::vector<std::string>{site.string(), "--tls", cutCert.string(), "--cut", "300", "--cut-suffix", ".tps"});
             ASSERT_TRUE(cutting->started());
             writeFile(settings, "[pamops]\nweb_url=https://127.0.0.1:" + std::to_string(cutting->port()) +
                                     "\nca_file=" + cutCert.string() + "\n");
         },
         RegisterFault::Download},
        {"server gone", [&] { cutting->stop(); }, RegisterFault::Download},
        {"an empty answer",
         [&] {
             // Back to the first, trusted server, because the settings still point at the stopped
             // one.
             useServer(server->port(), true);
             // The served register becomes an empty file.
             writeFile(site / "pamops/PamOps.tps", "");
         },
         RegisterFault::Size},
        {"a web page", [&] { writeFile(site / "pamops/PamOps.tps", "<html>Mantenimiento</html>"); },
         RegisterFault::Content},
        {"another file's table",
         [&] {
             // A data file of another layout under the register's name.
             struct Other : rt::FileDef {
                 // One five-character string field under the register's file name: a valid data
                 // file whose layout is not the register's.
                 Other() : FileDef("OTRO", "OTR", "PamOps.tps") {}
                 rt::Fld X = stringField("X", 5);
             };
             static const Other other;
             const fs::path made = station.folder() / "otro" / "PamOps.tps";
             fs::create_directories(made.parent_path());
             rt::DataFile& f = file(other);
             f.setStandalone(made);
             ASSERT_EQ(f.create(), 0);
             ASSERT_EQ(f.open(), 0);
             ASSERT_EQ(f.close(), 0);
             // The table is built aside and then copied over the served register.
             fs::copy_file(made, site / "pamops/PamOps.tps", fs::copy_options::overwrite_existing);
         },
         RegisterFault::Content},
        {"a row without an OP",
         [&] {
             // The served file is removed before makeRegister builds it again with one bad row.
             fs::remove(site / "pamops/PamOps.tps");
             makeRegister(site / "pamops/PamOps.tps", {{444, 12}, {0, 12}});
         },
         RegisterFault::Content},
        {"a row without a centre",
         [&] {
             fs::remove(site / "pamops/PamOps.tps");
             makeRegister(site / "pamops/PamOps.tps", {{444, 12}, {445, 0}});
         },
         RegisterFault::Content},
    };
    // After every case, whatever its fault, the program's register still holds just 111 and no
    // temporary file is left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const auto done = update();
        EXPECT_EQ(done.fault, c.fault) << done.detail;
        EXPECT_EQ(registerOps(), (std::vector<double>{111}));
        EXPECT_TRUE(leftovers().empty());
    }
}

// The served register is sound, so only the open handle can make the update refuse.
TEST_F(OpRegisterTest, TheRegisterOpenInAnotherWindowIsNotReplaced) {
    makeRegister(site / "pamops/PamOps.tps", {{222, 12}});
    rt::DataFile& f = factura::pami_file::registerFile();
    ASSERT_EQ(f.open(), 0);
    EXPECT_EQ(update().fault, RegisterFault::InUse);
    // Closed before registerOps reopens the register, which must still find 111.
    ASSERT_EQ(f.close(), 0);
    EXPECT_EQ(registerOps(), (std::vector<double>{111}));
}

}  // namespace
