// The data folder's setup: the form that records it, and the base tables a new data
// folder receives from the program folder's "Tpsneeds".
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "companions/global/logon.h"
#include "records/complementos.h"
#include "records/globals.h"
#include "records/path_archivos.h"
#include "records/provincias.h"
#include "records/rangos_laboratorio.h"
#include "records/tipo_doc.h"
#include "records/users.h"
#include "runtime/errors.h"
#include "runtime/ini/ini.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "shell/datafolder/base_files.h"
#include "shell/datafolder/csv_table.h"
#include "shell/datafolder/missing_users.h"
#include "shell/datafolder/path_archivos.h"
#include "shellsvc_fixture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace shellsvc_test;

// Each test copies these shipped tables into its own program folder (see SetUp), so a test may
// delete or rewrite them freely.
const fs::path kShipped = fs::path(TARVIO_SOURCE_DIR) / "shell/basetables";

// Every row of a file in record order, as "field=value" texts of the fields named.
std::vector<std::string> rows(const rt::FileDef& def, std::vector<rt::Fld> fields) {
    auto& f = rt::fileOf(def);
    sh::OpenFiles open{&f};
    rt::FileCursor reader(f);
    reader.setOrder();
    std::vector<std::string> out;
    while (reader.next() == 0) {
        std::string row;
        // Values are joined with "|"; an empty value still takes its slot, so a blank password row
        // reads "1|ADMINISTRADOR|".
        for (auto fld : fields) row += (row.empty() ? "" : "|") + reader.rec().getString(fld);
        out.push_back(row);
    }
    return out;
}

class DataFolder : public ServicesFixture {
protected:
    void SetUp() override {
        fs::copy(kShipped, programFolder() / sh::kBaseFolder, fs::copy_options::recursive);
        // Ini files are read and written under the Windows folder, so it is moved into the program
        // folder for the test and restored in TearDown.
        savedWindows = rt::ini::windowsFolder();
        fs::create_directories(windows());
        rt::ini::setWindowsFolder(windows());
    }
    void TearDown() override { rt::ini::setWindowsFolder(savedWindows); }

    fs::path windows() const { return programFolder() / "WINDOWS"; }

    fs::path savedWindows;
};

