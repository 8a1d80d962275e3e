// A transfer archive as a hostile or broken sender makes it: values its fields cannot
// hold, members larger than they say, an import killed half-way. Each is refused or
// cleared, in Spanish, naming the file, and the receiving centre's files stay as they were.
#include <gtest/gtest.h>

#include <algorithm>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "factura/exports/archive_rows.h"
#include "factura/exports/patient_transfer.h"
#include "records/globals.h"
#include "records/temp_copies.h"
#include "runtime/storage/storage.h"
#include "support/damage.h"
#include "support/hostile_zip.h"
#include "support/station.h"
#include "support/temp_folder.h"
#include "transfer_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace ex = factura::exports;
using namespace transfer_testing;

constexpr short kReceiver = 7;

void receiving(testing_support::Station& st) {
    GLO::Cuenta = kReceiver;
    GLO::PathArchivos = st.folder().string();
}

// Two patients and a laboratory report of the first, as a sender's archive holds them.
void sentMembers(const fs::path& stage) {
    const auto& TP = rec::TEMPacientes();
    const auto patient = [&](long affiliate, const char* name) -> Fill {
        return [=, &TP](rt::Record& r) {
            identity(r, 43, affiliate, "A");
            r.set(TP.NOMBRE, name);
            r.set(TP.FECHAINGRESO, 81453);
        };
    };
    writeMember(TP, stage / "TEMPAC.TPS", {patient(111, "UNO"), patient(112, "DOS")});
    writeMember(rec::TEMLab(), stage / "TEMLAB.TPS", {[](rt::Record& r) { identity(r, 43, 111, "A"); }});
}

// The sender's archive number `n` under `dir`: its members, `member` changed by `sql` first.
fs::path sentArchive(const fs::path& dir, int n, const std::string& member, const std::string& sql) {
    const fs::path stage = dir / ("stage" + std::to_string(n));
    const fs::path archive = dir / ("a" + std::to_string(n) + ".v00");
    sentMembers(stage);
    if (!sql.empty()) {
        EXPECT_TRUE(testing_support::alterDatabaseFile(stage / member, sql));
    }
    zipFolder(stage, archive);
    return archive;
}

// Nothing of the import reached the live files or stayed extracted.
void expectNothingAdded(const testing_support::Station& st) {
    EXPECT_EQ(liveRows(rec::Pacientes()), 0);
    EXPECT_EQ(liveRows(rec::PacLab()), 0);
    EXPECT_TRUE(!fs::exists(st.folder() / "IMP_DAT") || fs::is_empty(st.folder() / "IMP_DAT"));
}

