// A form over the installation's settings: it writes only what the person changed, over the
// file as it stands at that moment, and a password is typed, never shown, and kept when its
// box is left blank.
#include <gtest/gtest.h>

#include <filesystem>

#include "records/globals.h"
#include "runtime/ini/ini_file.h"
#include "runtime/ini/installation_settings.h"
#include "runtime/net/endpoints.h"
#include "runtime/storage/storage.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/settings_form.h"
#include "support/station.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using sh::browse::SettingEntry;
using testing_support::readFile;
using testing_support::writeFile;

// The record edited by the settings form: three string fields, with a settings file named in its
// declaration.
struct AccountRecord : rt::FileDef {
    AccountRecord() : FileDef("CuentaPrueba", "CTA", "tarvio.ini") {}
    rt::Fld WEB = stringField("WEB", 60);
    rt::Fld USER = stringField("USER", 20);
    rt::Fld PASSWORD = stringField("PASSWORD", 128);
};

const AccountRecord& accountRecord() {
    static const AccountRecord r;
    return r;
}

// Builds the form declaration: a caption and the three fields, each with its label and picture.
sh::browse::FormDecl accountDecl() {
    const auto& R = accountRecord();
    sh::browse::FormDecl f;
    f.file = &R;
    f.caption = "Cuenta";
    f.fields = {{"Web:", R.WEB, "@s60"}, {"Usuario:", R.USER, "@s20"}, {"Contraseña:", R.PASSWORD, "@s128"}};
    return f;
}

std::vector<SettingEntry> accountEntries() {
    const auto& R = accountRecord();
    // Each field maps to a key in section srv. Only the password entry has its last flag set, and
    // it is the one whose value the window never shows.
    return {{R.WEB, "srv", "web_url"}, {R.USER, "srv", "ftp_user"}, {R.PASSWORD, "srv", "ftp_password", {}, true}};
}

// The form is built once and shared by the tests. edit calls load on it each time before opening a
// window.
const sh::browse::SettingsForm& accountForm() {
    static const sh::browse::SettingsForm form(accountDecl(), accountEntries());
    return form;
}

class SettingsForm : public ::testing::Test {
protected:
    // The installation settings are pointed at this station's file, and the earlier path is kept
    // so TearDown can restore it for the rest of the process.
    void SetUp() override {
        kept = rt::ini::installationSettings();
        rt::ini::setInstallationSettings(settings);
    }
    void TearDown() override {
        rt::ini::setInstallationSettings(kept);
        // The request and response globals are zeroed so no value passes to the next test.
        GlobalRequest = GlobalResponse = 0;
    }

    // The window opened on the file; `between` runs while it is open (another station
    // writing); then the person types `typed` over the fields it names and accepts.
    long edit(const std::vector<std::pair<rt::Fld, std::string>>& typed, const std::function<void()>& between = {}) {
        // The file is loaded before the window opens, so the window starts from what the file
        // holds at that moment.
        accountForm().load();
        GlobalRequest = glo::ChangeRecord;
        sh::browse::FormLogic form(accountForm().form());
        EXPECT_TRUE(form.open());
        form.windowOpened();
        // The password is read right after the window opens, before anything is typed.
        shownPassword = form.record().getString(accountRecord().PASSWORD);
        // `between` runs after the window read the file and before accept, so a write made there
        // shows whether accept works over the file as it then stands.
        if (between) between();
        for (const auto& [field, text] : typed) form.record().set(field, text);
        form.accept();
        // This is read after accept, to see whether the typed password stays in the window.
        afterPassword = form.record().getString(accountRecord().PASSWORD);
        return form.response();
    }

    testing_support::Station station;
    fs::path kept;
    // This depends on `station` being declared before `settings`, so its folder exists when the
    // path is built.
    fs::path settings = station.folder() / "tarvio.ini";
    std::string shownPassword, afterPassword;
};