TEST_F(DataFolder, ANewFolderReceivesEveryBaseTable) {
    // An empty list of problems means that every base table was seeded.
    EXPECT_EQ(sh::seedDataFolder(programFolder(), dataFolder()), std::vector<std::string>{});

    const auto& D = rec::Door_();
    // Twelve doors, numbered with gaps (2, 3 and 7 are absent), each with TAGGED 0.
    EXPECT_EQ(
        rows(D, {D.NO, D.DESCRIPTION, D.TAGGED}),
        (std::vector<std::string>{"1|Usuarios|0", "4|Ventana de Facturación|0", "5|Coberturas|0", "6|Profesionales|0",
                                  "8|Parámetros de Facturación|0", "9|Preguntas Frecuentes|0",
                                  "10|Parámetros Contables de Coberturas|0", "11|Datos de Facturación de Coberturas|0",
                                  "12|Anular Facturas|0", "13|Eliminar Facturas|0", "14|Modificar Cuerpo de Facturas|0",
                                  "15|Contabilizar Facturas|0"}));
    const auto& U = rec::User_();
    EXPECT_EQ(rows(U, {U.NO, U.LNAME, U.PASSWORD}), std::vector<std::string>{"1|ADMINISTRADOR|"});
    const auto& A = rec::Access_();
    // The administrator, user 1, holds every one of the twelve doors.
    EXPECT_EQ(rows(A, {A.USERNO, A.DOORNO}), (std::vector<std::string>{"1|1", "1|4", "1|5", "1|6", "1|8", "1|9", "1|10",
                                                                       "1|11", "1|12", "1|13", "1|14", "1|15"}));
    const auto& P = rec::Provincias();
    const auto provinces = rows(P, {P.CODIGOPROVINCIA, P.NOMBRE, P.ABREVIADO});
    ASSERT_EQ(provinces.size(), 24u);
    // Index 3 is the fourth province in record order.
    EXPECT_EQ(provinces[3], "14|Córdoba|X");
    // The thirteen laboratory studies, each with its range and the unit its form sets.
    const auto& R = rec::RangosLaboratorio();
    const auto ranges = rows(R, {R.CODIGO, R.ESTUDIO, R.VMIN, R.VMAX, R.UNIDAD});
    ASSERT_EQ(ranges.size(), 13u);
    // Decimal limits are read back with two decimal places, for example 0.50 and 20.00.
    EXPECT_EQ(ranges.front(), "1|CREATININA|0.50|20.00|mg/dl.");
    EXPECT_EQ(ranges[10], "11|VOLUMEN URINARIO|0.00|4000.00|ml/día");
    EXPECT_EQ(ranges.back(), "13|ALBÚMINA|1.00|5.00|gr/%");
    // Seeding also writes an ini value, which is read back from the redirected Windows folder.
    EXPECT_EQ(rt::ini::read("CPCSRPTS.INI", "DISPLAY STRINGS 2.0", "NothingToPrvwText"), "No hay nada para mostrar.");
    // The billing window's presentations: the original, complements 1 to 20 and "Z - Todos";
    // their names, sorted as the drop list sorts them, keep the presentations' order.
    const auto& C = rec::Complementos();
    const auto presentations = rows(C, {C.NUMERO, C.NOMBRE, C.NOMBREREPORTE, C.SIGLA});
    ASSERT_EQ(presentations.size(), 22u);
    EXPECT_EQ(presentations.front(), "1|A - Presentación Original|Presentación Original|OR");
    EXPECT_EQ(presentations[1], "2|B - Complemento 1|1° Complemento|C1");
    EXPECT_EQ(presentations[20], "21|U - Complemento 20|20° Complemento|C20");
    EXPECT_EQ(presentations.back(), "22|Z - Todos|Todos|TD");
    auto names = rows(C, {C.NOMBRE});
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    // The administrator holds every door and has no password until one is given.
    EXPECT_EQ(glo::checkLogon({"administrador", ""}), std::optional<short>(1));
}

TEST_F(DataFolder, TheAdministratorsFirstPasswordComesFromTheSettingsOnce) {
    // The settings file has a second section so the test can check that only the password line is
    // removed from it.
    writeFile(settingsFile(), "[instalacion]\nadmin_password=Primera1\n[bkonline]\nftp_user=x\n");
    EXPECT_TRUE(sh::seedDataFolder(programFolder(), dataFolder(), settingsFile()).empty());

    EXPECT_EQ(glo::checkLogon({"ADMINISTRADOR", "Primera1"}), std::optional<short>(1));
    // Once a password is set from the settings, an empty password is no longer accepted.
    EXPECT_EQ(glo::checkLogon({"ADMINISTRADOR", ""}), std::nullopt);
    const auto& U = rec::User_();
    // The stored password value must not contain the text in the clear.
    EXPECT_EQ(rows(U, {U.PASSWORD})[0].find("Primera1"), std::string::npos) << "only its hash is kept";
    EXPECT_EQ(readFile(settingsFile()), "[instalacion]\n[bkonline]\nftp_user=x\n")
        << "the password in the clear leaves the settings once it has served";
}

TEST_F(DataFolder, WhatTheFolderHasIsNeverReplaced) {
    const auto& T = rec::TipoDoc();
    {
        auto& tipos = rt::fileOf(T);
        sh::OpenFiles open{&tipos};
        // A row already in TipoDoc makes the table count as present, so seeding neither replaces
        // it nor adds the shipped rows to it.
        tipos.rec().set(T.CODIGO, 9);
        tipos.rec().set(T.DOCUMENTO, "PROPI");
        ASSERT_EQ(tipos.add(), 0);
    }
    writeFile(windows() / "cpcsrpts.ini", "[DISPLAY STRINGS 2.0]\nNothingToPrvwText=Nada para ver.\n");

    EXPECT_TRUE(sh::seedDataFolder(programFolder(), dataFolder()).empty());

    EXPECT_EQ(rows(T, {T.CODIGO, T.DOCUMENTO}), std::vector<std::string>{"9|PROPI"});
    // An ini value the folder already has is kept; seeding does not overwrite it with the shipped
    // value.
    EXPECT_EQ(rt::ini::read("CPCSRPTS.INI", "DISPLAY STRINGS 2.0", "NothingToPrvwText"), "Nada para ver.");
    EXPECT_EQ(rows(rec::Provincias(), {rec::Provincias().NOMBRE}).size(), 24u) << "the others still come";
}

