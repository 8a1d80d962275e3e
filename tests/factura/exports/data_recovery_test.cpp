// Putting an export archive's rows back: into an empty data folder the ticked sets come
// back with their row counts, only this centre's; a refused invoice header, or a line
// whose invoice is nowhere, leaves every file as it was.
#include "factura/exports/data_recovery.h"

#include <gtest/gtest.h>

#include <cmath>

#include "records/globals.h"
#include "records/temp_copies.h"
#include "runtime/values/fixed_string.h"
#include "support/damage.h"
#include "support/hostile_zip.h"
#include "support/station.h"
#include "support/temp_folder.h"
#include "transfer_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace ex = factura::exports;
using namespace transfer_testing;

// The centre the fixture makes current through GLO::Cuenta; rows of centre 7 in the archive are
// the foreign ones.
constexpr short kCentre = 105;

// An export archive of centre 105: two patients of ours and one of centre 7, an invoice
// of ours with two lines, one of centre 7 with its line, a city and a professional.
fs::path exportArchive(const fs::path& dir, long lineInvoice = 1050001) {
    // lineInvoice sets the invoice of the second line: the default is our header, and any other
    // value leaves that line with no header anywhere. Members are written to dir/stage and then
    // zipped, so the stage stays on disk for tests that alter a member and zip again.
    const auto& TP = rec::TEMPacientes();
    const auto& TH = rec::TEMPFactCab();
    const auto& TL = rec::TEMPFacCue();
    const auto& TC = rec::TEMPCiudad();
    const auto& TR = rec::TEMPProfes();
    const fs::path stage = dir / "stage";
    // The outer lambda captures by reference, so the returned Fill copies affiliate, centre and
    // name and keeps only TP by reference. That matters because the Fill runs later inside
    // writeMember, after this call has returned.
    const auto pac = [&](long affiliate, short centre, const char* name) -> Fill {
        return [=, &TP](rt::Record& r) {
            identity(r, 43, affiliate, "A");
            r.set(TP.CODIGOCENTRO, centre);
            r.set(TP.NOMBRE, name);
        };
    };
    // Patient 333 of centre 7 is the one the first test expects to find in skipped.
    writeMember(TP, stage / "TEMPAC.TPS", {pac(111, kCentre, "UNO"), pac(222, kCentre, "DOS"), pac(333, 7, "AJENO")});
    const auto header = [&](long code, short centre) -> Fill {
        return [=, &TH](rt::Record& r) {
            r.set(TH.CODIGO, code);
            r.set(TH.CENTRO, centre);
            r.set(TH.NROCOMPVOLUNTARIOS, "000100000042");
            r.set(TH.TOTAL, 1500.0);
        };
    };
    // Our header 1050001 and centre 7's 70001. The first failure case pre-adds 1050001 to the live
    // file so that this header is refused.
    writeMember(TH, stage / "TFACCAB.TPS", {header(1050001, kCentre), header(70001, 7)});
    const auto line = [&](long code, short centre, long cents) -> Fill {
        return [=, &TL](rt::Record& r) {
            r.set(TL.CODIGO, code);
            r.set(TL.CENTRO, centre);
            r.set(TL.IMPORTE, double(cents) / 100);
        };
    };
    // Amounts are given in cents: 100050 + 49950 = 150000, that is 1000.50 + 499.50 = 1500.00, the
    // header's TOTAL. Centre 7's line carries 0.01.
    writeMember(TL, stage / "TEMPFCUE.TPS", {line(1050001, kCentre, 100050), line(lineInvoice, kCentre, 49950), line(70001, 7, 1)});
    writeMember(TC, stage / "TEMPCIUD.TPS", {[&](rt::Record& r) {
                    r.set(TC.CODPOSTAL, 5500);
                    r.set(TC.ORDEN, 1);
                    r.set(TC.LOCALIDAD, "MENDOZA");
                }});
    writeMember(TR, stage / "TEMPPROF.TPS", {[&](rt::Record& r) { r.set(TR.CODINTERNO, 9); }});
    // A member that is no table; the first test succeeds with it present, so it is not read for
    // the ticks used there.
    testing_support::writeFile(stage / "TempDD.TPS", "no se lee");
    const fs::path archive = dir / "43105.53";
    zipFolder(stage, archive);
    return archive;
}

