// The data folder's setup: the form that records it, and the base tables a new data
// folder receives from the program folder's "Tpsneeds".
#include <gtest/gtest.h>

#include <deque>

#include "records/globals.h"
#include "companions/global/logon.h"
#include "records/path_archivos.h"
#include "records/provincias.h"
#include "records/tipo_doc.h"
#include "records/users.h"
#include "runtime/ini/ini.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "shell/datafolder/base_files.h"
#include "shell/datafolder/csv_table.h"
#include "shell/datafolder/path_archivos.h"
#include "shellsvc_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace shellsvc_test;

const fs::path kShipped = fs::path(__FILE__).parent_path() / "../../shell/basetables";

// Every row of a file in record order, as "field=value" texts of the fields named.
std::vector<std::string> rows(const rt::FileDef& def, std::vector<rt::Fld> fields) {
    auto& f = rt::fileOf(def);
    sh::OpenFiles open{&f};
    rt::FileCursor reader(f);
    reader.setOrder();
    std::vector<std::string> out;
    while (reader.next() == 0) {
        std::string row;
        for (auto fld : fields) row += (row.empty() ? "" : "|") + reader.rec().getString(fld);
        out.push_back(row);
    }
    return out;
}

class DataFolder : public ServicesFixture {
protected:
    void SetUp() override {
        fs::copy(kShipped, programFolder() / sh::kBaseFolder, fs::copy_options::recursive);
        savedWindows = rt::ini::windowsFolder();
        fs::create_directories(windows());
        rt::ini::setWindowsFolder(windows());
    }
    void TearDown() override { rt::ini::setWindowsFolder(savedWindows); }

    fs::path windows() const { return programFolder() / "WINDOWS"; }

    fs::path savedWindows;
};

TEST_F(DataFolder, ANewFolderReceivesEveryBaseTable) {
    EXPECT_EQ(sh::seedDataFolder(programFolder(), dataFolder()), std::vector<std::string>{});

    const auto& D = rec::Door_();
    EXPECT_EQ(rows(D, {D.NO, D.DESCRIPTION, D.TAGGED}),
              (std::vector<std::string>{"1|Usuarios|0", "4|Ventana de Facturación|0", "5|Coberturas|0",
                                        "6|Profesionales|0", "8|Parámetros de Facturación|0",
                                        "9|Preguntas Frecuentes|0"}));
    const auto& U = rec::User_();
    EXPECT_EQ(rows(U, {U.NO, U.LNAME, U.PASSWORD}), std::vector<std::string>{"1|ADMINISTRADOR|"});
    const auto& A = rec::Access_();
    EXPECT_EQ(rows(A, {A.USERNO, A.DOORNO}), (std::vector<std::string>{"1|1", "1|4", "1|5", "1|6", "1|8", "1|9"}));
    const auto& P = rec::Provincias();
    const auto provinces = rows(P, {P.CODIGOPROVINCIA, P.NOMBRE, P.ABREVIADO});
    ASSERT_EQ(provinces.size(), 24u);
    EXPECT_EQ(provinces[3], "14|Córdoba|X");
    EXPECT_EQ(rt::ini::read("CPCSRPTS.INI", "DISPLAY STRINGS 2.0", "NothingToPrvwText"), "Nothing to Preview.");

    // The administrator holds every door and has no password until one is given.
    EXPECT_EQ(glo::checkLogon({"administrador", ""}), std::optional<short>(1));
}

TEST_F(DataFolder, TheAdministratorsFirstPasswordComesFromTheSettings) {
    writeFile(settingsFile(), "[instalacion]\nadmin_password=Primera1\n");
    const std::string password = sh::adminPasswordFrom(settingsFile());
    EXPECT_EQ(password, "Primera1");
    EXPECT_TRUE(sh::seedDataFolder(programFolder(), dataFolder(), password).empty());

    EXPECT_EQ(glo::checkLogon({"ADMINISTRADOR", "Primera1"}), std::optional<short>(1));
    EXPECT_EQ(glo::checkLogon({"ADMINISTRADOR", ""}), std::nullopt);
    const auto& U = rec::User_();
    EXPECT_EQ(rows(U, {U.PASSWORD})[0].find("Primera1"), std::string::npos) << "only its hash is kept";
}

TEST_F(DataFolder, WhatTheFolderHasIsNeverReplaced) {
    const auto& T = rec::TipoDoc();
    {
        auto& tipos = rt::fileOf(T);
        sh::OpenFiles open{&tipos};
        tipos.rec().set(T.CODIGO, 9);
        tipos.rec().set(T.DOCUMENTO, "PROPI");
        ASSERT_EQ(tipos.add(), 0);
    }
    writeFile(windows() / "cpcsrpts.ini", "[DISPLAY STRINGS 2.0]\nNothingToPrvwText=Nada para ver.\n");

    EXPECT_TRUE(sh::seedDataFolder(programFolder(), dataFolder()).empty());

    EXPECT_EQ(rows(T, {T.CODIGO, T.DOCUMENTO}), std::vector<std::string>{"9|PROPI"});
    EXPECT_EQ(rt::ini::read("CPCSRPTS.INI", "DISPLAY STRINGS 2.0", "NothingToPrvwText"), "Nada para ver.");
    EXPECT_EQ(rows(rec::Provincias(), {rec::Provincias().NOMBRE}).size(), 24u) << "the others still come";
}

TEST_F(DataFolder, AMissingSourceIsPassedOver) {
    fs::remove(programFolder() / sh::kBaseFolder / "Pcias.csv");
    const auto problems = sh::seedDataFolder(programFolder(), dataFolder());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Pcias.csv"), std::string::npos);
    EXPECT_EQ(rows(rec::Door_(), {rec::Door_().NO}).size(), 6u);
}

