// Whole-centre steps: the purge of a centre's patients or invoices ("ABORTAR" keeps
// everything, "CONFIRMAR" deletes and counts), and the copy of a centre to another code
// and back.
#include <gtest/gtest.h>

#include "factura/admin/centre_copy.h"
#include "factura/admin/centre_purge.h"
#include "factura/support/billing_folder.h"
#include "records/centros.h"
#include "records/ecografia.h"
#include "records/hclinicas.h"
#include "records/inf_amb.h"
#include "records/inf_sico.h"
#include "records/pac_lab.h"
#include "records/pac_relevamientos.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/decimal.h"
#include "runtime/window/end_window.h"

namespace {

using namespace factura::admin;

// The fixture builds two centres. Centre 12 has active ARIAS (101), discharged BENITEZ (102), two
// lab rows for 101, and invoice 1201 with two lines. Centre 14 has CASTRO (201) and invoice 1401
// with one line.
class CentreData : public testing_support::BillingFolder {
protected:
    const rec::PacientesFile& P = rec::Pacientes();
    const rec::PacLabFile& LAB = rec::PacLab();
    bool backedUp = false;
    // This `confirm` answer returns the confirming word whatever the prompt.
    Typed confirm = [](const std::string&) { return std::string(kConfirmWord); };

    void SetUp() override {
        for (const rt::FileDef* d : std::initializer_list<const rt::FileDef*>{&P, &rec::Centros()}) open.take(file(*d));
        for (const auto& [def, centreField] : clinicalFiles()) open.take(file(*def));
        centre(12, "CENTRO SUR");
        centre(14, "CENTRO NORTE");
        patient(12, 101, "ARIAS", 1, "20-1-1");
        patient(12, 102, "BENITEZ", 2, "20-2-2");  // discharged: stays behind
        patient(14, 201, "CASTRO", 1, "20-3-3");
        lab(12, 101, 3);
        lab(12, 101, 4);
        // Invoice 1201 plus its two lines gives centre 12 three invoice rows, which is the 3 that
        // the purge test counts.
        ASSERT_EQ(header(1201, 12, 27, 150), 0);
        ASSERT_EQ(line(1201, 100), 0);
        // centreOfLine stamps the centre on the FacCue buffer and rewrites it, so it must follow
        // the line() call whose line it marks.
        centreOfLine(12);
        ASSERT_EQ(line(1201, 50), 0);
        centreOfLine(12);
        ASSERT_EQ(header(1401, 14, 27, 70), 0);
        ASSERT_EQ(line(1401, 70), 0);
        centreOfLine(14);
    }
    void centre(short code, const char* name) {
        const auto& C = rec::Centros();
        auto& f = file(C);
        f.rec().clear();
        f.rec().set(C.CODIGOCENTRO, code);
        f.rec().set(C.NOMBREEST, name);
        ASSERT_EQ(f.add(), 0);
    }
    void patient(short centre, long affiliate, const char* name, int state, const char* cuit) {
        auto& f = file(P);
        f.rec().clear();
        // Every patient is under coverage 27. State 1 is active and state 2 discharged, as the
        // comment on BENITEZ says.
        f.rec().set(P.CODIGOMUTUAL, 27);
        f.rec().set(P.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(P.CODIGOCENTRO, centre);
        f.rec().set(P.NOMBRE, name);
        f.rec().set(P.ESTADO, state);
        f.rec().set(P.CUIL, cuit);
        ASSERT_EQ(f.add(), 0);
    }
    void lab(short centre, long affiliate, int month) {
        auto& f = file(LAB);
        f.rec().clear();
        f.rec().set(LAB.CODIGOMUTUAL, 27);
        f.rec().set(LAB.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(LAB.CODIGOCENTRO, centre);
        // Each lab row's date is 80000 plus the month, so the two rows for 101 fall on different
        // dates.
        f.rec().set(LAB.FECHA, 80000 + month);
        ASSERT_EQ(f.add(), 0);
    }
    // This works on whatever row is currently in the FacCue buffer, so it relies on line() leaving
    // the just-added row there.
    void centreOfLine(short centre) {
        auto& l = file(rec::FacCue());
        l.rec().set(rec::FacCue().CENTRO, centre);
        ASSERT_EQ(l.put(), 0);
    }
    // The six clinical files, each with the name of its centre field.
    static std::vector<std::pair<const rt::FileDef*, const char*>> clinicalFiles() {
        return {{&rec::PacLab(), "CODIGOCENTRO"},  {&rec::PacRelevamientos(), "CODIGOCENTRO"},
                {&rec::HClinicas(), "CODCENTRO"},  {&rec::InfAmb(), "CODIGOCENTRO"},
                {&rec::InfSico(), "CODIGOCENTRO"}, {&rec::Ecografia(), "CODIGOCENTRO"}};
    }
    // Fields are found by name, so one helper can fill all six clinical files, whose field sets
    // are declared separately.
    static rt::Fld field(const rt::FileDef& def, const char* name) {
        return def.decl().fld(def.decl().findField(name));
    }
    // A row of the patient in every clinical file, dated `day`.
    void clinical(short centre, long affiliate, long day) {
        for (const auto& [def, centreField] : clinicalFiles()) {
            auto& f = file(*def);
            f.rec().clear();
            f.rec().set(field(*def, "CODIGOMUTUAL"), 27);
            f.rec().set(field(*def, "NROAFILIADO"), rt::Decimal(affiliate));
            // The centre goes into each file's own centre field, which is CODCENTRO in HClinicas
            // and CODIGOCENTRO in the rest.
            f.rec().set(field(*def, centreField), centre);
            f.rec().set(field(*def, "FECHA"), day);
            ASSERT_EQ(f.add(), 0) << def->name();
        }
    }
    // The rows of the centre in each clinical file, in the order above.
    std::vector<long> clinicalRows(short centre) {
        std::vector<long> counts;
        for (const auto& [def, centreField] : clinicalFiles())
            counts.push_back(rowsOf(*def, field(*def, centreField), centre));
        return counts;
    }
    // The rows of a file whose centre field holds `centre`.
    long rowsOf(const rt::FileDef& def, rt::Fld centreField, short centre) {
        long n = 0;
        rt::FileCursor c(file(def));
        c.setOrder();
        while (c.next() == 0) n += c.rec().getLong(centreField) == centre;
        return n;
    }
    std::string cuitOf(short centre, long affiliate) {
        rt::FileCursor c(file(P));
        c.rec().clear();
        c.rec().set(P.CODIGOMUTUAL, 27);
        c.rec().set(P.NROAFILIADO, rt::Decimal(affiliate));
        c.rec().set(P.CODIGOCENTRO, centre);
        // When no patient of coverage 27 has this number in this centre, the result is "missing"
        // rather than a CUIT.
        if (c.get(P.KeyMutualAfi) != 0) return "missing";
        return std::string(c.rec().getString(P.CUIL));
    }
    // The answers give `word` to every prompt. The backup always succeeds and sets backedUp. The
    // progress counts are kept only when a vector is passed.
    PurgeAsk answering(const char* word, std::vector<long>* counts = nullptr) {
        PurgeAsk a;
        a.typed = [word](const std::string&) { return std::string(word); };
        a.backup = [this] { return backedUp = true; };
        a.counted = [counts](long n) {
            if (counts) counts->push_back(n);
        };
        return a;
    }
};

TEST_F(CentreData, AbortarKeepsEveryInvoiceAndConfirmarDeletesAndCountsThem) {
    // ABORTAR deletes nothing and returns 0, yet backedUp is still set, because the backup runs
    // before the word is asked.
    EXPECT_EQ(purgeCentre(PurgeKind::Invoices, 12, answering(kAbortWord)), 0);
    EXPECT_TRUE(backedUp) << "the backup comes first, whatever the answer";
    EXPECT_EQ(station.messages().last().text, kPurgeAborted);
    EXPECT_EQ(rowsOf(rec::FacCue(), rec::FacCue().CENTRO, 12), 2);
    EXPECT_EQ(rowsOf(rec::FactCab(), rec::FactCab().CENTRO, 12), 1);

    std::vector<long> counts;
    // Three rows go: header 1201 and its two lines. `counts` receives the running total after each
    // deletion, giving 1, 2, 3.
    EXPECT_EQ(purgeCentre(PurgeKind::Invoices, 12, answering(kConfirmWord, &counts)), 3);
    EXPECT_EQ(counts, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(station.messages().last().text, kPurgeDone);
    EXPECT_EQ(rowsOf(rec::FacCue(), rec::FacCue().CENTRO, 12), 0);
    EXPECT_EQ(rowsOf(rec::FactCab(), rec::FactCab().CENTRO, 12), 0);
    EXPECT_EQ(rowsOf(rec::FactCab(), rec::FactCab().CENTRO, 14), 1) << "another centre's invoices stay";
    EXPECT_EQ(rowsOf(P, P.CODIGOCENTRO, 12), 2) << "an invoice purge leaves the patients";

    // Purging again finds nothing left, so it returns 0 and says so.
    EXPECT_EQ(purgeCentre(PurgeKind::Invoices, 12, answering(kConfirmWord)), 0);
    EXPECT_EQ(station.messages().last().text, kPurgeNothing);
}

TEST_F(CentreData, APatientPurgeTakesTheClinicalRowsAndLeavesTheInvoices) {
    // A Yes is queued for the patient purge's extra question, one before each call.
    station.messages().answer(rt::ButtonYes);
    // The word must match exactly; lowercase "confirmar" is treated as a refusal.
    EXPECT_EQ(purgeCentre(PurgeKind::Patients, 12, answering("confirmar")), 0) << "only the word itself confirms";
    EXPECT_EQ(rowsOf(P, P.CODIGOCENTRO, 12), 2);
    station.messages().answer(rt::ButtonYes);
    // Four rows go: both of centre 12's patients, discharged ones included, and 101's two lab
    // rows.
    EXPECT_EQ(purgeCentre(PurgeKind::Patients, 12, answering(kConfirmWord)), 4);
    EXPECT_EQ(rowsOf(P, P.CODIGOCENTRO, 12), 0);
    EXPECT_EQ(rowsOf(LAB, LAB.CODIGOCENTRO, 12), 0);
    EXPECT_EQ(rowsOf(P, P.CODIGOCENTRO, 14), 1);
    EXPECT_EQ(rowsOf(rec::FacCue(), rec::FacCue().CENTRO, 12), 2);
}

TEST_F(CentreData, CentreZeroAndAFailedBackupDeleteNothing) {
    // Centre 0 is refused before any backup is attempted, so backedUp stays false.
    EXPECT_EQ(purgeCentre(PurgeKind::Invoices, 0, answering(kConfirmWord)), 0);
    EXPECT_EQ(station.messages().last().text, kNoCentre);
    EXPECT_FALSE(backedUp);
    PurgeAsk noBackup = answering(kConfirmWord);
    // A backup that reports failure stops the purge before anything is deleted, even though the
    // word confirms.
    noBackup.backup = [] { return false; };
    EXPECT_EQ(purgeCentre(PurgeKind::Invoices, 12, noBackup), 0);
    EXPECT_EQ(station.messages().last().text, kNoBackup);
    EXPECT_EQ(rowsOf(rec::FacCue(), rec::FacCue().CENTRO, 12), 2);
}

TEST_F(CentreData, AFailedDeleteRollsTheWholePurgeBack) {
    // With a write to FactCab failing, the purge throws EndWindow, and the line deletions made
    // before it are undone.
    station.storage().failWrite("FactCab", 1, rt::AccessDenied);
    EXPECT_THROW(purgeCentre(PurgeKind::Invoices, 12, answering(kConfirmWord)), rt::EndWindow);
    EXPECT_EQ(rowsOf(rec::FacCue(), rec::FacCue().CENTRO, 12), 2) << "the lines deleted before come back";
}

TEST_F(CentreData, ACopyKeepsTheSourceAndItsCuitsAndGoesBackAndForthWithoutDoubling) {
    clinical(12, 101, 90001);
    clinical(14, 201, 90002);
    clinical(12, 102, 90003);  // the discharged patient's rows stay behind with him
    auto backup = [this] { return backedUp = true; };
    // Copying a centre onto itself returns copied -1, before any backup.
    EXPECT_EQ(copyCentre(12, 12, confirm, backup).copied, -1);
    EXPECT_EQ(station.messages().last().text, kSameCentre);
    EXPECT_FALSE(backedUp);

    const Typed abort = [](const std::string&) { return std::string(kAbortWord); };
    // Without confirmation the copy also returns -1, and no patient appears in centre 14.
    EXPECT_EQ(copyCentre(12, 14, abort, backup).copied, -1);
    EXPECT_EQ(cuitOf(14, 101), "missing") << "not confirmed, nothing copied";
    const std::vector<long> source = clinicalRows(12);
    // For centre 12, PacLab holds 4 rows: two from SetUp plus one each for 101 and 102. The other
    // files hold 2 each.
    EXPECT_EQ(source, (std::vector<long>{4, 2, 2, 2, 2, 2}));

    // Twice in a row: the second copy overwrites the patient and adds no record.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        // Only ARIAS is copied (copied 1), since BENITEZ is discharged.
        const CentreCopy copy = copyCentre(12, 14, confirm, backup);
        EXPECT_EQ(copy.copied, 1) << station.messages().last().text;
        EXPECT_TRUE(copy.notCopied.empty());
        EXPECT_EQ(copyOutcome(copy), "PROCESO FINALIZADO");
        EXPECT_TRUE(backedUp);
        EXPECT_EQ(cuitOf(12, 101), "20-1-1") << "the source keeps its CUIT";
        EXPECT_EQ(cuitOf(14, 101), "20-1-1");
        EXPECT_EQ(cuitOf(14, 102), "missing") << "a discharged patient is not copied";
        EXPECT_EQ(clinicalRows(12), source);
        // Centre 14 holds 201's single row per file plus 101's rows, that is 3 lab rows and 1 in
        // each other file, giving {4,2,2,2,2,2}. The second pass leaves these counts unchanged.
        EXPECT_EQ(clinicalRows(14), (std::vector<long>{4, 2, 2, 2, 2, 2})) << "101's rows joined 201's";
    }

    // And back, twice: the source's patient is overwritten, only 201 and his rows come.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        // Centre 14 now holds CASTRO and the copied ARIAS, hence copied 2. Only 201's rows are new
        // to centre 12, so PacLab goes from 4 to 5 and each other file from 2 to 3, and both
        // passes leave the same counts.
        EXPECT_EQ(copyCentre(14, 12, confirm, backup).copied, 2);
        EXPECT_EQ(cuitOf(12, 201), "20-3-3");
        EXPECT_EQ(rowsOf(P, P.CODIGOCENTRO, 12), 3);
        EXPECT_EQ(clinicalRows(12), (std::vector<long>{5, 3, 3, 3, 3, 3}));
        EXPECT_EQ(clinicalRows(14), (std::vector<long>{4, 2, 2, 2, 2, 2}));
    }
}

TEST_F(CentreData, APatientKeptOutByATargetCuitIsNamedAndLeavesHisRecordsBehind) {
    patient(14, 301, "EZEIZA", 1, "20-9-9");
    patient(14, 302, "FARIAS", 1, "");
    // DIAZ shares a CUIT with EZEIZA in centre 14, so DIAZ is refused. Blank CUITs match nobody,
    // so GOMEZ and HERRERA come across despite FARIAS's blank CUIT.
    patient(12, 103, "DIAZ", 1, "20-9-9");  // the target has another patient of his coverage with his CUIT
    patient(12, 104, "GOMEZ", 1, "");       // blank CUITs name nobody: both come
    patient(12, 105, "HERRERA", 1, "");
    for (long affiliate : {103, 104, 105}) clinical(12, affiliate, 90000 + affiliate);
    const std::vector<long> target = clinicalRows(14);

    // Three patients are copied: ARIAS, GOMEZ and HERRERA. BENITEZ is left out as discharged and
    // DIAZ because of the CUIT.
    const CentreCopy copy = copyCentre(12, 14, confirm, [] { return true; });
    EXPECT_EQ(copy.copied, 3);
    EXPECT_EQ(copy.notCopied, std::vector<std::string>{"DIAZ"});
    // The outcome text joins kCopyNotWhole with each name left out, separated by "|".
    EXPECT_EQ(copyOutcome(copy), std::string(kCopyNotWhole) + "|DIAZ");
    EXPECT_EQ(cuitOf(14, 103), "missing");
    EXPECT_EQ(cuitOf(14, 104), "");
    EXPECT_EQ(cuitOf(14, 105), "");
    std::vector<long> expected = target;
    expected[0] += 2;                 // 101's two lab rows
    for (long& n : expected) n += 2;  // GOMEZ's and HERRERA's, never DIAZ's
    EXPECT_EQ(clinicalRows(14), expected);
}

TEST_F(CentreData, AFailedCopyLeavesTheTargetAsItWas) {
    // With a PacLab write failing, the copy returns -1, and centre 14 keeps its one patient and no
    // lab rows: the patient rows written before the failure are undone as well.
    station.storage().failWrite("PacLab", 2, rt::AccessDenied);
    EXPECT_EQ(copyCentre(12, 14, confirm, [] { return true; }).copied, -1);
    EXPECT_EQ(rowsOf(P, P.CODIGOCENTRO, 14), 1);
    EXPECT_EQ(rowsOf(LAB, LAB.CODIGOCENTRO, 14), 0) << "the clinical rows are in the one transaction";
}

}  // namespace