// Value-initialised, so every tick not listed stays false; each tick serves as an index into the
// array.
std::array<bool, ex::kRecoveryTicks> ticked(std::initializer_list<ex::RecoveryTick> ticks) {
    std::array<bool, ex::kRecoveryTicks> out{};
    for (auto t : ticks) out[t] = true;
    return out;
}

// The temp folder, station, step list and row count are built before the body sets the globals.
// progress is declared after steps and rows, so its callbacks capture members that already exist.
struct Recovery : ::testing::Test {
    Recovery() {
        GLO::Cuenta = kCentre;
        GLO::PathArchivos = st.folder().string();
    }
    // Live row counts of the five restorable files, kept as a map so before and after snapshots
    // compare in one equality.
    std::map<std::string, long> counts() {
        return {{"Pacientes", liveRows(rec::Pacientes())}, {"FactCab", liveRows(rec::FactCab())},
                {"FacCue", liveRows(rec::FacCue())},       {"Ciudad", liveRows(rec::Ciudad())},
                {"Profesionales", liveRows(rec::Profesionales())}};
    }
    testing_support::TempFolder dir;
    testing_support::Station st;
    std::vector<std::string> steps;
    long rows = 0;
    // The first callback records each step label; the second counts each row read.
    ex::RecoveryProgress progress{[this](const std::string& s) { steps.push_back(s); }, [this] { ++rows; }};
};

// Of the archive's three patients, two are ours; one header and two lines are ours; the city comes
// back. Profesionales stays at 0 even though the archive carries a professional.
TEST_F(Recovery, TheTickedSetsOfThisCentreComeBackIntoAnEmptyFolder) {
    const fs::path archive = exportArchive(dir.path());
    const auto r = ex::recoverFromArchive(archive, st.folder(),
                                          ticked({ex::TickPacientes, ex::TickFacturacion, ex::TickCiudades, ex::TickMutuales}),
                                          progress);
    ASSERT_TRUE(r.done) << st.messages().last().text;
    EXPECT_EQ(counts(), (std::map<std::string, long>{
                            {"Pacientes", 2}, {"FactCab", 1}, {"FacCue", 2}, {"Ciudad", 1}, {"Profesionales", 0}}));
    // Patients and cities come before billing, and invoice headers before their lines.
    EXPECT_EQ(steps, (std::vector<std::string>{"Recuperando Información de Pacientes", "Recuperando Ciudades",
                                               "Recuperando Cabezal de Facturación", "Recuperando Cuerpo de Facturacion"}));
    // Every row read is counted, skipped ones too. 3 patients, 1 city, 2 headers and 3 lines make
    // 9, while only 6 are kept.
    EXPECT_EQ(rows, 3 + 1 + 2 + 3);
    EXPECT_EQ(r.skipped.at("Pacientes"), 1) << "the patient of centre 7 stays out";
    // The warning before the rows, then the end, each as the clerk knows it.
    const auto& said = st.messages().shown();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].text, ex::kRecoveryWarning);
    EXPECT_EQ(said[0].buttons, rt::ButtonOk);
    EXPECT_EQ(said[1].text, "Proceso Finalizado...");
    // Every field of the header comes back, the voucher numbers too.
    const auto& H = rec::FactCab();
    EXPECT_EQ(rt::clip(liveRecords(H)[0].getString(H.NROCOMPVOLUNTARIOS)), "000100000042");
    long cents = 0;
    // Summed in rounded cents so that floating error in IMPORTE cannot fail the check: 100050 +
    // 49950 = 150000.
    for (const auto& l : liveRecords(rec::FacCue())) cents += std::lround(l.getReal(rec::FacCue().IMPORTE) * 100);
    EXPECT_EQ(cents, 150000);
    EXPECT_FALSE(fs::exists(st.folder() / "TEMPAC.TPS")) << "nothing extracted into the data folder";
    EXPECT_FALSE(fs::exists(st.folder() / ".lectura")) << "the run's folder is removed";
}

