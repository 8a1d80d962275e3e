// The start-up: the data folder, its tidying and sub-folders, the centre, the corrector,
// the caption, the authorisation warning, greetings and the centre's options, in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "records/globals.h"
#include "records/inline_file.h"
#include "records/path_archivos.h"
#include "records/path_sistema.h"
#include "records/users.h"
#include "shared/files/checkopen.h"
#include "shell/datafolder/base_files.h"
#include "runtime/process/halt.h"
#include "runtime/values/date.h"
#include "shell/startup/centre_checks.h"
#include "shell/startup/settings_file.h"
#include "shell/startup/startup.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

// Computed when a test runs: the runtime's calendar is not ready while statics start.
long today() { return rt::date(2024, 3, 10); }

// Each test builds its own Startup on the fixture's state and host; today is a function so that
// the date is computed only when a test runs.
class StartupTest : public ShellFixture {
protected:
    void runStartup() { sh::Startup(state, host, today).run(); }
    // A data folder recorded and a centre chosen by the selection window.
    void prepare(short centre) {
        recordDataFolder(dataFolder().string());
        // The selection window is scripted to choose the given centre by setting GLO::Cuenta.
        host.onSelect = [centre] { GLO::Cuenta = centre; };
    }
    // Checks only that the call happened somewhere, not where it came in the order.
    bool called(const std::string& call) const {
        return std::find(host.calls.begin(), host.calls.end(), call) != host.calls.end();
    }
};

// A missing file reads as fine; a folder put in its place cannot be read, which shows one message
// starting with the fixed text, "|" and the path. Once a real file replaces it, the check passes
// again and shows no new message.
TEST_F(StartupTest, SettingsThatCannotBeReadAreNamedBeforeAnythingRuns) {
    const fs::path ini = programFolder() / "tarvio.ini";
    EXPECT_TRUE(sh::settingsReadable(ini)) << "no settings file: nothing to say";
    fs::create_directory(ini);
    EXPECT_FALSE(sh::settingsReadable(ini));
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().last().text.rfind("No se puede leer la configuración de la instalación.|" + ini.string(), 0),
              0u)
        << messages().last().text;
    fs::remove(ini);
    std::ofstream(ini) << "[Programas]\n";
    EXPECT_TRUE(sh::settingsReadable(ini));
    EXPECT_EQ(messages().shown().size(), 1u);
}