// A folder seeded before the posting door existed: the door comes with the administrator
// holding it, once; a door the folder already holds keeps the rights given there.
TEST_F(DataFolder, AnEarlierFolderGetsTheDoorsAddedSinceOnce) {
    const auto& D = rec::Door_();
    const auto& A = rec::Access_();
    // Finds a record by key and then erases it. The ASSERTs inside only end the lambda, not the
    // test.
    const auto drop = [](const rt::FileDef& def, rt::Key key, std::initializer_list<std::pair<rt::Fld, long>> values) {
        auto& f = rt::fileOf(def);
        sh::OpenFiles open{&f};
        f.rec().clear();
        for (auto [field, value] : values) f.rec().set(field, value);
        ASSERT_EQ(f.get(key), 0);
        ASSERT_EQ(f.erase(), 0);
    };
    struct Case {
        const char* what;
        bool doorThere;    // the folder holds door 15
        bool rightThere;   // the administrator holds it
        bool rightAfter;
    };
    // The second case has the door but not the right, and the right stays absent afterwards; a
    // right is added only together with a door that was missing.
    for (const Case& c : {Case{"seeded before the door", false, false, true},
                          Case{"the right taken from the administrator", true, false, false},
                          Case{"as a new folder has it", true, true, true}}) {
        SCOPED_TRACE(c.what);
        // Each case seeds anew. The loop at the end of the case empties Door_, Access_ and User_,
        // and a table found empty is filled again.
        ASSERT_TRUE(sh::seedDataFolder(programFolder(), dataFolder()).empty());
        if (!c.doorThere) drop(D, D.NoKey, {{D.NO, 15}});
        if (!c.rightThere) drop(A, A.U_D_Key, {{A.USERNO, 1}, {A.DOORNO, 15}});
        const auto doorsBefore = rows(A, {A.USERNO, A.DOORNO}).size();

        // nullopt means no problem. The second call must change nothing, which makes adding doors
        // safe to repeat at every start.
        EXPECT_EQ(sh::addMissingDoors(programFolder(), dataFolder()), std::nullopt);
        EXPECT_EQ(sh::addMissingDoors(programFolder(), dataFolder()), std::nullopt) << "a second start adds nothing";

        EXPECT_EQ(rows(D, {D.NO, D.DESCRIPTION}).back(), "15|Contabilizar Facturas");
        EXPECT_EQ(rows(D, {D.NO}).size(), 12u);
        const auto rights = rows(A, {A.USERNO, A.DOORNO});
        EXPECT_EQ(std::count(rights.begin(), rights.end(), "1|15"), c.rightAfter ? 1 : 0);
        // For example, in the first case the rights grow by exactly one, the new "1|15", and in
        // the other cases the count stays the same.
        EXPECT_EQ(rights.size(), doorsBefore + (c.rightAfter && !c.rightThere ? 1 : 0)) << "no other right moved";
        for (const rt::FileDef* def : std::initializer_list<const rt::FileDef*>{&rec::Door_(), &rec::Access_(), &rec::User_()}) {
            auto& f = rt::fileOf(*def);
            sh::OpenFiles open{&f};
            ASSERT_EQ(f.empty(), 0);
        }
    }
}

// Without the base files (a program folder without them) nothing is asked of the folder.
TEST_F(DataFolder, NoDoorsAreAddedWithoutTheBaseFiles) {
    ASSERT_TRUE(sh::seedDataFolder(programFolder(), dataFolder()).empty());
    // Without Door_.csv, addMissingDoors still reports no problem, and the twelve doors seeded
    // before stay as they are.
    fs::remove(programFolder() / sh::kBaseFolder / "Door_.csv");
    EXPECT_EQ(sh::addMissingDoors(programFolder(), dataFolder()), std::nullopt);
    EXPECT_EQ(rows(rec::Door_(), {rec::Door_().NO}).size(), 12u);
}

