// The update check at start-up, the maker's notice and the tips download, against a web
// server started by the test over a folder that plays the maker's site.
#include <gtest/gtest.h>

#include "records/actual.h"
#include "records/globals.h"
#include "records/parametros.h"
#include "records/pass_parametros.h"
#include "records/path_sistema.h"
#include "runtime/process/halt.h"
#include "runtime/security/signature.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "shell/startup/centre_checks.h"
#include "shell/updates/update_check.h"
#include "shellsvc_fixture.h"
#include "support/message_checks.h"
#include "support/server_process.h"

namespace {

namespace fs = std::filesystem;
using namespace shellsvc_test;

// The opening words of the update offer; offered() searches for them.
const std::string kOffer = "Está disponible en nuestra web";

// Records every call the update check makes on its views, so checks can count probes, download
// modes and shown notices.
class RecordingViews : public sh::UpdateViews {
public:
    int verifying = 0;
    std::vector<int> downloads;
    std::vector<fs::path> notices;
    std::vector<std::string> noticeTexts;  // the copy's content when it was shown

    void verifyingUpdates() override { ++verifying; }
    void downloadNotice(int mode) override { downloads.push_back(mode); }
    // The notice is read as soon as it is shown, because a later round may replace the file at the
    // same path.
    void showNotice(const fs::path& notice) override {
        notices.push_back(notice);
        noticeTexts.push_back(readFile(notice));
    }
};

class UpdateCheck : public ServicesFixture {
protected:
    // Serves the site folder over local HTTP, creates a fresh key pair whose public half goes into
    // the settings, and writes a stub updater script with owner permissions so that it can be run.
    void SetUp() override {
        site = programFolder() / "sitio";
        fs::create_directories(site / "actualizaciones");
        server = startServer("http_server.py", {site.string()});
        keys = rt::security::generateKeyPair();
        writeSettings("127.0.0.1:" + std::to_string(server->port()), keys.publicKey);
        updater = programFolder() / "renueva";
        writeFile(updater, "#!/bin/sh\n");
        fs::permissions(updater, fs::perms::owner_all);
    }

    // The settings hold only the web address and the public key; an empty key is used to test that
    // every package is refused.
    void writeSettings(const std::string& web, const std::string& publicKey) {
        writeFile(settingsFile(), "[actualizaciones]\nweb_url=" + web + "\n[firmas]\npublic_key=" + publicKey + "\n");
    }

    // A package on the site, signed with `secretKey` (empty: no signature beside it).
    fs::path publish(long number, const std::string& content, const std::string& secretKey) {
        const fs::path package = site / "actualizaciones" / sh::packageName(number);
        writeFile(package, content);
        if (!secretKey.empty()) {
            // The signature covers both the content and the update number through
            // updatePackageSignedAs, so a package signed for a different number fails the check.
            EXPECT_TRUE(rt::security::writeSignature(package, rt::security::updatePackageSignedAs(number), secretKey));
        }
        return package;
    }

    // Adds one ACTUAL row per number, then stores the number the shell reads back as installed
    // into the state that the check uses.
    void installed(std::initializer_list<long> numbers) {
        const auto& ACT = rec::Actual();
        auto& actual = rt::fileOf(ACT);
        sh::OpenFiles open{&actual};
        for (long n : numbers) {
            actual.rec().clear();
            actual.rec().set(ACT.NRO, n);
            ASSERT_EQ(actual.add(), 0);
        }
        state.installedUpdate = sh::installedUpdateNumber();
    }

    // The launcher passed in records the updater and working folder instead of starting them, and
    // reports a run that succeeded.
    sh::UpdateCheckEnd check() {
        return sh::VERIFICARACTUALIZACION(state, {settingsFile(), downloads()}, views,
                                          [this](const fs::path& program, const fs::path& workDir) {
                                              chained.emplace_back(program, workDir);
                                              return rt::process::RunResult{true, -1, 0, {}};
                                          });
    }

    // Downloads go into the program folder on this station, not into the shared data folder.
    fs::path downloads() const { return programFolder() / "descargas"; }