TEST(CsvTable, FieldsSplitAtCommasOutsideQuotes) {
    const auto parsed = sh::parseCsv("\xEF\xBB\xBFNO,NOMBRE\r\n1,\"Pérez, Ana\"\r\n\r\n2,\"dice \"\"hola\"\"\"\n3,\n");
    EXPECT_EQ(parsed, (std::vector<std::vector<std::string>>{
                          {"NO", "NOMBRE"}, {"1", "Pérez, Ana"}, {"2", "dice \"hola\""}, {"3", ""}}));
}

TEST_F(DataFolder, ATableThatDoesNotFitItsDeclarationIsNamed) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"CODIGO,DOCUMENTOS\n1,DNI\n", "TipoDoc no tiene el campo DOCUMENTOS"},
        {"CODIGO,DOCUMENTO\n1,DNI,LE\n", "registro 1: 3 valores para 2 campos"},
        {"CODIGO,DOCUMENTO\n1,DNI\n1,LE\n", "registro 2:"},  // a duplicate key
    };
    auto& tipos = rt::fileOf(rec::TipoDoc());
    sh::OpenFiles open{&tipos};
    for (const auto& c : cases) {
        writeFile(programFolder() / "TipDoc.csv", c.text);
        auto problem = sh::loadCsv(tipos, programFolder() / "TipDoc.csv");
        ASSERT_TRUE(problem.has_value()) << c.text;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        ASSERT_EQ(tipos.empty(), 0);
    }
}

// The form's entry, scripted: each answer is the text accepted, or nullopt for "Cancelar";
// kAsShown accepts what the entry showed.
class ScriptedPrompt : public sh::PathArchivosPrompt {
public:
    static inline const std::string kAsShown = "\x01";
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> shown;

    std::optional<std::string> ask(const std::string& text) override {
        shown.push_back(text);
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        if (answer == kAsShown) return text;
        return answer;
    }
};

class PathForm : public DataFolder {
protected:
    sh::DataFolderSetup setup() const { return {programFolder(), settingsFile()}; }

    std::vector<std::string> recorded() {
        sh::pointPathArchivosAtProgramFolder(programFolder());
        const auto& P = rec::PathArchivos();
        return rows(P, {P.PATH});
    }

    ScriptedPrompt prompt;
};

TEST_F(PathForm, TheProposedProgramFolderBecomesTheDataFolder) {
    GLO::PathArchivos.clear();
    prompt.answers = {std::string("/no/existe/Sistema"), ScriptedPrompt::kAsShown, programFolder().string()};

    sh::BROWSEPATHARCHIVOS(setup(), prompt);

    ASSERT_EQ(prompt.shown.size(), 3u);
    EXPECT_EQ(prompt.shown[0], programFolder().string()) << "the insert proposes the program folder";
    EXPECT_EQ(prompt.shown[1], "/no/existe/Sistema") << "the typed text stays after the refusal";
    EXPECT_EQ(prompt.shown[2], "/no/existe/Sistema");
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"La carpeta no existe...", "La carpeta no existe..."}));
    EXPECT_EQ(GLO::PathArchivos, programFolder().string());
    EXPECT_EQ(recorded(), std::vector<std::string>{programFolder().string()});
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled) << "the list window always answers 2";

    // The program folder, now the data folder, got its base tables.
    station.storage().setDataFolder(programFolder());
    EXPECT_EQ(rows(rec::Door_(), {rec::Door_().NO}).size(), 6u);
}

TEST_F(PathForm, CancelRecordsNothing) {
    GLO::PathArchivos.clear();
    prompt.answers = {std::nullopt};
    sh::BROWSEPATHARCHIVOS(setup(), prompt);
    EXPECT_TRUE(GLO::PathArchivos.empty());
    EXPECT_TRUE(recorded().empty());
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(PathForm, OnlyTheFirst100CharactersBecomeTheDataFolder) {
    GLO::PathArchivos.clear();
    const fs::path deep = dataFolder() / std::string(60, 'a') / std::string(60, 'b');
    fs::create_directories(deep);
    prompt.answers = {deep.string()};

    sh::BROWSEPATHARCHIVOS(setup(), prompt);

    EXPECT_EQ(GLO::PathArchivos, deep.string().substr(0, 100));
    EXPECT_EQ(recorded(), std::vector<std::string>{deep.string()});
    station.storage().setDataFolder(deep);
    EXPECT_EQ(rows(rec::Door_(), {rec::Door_().NO}).size(), 6u) << "seeded where the whole path points";
}

TEST_F(PathForm, ARecordedFolderIsChangedInPlace) {
    {
        sh::pointPathArchivosAtProgramFolder(programFolder());
        const auto& P = rec::PathArchivos();
        auto& paths = rt::fileOf(P);
        sh::OpenFiles open{&paths};
        paths.rec().set(P.PATH, "/antes");
        ASSERT_EQ(paths.add(), 0);
    }
    GLO::PathArchivos = "/antes";
    prompt.answers = {dataFolder().string()};

    sh::BROWSEPATHARCHIVOS(setup(), prompt);

    EXPECT_EQ(prompt.shown, std::vector<std::string>{"/antes"});
    EXPECT_EQ(recorded(), std::vector<std::string>{dataFolder().string()});
    EXPECT_EQ(GLO::PathArchivos, dataFolder().string());
}

TEST_F(PathForm, TheFormRefusesToDelete) {
    GlobalRequest = glo::DeleteRecord;
    sh::UPDATEPATHARCHIVOS(setup(), prompt);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_NE(messages().last().title.find("Requerimiento"), std::string::npos) << messages().last().title;
}

}  // namespace