TEST_F(DataFolder, AMissingSourceIsPassedOver) {
    // A missing source gives one problem naming its file, and the other tables, the doors among
    // them, are still seeded.
    fs::remove(programFolder() / sh::kBaseFolder / "Pcias.csv");
    const auto problems = sh::seedDataFolder(programFolder(), dataFolder());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Pcias.csv"), std::string::npos);
    EXPECT_EQ(rows(rec::Door_(), {rec::Door_().NO}).size(), 12u);
}

TEST(CsvTable, FieldsSplitAtCommasOutsideQuotes) {
    const auto parsed =
        sh::parseCsv("\xEF\xBB\xBFNO,NOMBRE\r\n1,\"Pérez, Ana\"\r\n\r\n2,\"dice \"\"hola\"\"\nen dos\"\n3,\n");
    std::vector<std::pair<int, std::vector<std::string>>> rows;
    for (const auto& r : parsed.rows) rows.emplace_back(r.line, r.fields);
    EXPECT_EQ(
        rows,
        (std::vector<std::pair<int, std::vector<std::string>>>{
            {1, {"NO", "NOMBRE"}}, {2, {"1", "Pérez, Ana"}}, {4, {"2", "dice \"hola\"\nen dos"}}, {6, {"3", ""}}}));
    EXPECT_EQ(parsed.openQuoteLine, 0);
    // openQuoteLine is 0 when every quote closes; otherwise it is the line where the unclosed
    // quote opened, here 3.
    EXPECT_EQ(sh::parseCsv("NO,NOMBRE\n1,ok\n2,\"sin cerrar\n3,x\n").openQuoteLine, 3);
}

TEST_F(DataFolder, ATableOrValueThatDoesNotFitItsDeclarationIsNamedWithItsLineAndField) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each case has one defect, and the problem text must name the file, the line and, where one
    // applies, the field. CODIGO is a SHORT, so 32768 fails while -32768 and 32767 fit (see the
    // last load).
    const Case cases[] = {
        {"CODIGO,DOCUMENTOS\n1,DNI\n", "TipoDoc no tiene el campo DOCUMENTOS"},
        {"CODIGO,DOCUMENTO\n1,DNI,LE\n", "línea 2: 3 valores para 2 campos"},
        {"CODIGO,DOCUMENTO\n1,DNI\n1,LE\n", "línea 3:"},  // a duplicate key
        {"CODIGO,DOCUMENTO\n1,DNI\n99999999999,LE\n", "línea 3, campo CODIGO: 99999999999 no cabe"},
        {"CODIGO,DOCUMENTO\n32768,LE\n", "línea 2, campo CODIGO: 32768 no cabe"},
        {"CODIGO,DOCUMENTO\n1.5,LE\n", "línea 2, campo CODIGO: 1.5 no cabe"},
        {"CODIGO,DOCUMENTO\nuno,LE\n", "línea 2, campo CODIGO: \"uno\" no es un número"},
        {"CODIGO,DOCUMENTO\n1,DNI\n2,CÉDULA\n", "línea 3, campo DOCUMENTO: \"CÉDULA\" no cabe en el campo"},
        {"CODIGO,DOCUMENTO\n1,DNI\n2,\"LE\n3,CI\n", "línea 3: comillas sin cerrar"},
    };
    auto& tipos = rt::fileOf(rec::TipoDoc());
    sh::OpenFiles open{&tipos};
    for (const auto& c : cases) {
        writeFile(programFolder() / "TipDoc.csv", c.text);
        auto problem = sh::loadCsv(tipos, programFolder() / "TipDoc.csv");
        ASSERT_TRUE(problem.has_value()) << c.text;
        EXPECT_NE(problem->find("TipDoc.csv"), std::string::npos) << *problem;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        // The table is emptied after every case, so each load starts from no rows whatever the
        // failed load left.
        ASSERT_EQ(tipos.empty(), 0);
    }
    writeFile(programFolder() / "TipDoc.csv", "CODIGO,DOCUMENTO\n-32768,DNI\n32767,\"LE\"\n,CI\n");
    // The empty CODIGO in ",CI" loads, and a quoted "LE" loses its quotes.
    EXPECT_EQ(sh::loadCsv(tipos, programFolder() / "TipDoc.csv"), std::nullopt) << "the edges of a SHORT fit";
}

