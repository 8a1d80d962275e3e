// The patient transfer: a patient with his clinical files sent by one centre and taken in
// by another; archives that are not what they claim, and imports that fail half-way,
// leave the receiving centre's files as they were.
#include "factura/exports/patient_transfer.h"

#include <gtest/gtest.h>

#include "records/globals.h"
#include "runtime/errors.h"
#include "records/temp_copies.h"
#include "runtime/archive/zip.h"
#include "runtime/values/fixed_string.h"
#include "support/station.h"
#include "support/temp_folder.h"
#include "transfer_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace ex = factura::exports;
using namespace transfer_testing;

// The two centre codes of these tests; station() stores one of them as the running centre, so the
// same process acts first as sender, then as receiver.
constexpr short kSender = 105;
constexpr short kReceiver = 7;
// The coverage that identity() puts on every row here, so that the rows of one patient match
// across the patient and clinical files.
constexpr int kCoverage = 43;

// Points the globals at a new station: its centre code and its folder as the path of the files;
// each test calls it right after making a Station and before it adds any row or runs an export or
// import.
void station(testing_support::Station& st, short centre) {
    GLO::Cuenta = centre;
    GLO::PathArchivos = st.folder().string();
}

// Adds one live patient under kCoverage, with fields that the first test expects the receiver
// either to reset (authorisation, state, CAMPO10, CAMPO141, declaring doctor) or to keep (name,
// document number).
void patient(long affiliate, const char* letter, short centre, const char* name) {
    const auto& P = rec::Pacientes();
    addLive(P, [&](rt::Record& r) {
        identity(r, kCoverage, affiliate, letter);
        r.set(P.CODIGOCENTRO, centre);
        r.set(P.NOMBRE, name);
        r.set(P.CODIGOAUTORIZACION, "ALTA-9");
        r.set(P.ESTADO, 2);
        r.set(P.CAMPO10, 1);
        r.set(P.CAMPO141, 80000);
        r.set(P.MEDICODECLARA, 4321);
        r.set(P.NRODOC, "20111222");
    });
}

// One field's clipped text over all the rows, so a test can compare whole lists, e.g. {"YA ESTA"}
// when the receiver's only patient is left.
std::vector<std::string> clipped(const std::vector<rt::Record>& rows, rt::Fld f) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.emplace_back(rt::clip(r.getString(f)));
    return out;
}

// The sender: a patient with a history of two texts, a laboratory report and an
// echography, but no psychological report; another patient beside him.
fs::path sendPatient(const fs::path& keep, std::vector<std::string>& members,
                     std::vector<rt::RecordedMessage>& shown) {
    // This station ends with the function, so the archive is copied into the caller's `keep`
    // folder and that copy is returned for the import, which runs under a new station.
    testing_support::Station st;
    station(st, kSender);
    patient(111, "A", kSender, "ALVAREZ ANA");
    // A second patient of the sender that is not chosen; the receiver must end up with exactly one
    // imported patient.
    patient(222, "B", kSender, "BENITEZ BRUNO");
    const auto& H = rec::HClinicas();
    // INFORME arrives at the receiver but INFORME2 arrives empty, and CODPRESTADOR arrives as 0.
    addLive(H, [&](rt::Record& r) {
        identity(r, kCoverage, 111, "A");
        r.set(H.CODCENTRO, kSender);
        r.set(H.CODPRESTADOR, 9);
        r.set(H.INFORME, "PRIMERA CONSULTA");
        r.set(H.INFORME2, "NO VIAJA");
    });
    const auto& L = rec::PacLab();
    addLive(L, [&](rt::Record& r) {
        identity(r, kCoverage, 111, "A");
        r.set(L.CODIGOCENTRO, kSender);
        r.set(L.CODPRESTADOR, 9);
        // The receiver must read back this same decimal.
        r.set(L.CREATININA, rt::Decimal::fromUnits(812, 2));
    });
    const auto& E = rec::Ecografia();
    addLive(E, [&](rt::Record& r) {
        identity(r, kCoverage, 111, "A");
        r.set(E.CODIGOCENTRO, kSender);
        r.set(E.RESPONSABLE, 9);
        r.set(E.INFORME, "RIÑONES PEQUEÑOS");
    });
    ex::Identity id;
    id.coverage = kCoverage;
    id.affiliate = rt::Decimal(111);
    id.letter = "A";
    ex::TransferChoice choice;
    // All four kinds are asked for but no psychological row exists, so the export shows a notice
    // for it and writes no member for it: four members in all, the patient file plus three.
    choice.history = choice.psychological = choice.laboratory = choice.echography = true;
    // One Yes is queued for the question the export asks; every message it shows is handed back in
    // `shown`.
    st.messages().answer(rt::ButtonYes);
    members = ex::exportTransfer(id, choice);
    shown = st.messages().shown();
    // EXPV followed by the sender's code, here EXPV105, is the export's working folder, and it
    // must be left empty.
    EXPECT_TRUE(fs::is_empty(st.folder() / ("EXPV" + std::to_string(kSender)))) << "the run's folder is removed";
    const fs::path sent = keep / "recibido.v00";
    fs::copy_file(ex::transferArchivePath(), sent);
    return sent;
}

