/*
 * Tests IniFile, which parses INI text, answers lookups, edits entries and saves back to disk. It
 * also tests rt::ini's read, write and resolve, which find files by name in a configurable Windows
 * folder. IniFolder points that shared, process-wide folder at a TempFolder for each test and
 * restores the previous one afterwards. Section, entry and file names match in any case, and edits
 * keep the rest of the text and its line endings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "runtime/ini/ini.h"
#include "runtime/ini/ini_file.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using rt::ini::IniFile;

namespace {

class IniFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = folder_.path();
        // The folder in force is saved first so TearDown can put it back; otherwise later tests
        // would use a deleted folder.
        saved_ = rt::ini::windowsFolder();
        rt::ini::setWindowsFolder(dir_);
    }
    void TearDown() override { rt::ini::setWindowsFolder(saved_); }
    // Binary mode writes the text exactly, with no line-ending translation.
    void put(const std::string& name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }
    std::string contents(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    testing_support::TempFolder folder_;
    fs::path dir_, saved_;
};

}  // namespace

TEST(IniFileTest, ReadsEntriesWhateverTheCaseOfSectionAndEntry) {
    IniFile f = IniFile::parse(
        "; comment\n"
        "[Display Strings 2.0]\n"
        "  ProgWinTitlePrvw =  Generando reporte  \n"
        "Quoted=\"  con blancos  \"\n"
        "Empty=\n"
        "[Other]\n"
        "ProgWinTitlePrvw=otro\n");
    struct Case {
        const char* section;
        const char* entry;
        std::optional<std::string> want;
    };
    // Surrounding blanks are trimmed unless the value is quoted, in which case the quotes go and
    // the blanks stay. A comment line never counts as an entry.
    const Case cases[] = {
        {"DISPLAY STRINGS 2.0", "PROGWINTITLEPRVW", "Generando reporte"},
        {"display strings 2.0", "progwintitleprvw", "Generando reporte"},
        {"Display Strings 2.0", "quoted", "  con blancos  "},
        {"Display Strings 2.0", "Empty", ""},
        {"other", "ProgWinTitlePrvw", "otro"},
        {"Display Strings 2.0", "Missing", std::nullopt},
        {"Missing", "ProgWinTitlePrvw", std::nullopt},
        {"Display Strings 2.0", "; comment", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(f.get(c.section, c.entry), c.want) << c.section << " / " << c.entry;
}

TEST(IniFileTest, WriteKeepsTheRestOfTheFileAndItsLineEndings) {
    const std::string original =
        "; kept comment\r\n"
        "[Uno]\r\n"
        "A=1\r\n"
        "B=2\r\n"
        "\r\n"
        "[Dos]\r\n"
        "C=3\r\n";
    IniFile f = IniFile::parse(original);
    f.set("UNO", "b", "20");     // replaced in place, the key keeps its spelling
    f.set("uno", "Nueva", "x");  // added after the section's last entry, before the blank
    f.set("Tres", "D", "4");     // new section at the end
    // The new entry and the new section take the file's \r\n endings too.
    EXPECT_EQ(f.text(),
              "; kept comment\r\n"
              "[Uno]\r\n"
              "A=1\r\n"
              "B=20\r\n"
              "Nueva=x\r\n"
              "\r\n"
              "[Dos]\r\n"
              "C=3\r\n"
              "[Tres]\r\n"
              "D=4\r\n");
}

TEST(IniFileTest, Windows1252TextIsReadAsUtf8) {
    // In Windows-1252, \xF3 is ó and \x93 and \x94 are curly quotes; the expected value shows each
    // one in UTF-8.
    IniFile f = IniFile::parse(
        "[S]\nTitulo=Atenci\xF3n \x93"
        "ok\x94\n");
    EXPECT_EQ(f.get("S", "Titulo"), "Atención “ok”");
    EXPECT_EQ(rt::ini::toUtf8("Año"), "Año");  // already UTF-8: untouched
}

TEST_F(IniFolder, RoundTripThroughTheFile) {
    // The three writes spell the file, section and entry in different cases.
    ASSERT_TRUE(rt::ini::write("CPCSRPTS.INI", "Display Strings 2.0", "ProgWinPctText", "% Hecho"));
    ASSERT_TRUE(rt::ini::write("cpcsrpts.ini", "DISPLAY STRINGS 2.0", "NothingToPrvwText", "Nada"));
    ASSERT_TRUE(rt::ini::write("Cpcsrpts.ini", "display strings 2.0", "PROGWINPCTTEXT", "% Listo"));
    // All three names reached one file.
    int files = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 1);
    EXPECT_EQ(rt::ini::read("CPCSRPTS.INI", "Display Strings 2.0", "progwinpcttext"), "% Listo");
    EXPECT_EQ(rt::ini::read("CPCSRPTS.INI", "Display Strings 2.0", "NothingToPrvwText"), "Nada");
    // The first spellings of section and entry stay, the third write only replaces the value, and
    // a new file gets \n endings.
    EXPECT_EQ(contents("CPCSRPTS.INI"), "[Display Strings 2.0]\nProgWinPctText=% Listo\nNothingToPrvwText=Nada\n");
}

TEST_F(IniFolder, MissingFileSectionOrEntryGivesTheDefault) {
    put("SOME.INI", "[S]\nA=1\n");
    struct Case {
        const char* file;
        const char* section;
        const char* entry;
        const char* want;
    };
    const Case cases[] = {
        {"NOFILE.INI", "S", "A", "dflt"}, {"SOME.INI", "T", "A", "dflt"},           {"SOME.INI", "S", "B", "dflt"},
        {"SOME.INI", "S", "A", "1"},      {"C:\\PRVW\\SOME.INI", "S", "A", "dflt"},  // a drive that does not exist here
    };
    for (const Case& c : cases) EXPECT_EQ(rt::ini::read(c.file, c.section, c.entry, "dflt"), c.want) << c.file;
}

TEST_F(IniFolder, BlankNameIsWinIniInTheWindowsFolder) {
    put("WIN.INI", "[windows]\ndevice=Impresora,winspool,LPT1:\n");
    // A name of only blanks means WIN.INI in the Windows folder, and the section and entry still
    // match in any case.
    EXPECT_EQ(rt::ini::read("   ", "Windows", "Device"), "Impresora,winspool,LPT1:");
    EXPECT_EQ(rt::ini::resolve("", dir_), dir_ / "WIN.INI");
    // Backslashes become '/', and a relative name is not placed under the folder that is passed
    // in.
    EXPECT_EQ(rt::ini::resolve("sub\\X.INI", dir_), fs::path("sub/X.INI"));
}

TEST_F(IniFolder, WriteIntoAMissingFolderFails) {
    EXPECT_FALSE(rt::ini::write((dir_ / "nofolder" / "X.INI").string(), "S", "A", "1"));
    // A Windows drive path has no folder here to write into.
    EXPECT_FALSE(rt::ini::write("D:\\X.INI", "S", "A", "1"));
}

TEST_F(IniFolder, ASettingsFileThatCannotBeReadIsNamedNotThrown) {
    fs::create_directory(dir_ / "tarvio.ini");
    // A folder named like the file gives no value on load and no exception, while unreadable
    // reports it as a folder.
    EXPECT_NO_THROW(EXPECT_FALSE(IniFile::load(dir_ / "tarvio.ini").get("instalacion", "admin_password")));
    auto why = IniFile::unreadable(dir_ / "tarvio.ini");
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find("es una carpeta"), std::string::npos) << *why;

    EXPECT_FALSE(IniFile::unreadable(dir_ / "missing.ini")) << "a missing file is no fault: nothing is set";
    fs::create_symlink(dir_ / "missing.ini", dir_ / "dangling.ini");
    // A missing file gives no reason, but a link whose target is missing does.
    EXPECT_TRUE(IniFile::unreadable(dir_ / "dangling.ini")) << "a link to nothing is named";
    put("good.ini", "[a]\nb=1\n");
    EXPECT_FALSE(IniFile::unreadable(dir_ / "good.ini"));
    if (::geteuid() != 0) {  // root reads whatever the permissions say
        fs::permissions(dir_ / "good.ini", fs::perms::none);
        EXPECT_TRUE(IniFile::unreadable(dir_ / "good.ini"));
        fs::permissions(dir_ / "good.ini", fs::perms::owner_all);
    }
}

TEST_F(IniFolder, AnEntryIsRemovedAndTheFileKeepsItsPermissions) {
    put("tarvio.ini", "[instalacion]\nadmin_password=Primera1\notra=2\n[x]\nadmin_password=3\n");
    fs::permissions(dir_ / "tarvio.ini", fs::perms::owner_read | fs::perms::owner_write);
    IniFile f = IniFile::load(dir_ / "tarvio.ini");
    // remove matches in any case and reports false once the entry is gone. The entry of the same
    // name in [x] is kept.
    EXPECT_TRUE(f.remove("Instalacion", "ADMIN_PASSWORD"));
    EXPECT_FALSE(f.remove("instalacion", "admin_password"));
    ASSERT_TRUE(f.save(dir_ / "tarvio.ini"));
    EXPECT_EQ(contents("tarvio.ini"), "[instalacion]\notra=2\n[x]\nadmin_password=3\n");
    // Saving keeps the file's owner-only permissions rather than giving it new ones.
    EXPECT_EQ(fs::status(dir_ / "tarvio.ini").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A save that could not put the file in place says so, and leaves no temporary file.
TEST_F(IniFolder, ASaveThatCannotReplaceTheFileFails) {
    // A folder with contents at the path cannot be replaced by a file. The save fails, the folder
    // stays, and no .tmp file is left.
    fs::create_directories(dir_ / "tarvio.ini" / "dentro");
    IniFile f = IniFile::parse("[RedPami]\nsigla=RD\n");
    EXPECT_FALSE(f.save(dir_ / "tarvio.ini"));
    EXPECT_TRUE(fs::is_directory(dir_ / "tarvio.ini"));
    EXPECT_FALSE(fs::exists(dir_ / "tarvio.ini.tmp"));
    // A save into a folder that does not exist fails too.
    EXPECT_FALSE(f.save(dir_ / "no-existe" / "tarvio.ini"));
}