// A table of every kind of number a base table may carry.
struct Numbers : rt::FileDef {
    // A test-only table with a byte field, an unsigned short field and a decimal field of 4 digits
    // with 2 decimals.
    Numbers() : FileDef("CsvNumeros", "NUM") {}
    rt::Fld B = byteField("B");
    rt::Fld U = ushortField("U");
    rt::Fld D = decimalField("D", 4, 2);
};
const Numbers numbers;

TEST_F(DataFolder, EveryNumberIsCheckedAgainstItsFieldNeverWrappedOrRounded) {
    struct Case {
        const char* field;
        const char* value;
        bool fits;
    };
    // A byte holds 0 to 255 and an unsigned short 0 to 65535. D takes 99.99 and -0.5 but refuses
    // 100, which needs more than 4 digits, and 1.234, which has 3 decimals. None is wrapped or
    // rounded, an empty D is accepted, and exponent form is refused.
    const Case cases[] = {
        {"B", "255", true},    {"B", "256", false},  {"B", "-1", false},  {"U", "65535", true},
        {"U", "65536", false}, {"D", "99.99", true}, {"D", "-0.5", true}, {"D", "100", false},
        {"D", "1.234", false}, {"D", "", true},      {"B", "1e3", false},
    };
    auto& f = station.storage().file(numbers);
    sh::OpenFiles open{&f};
    for (const auto& c : cases) {
        writeFile(programFolder() / "n.csv", std::string(c.field) + "\n" + c.value + "\n");
        const auto problem = sh::loadCsv(f, programFolder() / "n.csv");
        // !problem is true when the value loaded, which must match fits.
        EXPECT_EQ(!problem, c.fits) << c.field << "=" << c.value << ": " << problem.value_or("");
        if (problem) {
            EXPECT_NE(problem->find(std::string("línea 2, campo ") + c.field), std::string::npos) << *problem;
        }
        ASSERT_EQ(f.empty(), 0);
    }
}

TEST_F(DataFolder, AMalformedBaseTableIsLeftOutWholeAndSeededOnceMended) {
    const fs::path shipped = programFolder() / sh::kBaseFolder / "TipDoc.csv";
    const std::string good = readFile(shipped);
    writeFile(shipped, "CODIGO,DOCUMENTO\n1,DNI\n99999999999,LE\n");

    const auto problems = sh::seedDataFolder(programFolder(), dataFolder());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("TipDoc.csv, línea 3, campo CODIGO"), std::string::npos) << problems[0];
    {
        rt::Storage fresh(dataFolder());
        // A separate Storage on the same folder finds no TipoDoc table at all: the rows before the
        // bad line are not kept either.
        EXPECT_EQ(fresh.file(rec::TipoDoc()).open(), rt::FileNotFound) << "no empty table is left behind";
    }

    writeFile(shipped, good);
    EXPECT_TRUE(sh::seedDataFolder(programFolder(), dataFolder()).empty());
    // Once the file is mended, the rows loaded equal the parsed rows minus the header.
    EXPECT_EQ(rows(rec::TipoDoc(), {rec::TipoDoc().CODIGO}).size(), sh::parseCsv(good).rows.size() - 1);
}

TEST_F(DataFolder, ABaseTableFoundEmptyIsFilledAgain) {
    {
        auto& tipos = rt::fileOf(rec::TipoDoc());
        // Opening through OpenFiles creates the table empty; seeding then counts it as missing and
        // fills it.
        sh::OpenFiles open{&tipos};  // made empty, as a kill after its making used to leave it
    }
    EXPECT_TRUE(sh::seedDataFolder(programFolder(), dataFolder()).empty());
    EXPECT_FALSE(rows(rec::TipoDoc(), {rec::TipoDoc().CODIGO}).empty());
}