TEST(PatientTransfer, APatientTravelsToAnotherCentreWithTheChosenFiles) {
    testing_support::TempFolder keep;
    std::vector<std::string> members;
    std::vector<rt::RecordedMessage> sent;
    const fs::path archive = sendPatient(keep.path(), members, sent);
    // The patient member comes first, then history, laboratory and echography, and there is no
    // psychological member.
    EXPECT_EQ(members, (std::vector<std::string>{"TEMPAC.TPS", "TEMPHC.TPS", "TEMLAB.TPS", "TEMPECOS.TPS"}));
    std::vector<std::string> texts;
    for (const auto& m : sent) texts.push_back(m.text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "NO se halló registro de Informe Psicológico del Paciente...NO se transferirán datos");
    EXPECT_NE(texts[2].find("de nombre: DatosPac.V00"), std::string::npos);

    testing_support::Station st;
    station(st, kReceiver);
    // The receiver already has a patient of its own, so the imported one is the second live row,
    // patients[1].
    patient(999, "Z", kReceiver, "ZAPATA ZOE");
    st.messages().answer(rt::ButtonYes);
    // The Yes queued above answers askTransferPatient for the archive's one patient.
    const auto outcome = ex::importTransfer(archive, ex::askTransferPatient);
    ASSERT_EQ(outcome.kind, ex::ImportOutcome::Done);
    EXPECT_EQ(outcome.patients, 1);
    // Three clinical rows: the history, the laboratory report and the echography.
    EXPECT_EQ(outcome.clinical, 3);
    // The question, the end and the reminder, as the clerk knows them.
    const auto& said = st.messages().shown();
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[1].text, "PROCESO DE ACTUALIZACIÓN FINALIZADO");
    // rfind(text, 0) == 0 tests that the message starts with the text; the reminder goes on after
    // the '|'.
    EXPECT_EQ(said[2].text.rfind("Recuerde que los datos provienen de otro|", 0), 0u);

    const auto& P = rec::Pacientes();
    const auto patients = liveRecords(P);
    ASSERT_EQ(patients.size(), 2u);
    const rt::Record& p = patients[1];
    EXPECT_EQ(rt::clip(p.getString(P.NOMBRE)), "ALVAREZ ANA");
    EXPECT_EQ(p.getLong(P.CODIGOCENTRO), kReceiver);
    // The import rewrites the sender's values: ESTADO 2 becomes 1, CAMPO10 1 becomes 4, and
    // CAMPO141 and MEDICODECLARA become 0.
    EXPECT_EQ(p.getLong(P.ESTADO), 1);
    EXPECT_EQ(p.getLong(P.CAMPO10), 4);
    EXPECT_EQ(p.getLong(P.CAMPO141), 0);
    EXPECT_EQ(p.getLong(P.MEDICODECLARA), 0);
    EXPECT_EQ(rt::clip(p.getString(P.CODIGOAUTORIZACION)), "") << "the sender's admission stays behind";
    EXPECT_EQ(rt::clip(p.getString(P.NRODOC)), "20111222");

    const auto& H = rec::HClinicas();
    const auto histories = liveRecords(H);
    ASSERT_EQ(histories.size(), 1u);
    EXPECT_EQ(histories[0].getLong(H.CODCENTRO), kReceiver);
    EXPECT_EQ(histories[0].getLong(H.CODPRESTADOR), 0);
    EXPECT_EQ(rt::clip(histories[0].getString(H.INFORME)), "PRIMERA CONSULTA");
    EXPECT_EQ(rt::clip(histories[0].getString(H.INFORME2)), "");
    const auto& L = rec::PacLab();
    const auto labs = liveRecords(L);
    ASSERT_EQ(labs.size(), 1u);
    EXPECT_EQ(labs[0].getLong(L.CODPRESTADOR), 0);
    EXPECT_EQ(labs[0].getDecimal(L.CREATININA), rt::Decimal::fromUnits(812, 2));
    const auto& E = rec::Ecografia();
    EXPECT_EQ(clipped(liveRecords(E), E.INFORME), (std::vector<std::string>{"RIÑONES PEQUEÑOS"}));
    EXPECT_EQ(liveRecords(E)[0].getLong(E.RESPONSABLE), 0);
    // IMP_DAT is the station folder that the import extracts into; it must be empty once the
    // import is done.
    EXPECT_TRUE(fs::is_empty(st.folder() / "IMP_DAT")) << "nothing extracted stays behind";
}

