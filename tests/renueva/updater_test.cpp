// The updater against a web server started by the test over HTTPS: a package signed with
// the installation's key installs and the main program starts again; a refused or cut
// package installs nothing and the program as it was starts again; a failed package starts
// nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "records/pass_parametros.h"
#include "records/path_archivos.h"
#include "renueva/updater.h"
#include "renueva/updater_window.h"
#include "runtime/process/halt.h"
#include "runtime/security/signature.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "shared/updates/update_package.h"
#include "support/qt_environment.h"
#include "support/message_checks.h"
#include "support/server_process.h"
#include "support/station.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Press = rn::Updater::Press;

using testing_support::readFile;

// Writes the text through the support helper; program = true gives only the owner read, write and
// execute rights, which the shell scripts below need in order to run.
void writeFile(const fs::path& file, const std::string& text, bool program = false) {
    testing_support::writeFile(file, text);
    if (program) fs::permissions(file, fs::perms::owner_all);
}

// The installed main program: a stand-in that notes where it was started.
const std::string kInstalled = "#!/bin/sh\npwd > arrancado\n";
// A package that installs itself in the folder it runs in: a new main program and a
// "MODESP.TPS" for the data folder.
const std::string kPackage =
    "#!/bin/sh\n"
    "pwd > instalado\n"
    "printf '#!/bin/sh\\necho nuevo > nota\\npwd >> nota\\nmv nota arrancado\\n' > tarvio\n"
    "chmod +x tarvio\n"
    "echo especiales > MODESP.TPS\n";

// Counts how often the restart notice is shown, so tests can match it against the number of
// restarts the updater attempted.
class RecordingNotice : public rn::RestartNotice {
public:
    int shown = 0;
    void show() override { ++shown; }
};

class Updater : public ::testing::Test {
protected:
    // Serves the site folder over HTTPS with a certificate kept in the station folder, sets up the
    // installation, then writes tarvio.ini with the server's URL and port, that certificate as the
    // trusted file and the key pair's public key.
    void SetUp() override {
        fs::create_directories(site / "actualizaciones");
        const fs::path cert = station.folder() / "servidor.pem";
        server = std::make_unique<rt::net::testing::ServerProcess>(
            "http_server.py", std::vector<std::string>{site.string(), "--tls", cert.string()});
        if (!server->started() && server->exitCode() == 3) GTEST_SKIP() << "the cryptography module is not installed";
        ASSERT_TRUE(server->started());
        useFolders(station.folder() / "programa", station.folder() / "datos");
        writeFile(program / "tarvio.ini",
                  "[actualizaciones]\nweb_url=https://127.0.0.1:" + std::to_string(server->port()) +
                      "\nca_file=" + cert.string() + "\n[firmas]\npublic_key=" + keys.publicKey + "\n");
    }

    // The installation in `programFolder` works on `dataFolder`, where the main program
    // handed over update 1505.
    void useFolders(const fs::path& programFolder, const fs::path& dataFolder) {
        // The installed tarvio is a script that writes its working folder to arrancado, so a
        // restart of the old program can be told apart from the new one.
        program = programFolder;
        data = dataFolder;
        fs::create_directories(program);
        fs::create_directories(data);
        writeFile(program / "tarvio", kInstalled, true);
        const auto& P = rec::PathArchivos();
        auto& paths = rt::fileOf(P);
        // The paths file lives in the program folder, and its single record names the data folder,
        // which the first test reads back through dataFolder().
        paths.setName((program / P.decl().diskName).string());
        {
            sh::OpenFiles open{&paths};
            paths.rec().clear();
            paths.rec().set(P.PATH, data.string());
            ASSERT_EQ(paths.add(), 0);
        }
        const auto& PAS = rec::PassParametros();
        auto& pass = rt::fileOf(PAS);
        // The hand-over file sits alone in the data folder; its record with ORDEN 1 carries the
        // number 1505 that number() returns after start().
        pass.setStandalone(data / PAS.decl().diskName);
        sh::OpenFiles open{&pass};
        pass.rec().clear();
        pass.rec().set(PAS.ORDEN, 1);
        pass.rec().set(PAS.NRO, 1505.0);
        ASSERT_EQ(pass.add(), 0);
    }

    // Package 1505 on the site, signed as package `signedFor`.
    fs::path publish(const std::string& content, const std::string& secretKey, long signedFor = 1505) {
        // The file name stays ACTUAL1505.exe whatever signedFor is, so a signature made for 1504
        // lands on the 1505 package.
        const fs::path package = site / "actualizaciones" / "ACTUAL1505.exe";
        writeFile(package, content);
        // A failed signing is reported, but the path is still returned, so the case goes on and
        // fails on its own checks.
        EXPECT_TRUE(rt::security::writeSignature(package, rt::security::updatePackageSignedAs(signedFor), secretKey));
        return package;
    }