    // The hand-over record written for the updater, as it reads it.
    std::optional<double> handedOverNumber() {
        // With no hand-over file, nothing was handed over.
        if (!fs::exists(dataFolder() / "PassPtro.tps")) return std::nullopt;
        const auto& PAS = rec::PassParametros();
        auto& pass = rt::fileOf(PAS);
        pass.setStandalone(dataFolder() / "PassPtro.tps");
        sh::OpenFiles open{&pass};
        rt::FileCursor reader(pass);
        // The number is kept in the row keyed by ORDEN 1; if that row is missing, no number is
        // returned.
        reader.rec().set(PAS.ORDEN, 1);
        if (reader.get(PAS.KEYORDEN) != 0) return std::nullopt;
        return reader.rec().getReal(PAS.NRO);
    }

    // Whether a message from the `from`th on offered an update.
    bool offered(std::size_t from = 0) {
        const auto texts = shownTexts();
        for (std::size_t i = from; i < texts.size(); ++i)
            if (texts[i].find(kOffer) != std::string::npos) return true;
        return false;
    }

    fs::path site, updater;
    std::unique_ptr<rt::net::testing::ServerProcess> server;
    rt::security::KeyPair keys;
    RecordingViews views;
    std::vector<std::pair<fs::path, fs::path>> chained;
};

TEST_F(UpdateCheck, TheNextNumberIsOfferedAndHandedOverToTheUpdater) {
    // The numbers are out of order; the offer names 1504 as the latest installed, and 1505 as the
    // next.
    installed({1494, 1504, 1500});
    publish(1505, "paquete 1505", keys.secretKey);
    // 1504 is published too, but it is already installed and is not offered.
    publish(1504, "paquete ya instalado", keys.secretKey);
    writeFile(site / "actualizaciones/AVISO.TXT", "aviso");
    // Answering Yes to the offer lets the check download, verify and hand over 1505.
    messages().answer(rt::ButtonYes);

    EXPECT_EQ(check(), sh::UpdateCheckEnd::HandedOver);

    ASSERT_EQ(messages().shown().size(), 1u);
    testing_support::expectYesNoQuestion(
        messages().shown()[0],
        "Está disponible en nuestra web |una actualización más reciente: 1505|con respecto a la última "
        "|registrada en su sistema: 1504|SE RECOMIENDA SIEMPRE ACTUALIZAR||Desea hacerlo ahora?",
        "ATENCIÓN!", rt::Icon::Exclamation, "OK,Si,&No,&Abort,&Retry,&Ignore,Cancel,&Help");
    EXPECT_EQ(views.verifying, 1);

    // The hand-over record holds 1505 for the updater to read.
    EXPECT_EQ(handedOverNumber(), 1505.0);
    ASSERT_EQ(chained.size(), 1u);
    EXPECT_EQ(chained[0].first, updater) << "the updater of the program folder, never the data folder's";
    EXPECT_EQ(chained[0].second, dataFolder());
    EXPECT_TRUE(views.notices.empty()) << "the program ends: no notice";
    // The package was checked on this station, not in the shared folder.
    EXPECT_EQ(readFile(downloads() / "ACTUAL1505.exe"), "paquete 1505");
    EXPECT_FALSE(fs::exists(dataFolder() / "ACTUAL1505.exe"));
    // The probe log starts with the status line of the successful fetch.
    EXPECT_EQ(readFile(dataFolder() / "Log.txt").substr(0, 6), "200 OK");
}

TEST_F(UpdateCheck, OnlyTheNextNumberIsEverProbed) {
    struct Case {
        std::initializer_list<long> log;
        long published;
        bool offer;
    };
    const Case cases[] = {
        {{}, 1, true},                      // an empty log probes number 1
        {{1494, 1504, 1500}, 1506, false},  // installed + 2 is not looked for
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.published);
        installed(c.log);
        publish(c.published, "paquete", keys.secretKey);
        const std::size_t before = messages().shown().size();
        // A question is asked only when an update is offered; answering No declines it, so the
        // check returns.
        if (c.offer) messages().answer(rt::ButtonNo);
        EXPECT_EQ(check(), sh::UpdateCheckEnd::Returned);
        EXPECT_EQ(offered(before), c.offer);
        if (c.offer) {
            // With an empty log, the offer names update number 1.
            EXPECT_NE(messages().last().text.find("más reciente: 1|"), std::string::npos);
        }
        EXPECT_EQ(handedOverNumber(), std::nullopt);
        EXPECT_TRUE(chained.empty());
        // The package is removed so the next case starts from a site without it.
        fs::remove(site / "actualizaciones" / sh::packageName(c.published));
    }
}