TEST(TransferSafety, ValuesTheirFieldsCannotHoldAndLyingMembersAreRefusedBeforeAnythingIsAdded) {
    testing_support::TempFolder dir;
    const std::string patients = "\"" + rec::TEMPacientes().decl().table + "\"";
    const std::string labs = "\"" + rec::TEMLab().decl().table + "\"";
    const struct {
        const char* why;
        const char* member;
        std::string sql;         // done to the member before it is archived
        std::uint32_t declared;  // 0: the archive says what it holds
        std::string refusal;     // after "<archive>: "
    } cases[] = {
        {"a coverage code beyond a SHORT", "TEMPAC.TPS",
         "UPDATE " + patients + " SET CODIGOMUTUAL = 59391 WHERE _pos = 2", 0,
         "TEMPAC.TPS, fila 2, campo CODIGOMUTUAL: número fuera de rango (-32768 a 32767): 59391"},
        {"a text as affiliate number", "TEMPAC.TPS", "UPDATE " + patients + " SET NROAFILIADO = 'ABC' WHERE _pos = 2",
         0, "TEMPAC.TPS, fila 2, campo NROAFILIADO: texto donde va un número: 'ABC'"},
        {"a fraction as affiliate number", "TEMPAC.TPS",
         "UPDATE " + patients + " SET NROAFILIADO = 12.5 WHERE _pos = 1", 0,
         "TEMPAC.TPS, fila 1, campo NROAFILIADO: número con decimales donde va un entero: 12.5"},
        {"an admission after the year 9999", "TEMPAC.TPS",
         "UPDATE " + patients + " SET FECHAINGRESO = 3000000 WHERE _pos = 1", 0,
         "TEMPAC.TPS, fila 1, campo FECHAINGRESO: fecha fuera del calendario: 3000000"},
        {"an admission before any date", "TEMPAC.TPS", "UPDATE " + patients + " SET FECHAINGRESO = -5 WHERE _pos = 2",
         0, "TEMPAC.TPS, fila 2, campo FECHAINGRESO: fecha fuera del calendario: -5"},
        {"a text as a report's centre", "TEMLAB.TPS", "UPDATE " + labs + " SET CODIGOCENTRO = 'X'", 0,
         "TEMLAB.TPS, fila 1, campo CODIGOCENTRO: texto donde va un número: 'X'"},
        // However the reading finds it out: by the bytes that come, or by the library's own check.
        {"a member holding more than it declares", "", "", 100, "fue alterado"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        testing_support::Station st;
        receiving(st);
        const fs::path archive = sentArchive(dir.path(), n++, c.member, c.sql);
        if (c.declared) testing_support::declareSize(archive, c.declared);

        const auto outcome = ex::importTransfer(archive, ex::askTransferPatient);
        EXPECT_EQ(outcome.kind, ex::ImportOutcome::Refused);
        ASSERT_EQ(st.messages().shown().size(), 1u) << "no patient was asked for";
        const std::string& text = st.messages().last().text;
        EXPECT_EQ(text.rfind("El archivo de transferencia no se importó: " + archive.string() + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(c.refusal), std::string::npos) << text;
        expectNothingAdded(st);
    }
}

// Archives made to hold a station up: a patient table that is the sender's SQL (an endless
// view, a trigger, a computed column, more tables or keys), and a member of zeros that
// unfolds a thousand times. Each is refused at once, naming the archive and why, before a
// row is read or anything written.
TEST(TransferSafety, MembersThatAreNoPlainTableOrUnfoldBeyondDataAreRefusedAtOnce) {
    testing_support::TempFolder dir;
    const auto& TP = rec::TEMPacientes();
    struct Case {
        std::string why;
        std::string sql;      // done to the patients' member; empty: the member is zeros
        std::string refusal;  // after "<archive>: TEMPAC.TPS"
    };
    std::vector<Case> cases;
    for (const auto& m : hostileMakeups(TP)) cases.push_back({m.why, m.sql, ": " + m.refusal});
    cases.push_back({"600 MB of zeros in 600 KB", "", " veces lo que ocupa: ningún archivo de datos se comprime tanto"});
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        testing_support::Station st;
        receiving(st);
        fs::path archive = dir.path() / "ceros.V00";
        if (c.sql.empty())
            testing_support::zipOfZeros(archive, "TEMPAC.TPS", 600u << 20);
        else
            archive = sentArchive(dir.path(), n++, "TEMPAC.TPS", c.sql);
        const auto before = filesUnder(st.folder());
        const auto said = boundedRun(st.folder(), [&] {
            const auto outcome = ex::importTransfer(archive, ex::askTransferPatient);
            return outcome.kind == ex::ImportOutcome::Refused && st.messages().shown().size() == 1
                       ? st.messages().last().text
                       : std::string("not refused at once");
        });
        ASSERT_TRUE(said) << "the import never ended, or died";
        EXPECT_EQ(said->rfind("El archivo de transferencia no se importó: " + archive.string() + ": TEMPAC.TPS", 0), 0u)
            << *said;
        EXPECT_NE(said->find(c.refusal), std::string::npos) << *said;
        EXPECT_EQ(filesUnder(st.folder()), before) << "nothing written into the data folder";
        expectNothingAdded(st);
    }
}

// The kill comes at the first patient's question: the archive is extracted and the unit
// of work has started.
TEST(TransferSafety, AnImportKilledHalfWayLeavesNothingForTheNextOneNorTheStart) {
    testing_support::TempFolder dir;
    testing_support::Station st;
    receiving(st);
    sentMembers(dir.path() / "stage");
    const fs::path archive = dir.path() / "DatosPac.V00";
    zipFolder(dir.path() / "stage", archive);
    const fs::path reading = st.folder() / "IMP_DAT" / ".lectura";
    const auto left = [&] {
        std::vector<fs::path> paths;
        if (fs::exists(reading))
            for (const auto& e : fs::directory_iterator(reading)) paths.push_back(e.path());
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    const auto killedImport = [&] {
        const pid_t child = fork();
        if (child == 0) {
            rt::Storage storage(st.folder());  // a station of its own, as another program would be
            rt::Storage::setCurrent(&storage);
            ex::importTransfer(archive, [](const std::string&) {
                ::raise(SIGKILL);
                return true;
            });
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    };

    killedImport();
    EXPECT_EQ(left().size(), 2u) << "the killed import left its extracted members and its lock";
    EXPECT_EQ(liveRows(rec::Pacientes()), 0);
    st.messages().answer(rt::ButtonYes);
    st.messages().answer(rt::ButtonYes);
    EXPECT_EQ(ex::importTransfer(archive, ex::askTransferPatient).kind, ex::ImportOutcome::Done);
    EXPECT_EQ(liveRows(rec::Pacientes()), 2);
    EXPECT_EQ(left(), std::vector<fs::path>{}) << "the next import cleared what the killed one left";

    // The program's start clears them as well, but never the folder of a run still going.
    ex::ExtractFolder running(st.folder() / "IMP_DAT");
    fs::create_directories(running.path());
    killedImport();
    EXPECT_EQ(left().size(), 4u);
    ex::ExtractFolder::removeLeftovers(st.folder() / "IMP_DAT");
    EXPECT_EQ(left(), (std::vector<fs::path>{running.path(), fs::path(running.path().string() + ".lock")}));
}

}  // namespace