TEST(PatientTransfer, TheExportNeedsAPatientOfThisCentreAndAYes) {
    testing_support::Station st;
    station(st, kSender);
    patient(333, "C", kReceiver, "CABRERA CARLA");  // another centre's patient
    // An affiliate of 0 means no patient is chosen. An answer of 0 queues nothing, because the
    // export stops before it asks. A null message means the only new message must be the question.
    const struct {
        const char* why;
        long affiliate;
        int answer;
        const char* message;
    } cases[] = {
        {"no patient chosen", 0, 0, "Especifique sobre que paciente desea generar archivo de transferencia..."},
        {"the question answered No", 333, rt::ButtonNo, nullptr},
        {"a patient of another centre", 333, rt::ButtonYes, "Error al localizar Paciente...El Proceso abortará"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto before = st.messages().shown().size();
        if (c.answer) st.messages().answer(c.answer);
        ex::Identity id;
        id.coverage = kCoverage;
        id.affiliate = rt::Decimal(c.affiliate);
        id.letter = "C";
        id.centre = kReceiver;
        // An empty choice: each case must stop before the choice matters, with no members returned
        // and no archive left.
        EXPECT_TRUE(ex::exportTransfer(id, {}).empty());
        EXPECT_FALSE(fs::exists(ex::transferArchivePath()));
        if (c.message) EXPECT_EQ(st.messages().last().text, c.message);
        else EXPECT_EQ(st.messages().shown().size(), before + 1) << "only the question";
    }
}

// Archives that are refused, and imports that stop: the receiver's files stay as they were.
TEST(PatientTransfer, AnImportThatIsRefusedOrStopsAddsNothing) {
    testing_support::TempFolder dir;
    const auto& TP = rec::TEMPacientes();
    const auto& TH = rec::TEMPHClinicas();
    // Makes a Fill for one row of the transfer's patient table, under kCoverage, letter A and the
    // sender's centre.
    const auto pac = [&](long affiliate, const char* name) -> Fill {
        return [=, &TP](rt::Record& r) {
            identity(r, kCoverage, affiliate, "A");
            r.set(TP.CODIGOCENTRO, kSender);
            r.set(TP.NOMBRE, name);
        };
    };
    // One history row for 111 A, the patient that the cases which carry a history add first.
    const Fill history = [&](rt::Record& r) {
        identity(r, kCoverage, 111, "A");
        r.set(TH.INFORME, "TEXTO");
    };
    const struct {
        const char* why;
        // Writes the archive's files into the stage folder; a case with no build gives the import
        // an empty path (the "no file" case).
        std::function<void(const fs::path& stage)> build;  // the archive's files
        // Queued in order, one for each patient question that askTransferPatient asks.
        std::vector<int> answers;
        ex::ImportOutcome::Kind kind;
        std::string message;  // the start of the last message
    } cases[] = {
        {"a No for the second patient undoes the first",
         [&](const fs::path& s) { writeMember(TP, s / "TEMPAC.TPS", {pac(111, "UNO"), pac(112, "DOS")}); },
         {rt::ButtonYes, rt::ButtonNo}, ex::ImportOutcome::Cancelled, "A continuación se transferirán"},
        {"a patient already here stops the import after another was added",
         [&](const fs::path& s) {
             // 999 A is the patient the receiver already has (added in the loop), so the second
             // add collides after 111 A was added.
             writeMember(TP, s / "TEMPAC.TPS", {pac(111, "UNO"), pac(999, "YA ESTA")});
             writeMember(TH, s / "TEMPHC.TPS", {history});
         },
         {rt::ButtonYes, rt::ButtonYes}, ex::ImportOutcome::Failed, "Error al Actualizar Paciente Pacientes ...40"},
        {"an archive without patients",
         [&](const fs::path& s) { writeMember(TH, s / "TEMPHC.TPS", {history}); }, {}, ex::ImportOutcome::Refused,
         "El archivo indicado no contiene datos de pacientes"},
        {"a member climbing out of the folder",
         [&](const fs::path& s) { writeMember(TP, s / "TEMPAC.TPS", {pac(111, "UNO")}); }, {},
         ex::ImportOutcome::Refused, "El archivo de transferencia no se importó: "},
        {"a member that is no table of the transfer",
         [&](const fs::path& s) {
             writeMember(TP, s / "TEMPAC.TPS", {pac(111, "UNO")});
             // An extra member beside a valid patient table; its name is not one of the transfer's
             // tables, so the archive is refused.
             testing_support::writeFile(s / "Winrar.exe", "MZ");
         },
         {}, ex::ImportOutcome::Refused, "El archivo de transferencia no se importó: "},
        {"a file that is not an archive", [&](const fs::path& s) { testing_support::writeFile(s / "x", "x"); }, {},
         ex::ImportOutcome::Refused, "El archivo de transferencia no se importó: "},
        {"no file", {}, {}, ex::ImportOutcome::Refused, "No se ha hallado el archivo de importación"},
    };
    // Numbers each case's stage folder and archive so that no two cases share files.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        testing_support::Station st;
        station(st, kReceiver);
        // Each case starts from a new station holding one receiver patient, 999 A "YA ESTA", who
        // must be the only live patient at the end.
        patient(999, "A", kReceiver, "YA ESTA");
        const fs::path stage = dir.path() / ("stage" + std::to_string(n));
        const fs::path archive = dir.path() / ("a" + std::to_string(n++) + ".v00");
        if (c.build) {
            c.build(stage);
            // Two archives that zipFolder cannot make: the non-archive file is copied as it is,
            // and the climbing member is zipped from stage/sub under the name "../TEMPAC.TPS", a
            // name that leads up out of the extraction folder.
            if (std::string(c.why) == "a file that is not an archive") {
                fs::copy_file(stage / "x", archive);
            } else if (std::string(c.why) == "a member climbing out of the folder") {
                fs::create_directories(stage / "sub");
                ASSERT_TRUE(rt::archive::createZip(archive, stage / "sub", {"../TEMPAC.TPS"}));
            } else {
                zipFolder(stage, archive);
            }
        }
        for (int a : c.answers) st.messages().answer(a);
        // With no build, an empty path is passed.
        const auto outcome = ex::importTransfer(c.build ? archive : fs::path(), ex::askTransferPatient);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(st.messages().last().text.rfind(c.message, 0), 0u) << st.messages().last().text;
        EXPECT_EQ(clipped(liveRecords(rec::Pacientes()), rec::Pacientes().NOMBRE), (std::vector<std::string>{"YA ESTA"}));
        EXPECT_EQ(liveRows(rec::HClinicas()), 0);
        // Where a member named "../TEMPAC.TPS" would land if it were extracted one level up from
        // IMP_DAT.
        EXPECT_FALSE(fs::exists(st.folder() / "TEMPAC.TPS"));
        EXPECT_FALSE(fs::exists(dir.path() / "TEMPAC.TPS")) << "nothing written outside the private folder";
        EXPECT_TRUE(!fs::exists(st.folder() / "IMP_DAT") || fs::is_empty(st.folder() / "IMP_DAT"));
    }
}

