// The installation's settings are entered in one window: what it saves is what every reader
// of the settings file then takes, it shows the readers' defaults where the file is silent,
// and it refuses a value its reader could not use.
#include <gtest/gtest.h>

#include <filesystem>

#include "factura/exports/export_archive.h"
#include "factura/pami_file/op_register.h"
#include "records/globals.h"
#include "runtime/ini/installation_settings.h"
#include "runtime/net/endpoints.h"
#include "runtime/security/signature.h"
#include "runtime/storage/storage.h"
#include "shared/browse/form_logic.h"
#include "shared/updates/update_package.h"
#include "shell/frame/menu_programs.h"
#include "shell/settings/settings_window.h"
#include "support/station.h"
#include "support/temp_folder.h"

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "shared/browse/form_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

// Each test sends the installation settings to its own tarvio.ini under a fresh station folder,
// and afterwards restores the earlier path so that later tests do not read or write this file.
class SettingsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept before the path is changed, so TearDown can put it back.
        kept = rt::ini::installationSettings();
        // The folder is made first, so that writing the settings file, or a certificate beside it,
        // has somewhere to go.
        fs::create_directories(settings.parent_path());
        rt::ini::setInstallationSettings(settings);
    }
    void TearDown() override {
        rt::ini::setInstallationSettings(kept);
        // accept sets GlobalRequest to a change, and both globals outlive the test, so they go
        // back to 0.
        GlobalRequest = GlobalResponse = 0;
    }

    // The window as the menu opens it; the person types `typed` and presses "Aceptar".
    long accept(const std::vector<std::pair<rt::Fld, std::string>>& typed) {
        // Order matters: the form's values are loaded and the request is set to a change before
        // the logic is built and opened. shown copies the record after windowOpened and before
        // anything is typed, so tests see exactly what the window displayed from the file.
        const auto& settingsForm = sh::installationSettingsForm();
        settingsForm.load();
        GlobalRequest = glo::ChangeRecord;
        sh::browse::FormLogic form(settingsForm.form());
        EXPECT_TRUE(form.open());
        form.windowOpened();
        shown = form.record();
        // Values are set as text in the order given, so a field listed twice ends with the last
        // value.
        for (const auto& [field, text] : typed) form.record().set(field, text);
        form.accept();
        // A refused accept leaves the window open, so stayed is true exactly when the window did
        // not ask to close.
        stayed = !form.wantsClose();
        return form.response();
    }

    testing_support::Station station;
    fs::path kept;
    // The folder holding this file is where a bare certificate name such as propio.pem is looked
    // for, as the first test checks.
    fs::path settings = station.folder() / "programa" / "tarvio.ini";
    std::optional<rt::Record> shown;
    bool stayed = false;
};