TEST_F(SettingsForm, OnlyWhatThePersonChangedIsWrittenOverTheFileAsItStandsThen) {
    // Only the URL is typed, with blanks around it. The other station's ftp_user=otro and its new
    // section survive, the leading comment line is kept, and the blanks are taken off the stored
    // URL.
    writeFile(settings, "; cuenta del centro\n[srv]\nweb_url=https://a\nftp_user=u\nftp_password=clave\n");
    const auto& R = accountRecord();
    EXPECT_EQ(edit({{R.WEB, "  https://b  "}},
                   [&] {
                       // Another station changes the user and adds a section meanwhile.
                       writeFile(settings,
                                 "; cuenta del centro\n[srv]\nweb_url=https://a\nftp_user=otro\nftp_password=clave\n"
                                 "[otra]\nx=1\n");
                   }),
              glo::RequestCompleted);
    EXPECT_EQ(readFile(settings),
              "; cuenta del centro\n[srv]\nweb_url=https://b\nftp_user=otro\nftp_password=clave\n[otra]\nx=1\n");
    EXPECT_TRUE(station.messages().shown().empty());
}

TEST_F(SettingsForm, APasswordIsNeverShownAndABlankBoxKeepsTheStoredOne) {
    const auto& R = accountRecord();
    struct Case {
        const char* name;
        const char* typed;
        const char* line;    // in the file afterwards
        const char* stored;  // as the servers' reader takes it
    } cases[] = {
        {"left blank", "", "ftp_password=clave", "clave"},
        {"a new one", "nueva", "ftp_password=nueva", "nueva"},
        // The readers take blanks around and enclosing quotes away: such a password is quoted.
        {"blanks in front", "  con blancos", "ftp_password=\"  con blancos\"", "  con blancos"},
        {"in quotes", "\"entre comillas\"", "ftp_password=\"\"entre comillas\"\"", "\"entre comillas\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is rewritten for each case, so every case starts from the password clave.
        writeFile(settings, "[srv]\nweb_url=https://a\nftp_user=u\nftp_password=clave\n");
        EXPECT_EQ(edit({{R.PASSWORD, c.typed}}), glo::RequestCompleted);
        EXPECT_EQ(shownPassword, "") << "the window never holds the stored password";
        EXPECT_EQ(afterPassword, "") << "nor keeps the typed one once saved";
        EXPECT_NE(readFile(settings).find(std::string("\n") + c.line + "\n"), std::string::npos) << readFile(settings);
        rt::net::Endpoints servers;
        // The file is read back through the servers' reader, to check what it would take from the
        // stored line.
        ASSERT_TRUE(rt::net::loadEndpoints(settings, "srv", servers));
        EXPECT_EQ(servers.ftpPassword, c.stored);
        EXPECT_EQ(servers.ftpUser, "u");
    }
}

TEST_F(SettingsForm, AValueTheReaderCannotTakeKeepsTheWindowOpenAndTheFileAsItWas) {
    const auto& R = accountRecord();
    const std::string before = "[srv]\nweb_url=https://a\n";
    writeFile(settings, before);
    std::vector<SettingEntry> entries = accountEntries();
    // A nullopt return accepts the value. Anything else is the message shown, and it refuses the
    // save.
    entries[0].refuse = [](const std::string& v) -> std::optional<std::string> {
        if (v.rfind("https://", 0) == 0) return std::nullopt;
        return "Sólo https.";
    };
    // The checked form is local, so the shared accountForm stays without this check.
    const sh::browse::SettingsForm checked(accountDecl(), entries);
    checked.load();
    GlobalRequest = glo::ChangeRecord;
    sh::browse::FormLogic form(checked.form());
    ASSERT_TRUE(form.open());
    form.windowOpened();
    // The user field is changed too, but nothing of it is written, because one refused value stops
    // the whole save.
    form.record().set(R.USER, "nuevo");
    form.record().set(R.WEB, "http://a");
    form.accept();
    EXPECT_FALSE(form.wantsClose());
    // The focus goes to the refused field.
    EXPECT_EQ(form.takeFocus(), form.index(R.WEB));
    ASSERT_EQ(station.messages().shown().size(), 1u);
    EXPECT_EQ(station.messages().last().text, "Sólo https.");
    EXPECT_EQ(readFile(settings), before) << "nothing of it is written";
}

}  // namespace