    // A press of "Actualizar" answered SI; Restarted when the main program was chained to.
    Press pressYes() {
        // The queued Yes answers the confirmation question that actualizar() shows.
        station.messages().answer(rt::ButtonYes);
        try {
            return updater->actualizar();
        } catch (const rt::HaltCalled& halt) {
            EXPECT_EQ(halt.exitCode, 0);
            return Press::Restarted;
        }
    }

    bool start() {
        updater = std::make_unique<rn::Updater>(program, notice);
        return updater->start();
    }
    // The same with a chain that notes what it was asked to start, and returns.
    bool startNotingChains() {
        // Nothing is run: the chain only records the program and working folder it was given and
        // reports them as started, so the test keeps running.
        updater = std::make_unique<rn::Updater>(program, notice, [this](const fs::path& p, const fs::path& workDir) {
            chained.push_back({p, workDir});
            rt::process::RunResult r;
            r.started = true;
            return r;
        });
        return updater->start();
    }

    // What the started main program noted, once it has; empty when it did not start.
    std::string started(std::chrono::milliseconds wait = std::chrono::seconds(10)) {
        // Polls every 20 ms until the wait runs out; the last read after the deadline gives the
        // empty text when arrancado never appeared.
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            if (fs::exists(program / "arrancado")) return readFile(program / "arrancado");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return readFile(program / "arrancado");
    }

    std::vector<std::string> shownTexts() {
        std::vector<std::string> texts;
        for (const auto& m : station.messages().shown()) texts.push_back(m.text);
        return texts;
    }

    // station is declared first because site and SetUp build their paths from its folder; each
    // test gets a fresh key pair.
    testing_support::Station station;
    fs::path site = station.folder() / "sitio";
    fs::path program, data;
    std::unique_ptr<rt::net::testing::ServerProcess> server;
    rt::security::KeyPair keys = rt::security::generateKeyPair();
    RecordingNotice notice;
    std::unique_ptr<rn::Updater> updater;
    std::vector<std::pair<fs::path, fs::path>> chained;
};

TEST_F(Updater, ASignedPackageInstallsAndTheSystemStartsAgain) {
    publish(kPackage, keys.secretKey);
    ASSERT_TRUE(start());
    EXPECT_EQ(updater->number(), 1505);
    EXPECT_EQ(updater->dataFolder(), data);

    EXPECT_EQ(pressYes(), Press::Restarted);

    // Only the confirmation question was shown, so a successful install adds no further message.
    ASSERT_EQ(station.messages().shown().size(), 1u);
    testing_support::expectYesNoQuestion(
        station.messages().shown()[0],
        "RECUERDE QUE EL SISTEMA DEBE ESTAR CERRADO Y NINGÚN USUARIO DEBE ESTAR ACCEDIENDO AL MISMO|EL SISTEMA SE "
        "ACTUALIZARÁ CON LA ACTUALIZACIÓN NRO: 1505||DESEA CONTINUAR ?",
        "ATENCION !!", rt::Icon::Information, "OK,SI,NO,&Abort,&Retry,&Ignore,Cancel,&Help");

    // The package ran in the program folder and the new main program started there.
    EXPECT_EQ(readFile(program / "instalado"), program.string() + "\n");
    // The new tarvio writes nuevo and its working folder to nota and then renames it to arrancado,
    // so this text proves that the package's program, not the old one, started in the program
    // folder.
    EXPECT_EQ(started(), "nuevo\n" + program.string() + "\n");
    EXPECT_EQ(notice.shown, 1);
    // "MODESP.TPS" went over to the data folder; the package stays, checked, where it ran.
    EXPECT_EQ(readFile(data / "MODESP.TPS"), "especiales\n");
    EXPECT_FALSE(fs::exists(program / "MODESP.TPS"));
    EXPECT_EQ(readFile(program / "ACTUAL1505.exe"), kPackage);
    EXPECT_FALSE(fs::exists(program / "ACTUAL1505.exe.parte"));
    EXPECT_FALSE(fs::exists(data / "ACTUAL1505.exe")) << "nothing runs from the shared data folder";
}