TEST_F(DataFolder, AFolderWithoutUsersSaysSoAndOffersTheAdministratorAgain) {
    ASSERT_TRUE(sh::seedDataFolder(programFolder(), dataFolder()).empty());
    const sh::DataFolderSetup setup{programFolder(), settingsFile()};
    // While users exist, offerAdministrator returns true and shows nothing.
    EXPECT_TRUE(sh::offerAdministrator(setup, dataFolder()));
    EXPECT_TRUE(messages().shown().empty()) << "users there: nothing to say";

    const auto& U = rec::User_();
    const auto emptyUsers = [&] {
        auto& users = rt::fileOf(U);
        sh::OpenFiles open{&users};
        ASSERT_EQ(users.empty(), 0);
    };
    emptyUsers();
    messages().answer(rt::ButtonNo);
    // With users emptied, the person is told the folder has no users. Answering No returns false
    // and adds nobody.
    EXPECT_FALSE(sh::offerAdministrator(setup, dataFolder()));
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_NE(messages().last().text.find("no tiene usuarios"), std::string::npos) << messages().last().text;
    EXPECT_TRUE(rows(U, {U.NO}).empty());

    writeFile(settingsFile(), "[instalacion]\nadmin_password=Nueva-clave-larga\n");
    messages().answer(rt::ButtonYes);
    // Answering Yes with a password in the settings makes the administrator again, keeps the
    // twelve access rows that remain, and removes the password line from the settings.
    EXPECT_TRUE(sh::offerAdministrator(setup, dataFolder()));
    EXPECT_EQ(glo::checkLogon({"ADMINISTRADOR", "Nueva-clave-larga"}), std::optional<short>(1));
    EXPECT_EQ(rows(rec::Access_(), {rec::Access_().USERNO}).size(), 12u) << "the rights still there are kept";
    EXPECT_EQ(readFile(settingsFile()), "[instalacion]\n");
}

// Kills a seeding child as it begins tables spread over the seeding (the large one among
// them, killed while it loads): whatever the moment, each table is whole or missing, and
// a second seeding completes the folder.
TEST_F(DataFolder, ASeedingKilledAtAnyMomentLeavesTheFolderWholeOrSeedable) {
    // The large Eti.csv of 10000 rows makes a kill during its load likely.
    const testing_support::DurableFolders durable;  // kills at any moment meet the real commits
    std::string big = "CODIGO,NOMBRE\n";
    for (int i = 1; i <= 10000; ++i) big += std::to_string(i) + ",Etiología " + std::to_string(i) + "\n";
    writeFile(programFolder() / sh::kBaseFolder / "Eti.csv", big);
    struct Table {
        const rt::FileDef* def;
        std::size_t rows;
    };
    std::vector<Table> tables;
    // Only base files with a table are kept; each expects as many rows as its CSV has, minus the
    // header.
    for (const auto& base : sh::baseFiles())
        if (base.table)
            tables.push_back(
                {base.table, sh::parseCsv(readFile(programFolder() / sh::kBaseFolder / base.source)).rows.size() - 1});

    for (int step = 1; step <= 6; ++step) {
        const fs::path folder = programFolder() / ("kill" + std::to_string(step));
        fs::create_directories(folder);
        // The child tells of each table as it begins it; it is killed as it begins this one.
        const std::size_t killedAt = tables.size() * std::size_t(step) / 7;
        int told[2];
        ASSERT_EQ(pipe(told), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(told[0]);
            for (const auto& t : tables) {
                const char begun = 1;
                // The child announces each table before seeding it, and exits if the parent has
                // gone.
                if (write(told[1], &begun, 1) != 1) _exit(1);
                sh::seedBaseTable(programFolder(), folder, *t.def);
            }
            // _exit ends the child without running the parent's exit handlers or test teardown.
            _exit(0);
        }
        // The parent closes its write end, so a read fails instead of blocking if the child dies
        // early.
        close(told[1]);
        char begun = 0;
        // killedAt = tables.size() * step / 7 spreads the six kills over the list and stays below
        // its size. With 14 tables, step 3 gives 6, so seven bytes are read and the kill falls as
        // the seventh table begins, all earlier ones done.
        for (std::size_t i = 0; i <= killedAt; ++i) ASSERT_EQ(read(told[0], &begun, 1), 1);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(told[0]);

        rt::Storage after(folder);
        for (const auto& t : tables) {
            auto& f = after.file(*t.def);
            // A table that will not open is missing and is seeded next time. One that opens must
            // hold every row.
            if (f.open() != 0) continue;  // missing: seeded next time
            EXPECT_EQ(std::size_t(f.records()), t.rows) << t.def->name() << " after a kill at step " << step;
            EXPECT_EQ(f.close(), 0);
        }
        // Seeding again in the same folder must report nothing and leave every table whole.
        EXPECT_TRUE(sh::seedDataFolder(programFolder(), folder).empty()) << "step " << step;
        for (const auto& t : tables) {
            auto& f = after.file(*t.def);
            ASSERT_EQ(f.open(), 0) << t.def->name();
            EXPECT_EQ(std::size_t(f.records()), t.rows) << t.def->name() << " seeded again after step " << step;
            EXPECT_EQ(f.close(), 0);
        }
    }
}