TEST_F(SettingsWindow, WhatItSavesIsWhatEveryReaderTakes) {
    const auto& R = sh::settingsRecord();
    // The certificate file must exist: the window refuses a certificate name it cannot find, as
    // the case for associationB's ca shows.
    writeFile(settings.parent_path() / "propio.pem", "certificados");
    // A freshly generated key, so the public-key check passes; a made-up string such as abc123 is
    // refused.
    const auto keys = rt::security::generateKeyPair();
    ASSERT_EQ(accept({{R.UPDATES_WEB, "https://actualiza.example"},
                      {R.UPDATES_CA, "propio.pem"},
                      {R.PUBLIC_KEY, keys.publicKey},
                      {R.backup.web, "https://copias.example"},
                      {R.backup.ftp, "ftps://ftp.copias.example"},
                      {R.backup.user, "centro@copias"},
                      {R.backup.password, "clave copias"},
                      {R.backup.tls, "none"},
                      {R.associationA.ftp, "ftp.asoc-a.example"},
                      {R.associationA.password, "clave a"},
                      {R.associationB.web, "asoc-b.example"},
                      {R.associationB.user, "usuario b"},
                      {R.PAMOPS_WEB, "https://ops.example/base"},
                      {R.REMOTE_DESKTOP, ""},
                      {R.TRACEABILITY, "/opt/trazar"},
                      {R.BROWSER, "firefox"},
                      {R.CLINICAL_HISTORY, "HC Externa"},
                      {R.MAXIMUM_MB, "300"}}),
              glo::RequestCompleted);
    // No message at all: every value was taken.
    EXPECT_TRUE(station.messages().shown().empty());

    rt::net::Endpoints updates, backup, a, b, ops;
    ASSERT_TRUE(rt::net::loadEndpoints(settings, "actualizaciones", updates));
    EXPECT_EQ(updates.webBase, "https://actualiza.example");
    EXPECT_EQ(updates.caFile, settings.parent_path() / "propio.pem");
    EXPECT_EQ(sh::packagePublicKey(settings), keys.publicKey);

    ASSERT_TRUE(rt::net::loadEndpoints(settings, "bkonline", backup));
    EXPECT_EQ(backup.webBase, "https://copias.example");
    EXPECT_EQ(backup.ftpBase, "ftps://ftp.copias.example");
    EXPECT_EQ(backup.ftpUser, "centro@copias");
    EXPECT_EQ(backup.ftpPassword, "clave copias");
    // The typed "none" is read back as FtpTls::None.
    EXPECT_EQ(backup.ftpTls, rt::net::FtpTls::None);

    ASSERT_TRUE(rt::net::loadEndpoints(settings, "asociaciones_a", a));
    EXPECT_EQ(a.ftpBase, "ftp.asoc-a.example");
    EXPECT_EQ(a.ftpPassword, "clave a");
    // For association A only the server and the password were typed; its TLS field kept the
    // reader's default that the window showed.
    EXPECT_EQ(a.ftpTls, rt::net::FtpTls::Required) << "an account left as shown keeps TLS";
    ASSERT_TRUE(rt::net::loadEndpoints(settings, "asociaciones_b", b));
    EXPECT_EQ(b.webBase, "asoc-b.example");
    EXPECT_EQ(b.ftpUser, "usuario b");

    // The OP register is read from the file the program named, where the window wrote.
    ASSERT_TRUE(rt::net::loadEndpoints(rt::ini::installationSettings(), "pamops", ops));
    EXPECT_EQ(ops.webBase, "https://ops.example/base");

    const auto programs = sh::loadProgramSettings(settings);
    // The empty value is written and read back as empty, not replaced by the AnyDesk.exe shown
    // when the file says nothing.
    EXPECT_EQ(programs.remoteDesktop, "") << "blanked on purpose: no remote-desktop program";
    EXPECT_EQ(programs.traceability, "/opt/trazar");
    EXPECT_EQ(programs.browser, "firefox");
    EXPECT_EQ(programs.clinicalHistoryName, "HC Externa");

    // 300 megabytes is 300 << 20 = 314572800 bytes.
    EXPECT_EQ(factura::exports::readLimits().totalBytes, std::uint64_t(300) << 20);
}

TEST_F(SettingsWindow, ItShowsTheFileWithTheReadersDefaultsAndNeverAPassword) {
    const auto& R = sh::settingsRecord();
    // A file holding only the backup section, its TLS key and value in capitals.
    writeFile(settings, "[bkonline]\nftp_user=centro\nftp_password=secreta\nFTP_TLS=NONE\n");
    EXPECT_EQ(accept({}), glo::RequestCompleted);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getString(R.backup.user), "centro");
    // The file holds the password "secreta", but the window shows it blank.
    EXPECT_EQ(shown->getString(R.backup.password), "");
    EXPECT_EQ(shown->getString(R.backup.tls), "none") << "as its reader takes it, whatever the case";
    EXPECT_EQ(shown->getString(R.associationA.tls), "required") << "the reader's default";
    // AnyDesk.exe and the blank maximum are what the window shows when the file does not name
    // them.
    EXPECT_EQ(shown->getString(R.REMOTE_DESKTOP), "AnyDesk.exe");
    EXPECT_EQ(shown->getString(R.MAXIMUM_MB), "");
    // Accepting without typing anything leaves the file exactly as it was, byte for byte.
    EXPECT_EQ(readFile(settings), "[bkonline]\nftp_user=centro\nftp_password=secreta\nFTP_TLS=NONE\n")
        << "nothing changed, nothing written";

    // With no file at all, accepting the shown defaults still creates nothing.
    fs::remove(settings);
    EXPECT_EQ(accept({}), glo::RequestCompleted);
    EXPECT_FALSE(fs::exists(settings)) << "the defaults shown are not written";
}