TEST_F(Updater, OneFolderForProgramAndDataKeepsItsModesp) {
    // Program and data share one folder; tarvio.ini is copied from the programa folder SetUp
    // prepared, because useFolders does not write it.
    useFolders(station.folder() / "todo", station.folder() / "todo");
    fs::copy_file(station.folder() / "programa" / "tarvio.ini", program / "tarvio.ini");
    publish(kPackage, keys.secretKey);
    ASSERT_TRUE(start());

    EXPECT_EQ(pressYes(), Press::Restarted);
    EXPECT_EQ(readFile(program / "MODESP.TPS"), "especiales\n") << "neither copied onto itself nor removed";
    EXPECT_EQ(readFile(program / "ACTUAL1505.exe"), kPackage);
    EXPECT_EQ(started(), "nuevo\n" + program.string() + "\n");
}

// Nothing of such a package is installed: the updater says so and the system, as it was,
// starts again instead of leaving the station with the updater's window alone.
TEST_F(Updater, ARefusedOrCutDownloadInstallsNothingAndStartsTheSystemAsItWas) {
    const auto stranger = rt::security::generateKeyPair();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* reason;
    };
    std::unique_ptr<rt::net::testing::ServerProcess> cutting;
    // The cases run in order and share state: "not published" removes the updates folder, "cut in
    // the middle" recreates it and points tarvio.ini at a second server that cuts its replies
    // (--cut 20), and "server gone" stops that server, so it depends on the case before it.
    const Case cases[] = {
        {"changed after signing",
         [&] { writeFile(publish(kPackage, keys.secretKey), kPackage + "rm -rf \"$HOME\"\n"); },
         "su firma digital no es válida"},
        {"signed by another key", [&] { publish(kPackage, stranger.secretKey); }, "su firma digital no es válida"},
        // Another update's package, validly signed for its own number, put where 1505 goes.
        {"signed for another update", [&] { publish(kPackage, keys.secretKey, 1504); },
         "La firma no corresponde al paquete ACTUAL1505.exe: fue modificado, o firmado con otra clave o para otra "
         "actualización"},
        {"without its signature", [&] { fs::remove(rt::security::signaturePath(publish(kPackage, keys.secretKey))); },
         "No se pudo descargar"},
        {"not published", [&] { fs::remove_all(site / "actualizaciones"); }, "No se pudo descargar"},
        {"cut in the middle",
         [&] {
             fs::create_directories(site / "actualizaciones");
             publish(kPackage, keys.secretKey);
             const fs::path cert = station.folder() / "cortado.pem";
             cutting = std::make_unique<rt::net::testing::ServerProcess>(
                 "http_server.py", std::vector<std::string>{site.string(), "--tls", cert.string(), "--cut", "20"});
             ASSERT_TRUE(cutting->started());
             writeFile(program / "tarvio.ini",
                       "[actualizaciones]\nweb_url=https://127.0.0.1:" + std::to_string(cutting->port()) +
                           "\nca_file=" + cert.string() + "\n[firmas]\npublic_key=" + keys.publicKey + "\n");
         },
         "No se pudo descargar"},
        {"server gone", [&] { cutting->stop(); }, "No se pudo descargar"},
    };
    // An earlier complete package of the same number stays until a new one is complete.
    writeFile(program / "ACTUAL1505.exe", "anterior", true);
    // Chains are only noted here, so every refusal returns NotInstalled instead of ending the test
    // through halt.
    ASSERT_TRUE(startNotingChains());
    int presses = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const auto before = station.messages().shown().size();

        EXPECT_EQ(pressYes(), Press::NotInstalled);
        ++presses;
        // Each press adds two messages: the confirmation question and the refusal that follows it.
        ASSERT_EQ(station.messages().shown().size(), before + 2);
        const auto& refusal = station.messages().last();
        EXPECT_NE(refusal.text.find(c.reason), std::string::npos) << refusal.text;
        EXPECT_NE(refusal.text.find("1505"), std::string::npos);
        EXPECT_TRUE(refusal.text.ends_with("||EL SISTEMA SE INICIARÁ NUEVAMENTE SIN ACTUALIZAR.")) << refusal.text;
        EXPECT_FALSE(fs::exists(program / "instalado")) << "the package never ran";
        EXPECT_EQ(readFile(program / "tarvio"), kInstalled) << "the installed program is as it was";
        EXPECT_EQ(readFile(program / "ACTUAL1505.exe"), "anterior");
        EXPECT_FALSE(fs::exists(program / "ACTUAL1505.exe.parte"));
        // Every refusal shows the restart notice once and chains to the installed tarvio, with the
        // program folder as its working folder.
        EXPECT_EQ(notice.shown, presses);
        ASSERT_EQ(chained.size(), std::size_t(presses));
        EXPECT_EQ(chained.back().first, program / "tarvio") << "the installed main program";
        EXPECT_EQ(chained.back().second, program);
    }
}