// The form's entry, scripted: each answer is the text accepted, or nullopt for "Cancelar";
// kAsShown accepts what the entry showed.
class ScriptedPrompt : public sh::PathArchivosPrompt {
public:
    // A marker answer that makes ask return the text the entry showed.
    static inline const std::string kAsShown = "\x01";
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> shown;

    // Records every text shown. With no answers left, it answers as Cancel does.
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
        // Points the PathArchivos table at the program folder before reading the paths recorded
        // there.
        sh::pointPathArchivosAtProgramFolder(programFolder());
        const auto& P = rec::PathArchivos();
        return rows(P, {P.PATH});
    }

    ScriptedPrompt prompt;
};

// The proposal is a folder of its own: a data folder that is the program folder would have
// the start-up delete and replace the installation's programs there.
TEST_F(PathForm, TheProposedFolderIsMadeAndBecomesTheDataFolder) {
    GLO::PathArchivos.clear();
    // The single answer accepts the proposal, and the creation question gets the message double's
    // default answer.
    prompt.answers = {ScriptedPrompt::kAsShown};
    const fs::path proposed = programFolder() / "Datos";

    sh::BROWSEPATHARCHIVOS(setup(), prompt);

    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0], proposed.string());
    EXPECT_EQ(shownTexts(),
              (std::vector<std::string>{"La carpeta no existe...|" + proposed.string() + "||¿Desea crearla?"}));
    EXPECT_TRUE(fs::is_directory(proposed));
    EXPECT_EQ(GLO::PathArchivos, proposed.string());
    EXPECT_EQ(recorded(), std::vector<std::string>{proposed.string()});
    // The list window ends with RequestCancelled even after a folder is chosen.
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled) << "the list window always answers 2";

    // Switching storage to the proposed folder shows that it received the base tables.
    station.storage().setDataFolder(proposed);
    EXPECT_EQ(rows(rec::Door_(), {rec::Door_().NO}).size(), 12u) << "the new folder got its base tables";
}

TEST_F(PathForm, AMissingFolderIsMadeOnlyWhenThePersonAgrees) {
    GLO::PathArchivos.clear();
    writeFile(programFolder() / "archivo", "no es una carpeta");
    const fs::path impossible = programFolder() / "archivo" / "datos";
    const fs::path wanted = programFolder() / "nueva";
    prompt.answers = {impossible.string(), wanted.string(), ScriptedPrompt::kAsShown};
    // The answers are used in order: create the impossible folder, acknowledge that it could not
    // be made, refuse the wanted folder once, then accept it.
    messages().answer(rt::ButtonYes);  // make the impossible one
    messages().answer(rt::ButtonOk);   // it could not be made
    messages().answer(rt::ButtonNo);   // not yet
    messages().answer(rt::ButtonYes);

    sh::BROWSEPATHARCHIVOS(setup(), prompt);

    ASSERT_EQ(prompt.shown.size(), 3u);
    // After the failure the entry shows the typed text again; after the refusal it shows the
    // wanted folder again.
    EXPECT_EQ(prompt.shown[1], impossible.string()) << "the typed text stays after the refusal";
    EXPECT_EQ(prompt.shown[2], wanted.string());
    const auto asks = [](const fs::path& folder) {
        return "La carpeta no existe...|" + folder.string() + "||¿Desea crearla?";
    };
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{asks(impossible),
                                                      "No se pudo crear la carpeta:|" + impossible.string() +
                                                          "|Verifique que la ubicación exista y pueda escribirse.",
                                                      asks(wanted), asks(wanted)}));
    EXPECT_EQ(GLO::PathArchivos, wanted.string());
    EXPECT_EQ(recorded(), std::vector<std::string>{wanted.string()});
}