TEST_F(UpdateCheck, APackageThatDoesNotCheckOutIsRefusedAndTheStartUpGoesOn) {
    // A second key pair that the settings do not trust.
    const auto stranger = rt::security::generateKeyPair();
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;  // done to the published package
        const char* reason;
    };
    const Case cases[] = {
        {"changed after signing", [](const fs::path& p) { writeFile(p, "paquete con otro contenido"); },
         "La firma no corresponde al paquete ACTUAL1505.exe"},
        {"signed by another key",
         [&](const fs::path& p) {
             ASSERT_TRUE(
                 rt::security::writeSignature(p, rt::security::updatePackageSignedAs(1505), stranger.secretKey));
         },
         "La firma no corresponde al paquete ACTUAL1505.exe"},
        {"signed for another update",
         [&](const fs::path& p) {
             ASSERT_TRUE(rt::security::writeSignature(p, rt::security::updatePackageSignedAs(1506), keys.secretKey));
         },
         "firmado con otra clave o para otra actualización"},
        {"without signature", [](const fs::path& p) { fs::remove(rt::security::signaturePath(p)); },
         "No se pudo descargar"},
    };
    installed({1504});
    writeFile(site / "actualizaciones/AVISO.TXT", "aviso del día");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case publishes a correctly signed 1505 and then spoils it in its own way.
        c.spoil(publish(1505, "paquete 1505", keys.secretKey));
        const std::size_t before = messages().shown().size();
        messages().answer(rt::ButtonYes);

        EXPECT_EQ(check(), sh::UpdateCheckEnd::Returned);

        // Each round shows two messages: the offer and the refusal after it.
        ASSERT_EQ(messages().shown().size(), before + 2);
        const auto& refusal = messages().shown()[before + 1];
        EXPECT_NE(refusal.text.find(c.reason), std::string::npos) << refusal.text;
        EXPECT_NE(refusal.text.find("1505"), std::string::npos) << refusal.text;
        // Every refusal names update 1505 and uses the exclamation icon.
        EXPECT_EQ(refusal.icon, rt::Icon::Exclamation);
        EXPECT_TRUE(chained.empty());
        EXPECT_EQ(handedOverNumber(), std::nullopt);
        EXPECT_FALSE(fs::exists(downloads() / "ACTUAL1505.exe")) << "a refused package is not kept";
        ASSERT_FALSE(views.noticeTexts.empty()) << "the start-up goes on to the notice";
        EXPECT_EQ(views.noticeTexts.back(), "aviso del día");
    }

    // A public key missing from the settings refuses every package.
    writeSettings("127.0.0.1:" + std::to_string(server->port()), "");
    // Even a correctly signed package is refused once the configured key is empty.
    publish(1505, "paquete 1505", keys.secretKey);
    messages().answer(rt::ButtonYes);
    EXPECT_EQ(check(), sh::UpdateCheckEnd::Returned);
    EXPECT_NE(messages().last().text.find("La clave pública configurada no es válida ([firmas]).|Se ingresa en: "
                                          "Generales / 6. Utilidades / 6.16 Configuración de la Instalación"),
              std::string::npos)
        << messages().last().text;
}

TEST_F(UpdateCheck, DecliningLeadsToTheNoticeWhichIsFetchedAfreshEachStart) {
    installed({1504});
    publish(1505, "paquete", keys.secretKey);
    writeFile(site / "actualizaciones/AVISO.TXT", "Primer aviso\r\n");
    // Yesterday's copy in the data folder is replaced by a fresh download.
    writeFile(dataFolder() / "BPAMI.", "copia de ayer");
    writeFile(dataFolder() / "AVISO.TXT", "Primer");  // a download cut short is completed

    messages().answer(rt::ButtonNo);
    EXPECT_EQ(check(), sh::UpdateCheckEnd::Returned);
    ASSERT_EQ(views.notices.size(), 1u);
    EXPECT_EQ(views.notices[0], dataFolder() / "BPAMI.");
    // The copy shown holds the full published text, not yesterday's text and not the cut-short
    // download.
    EXPECT_EQ(views.noticeTexts[0], "Primer aviso\r\n");
    EXPECT_TRUE(chained.empty());
    EXPECT_EQ(handedOverNumber(), std::nullopt);
}