// Nothing recorded and onBrowse left empty, so browsing supplies no folder: the program halts with
// code 0, empty text and no message, after only the browse call.
TEST_F(StartupTest, NoDataFolderRecordedAndNoneGivenEndsSilently) {
    try {
        runStartup();
        FAIL() << "the program should end";
    } catch (const rt::HaltCalled& h) {
        EXPECT_EQ(h.exitCode, 0);
        EXPECT_EQ(h.text, "");
    }
    EXPECT_EQ(host.calls, std::vector<std::string>{"browse"});
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(StartupTest, LastRecordNamesTheDataFolderAndABlankOneCountsAsNone) {
    recordDataFolder("/uno");
    // Two rows: the second names the folder, so no browse happens. A later blank row counts as
    // none, so browse runs and its hook supplies the folder.
    recordDataFolder(dataFolder().string());
    sh::Startup(state, host, today).opening();
    EXPECT_EQ(GLO::PathArchivos, dataFolder().string());
    EXPECT_EQ(storage().dataFolder(), dataFolder());
    EXPECT_FALSE(called("browse"));

    recordDataFolder("");
    host.onBrowse = [this] { GLO::PathArchivos = dataFolder().string(); };
    sh::Startup(state, host, today).opening();
    EXPECT_TRUE(called("browse"));
}

// A data folder seeded before the posting door existed gets it as the program starts on it.
TEST_F(StartupTest, AnEarlierFolderGetsThePostingDoorAtTheStart) {
    // The base tables are copied into the program folder so that seedDataFolder can fill the data
    // folder; an empty result means nothing went wrong.
    fs::copy(fs::path(TARVIO_SOURCE_DIR) / "shell/basetables", programFolder() / sh::kBaseFolder,
             fs::copy_options::recursive);
    ASSERT_TRUE(sh::seedDataFolder(programFolder(), dataFolder()).empty());
    const auto& D = rec::Door_();
    const auto& A = rec::Access_();
    // True when the access file holds a row for this user and this door, found through the
    // user-door key.
    const auto held = [&](short user, short door) {
        auto& f = rt::fileOf(A);
        sh::OpenFiles open{&f};
        f.rec().clear();
        f.rec().set(A.USERNO, user);
        f.rec().set(A.DOORNO, door);
        return f.get(A.U_D_Key) == 0;
    };
    {
        auto& doors = rt::fileOf(D);
        auto& access = rt::fileOf(A);
        sh::OpenFiles open{&doors, &access};
        // Deletes door 15 and user 1's access to it, so the folder looks as if it were seeded
        // before that door existed.
        doors.rec().set(D.NO, 15);
        ASSERT_EQ(doors.get(D.NoKey), 0);
        ASSERT_EQ(doors.erase(), 0);
        ASSERT_TRUE(held(1, 15));
        ASSERT_EQ(access.erase(), 0);
    }
    recordDataFolder(dataFolder().string());
    sh::Startup(state, host, today).opening();
    // After opening, user 1 holds door 15 again, and no message was shown.
    EXPECT_TRUE(held(1, 15));
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(StartupTest, OnlyTheFirst100CharactersBecomeTheDataFolder) {
    // 121 characters; only the first 100 are taken, and a program folder with no rows yields an
    // empty string.
    std::string longPath = "/" + std::string(120, 'd');
    EXPECT_EQ(sh::recordedDataFolder(programFolder()), "");
    recordDataFolder(longPath);
    EXPECT_EQ(sh::recordedDataFolder(programFolder()), longPath.substr(0, 100));
}

// Birthdays: ANA's month and day match today's and BETO's are yesterday's, with no one tomorrow,
// so two groups are greeted. The blank wallpaper falls back to Cascada.jpg, and showTips of 1
// brings up the tips.
TEST_F(StartupTest, StepsRunInOrderForAKnownCentre) {
    prepare(27);
    addCentre(27, "CENTRO NORTE");
    addUpdate(1504, rt::date(2024, 2, 1));
    addBirthday(rt::date(1980, 3, 10), "ANA");
    addBirthday(rt::date(1975, 3, 9), "BETO");
    addOptions(27, "", "/contable", 1);
    makeProgram(programFolder() / "derirud");

    runStartup();

    EXPECT_EQ(host.calls, (std::vector<std::string>{"select", "run:derirud", "openFrame", "caption", "birthdays:0",
                                                    "birthdays:2", "wallpaper", "tips", "refresh", "update"}));
    EXPECT_EQ(host.caption,
              "SISTEMA TARVIO CENTROS //  CUENTA: 27 (CENTRO NORTE) // Act.: 1504 - 01/02/2024 // Path: " +
                  dataFolder().string());
    // The corrector derirud runs from the program folder, with no arguments.
    EXPECT_EQ(host.launched.at(0).workDir, programFolder());
    EXPECT_TRUE(host.launched.at(0).args.empty());
    EXPECT_EQ(GLO::PathSCont, "/contable");
    EXPECT_EQ(host.wallpaper, dataFolder() / "Cascada.jpg");
    EXPECT_TRUE(state.filesOpened);
    EXPECT_TRUE(state.windowOpened);
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(StartupTest, DataFolderIsTidiedAndGetsItsSubfoldersAndShellFiles) {
    prepare(5);
    // Old files in the data folder: of the two Actual files only 1495 survives, and the others
    // listed go; the program folder's derirud stays.
    touch(dataFolder() / "Actual1490.EXE");
    touch(dataFolder() / "Actual1495.EXE");
    touch(dataFolder() / "AVISO.TXT");
    touch(dataFolder() / "LabMov.tps");
    touch(dataFolder() / "Derirud.exe");
    makeProgram(programFolder() / "derirud");

    runStartup();

    for (const char* folder : {"BACKSYS", "BACKUPS", "Mails", "Exp5", "EMULAR", "TIPS"})
        EXPECT_TRUE(fs::is_directory(dataFolder() / folder)) << folder;
    EXPECT_FALSE(fs::exists(dataFolder() / "Actual1490.EXE"));
    EXPECT_TRUE(fs::exists(dataFolder() / "Actual1495.EXE"));
    EXPECT_FALSE(fs::exists(dataFolder() / "AVISO.TXT"));
    EXPECT_FALSE(fs::exists(dataFolder() / "LabMov.tps"));
    EXPECT_FALSE(fs::exists(dataFolder() / "Derirud.exe"));
    EXPECT_TRUE(fs::exists(programFolder() / "derirud"));  // the program folder's stays for next time
    EXPECT_TRUE(fs::exists(dataFolder() / "PhSytem.tps"));
    EXPECT_GT(rt::fileOf(rec::INLINE()).used, 0);
    EXPECT_GT(rt::fileOf(rec::PathArchivos()).used, 0);
}

TEST_F(StartupTest, FolderThatCannotBeMadeIsReportedAndTheStartUpGoesOn) {
    prepare(5);
    // Mails is a link into a folder that does not exist, so making Mails fails while the other
    // folders are made.
    fs::create_symlink(dataFolder() / "nowhere" / "mails", dataFolder() / "Mails");

    runStartup();

    ASSERT_EQ(messages().shown().size(), 1u);
    // The exact text, with no title and no icon; TIPS is still made after the failure, and the
    // update check still runs.
    EXPECT_EQ(messages().last().text, "Error al crear carpeta de Mails...");
    EXPECT_EQ(messages().last().title, "");
    EXPECT_EQ(messages().last().icon, rt::Icon::None);
    EXPECT_TRUE(fs::is_directory(dataFolder() / "TIPS"));
    EXPECT_TRUE(called("update"));
}

TEST_F(StartupTest, CentreWithoutRecordKeepsTheCaptionAndGetsNoWarning) {
    prepare(9);
    // Only centre 8 has a record, and its authorisation expired 30 days ago; centre 9 is chosen,
    // so there is no caption and no warning.
    addCentre(8, "OTRO", today() - 30);

    runStartup();

    EXPECT_FALSE(called("caption"));
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(StartupTest, ExpiredAuthorisationWarnsAndTheStartUpGoesOn) {
    prepare(27);
    // Expired yesterday, so the message shows 09/03/2024 against a today of 10/03/2024.
    addCentre(27, "CENTRO NORTE", today() - 1);

    runStartup();

    ASSERT_EQ(messages().shown().size(), 1u);
    const auto& m = messages().last();
    EXPECT_EQ(m.title, "ATENCIÓN !!!");
    EXPECT_EQ(m.icon, rt::Icon::Exclamation);
    EXPECT_EQ(m.buttons, rt::ButtonOk);
    EXPECT_TRUE(m.beeped);
    // The signature line starts after 57 spaces.
    EXPECT_EQ(m.text,
              "Se ha detectado que la fecha de VENCIMIENTO DE HABILITACIÓN del Centro ha expirado el: "
              "09/03/2024|Solicitamos por favor corroborar la documentación pertinente.||" +
                  std::string(57, ' ') + "Muchas Gracias");
    EXPECT_TRUE(called("update"));
}

TEST(AuthorisationWarning, OnlyADatePastBeforeToday) {
    // Only a date strictly before today warns; today, a later date, or 0 (no date) do not.
    EXPECT_TRUE(sh::authorisationWarning(today() - 1, today()));
    EXPECT_FALSE(sh::authorisationWarning(today(), today()));
    EXPECT_FALSE(sh::authorisationWarning(today() + 1, today()));
    EXPECT_FALSE(sh::authorisationWarning(0, today()));
}

TEST_F(StartupTest, InstalledUpdateIsTheLargestNumberAndCountsTheCorrectorsRows) {
    prepare(1);
    addUpdate(1494, 0);
    addUpdate(1504, 0);
    addUpdate(1500, 0);
    makeProgram(programFolder() / "derirud");
    // The hook adds 1503 while the corrector runs, so that row is counted; the result is the
    // largest number, 1504, not the last row or the row count.
    host.onRun = [this] { addUpdate(1503, 0); };

    runStartup();

    EXPECT_EQ(state.installedUpdate, 1504);
}

TEST_F(StartupTest, EmptyUpdateLogMeansNothingInstalled) {
    prepare(1);
    runStartup();
    EXPECT_EQ(state.installedUpdate, 0);
    // Without derirud in the program folder, no run is recorded and the installed update is 0.
    EXPECT_FALSE(called("run:derirud"));  // no corrector in the program folder: not run
}

// One case for the centre's options row: whether centre 3 has one, what it holds, and what the
// start-up should do with it.
struct OptionsCase {
    const char* name;
    bool row;
    std::string wallpaper;
    double tips;
    std::string expectedWallpaper;  // empty: the data folder's Cascada.jpg
    bool expectTips;
};

class CentreOptionsTest : public StartupTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(CentreOptionsTest, WallpaperTipsAndAccountingFolder) {
    const OptionsCase& c = GetParam();
    prepare(3);
    GLO::PathSCont = "/antes";
    if (c.row) addOptions(3, c.wallpaper, "/contable", c.tips);
    // Centre 4's row is present in every case and must be ignored, since centre 3 is chosen.
    addOptions(4, "/otro.jpg", "/otro", 1);  // another centre's row counts for nothing

    runStartup();

    fs::path expected = c.expectedWallpaper.empty() ? dataFolder() / "Cascada.jpg" : fs::path(c.expectedWallpaper);
    EXPECT_EQ(host.wallpaper, expected);
    EXPECT_EQ(called("tips"), c.expectTips);
    // Without a row for centre 3, the accounting folder keeps its earlier "/antes".
    EXPECT_EQ(GLO::PathSCont, c.row ? "/contable" : "/antes");
}

// Tips come up only for a value of exactly 1: 0 and 2 show none, and a picture missing on disk is
// still passed on as given.
INSTANTIATE_TEST_SUITE_P(StartUp, CentreOptionsTest,
                         ::testing::Values(OptionsCase{"NoRow", false, "", 0, "", false},
                                           OptionsCase{"BlankWallpaper", true, "", 0, "", false},
                                           OptionsCase{"PictureMissingOnDiskIsShownAsGiven", true,
                                                       "/fondos/no-existe.jpg", 1, "/fondos/no-existe.jpg", true},
                                           OptionsCase{"TipsOnlyWhenExactlyOne", true, "", 2, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, BirthdayGroupsComeTodayTomorrowYesterdayAndOnlyWhenFound) {
    prepare(1);
    // No one's birthday falls on 10 March, so only the tomorrow and yesterday groups are shown,
    // tomorrow first.
    addBirthday(rt::date(1990, 3, 11), "MAÑANA");
    addBirthday(rt::date(1991, 3, 9), "AYER");

    runStartup();

    ASSERT_EQ(host.birthdays.size(), 2u);
    EXPECT_EQ(host.birthdays[0].first, sh::Greeting::Tomorrow);
    EXPECT_EQ(host.birthdays[0].second.names[0], "MAÑANA");
    EXPECT_EQ(host.birthdays[1].first, sh::Greeting::Yesterday);
}

}  // namespace
}  // namespace shell_test
