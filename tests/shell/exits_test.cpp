// The end of the program: the shutdown, the three exit items and the hand-over files the
// updater reads back.
#include <gtest/gtest.h>

#include "records/globals.h"
#include "records/pass_parametros.h"
#include "records/path_archivos.h"
#include "records/path_sistema.h"
#include "runtime/process/halt.h"
#include "runtime/storage/lock_file.h"
#include "shell/shutdown/exits.h"
#include "shell/shutdown/hand_over.h"
#include "shell_fixture.h"
#include "support/message_checks.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

// The captions rt::buttonCaptions() must report once an exit item or the shutdown is done.
// Questions swap in their own set, such as "OK,Si,..." or "OK,SI,NO,...", so comparing against
// this checks the defaults were put back.
constexpr const char* kDefaultCaptions = "OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help";

class ExitTest : public ShellFixture {
protected:
    // Sets things up as for a running program: GLO::PathArchivos and the open files both point at
    // the data folder, and the opened flags are set. The exit items close or keep exactly these.
    ExitTest() {
        GLO::PathArchivos = dataFolder().string();
        state.files.open(dataFolder());
        state.filesOpened = true;
        state.windowOpened = true;
    }

    // Runs an exit item and tells whether it ended the program.
    template <class Item>
    bool ends(Item item) {
        // An item ends the program by throwing rt::HaltCalled, always with exit code 0 here.
        // Returning normally means the program goes on.
        try {
            item(state, host);
        } catch (const rt::HaltCalled& h) {
            EXPECT_EQ(h.exitCode, 0);
            return true;
        }
        return false;
    }

    // The hand-over as the updater reads it: the PassPtro record whose ORDEN is 1 (0 when
    // none), the last PhSytem record and the last data-folder record, each in the data folder.
    struct HandOver {
        // NRO is read as a real, so the expected numbers such as 1505 compare as doubles.
        double number = 0;
        // Counts every PassPtro record, not just the ORDEN 1 one. A value of 1 shows a later
        // hand-over replaced the earlier one instead of adding to it.
        long records = 0;
        std::string programFolder;
        std::string dataFolder;
    };
    HandOver readBack() {
        HandOver h;
        {
            // PassPtro.tps is opened standalone in the data folder. The lookup sets ORDEN to 1 and
            // fetches by KEYORDEN. A get result of 0 means found; otherwise number stays 0.
            const auto& P = rec::PassParametros();
            auto& file = rt::fileOf(P);
            file.setStandalone(dataFolder() / "PassPtro.tps");
            sh::OpenFiles open{&file};
            rt::FileCursor reader(file);
            h.records = static_cast<long>(file.records());
            reader.rec().set(P.ORDEN, 1);
            if (reader.get(P.KEYORDEN) == 0) h.number = reader.rec().getReal(P.NRO);
        }
        // Walks every record in order and keeps the field of the last one read. An empty file
        // gives an empty string.
        auto last = [](const rt::FileDef& def, rt::Fld field) {
            auto& file = rt::fileOf(def);
            sh::OpenFiles open{&file};
            rt::FileCursor reader(file);
            std::string value;
            reader.setOrder();
            while (reader.next() == 0) value = reader.rec().getString(field);
            return value;
        };
        // The fixture's files are closed before the system and data-folder files are read, so
        // after readBack state.files is no longer open.
        state.files.close();
        rt::fileOf(rec::PathSistema()).setStandalone(dataFolder() / "PhSytem.tps");
        h.programFolder = last(rec::PathSistema(), rec::PathSistema().PATHSYSTEM);
        rt::fileOf(rec::PathArchivos()).setName({});
        h.dataFolder = last(rec::PathArchivos(), rec::PathArchivos().PATH);
        return h;
    }
};

// The recommended number is the installed one plus one: 1504 gives 1505. That number goes into
// both the question and the PassPtro hand-over. The chain runs "renueva" from the program folder
// with the data folder as working directory.
TEST_F(ExitTest, UpdateRecommendsTheNextNumberAndHandsItOver) {
    state.installedUpdate = 1504;
    makeProgram(programFolder() / "renueva");
    touch(dataFolder() / "Derirud.exe");

    EXPECT_TRUE(ends(sh::SALIRACTUALIZAR));

    // The question's second caption reads "Si" while it is shown.
    testing_support::expectYesNoQuestion(messages().last(),
                                         "A continuación se Cerrará el Sistema TARVIO|y se iniciará el proceso de "
                                         "ACTUALIZACIÓN|Se recomienda la Nro.: 1505||Desea Continuar ?",
                                         "ATENCIÓN !!", rt::Icon::Exclamation,
                                         "OK,Si,&No,&Abort,&Retry,&Ignore,Cancel,&Help");

    EXPECT_EQ(host.calls, std::vector<std::string>{"chain:renueva"});
    EXPECT_EQ(host.launched.at(0).program, programFolder() / "renueva");
    EXPECT_EQ(host.launched.at(0).workDir, dataFolder());
    // Derirud.exe in the data folder is left in place by the update exit.
    EXPECT_TRUE(fs::exists(dataFolder() / "Derirud.exe"));

    HandOver h = readBack();
    EXPECT_EQ(h.number, 1505);
    EXPECT_EQ(h.records, 1);
    EXPECT_EQ(h.programFolder, programFolder().string());
    EXPECT_EQ(h.dataFolder, dataFolder().string());
}

