// The corrector's failures: each is told as one and leaves the data files as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <set>

#include "corrector_fixture.h"
#include "derirud/tables/routines.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/mutuales_datos.h"
#include "runtime/errors.h"
#include "runtime/storage/sqlite_backend.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "shared/files/station_mark.h"

namespace {

namespace fs = std::filesystem;
using namespace derirud_test;
using dr::CorrectorEnd;

// The coverage writes the run makes up to and including the one of `code`, with the
// coverages in `present` there before.
int coverageWritesThrough(short code, const std::set<short>& present) {
    // Walks the routines' rows in their run order. An AddOrUpdate row always writes; any other row
    // writes only when its coverage is in `present`.
    int n = 0;
    for (const auto& routine : dr::correctionRoutines())
        for (const auto& row : routine.rows) {
            if (row.kind == dr::RowKind::AddOrUpdate || present.contains(row.code)) ++n;
            // The count includes the row of `code` itself, so failWrite with this number makes
            // exactly that write fail.
            if (row.code == code) return n;
        }
    // A code in no row fails the test, and the 0 returned then arms no real write.
    ADD_FAILURE() << code << " is in no row";
    return 0;
}

class CorrectorFailures : public CorrectorFolder {
protected:
    // Three coverages named "ANTERIOR", notes for 25 and log row 1490 give every dumped file
    // content that a failed run must leave as it was.
    void SetUp() override {
        const auto& M = rec::Mutuales();
        for (short code : present) putCoverage(code, {{M.NOMBRE, "ANTERIOR"}, {M.VALORSESIONH, "1"}});
        putNotes(25, "notas de antes");
        putLog(1490, 81000, "ANTERIOR");
    }
    // Set by the member initializer before SetUp runs, and used by both SetUp and the case table.
    std::set<short> present = {5310, 7340, 26};
};

TEST_F(CorrectorFailures, AFailedWriteUndoesTheWholeRun) {
    struct Case {
        const char* what;
        const char* file;
        int nth;
        const char* message;
    };
    // Each case makes one write of one file fail and names the message that failure must show.
    const Case cases[] = {
        {"the update of 5310, after Santa Fe and Córdoba", "Mutuales", coverageWritesThrough(5310, present),
         "Error al actualizar datos cobertura 5310 - OSCA .. ABORTANDO "},
        {"the update of 7340", "Mutuales", coverageWritesThrough(7340, present),
         "Error al actualizar datos cobertura 7340 - MUTUAL MEDICA CONCORDIA .. ABORTANDO "},
        {"the add of 7341", "Mutuales", coverageWritesThrough(7341, present),
         "Error al AGREGAR cobertura 7341 - ASOC. MUT. MED. GUALEGUAYCHU .. ABORTANDO "},
        {"the last history row", "MutHistoricos", 11,
         "Error al AGREGAR REGISTRO EN HISTORICOS - COBERTURA 7326 - OMINT ... "},
        {"a row of the update log", "Actual", 3, "Error al registrar la actualización Nro. 1496 ... ABORTANDO "},
    };
    // Taken once for all cases: each failed run must restore exactly this state, so the cases can
    // run one after another.
    const std::string before = dump();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        station.storage().failWrite(c.file, c.nth, rt::FileSystemError);
        // Only the messages shown from here on belong to this case's run.
        const auto shown = messages().shown().size();

        EXPECT_EQ(run(), CorrectorEnd::Failed);
        EXPECT_EQ(dr::exitCode(CorrectorEnd::Failed), 1);
        // Exactly two new messages: the notice first, then the error that ended the run.
        ASSERT_EQ(messages().shown().size(), shown + 2);
        EXPECT_EQ(messages().shown()[shown].text, kNotice);
        EXPECT_EQ(messages().last().text, c.message);
        EXPECT_GE(messages().beeps(), 1);
        EXPECT_EQ(dump(), before) << "nothing of the run remains";
        // The backup is made before any write, and the rollback leaves it in place.
        EXPECT_TRUE(fs::exists(dataFolder() / "BACKSYS" / "05032027.zip")) << "the backup remains";
        // Without clearing, the fault would also hit the next case and the clean run below.
        station.storage().clearFaults();
    }
    // With nothing failing the next start applies it.
    EXPECT_EQ(run(), CorrectorEnd::Applied);
}