// A write refused half-way through the clinical files: the patient added before it and
// the rows of the other files go too.
TEST(PatientTransfer, AFailedClinicalWriteUndoesTheWholeImport) {
    testing_support::TempFolder keep;
    std::vector<std::string> members;
    std::vector<rt::RecordedMessage> sent;
    const fs::path archive = sendPatient(keep.path(), members, sent);
    testing_support::Station st;
    station(st, kReceiver);
    // Makes a write to HClinicas fail with AccessDenied, after the patient and laboratory rows
    // have already gone in.
    st.storage().failWrite("HClinicas", 1, rt::AccessDenied);
    st.messages().answer(rt::ButtonYes);
    const auto outcome = ex::importTransfer(archive, ex::askTransferPatient);
    EXPECT_EQ(outcome.kind, ex::ImportOutcome::Failed);
    // The message ends with the failing error's code.
    EXPECT_EQ(st.messages().last().text, "Error al actualizar H.C ..." + std::to_string(rt::AccessDenied));
    // The receiver had no patients before, so every count must return to zero.
    EXPECT_EQ(liveRows(rec::Pacientes()), 0);
    EXPECT_EQ(liveRows(rec::PacLab()), 0) << "the laboratory row added before the failure is undone";
    EXPECT_EQ(liveRows(rec::HClinicas()), 0);
}