TEST_F(PathForm, ABlankPathIsNoFolder) {
    GLO::PathArchivos.clear();
    // A blank text gives only "La carpeta no existe...", with no offer to create it, and the
    // Cancel that follows records nothing.
    prompt.answers = {std::string("   "), std::nullopt};
    sh::BROWSEPATHARCHIVOS(setup(), prompt);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"La carpeta no existe..."});
    EXPECT_TRUE(recorded().empty());
}

TEST_F(PathForm, ARelativeFolderIsRecordedWhole) {
    // Each typed form, with a trailing slash, "." or "..", ends as the full data folder path. The
    // folder already exists, so no message is shown.
    for (const std::string typed : {"datos", "./datos/", "otra/../datos"}) {
        GLO::PathArchivos.clear();
        prompt.answers = {typed};
        sh::BROWSEPATHARCHIVOS(setup(), prompt);
        EXPECT_EQ(GLO::PathArchivos, dataFolder().string()) << typed;
        EXPECT_EQ(recorded().back(), dataFolder().string()) << typed << ": every later start finds it";
    }
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(PathForm, WhatTheSeedingCouldNotDoIsShown) {
    writeFile(programFolder() / sh::kBaseFolder / "TipDoc.csv", "CODIGO,DOCUMENTO\n1,DNI\n2,\"LE\n");
    GLO::PathArchivos.clear();
    prompt.answers = {dataFolder().string()};

    sh::BROWSEPATHARCHIVOS(setup(), prompt);

    // The seeding problem is shown in one message, and the folder is still recorded.
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_NE(messages().last().text.find("TipDoc.csv, línea 3: comillas sin cerrar"), std::string::npos)
        << messages().last().text;
    EXPECT_EQ(recorded(), std::vector<std::string>{dataFolder().string()}) << "the folder is recorded all the same";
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
    // Two 60-character levels put the path past 100 characters. GLO::PathArchivos keeps the first
    // 100, while the record and the seeding use the whole path.
    const fs::path deep = dataFolder() / std::string(60, 'a') / std::string(60, 'b');
    fs::create_directories(deep);
    prompt.answers = {deep.string()};

    sh::BROWSEPATHARCHIVOS(setup(), prompt);

    EXPECT_EQ(GLO::PathArchivos, deep.string().substr(0, 100));
    EXPECT_EQ(recorded(), std::vector<std::string>{deep.string()});
    station.storage().setDataFolder(deep);
    EXPECT_EQ(rows(rec::Door_(), {rec::Door_().NO}).size(), 12u) << "seeded where the whole path points";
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
    // The entry shows the current folder, and the recorded row is replaced, not joined by a second
    // row.
    GLO::PathArchivos = "/antes";
    prompt.answers = {dataFolder().string()};

    sh::BROWSEPATHARCHIVOS(setup(), prompt);

    EXPECT_EQ(prompt.shown, std::vector<std::string>{"/antes"});
    EXPECT_EQ(recorded(), std::vector<std::string>{dataFolder().string()});
    EXPECT_EQ(GLO::PathArchivos, dataFolder().string());
}

TEST_F(PathForm, TheFormRefusesToDelete) {
    // A delete request is refused before any prompt, with a RequestCancelled response and a
    // message whose title mentions "Requerimiento".
    GlobalRequest = glo::DeleteRecord;
    sh::UPDATEPATHARCHIVOS(setup(), prompt);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_NE(messages().last().title.find("Requerimiento"), std::string::npos) << messages().last().title;
}

}  // namespace