TEST_F(Recovery, AFailureInTheBillingSetLeavesEveryFileAsItWas) {
    const auto& H = rec::FactCab();
    const struct {
        const char* why;
        long lineInvoice;         // the invoice of the archive's second line
        bool headerAlreadyThere;  // the live file refuses the archive's header
        std::string message;
    } cases[] = {
        {"the live file refuses a header", 1050001, true, "Error al importar cabezal de Facturación .. Error: 40"},
        {"a line whose invoice is nowhere", 1059999, false, "No se halló el cabezal de la factura 1059999"},
    };
    // n gives each case its own archive folder under dir, so the second case does not zip over the
    // first case's stage.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh station per case, with PathArchivos pointed at it, so the header added for the
        // first case is absent in the second.
        testing_support::Station own;
        GLO::PathArchivos = own.folder().string();
        // With 1050001 already live, the archive's header of the same code is refused.
        if (c.headerAlreadyThere)
            addLive(H, [&](rt::Record& r) {
                r.set(H.CODIGO, 1050001);
                r.set(H.CENTRO, kCentre);
            });
        // Taken after the pre-added header, so that header counts as part of the state to return
        // to.
        const auto before = counts();
        const fs::path archive = exportArchive(dir.path() / std::to_string(n++), c.lineInvoice);
        const auto r = ex::recoverFromArchive(archive, own.folder(), ticked({ex::TickPacientes, ex::TickFacturacion}), progress);
        EXPECT_FALSE(r.done);
        EXPECT_EQ(r.closes, c.headerAlreadyThere) << "a refused header ends the window";
        // rfind(message, 0) == 0 tests that the last message starts with the expected text.
        EXPECT_EQ(own.messages().last().text.rfind(c.message, 0), 0u) << own.messages().last().text;
        EXPECT_EQ(counts(), before) << "the patients added before the failure are undone too";
    }
}

// The cases share one station, so each case must end with no live patient and no .lectura folder
// left over from the ones before.
TEST_F(Recovery, WrongPathsAndForeignArchivesRestoreNothing) {
    const fs::path good = exportArchive(dir.path());
    // evil.zip pairs an allowed member name with a program file; damaged.zip holds a TEMPAC.TPS
    // that is plain text.
    testing_support::writeFile(dir.path() / "evil/TEMPAC.TPS", "x");
    testing_support::writeFile(dir.path() / "evil/programa.exe", "MZ");
    zipFolder(dir.path() / "evil", dir.path() / "evil.zip");
    testing_support::writeFile(dir.path() / "damaged/TEMPAC.TPS", "no es una tabla");
    zipFolder(dir.path() / "damaged", dir.path() / "damaged.zip");
    // The export whose third patient's centre no SHORT holds: none of the first two comes back either.
    ASSERT_TRUE(testing_support::alterDatabaseFile(
        dir.path() / "stage/TEMPAC.TPS",
        "UPDATE \"" + rec::TEMPacientes().decl().table + "\" SET CODIGOCENTRO = 70000 WHERE _pos = 3"));
    // This alters the stage that exportArchive left behind for good, so it relies on that call
    // running first. 70000 lies outside the -32768 to 32767 range the refusal names.
    zipFolder(dir.path() / "stage", dir.path() / "unfit.zip");
    const struct {
        const char* why;
        fs::path archive, target;
        std::string message;
    } cases[] = {
        {"no archive", dir.path() / "falta.53", st.folder(), "La carpeta o archivo especificado NO existe..."},
        {"no target folder", good, dir.path() / "falta", "La carpeta destino no existe..."},
        {"a member no export carries", dir.path() / "evil.zip", st.folder(),
         "El archivo de exportación no se procesó: " + (dir.path() / "evil.zip").string() +
             ": miembro no permitido: programa.exe"},
        {"a member that is no table", dir.path() / "damaged.zip", st.folder(),
         "El archivo de exportación no se procesó: " + (dir.path() / "damaged.zip").string() +
             ": TEMPAC.TPS: no es una base de datos legible"},
        {"a file that is no archive", dir.path() / "evil/TEMPAC.TPS", st.folder(),
         "El archivo de exportación no se procesó: " + (dir.path() / "evil/TEMPAC.TPS").string()},
        {"a value its field cannot hold", dir.path() / "unfit.zip", st.folder(),
         "El archivo de exportación no se procesó: " + (dir.path() / "unfit.zip").string() +
             ": TEMPAC.TPS, fila 3, campo CODIGOCENTRO: número fuera de rango (-32768 a 32767): 70000"},
    };
    // Every case ticks only the patients, so the live patient count is the one row count to check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto r = ex::recoverFromArchive(c.archive, c.target, ticked({ex::TickPacientes}), progress);
        EXPECT_FALSE(r.done);
        EXPECT_EQ(st.messages().last().text.rfind(c.message, 0), 0u) << st.messages().last().text;
        EXPECT_EQ(liveRows(rec::Pacientes()), 0);
        EXPECT_FALSE(fs::exists(st.folder() / ".lectura")) << "nothing extracted stays behind";
    }
}