// Two hand-overs in a row: the second (1601) overwrites the first, so one record remains. Its
// program folder is the one in state at the second call.
TEST_F(ExitTest, HandOverReplacesWhatAnEarlierOneLeft) {
    sh::writeHandOver(1, state);
    state.programFolder = "/otra/carpeta";
    sh::writeHandOver(1601, state);

    HandOver h = readBack();
    EXPECT_EQ(h.number, 1601);
    EXPECT_EQ(h.records, 1);
    EXPECT_EQ(h.programFolder, "/otra/carpeta");
}

// With nothing installed the recommendation is 1. The hand-over is written with 1 even though the
// chain fails and the item returns without ending.
TEST_F(ExitTest, EmptyLogRecommendsUpdateOne) {
    host.chainStarts = false;
    EXPECT_FALSE(ends(sh::SALIRACTUALIZAR));
    EXPECT_NE(messages().shown().at(0).text.find("Se recomienda la Nro.: 1||"), std::string::npos);
    EXPECT_EQ(readBack().number, 1);
}

// A non-empty folder at PassPtro.tps cannot be removed. The item still chains and ends, and
// PhSytem.tps is still written.
TEST_F(ExitTest, HandOverFileThatCannotBeDeletedKeepsItsContentAndTheChainStillHappens) {
    // A folder with something in it stands for a file another station holds.
    touch(dataFolder() / "PassPtro.tps" / "retenido");

    EXPECT_TRUE(ends(sh::SALIRACTUALIZAR));

    EXPECT_TRUE(fs::is_directory(dataFolder() / "PassPtro.tps"));
    EXPECT_EQ(host.calls, std::vector<std::string>{"chain:renueva"});
    EXPECT_TRUE(fs::exists(dataFolder() / "PhSytem.tps"));
}

// A No to each of the three items: no chain, no PassPtro.tps, PathArchivos still open, and one
// question per item (three in all). Captions are back to the defaults.
TEST_F(ExitTest, AnsweringNoLeavesEverythingAsItWas) {
    makeProgram(programFolder() / "Costos" / "costos");
    for (auto item : {sh::SALIRACTUALIZAR, sh::SALIRCOPIASEGURIDAD, sh::SISTEMACOSTOS}) {
        messages().answer(rt::ButtonNo);
        EXPECT_FALSE(ends(item));
    }
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(fs::exists(dataFolder() / "PassPtro.tps"));
    EXPECT_TRUE(rt::fileOf(rec::PathArchivos()).isOpen());
    EXPECT_EQ(messages().shown().size(), 3u);
    EXPECT_EQ(rt::buttonCaptions(), kDefaultCaptions);
}

// The security exit chains "seguro" in the data folder, and PathArchivos is closed after it.
TEST_F(ExitTest, SecurityProgramTakesOverAfterPathArchivosIsClosed) {
    EXPECT_TRUE(ends(sh::SALIRCOPIASEGURIDAD));
    EXPECT_EQ(messages().last().text,
              "A continuación se Cerrará el Sistema TARVIO (Nefrología) |y se activará el "
              "programa de seguridad||Desea Continuar ?");
    EXPECT_EQ(host.calls, std::vector<std::string>{"chain:seguro"});
    EXPECT_EQ(host.launched.at(0).workDir, dataFolder());
    EXPECT_FALSE(rt::fileOf(rec::PathArchivos()).isOpen());
}

TEST_F(ExitTest, SecurityProgramIsNotStartedWhenPathArchivosWillNotClose) {
    (void)rt::fileOf(rec::PathArchivos()).close();  // open or not: it must not be open

    EXPECT_TRUE(ends(sh::SALIRCOPIASEGURIDAD));

    EXPECT_EQ(messages().last().text,
              "IMPOSIBLE ACCEDER AL SISTEMA DE SGURIDAD...|VERIFIQUE SI POSEE EL SISTEMA "
              "ABIERTO O SI |ALGÚN USUARIO ESTÁ ACCEDIENDO AL MISMO.");
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ExitTest, CostsSystemRunsFromTheInstallationInItsDataFolder) {
    // Only the program folder's Costos copy runs, with the data folder's Costos subfolder as its
    // working directory.
    makeProgram(dataFolder() / "Costos" / "costos");  // never run from the shared folder
    makeProgram(programFolder() / "Costos" / "costos");
    EXPECT_TRUE(ends(sh::SISTEMACOSTOS));
    EXPECT_EQ(messages().last().text,
              "A continuación se Cerrará el Sistema TARVIO (Nefrología) |y se activará el "
              "Sistema de Costos||Desea Continuar ?");
    EXPECT_EQ(host.launched.at(0).program, programFolder() / "Costos" / "costos");
    EXPECT_EQ(host.launched.at(0).workDir, dataFolder() / "Costos");
}