TEST_F(SettingsWindow, AValueItsReaderCouldNotUseIsNotTaken) {
    const auto& R = sh::settingsRecord();
    struct Case {
        rt::Fld field;
        const char* typed;
        const char* says;  // how the message begins
    } cases[] = {
        {R.PAMOPS_WEB, "http://ops.example", "La dirección web de [pamops] debe comenzar con https://"},
        {R.PAMOPS_WEB, "ops.example", "La dirección web de [pamops] debe comenzar con https://"},
        {R.UPDATES_WEB, "file:///etc", "La dirección web de [actualizaciones] debe comenzar con http:// o https://"},
        {R.associationA.web, "https://asoc a", "La dirección web de [asociaciones_a] no admite espacios."},
        {R.backup.ftp, "http://ftp.example", "El servidor FTP de [bkonline] debe comenzar con ftp:// o ftps://"},
        {R.associationB.ca, "no-esta.pem", "No se encuentra el archivo de certificados de [asociaciones_b]:|"},
        {R.PUBLIC_KEY, "abc123", "La clave pública de [firmas] no es una clave válida"},
        {R.MAXIMUM_MB, "0", "El máximo de [archivos] es un número entero de megabytes"},
        {R.MAXIMUM_MB, "2 GB", "El máximo de [archivos] es un número entero de megabytes"},
    };
    // A comment line and a valid pamops section, so the check on the file can see that a refusal
    // rewrites nothing, comments included.
    const std::string before = "; instalación\n[pamops]\nweb_url=https://ops.example\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from the same file contents.
        writeFile(settings, before);
        // Messages are counted before the accept, so each case must add exactly one.
        const auto messages = station.messages().shown().size();
        // A valid TRACEABILITY value is typed alongside the bad one: a refusal must keep the good
        // value unwritten as well.
        EXPECT_NE(accept({{R.TRACEABILITY, "trazar"}, {c.field, c.typed}}), glo::RequestCompleted);
        EXPECT_TRUE(stayed) << "what was typed is not lost";
        ASSERT_EQ(station.messages().shown().size(), messages + 1);
        // rfind with position 0 only matches at the start, so this checks that the message begins
        // with says; for example, the missing certificate's message continues after the "|".
        EXPECT_EQ(station.messages().last().text.rfind(c.says, 0), 0u) << station.messages().last().text;
        EXPECT_EQ(readFile(settings), before) << "nothing of it is written";
    }
}

// Uses the real Qt view instead of the logic alone, so that echo modes, the tabs and the button
// click are tested as they appear on screen.
TEST_F(SettingsWindow, OnScreenPasswordsAreMaskedAndAValueNotTakenShowsItsPage) {
    const auto& R = sh::settingsRecord();
    writeFile(settings, "[asociaciones_b]\nftp_password=secreta\n");
    const auto& settingsForm = sh::installationSettingsForm();
    settingsForm.load();
    GlobalRequest = glo::ChangeRecord;
    auto logic = std::make_unique<sh::browse::FormLogic>(settingsForm.form());
    ASSERT_TRUE(logic->open());
    sh::browse::FormView view(std::move(logic));
    view.show();
    // Processes events at most 100 times, waiting for the view to report that it has opened.
    for (int i = 0; i < 100 && !view.hasOpened(); ++i) QApplication::processEvents();

    const auto* password = view.controls(R.associationB.password).entry;
    ASSERT_TRUE(password);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The file's "secreta" is not put in the masked entry.
    EXPECT_EQ(password->text(), "") << "the stored password is never shown";
    EXPECT_EQ(view.controls(R.associationB.user).entry->echoMode(), QLineEdit::Normal);

    ASSERT_TRUE(view.tabs());
    // The window opens on the first page, while PAMOPS_WEB sits on the "OPs PAMI" page, so the
    // page switch below is visible.
    EXPECT_EQ(view.tabs()->currentIndex(), 0);
    view.controls(R.PAMOPS_WEB).entry->setText("http://ops.example");
    // Clicks each button labelled Aceptar.
    for (auto* button : view.findChildren<QPushButton*>())
        if (button->text() == "Aceptar") button->click();
    ASSERT_EQ(station.messages().shown().size(), 1u);
    // After the refusal the view moves to the page of the refused field and stays open, and the
    // file keeps its bytes.
    EXPECT_EQ(view.tabs()->tabText(view.tabs()->currentIndex()), "OPs PAMI") << "the page of the refused value";
    EXPECT_FALSE(view.hasClosed());
    EXPECT_EQ(readFile(settings), "[asociaciones_b]\nftp_password=secreta\n");
}

}  // namespace