// Archives made to hold a station up: a patient table that is the sender's SQL, and a
// member of zeros that unfolds a thousand times. Each is refused at once, naming the
// archive and why, before a row is read or anything written.
TEST_F(Recovery, MembersThatAreNoPlainTableOrUnfoldBeyondDataAreRefusedAtOnce) {
    // One case per makeup from hostileMakeups, plus one member made of zeros.
    struct Case {
        std::string why;
        std::string sql;      // done to the patients' member; empty: the member is zeros
        std::string refusal;  // after "<archive>: TEMPAC.TPS"
    };
    std::vector<Case> cases;
    // Each refusal gets ": " in front so it follows "TEMPAC.TPS" in the message.
    for (const auto& m : hostileMakeups(rec::TEMPacientes())) cases.push_back({m.why, m.sql, ": " + m.refusal});
    // 600u << 20 is 629145600 bytes of zeros. The expected refusal text is about how far the
    // member unfolds beyond what it occupies.
    cases.push_back({"600 MB of zeros in 600 KB", "", " veces lo que ocupa: ningún archivo de datos se comprime tanto"});
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // n++ gives each case its own folder, so one case's stage or archive never becomes
        // another's.
        const fs::path here = dir.path() / std::to_string(n++);
        fs::path archive = here / "43105.53";
        if (c.sql.empty()) {
            fs::create_directories(here);
            testing_support::zipOfZeros(archive, "TEMPAC.TPS", 600u << 20);
        } else {
            // exportArchive writes the stage, the SQL alters its patient table, and zipping again
            // replaces the archive with the altered member.
            archive = exportArchive(here);
            ASSERT_TRUE(testing_support::alterDatabaseFile(here / "stage/TEMPAC.TPS", c.sql));
            zipFolder(here / "stage", archive);
        }
        // The data folder's file list before the run, so the check after can prove nothing was
        // written.
        const auto before = filesUnder(st.folder());
        // The recovery runs inside boundedRun, whose result is checked for presence before use.
        // The lambda gives "restored" on success, otherwise the last message shown.
        const auto said = boundedRun(st.folder(), [&] {
            const auto r = ex::recoverFromArchive(archive, st.folder(), ticked({ex::TickPacientes}), progress);
            return r.done ? std::string("restored") : st.messages().last().text;
        });
        ASSERT_TRUE(said) << "the recovery never ended, or died";
        // The message must start with the archive and member name and contain the case's refusal
        // somewhere after that.
        EXPECT_EQ(said->rfind("El archivo de exportación no se procesó: " + archive.string() + ": TEMPAC.TPS", 0), 0u)
            << *said;
        EXPECT_NE(said->find(c.refusal), std::string::npos) << *said;
        EXPECT_EQ(filesUnder(st.folder()), before) << "nothing written into the data folder";
        EXPECT_EQ(liveRows(rec::Pacientes()), 0);
    }
}

}  // namespace