TEST_F(UpdateCheck, TheNoticeIsSkippedWhereItMustBe) {
    struct Case {
        const char* what;
        short centre;
        bool published;
        bool oldCopyStays;
    };
    const Case cases[] = {
        {"centre 1611 never fetches it", 1611, true, false},
        {"not published", 27, false, false},
        {"an old copy that cannot be removed", 27, true, true},
    };
    installed({1504});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the centre that this case runs as, which the check reads from the globals.
        GLO::Cuenta = c.centre;
        fs::remove(site / "actualizaciones/AVISO.TXT");
        if (c.published) writeFile(site / "actualizaciones/AVISO.TXT", "aviso");
        fs::remove_all(dataFolder() / "BPAMI.");
        if (c.oldCopyStays) writeFile(dataFolder() / "BPAMI./bloqueo", "x");  // a folder does not go
        EXPECT_EQ(check(), sh::UpdateCheckEnd::Returned);
        EXPECT_TRUE(views.notices.empty());
        // `&c - cases + 1` is the case's position counted from 1 (3 for the third case), because
        // the views keep their counts across rounds.
        EXPECT_EQ(views.verifying, &c - cases + 1) << "the update probe itself always runs";
        EXPECT_TRUE(messages().shown().empty());
    }
}

TEST_F(UpdateCheck, AProbeLogThatCannotBeRemovedSkipsBothProbesSilently) {
    installed({1504});
    publish(1505, "paquete", keys.secretKey);
    writeFile(site / "actualizaciones/AVISO.TXT", "aviso");
    // Log.txt is made a folder with a file in it, so it cannot be removed; neither probe then runs
    // and no message is shown.
    writeFile(dataFolder() / "Log.txt/otra estación", "x");

    EXPECT_EQ(check(), sh::UpdateCheckEnd::Returned);
    EXPECT_EQ(views.verifying, 0);
    EXPECT_TRUE(views.notices.empty());
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(UpdateCheck, AServerOutOfReachReadsAsNothingPublished) {
    installed({1504});
    publish(1505, "paquete", keys.secretKey);
    // With the server stopped every fetch fails, and the check treats this as nothing published,
    // without any message.
    server->stop();

    EXPECT_EQ(check(), sh::UpdateCheckEnd::Returned);
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_TRUE(views.notices.empty());
    const std::string log = readFile(dataFolder() / "Log.txt");
    EXPECT_NE(log.substr(0, 6), "200 OK");
    // The log is not empty: it keeps the reason the fetch failed.
    EXPECT_FALSE(log.empty()) << "the log keeps the reason";
}

TEST_F(UpdateCheck, AnUpdaterThatCannotStartLeavesTheProgramRunning) {
    installed({1504});
    publish(1505, "paquete", keys.secretKey);
    // With the updater file gone, nothing can be chained to, so the check warns and the program
    // keeps running.
    fs::remove(updater);
    messages().answer(rt::ButtonYes);

    EXPECT_EQ(check(), sh::UpdateCheckEnd::Returned);
    EXPECT_NE(messages().last().text.find("No se halló el programa de actualización"), std::string::npos);
    EXPECT_TRUE(chained.empty());
}

TEST_F(UpdateCheck, TipsAreDownloadedIntoTheTipsFolder) {
    fs::create_directories(dataFolder() / "TIPS");
    writeFile(dataFolder() / "TIPS/TIPS_FACTURACION_PAMI.pdf", "del mes pasado");

    // The first call finds no tips file on the site: it shows the not-found message, and last
    // month's copy is already removed by then.
    sh::TIPSFACTURACIONPAMI(settingsFile(), views);
    // The download view is opened in mode 2.
    EXPECT_EQ(views.downloads, std::vector<int>{2});
    ASSERT_EQ(shownTexts(), std::vector<std::string>{"NO se ha podido localizar el archivo deseado"});
    EXPECT_FALSE(fs::exists(dataFolder() / "TIPS/TIPS_FACTURACION_PAMI.pdf")) << "last month's copy is gone";

    writeFile(site / "actualizaciones/TIPS_FACTURACION_PAMI.pdf", "%PDF tips");
    sh::TIPSFACTURACIONPAMI(settingsFile(), views);
    const fs::path kept = dataFolder() / "TIPS/TIPS_FACTURACION_PAMI.pdf";
    // Once published, the tips file is downloaded and kept in the TIPS folder, and its place is
    // announced.
    EXPECT_EQ(readFile(kept), "%PDF tips");
    EXPECT_EQ(messages().last().text, "Archivo descargado en:  " + kept.string());
    EXPECT_TRUE(fs::exists(dataFolder() / "TIPS_FACTURACION_PAMI.pdf")) << "left until the next download";
}

}  // namespace