TEST(PatientTransfer, ClinicalRowsGoOnlyWithAPatientTheArchiveBrought) {
    testing_support::TempFolder dir;
    testing_support::Station st;
    station(st, kReceiver);
    const auto& TP = rec::TEMPacientes();
    const auto& TL = rec::TEMLab();
    // A patient row with no centre set; the lab row imported for it must still take the receiver's
    // centre.
    writeMember(TP, dir.path() / "s/TEMPAC.TPS", {[&](rt::Record& r) {
                    identity(r, kCoverage, 111, "A");
                    r.set(TP.NOMBRE, "UNO");
                }});
    writeMember(TL, dir.path() / "s/TEMLAB.TPS",
                {[&](rt::Record& r) { identity(r, kCoverage, 111, "A"); }, [&](rt::Record& r) { identity(r, kCoverage, 555, "A"); }});
    zipFolder(dir.path() / "s", dir.path() / "a.v00");
    st.messages().answer(rt::ButtonYes);
    const auto outcome = ex::importTransfer(dir.path() / "a.v00", ex::askTransferPatient);
    ASSERT_EQ(outcome.kind, ex::ImportOutcome::Done);
    EXPECT_EQ(outcome.clinical, 1);
    EXPECT_EQ(outcome.passedOver, 1);
    // The row left out is told, after the end's own text.
    const auto& said = st.messages().shown();
    ASSERT_GE(said.size(), 2u);
    // The end's text and the count of rows left out are shown as one message joined by '|', the
    // second-to-last one shown.
    EXPECT_EQ(said[said.size() - 2].text,
              "PROCESO DE ACTUALIZACIÓN FINALIZADO|Registros clínicos sin paciente en el archivo (no incorporados): 1");
    const auto labs = liveRecords(rec::PacLab());
    ASSERT_EQ(labs.size(), 1u);
    EXPECT_EQ(labs[0].getDecimal(rec::PacLab().NROAFILIADO), rt::Decimal(111));
    EXPECT_EQ(labs[0].getLong(rec::PacLab().CODIGOCENTRO), kReceiver);
}

}  // namespace