TEST_F(CorrectorFailures, AFailedNotesWriteIsToldAndTheOldNotesStay) {
    // Notes failures do not end the run: it still ends Applied and goes on with the later notes.
    station.storage().failWrite("MutualesDatos", 1, rt::FileSystemError);  // 25's, the first notes

    EXPECT_EQ(run(), CorrectorEnd::Applied);
    const auto texts = shownTexts();
    // The notice, the notes error and the closing message.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "Error al actualizar Datos de facturación cobertura (25) OSPRERA ... ");
    EXPECT_EQ(notes(25), "notas de antes");
    EXPECT_EQ(notes(26).value_or("").substr(0, 9), "LÍMITE D") << "the run went on";
    // 1490 plus the update's 11 rows, all written despite the failed notes.
    EXPECT_EQ(log().size(), 12u);
}

TEST_F(CorrectorFailures, AFailedCommitIsToldAndLeavesNothing) {
    // The run's files are made before the other station starts reading.
    { sh::OpenFiles made{&rt::fileOf(rec::FactCab()), &rt::fileOf(rec::FactCabOLD())}; }
    const std::string before = dump();
    // Another station reading the data folder keeps the commit from taking its lock.
    dynamic_cast<rt::SqliteBackend&>(station.storage().backend()).setBusyWait(100);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open((dataFolder() / rt::Storage::folderDatabaseName()).c_str(), &reader), SQLITE_OK);
    // The open transaction keeps its read in place until the COMMIT below, so the run's commit
    // cannot take its lock.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto end = run();
    // The reader lets go only after the run, so its lock covers the whole commit.
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);

    EXPECT_EQ(end, CorrectorEnd::Failed);
    const auto texts = shownTexts();
    // The notice and the commit error; no closing message follows.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[1].starts_with("Error al confirmar la actualización: ")) << texts[1];
    EXPECT_NE(texts[1].find("EL SISTEMA NO SE ACTUALIZARÁ"), std::string::npos);
    EXPECT_EQ(dump(), before);
}

TEST_F(CorrectorFailures, RefusedBeforeAnyChange) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string message;
        bool noticeFirst;
    };
    std::unique_ptr<rt::LockFile> otherStation;
    // The cases run in order and build on each other: a later arrange relies on the state the
    // earlier ones left, such as otherStation still holding its lock.
    const Case cases[] = {
        {"no data folder recorded", [&] { recordDataFolder(""); }, "Error al localizar path", false},
        {"a data folder that is not there", [&] { recordDataFolder((programFolder() / "no-existe").string()); },
         "Error al localizar path", false},
        {"a folder for the backups that cannot be made",
         [&] {
             recordDataFolder(dataFolder().string());
             // A plain file named BACKSYS sits where the backup folder must be made.
             std::ofstream(dataFolder() / "BACKSYS") << "un archivo";
         },
         "Error al crear carpeta para realizar copias de seguridad: BACKSYS...", false},
        {"another station at work, no backup yet",
         [&] {
             fs::remove(dataFolder() / "BACKSYS");
             // Holding the data folder's presence lock stands for another station that has the
             // system open.
             otherStation = std::make_unique<rt::LockFile>(sh::presenceLockPath(dataFolder()));
             ASSERT_TRUE(otherStation->lock(false));
         },
         "No se pudo efectuar la copia de seguridad debido a que el sistema |se encuentra abierto en alguna terminal "
         "de trabajo...||ATENCION !!!! ... EL SISTEMA NO SE ACTUALIZARÁ ... ",
         true},
        {"another station at work, the backup of the day made",
         [&] { std::ofstream(dataFolder() / "BACKSYS" / "05032027.zip") << "copia"; },
         "Se ha detectado que el sistema se encuentra abierto|en alguna terminal de trabajo...||ATENCION !!!! ... EL "
         "SISTEMA NO SE ACTUALIZARÁ ... ",
         true},
        {"a backup that cannot be written",
         [&] {
             // Releasing the lock leaves the unwritable backup as the only cause of the refusal.
             otherStation.reset();
             fs::remove(dataFolder() / "BACKSYS" / "05032027.zip");
             // A folder with content at the zip's path keeps the backup file from being written.
             fs::create_directories(dataFolder() / "BACKSYS" / "05032027.zip" / "ocupado");
         },
         "No se pudo efectuar la copia de seguridad.|", true},
    };
    const std::string before = dump();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const auto shown = messages().shown().size();

        EXPECT_EQ(run(), CorrectorEnd::Refused);
        const auto texts = shownTexts();
        // When the refusal comes after the notice, the notice is shown first.
        ASSERT_EQ(texts.size(), shown + (c.noticeFirst ? 2 : 1));
        if (c.noticeFirst) {
            EXPECT_EQ(texts[shown], kNotice);
        }
        // Only the start of the last message is compared, since it may go on past the expected
        // text.
        EXPECT_EQ(texts.back().substr(0, c.message.size()), c.message);
        EXPECT_EQ(dump(), before);
    }
}

}  // namespace