// When the chain cannot start, the item shows "Programa no encontrado" and returns without ending.
TEST_F(ExitTest, ChainThatCannotStartSaysWhyAndTheProgramGoesOn) {
    makeProgram(programFolder() / "Costos" / "costos");
    host.chainStarts = false;
    EXPECT_FALSE(ends(sh::SISTEMACOSTOS));
    EXPECT_NE(messages().last().text.find("Programa no encontrado"), std::string::npos);
}

// A station without the costs system hears so at once, and nothing closes for it.
TEST_F(ExitTest, CostsSystemNotInstalledIsSaidPlainlyWithoutAskingToClose) {
    // Only a data-folder copy exists, so a single notice is shown with no close question. Nothing
    // is chained and PathArchivos stays open.
    makeProgram(dataFolder() / "Costos" / "costos");  // the shared folder's copy does not count
    EXPECT_FALSE(ends(sh::SISTEMACOSTOS));
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_NE(messages().last().text.find("no forma parte de TARVIO"), std::string::npos);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(rt::fileOf(rec::PathArchivos()).isOpen());
}

// With no security program the clerk still gets the copy asked for: the local backup of
// the data folder, then the end of the program.
TEST_F(ExitTest, WithoutTheSecurityProgramTheLocalBackupIsMadeAndTheProgramEnds) {
    // Pacientes.Tps gives the backup something to hold. When "seguro" fails to start,
    // BACKUPS/Radedozu.zip is made, the files are marked closed and the program ends.
    touch(dataFolder() / "Pacientes.Tps");
    host.chainStarts = false;
    EXPECT_TRUE(ends(sh::SALIRCOPIASEGURIDAD));
    EXPECT_EQ(host.calls, std::vector<std::string>{"chain:seguro"});
    EXPECT_TRUE(fs::exists(dataFolder() / "BACKUPS" / "Radedozu.zip"));
    EXPECT_NE(messages().last().text.find("copia de seguridad local"), std::string::npos);
    EXPECT_FALSE(state.filesOpened);
}

TEST_F(ExitTest, ShutdownAloneRemindsOffersTheBackupAndTidiesUp) {
    touch(dataFolder() / "Derirud.exe");
    // Even with response 0, the shutdown leaves GlobalResponse at 2, as checked below.
    state.response = 0;

    sh::CERRARSISTEMA(state, host);

    // The order matters: reminder, then the accepted backup, then closing the frame. The question
    // asks Yes/No with "SI"/"NO" captions, which are put back afterwards. PathArchivos ends closed
    // with used at 0.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reminder", "backup", "closeFrame"}));
    const auto& q = messages().last();
    EXPECT_EQ(q.text, "Ud. posee seguridad web ... Desea realizar la copia en este momento?");
    EXPECT_EQ(q.captions, "OK,SI,NO,&Abort,&Retry,&Ignore,Cancel,&Help");
    EXPECT_EQ(q.buttons, rt::ButtonYes | rt::ButtonNo);
    EXPECT_EQ(rt::buttonCaptions(), kDefaultCaptions);
    EXPECT_TRUE(fs::exists(dataFolder() / "Derirud.exe")) << "only a corrector that reported success goes";
    EXPECT_EQ(rt::fileOf(rec::PathArchivos()).used, 0);
    EXPECT_FALSE(rt::fileOf(rec::PathArchivos()).isOpen());
    EXPECT_EQ(GlobalResponse, 2);
}

// Declining skips the backup call and shows the abort notice with an empty title before the frame
// closes.
TEST_F(ExitTest, DecliningTheOnlineBackupSaysSoAndStillEnds) {
    messages().answer(rt::ButtonNo);
    sh::CERRARSISTEMA(state, host);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reminder", "closeFrame"}));
    EXPECT_EQ(messages().last().text, "OPERACIÓN COPIA DE RESPALDO ABORTADA POR EL USUARIO");
    EXPECT_EQ(messages().last().title, "");
}

TEST_F(ExitTest, AnotherStationAtWorkMeansNeitherReminderNorBackupQuestion) {
    // Another holder of the presence lock makes the shutdown skip both reminder and question; only
    // the frame closes.
    rt::LockFile other(sh::presenceLockPath(dataFolder()));
    ASSERT_TRUE(other.lock(false));

    sh::CERRARSISTEMA(state, host);

    EXPECT_EQ(host.calls, std::vector<std::string>{"closeFrame"});
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(ExitTest, StationsSeeEachOtherUntilTheyLeave) {
    // The fixture's own open files count as a station at work. Closing them clears the data folder
    // of stations.
    EXPECT_FALSE(sh::noOtherStation(dataFolder()));
    state.files.close();
    EXPECT_TRUE(sh::noOtherStation(dataFolder()));
}

}  // namespace
}  // namespace shell_test
