/*
 * Tests loadDisplayStrings, which reads the "display strings 2.0" section of an INI file found in
 * the folder set by rt::ini::setWindowsFolder and keeps a built-in default for every key the file
 * lacks. Three texts come from the caller instead: ProgWinUsrText, AskPrvwDialogTitle and
 * AskPrvwDialogText. The fixture points that folder at a temporary folder for each test and
 * restores it afterwards, and write() puts exact bytes there. The cases cover the defaults and key
 * order, replacement key by key, length cuts counted in characters, a blank name meaning WIN.INI,
 * a missing path, and LOADDISPLAYSTRINGS replacing the library-wide set.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/ini/ini.h"
#include "shared/reports/display_strings.h"
#include "support/temp_folder.h"

using sh::DisplayStrings;

namespace {

class DisplayStringsTest : public ::testing::Test {
protected:
    // The current folder is kept before redirecting so TearDown can put it back; without that,
    // later tests would look for INI files in a temporary folder that no longer exists.
    void SetUp() override {
        saved_ = rt::ini::windowsFolder();
        rt::ini::setWindowsFolder(folder_.path());
    }
    void TearDown() override { rt::ini::setWindowsFolder(saved_); }
    void write(const std::string& name, const std::string& text) {
        // Binary mode writes "\r\n" and single bytes such as 0xF1 exactly as given, so each test
        // controls the file's bytes.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    testing_support::TempFolder folder_;
    std::filesystem::path saved_;
};

}  // namespace

TEST_F(DisplayStringsTest, WithoutTheFileEveryTextIsItsDefault) {
    DisplayStrings s =
        sh::loadDisplayStrings("CPCSRPTS.INI", "", "Vista Previa", "Desea efectuar una vista Previa del reporte ?");
    // Each member pointer is paired with its default and listed in the order of
    // displayStringKeys(), which lets the loop check both the values and the table's order.
    const std::pair<std::string DisplayStrings::*, const char*> expected[] = {
        {&DisplayStrings::ProgWinTitlePrvw, "Generating Report"},
        {&DisplayStrings::ProgWinTitlePrnt, "Printing Report"},
        {&DisplayStrings::ProgWinPctText, "% Completed"},
        {&DisplayStrings::ProgWinRecText, "Records Read"},
        {&DisplayStrings::ProgWinUsrText, ""},
        {&DisplayStrings::PrinterDlgTitle, "Report Destination"},
        {&DisplayStrings::AskPrvwDialogTitle, "Vista Previa"},
        {&DisplayStrings::AskPrvwDialogText, "Desea efectuar una vista Previa del reporte ?"},
        {&DisplayStrings::CancelAreYouSureTitle, "Question"},
        {&DisplayStrings::CancelAreYouSureText, "Are you sure you want to CANCEL this Report?"},
        {&DisplayStrings::CancelPrvwPartialTitle, "Question"},
        {&DisplayStrings::CancelPrvwPartialText, "Report Cancellation Requested!||Preview Report generated so far?"},
        {&DisplayStrings::NoDfltPrtrTitle, "WARNING!"},
        {&DisplayStrings::NoDfltPrtrText,
         "Warning:  No DEFAULT Printer Driver Found!||Printing may not occur correctly (or at all)|"
         "without a Default printer assigned.||Use CONTROL PANEL (PRINTERS) to set a|printer as "
         "your Default.||Continue with report anyway?"},
        {&DisplayStrings::NothingToPrvwTitle, "NOTE..."},
        {&DisplayStrings::NothingToPrvwText, "Nothing to Preview."},
        {&DisplayStrings::NothingToPrntTitle, "NOTE..."},
        {&DisplayStrings::NothingToPrntText, "Nothing to Print."},
        {&DisplayStrings::AsciiOutTitle, "Save to what Filename?"},
        {&DisplayStrings::AsciiOutMasks, "Text|*.TXT|All Files|*.*"},
        {&DisplayStrings::DynLblErrTitle, "Problem!"},
        {&DisplayStrings::DynLblErrText1, "Sorry!||"},
        {&DisplayStrings::DynLblErrText2, "||Does not support paper type:"},
    };
    // The size check fails if a key is added to the table without a row here.
    ASSERT_EQ(std::size(expected), sh::displayStringKeys().size());
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // The key name streamed after the check labels which text failed.
        EXPECT_EQ(s.*expected[i].first, expected[i].second) << sh::displayStringKeys()[i].key;
        // The i-th key must fill the i-th member listed above, so a reordered table fails even
        // when every value is right.
        EXPECT_EQ(sh::displayStringKeys()[i].text, expected[i].first) << "read out of order";
    }
}

TEST_F(DisplayStringsTest, TheFileReplacesTheDefaultsKeyByKey) {
    const std::string longTitle(80, 'x');
    const std::string longPartial(150, 'p');
    // The file name, section name and key names are written in lower or mixed case, and the file
    // has another section with a key of the same name, so this test shows matching that ignores
    // case and stays inside one section.
    write("cpcsrpts.ini",
          "[display strings 2.0]\r\n"
          "progwintitleprvw=Generando reporte\r\n"
          "ProgWinPctText=% Completado\r\n"
          "AskPrvwDialogTitle=VISTA PREVIA\r\n"
          "NothingToPrvwText=\r\n"
          "CancelAreYouSureTitle=" +
              longTitle +
              "\r\n"
              "CancelPrvwPartialText=" +
              longPartial +
              "\r\n"
              "NothingToPrntText=Nada que imprimir a\xF1o\r\n"
              "[Other]\r\n"
              "ProgWinTitlePrnt=not this section\r\n");
    // The name is asked for in upper case with trailing spaces, yet the lowercase file written
    // above is still read.
    DisplayStrings s = sh::loadDisplayStrings("CPCSRPTS.INI   ", "Procesando", "Vista Previa", "¿Vista previa?");
    EXPECT_EQ(s.ProgWinTitlePrvw, "Generando reporte");
    EXPECT_EQ(s.ProgWinPctText, "% Completado");
    EXPECT_EQ(s.AskPrvwDialogTitle, "VISTA PREVIA");   // the file wins over the caller
    EXPECT_EQ(s.AskPrvwDialogText, "¿Vista previa?");  // missing: the caller's text
    EXPECT_EQ(s.ProgWinUsrText, "Procesando");
    EXPECT_EQ(s.NothingToPrvwText, "");                // present but empty
    EXPECT_EQ(s.ProgWinTitlePrnt, "Printing Report");  // only in another section
    // 80 characters are cut to 63 for this title, and the 150 of the partial-preview text are cut
    // to 127.
    EXPECT_EQ(s.CancelAreYouSureTitle, std::string(63, 'x'));
    EXPECT_EQ(s.CancelPrvwPartialText, std::string(127, 'p'));
    // The single byte 0xF1 in the file comes back as the character ñ.
    EXPECT_EQ(s.NothingToPrntText, "Nada que imprimir año");  // a Windows-1252 file
}

// Each ñ takes two bytes in UTF-8. X cuts 70 n plus ñññ down to 63 n. Y keeps 60 n plus ñññ, which
// is 63 characters but 66 bytes, so the limit counts characters.
TEST_F(DisplayStringsTest, CutsCountCharactersNotBytes) {
    write("X.INI", "[DISPLAY STRINGS 2.0]\nProgWinRecText=" + std::string(70, 'n') + "ñññ\n");
    write("Y.INI", "[DISPLAY STRINGS 2.0]\nProgWinRecText=" + std::string(60, 'n') + "ñññññ\n");
    EXPECT_EQ(sh::loadDisplayStrings("X.INI", "", "", "").ProgWinRecText, std::string(63, 'n'));
    EXPECT_EQ(sh::loadDisplayStrings("Y.INI", "", "", "").ProgWinRecText, std::string(60, 'n') + "ñññ");
}

TEST_F(DisplayStringsTest, BlankNameReadsWinIni) {
    // A blank or all-space name reads WIN.INI from the same folder, and the [windows] section in
    // it is ignored.
    write("WIN.INI", "[windows]\ndevice=x\n[DISPLAY STRINGS 2.0]\nNothingToPrntTitle=AVISO\n");
    EXPECT_EQ(sh::loadDisplayStrings("", "", "", "").NothingToPrntTitle, "AVISO");
    EXPECT_EQ(sh::loadDisplayStrings("    ", "", "", "").NothingToPrntTitle, "AVISO");
}

TEST_F(DisplayStringsTest, AFixedDrivePathThatDoesNotExistGivesTheDefaults) {
    // A drive-letter path that does not exist is not an error: every text keeps its default.
    EXPECT_EQ(sh::loadDisplayStrings("C:\\PRVW\\PREVIEW.INI", "", "T", "Q").ProgWinTitlePrvw, "Generating Report");
}

TEST_F(DisplayStringsTest, EveryLoadReplacesTheLibrarySet) {
    write("A.INI", "[DISPLAY STRINGS 2.0]\nProgWinTitlePrvw=Desde A\n");
    // LOADDISPLAYSTRINGS stores its result in the set returned by displayStrings().
    sh::LOADDISPLAYSTRINGS("A.INI", "", "Vista Previa", "Primera");
    EXPECT_EQ(sh::displayStrings().ProgWinTitlePrvw, "Desde A");
    EXPECT_EQ(sh::displayStrings().AskPrvwDialogText, "Primera");
    // CPCSRPTS.INI is not written in this test, so this load brings back the defaults, and nothing
    // from A.INI survives it.
    sh::LOADDISPLAYSTRINGS("CPCSRPTS.INI", "", "VISTA PREVIA", "Segunda");
    EXPECT_EQ(sh::displayStrings().ProgWinTitlePrvw, "Generating Report");
    EXPECT_EQ(sh::displayStrings().AskPrvwDialogTitle, "VISTA PREVIA");
    EXPECT_EQ(sh::displayStrings().AskPrvwDialogText, "Segunda");
}