// With no package published, the default chain really runs the installed tarvio, which writes only
// its working folder to arrancado.
TEST_F(Updater, AfterAFailedDownloadTheInstalledSystemRunsAgain) {
    fs::remove_all(site / "actualizaciones");
    ASSERT_TRUE(start());
    EXPECT_EQ(pressYes(), Press::Restarted);
    EXPECT_EQ(started(), program.string() + "\n") << "the program as it was, in its folder";
    EXPECT_EQ(readFile(program / "tarvio"), kInstalled);
    EXPECT_EQ(notice.shown, 1);
}

TEST_F(Updater, AFailedPackageRestartsNothing) {
    // The package runs and leaves instalado, then ends with exit status 3, which the message below
    // reports.
    publish("#!/bin/sh\npwd > instalado\nexit 3\n", keys.secretKey);
    ASSERT_TRUE(start());

    EXPECT_EQ(pressYes(), Press::PackageFailed);
    EXPECT_TRUE(fs::exists(program / "instalado"));
    const auto texts = shownTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1],
              "La actualización Nro. 1505 no se pudo instalar: terminó con el código 3.||EL SISTEMA NO SE "
              "REINICIARÁ. Comuníquese con su proveedor.");
    EXPECT_EQ(notice.shown, 0);
    // No notice and no start: the test checks that arrancado does not appear within a short 200 ms
    // wait.
    EXPECT_EQ(started(std::chrono::milliseconds(200)), "");
}

TEST_F(Updater, AsksForANumberAndTakesNoForAnAnswer) {
    // No hand-over: the number is 0 and must be typed.
    fs::remove(data / "PassPtro.tps");
    publish(kPackage, keys.secretKey);
    ASSERT_TRUE(start());
    EXPECT_EQ(updater->number(), 0);
    EXPECT_EQ(updater->actualizar(), Press::AskedForNumber);
    EXPECT_EQ(shownTexts().back(), "Especifique el nro. de actualización que desea descargar ... muchas gracias ...");

    updater->setNumber(1505);
    // Once a number is set, answering No to the question ends with Declined before anything is
    // downloaded.
    station.messages().answer(rt::ButtonNo);
    EXPECT_EQ(updater->actualizar(), Press::Declined);
    EXPECT_EQ(shownTexts().back(), "EL SISTEMA NO SE ACTUALIZARÁ POR DECISIÓN DEL USUARIO");
    EXPECT_FALSE(fs::exists(program / "ACTUAL1505.exe")) << "nothing was downloaded";
    EXPECT_FALSE(fs::exists(program / "instalado"));
}

TEST_F(Updater, TheWindowShowsTheHandedOverNumberAndTakesTheTypedOne) {
    // The window is a Qt widget, so an application object must exist before it is built.
    testing_support::application("renueva_tests");
    ASSERT_TRUE(start());
    rn::UpdaterWindow window(*updater);
    EXPECT_EQ(window.windowTitle(), "ACTUALIZAR SISTEMA");
    EXPECT_EQ(window.numberText(), "1505");

    // An empty field sets the updater's number to 0, and the press asks for one, as when nothing
    // was handed over.
    window.setNumberText("");
    EXPECT_EQ(window.press(), Press::AskedForNumber);
    EXPECT_EQ(updater->number(), 0);

    window.setNumberText("1507");
    station.messages().answer(rt::ButtonNo);
    EXPECT_EQ(window.press(), Press::Declined);
    // shown()[1] is the question that follows the earlier ask-for-number message, and it carries
    // the typed 1507, not the handed-over 1505.
    EXPECT_NE(station.messages().shown()[1].text.find("NRO: 1507|"), std::string::npos);
}

TEST_F(Updater, WithoutADataFolderItEnds) {
    // A blank record is added to the paths file SetUp already filled, after the one naming the
    // data folder; start() then fails with the single abort message.
    const auto& P = rec::PathArchivos();
    auto& paths = rt::fileOf(P);
    paths.setName((program / P.decl().diskName).string());
    {
        sh::OpenFiles open{&paths};
        paths.rec().clear();  // a blank last record, after one that names a folder
        ASSERT_EQ(paths.add(), 0);
    }
    EXPECT_FALSE(start());
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Error al localizar PATH DEL SISTEMA .... ABORTANDO"});
}

}  // namespace
