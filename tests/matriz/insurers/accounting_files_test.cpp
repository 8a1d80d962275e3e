// The accounting system's files: the fiscal year in force, the folders the names are
// computed into, and what happens when the accounting system lacks a file or folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "matriz/insurers/accounting_files.h"
#include "matriz/insurers/coverage_code.h"
#include "records/accounting.h"
#include "records/globals.h"
#include "records/mut_ctble.h"
#include "support/station.h"

namespace fs = std::filesystem;

namespace {

using namespace matriz::insurers;

// A reference to the fiscal-year file definition, used both to reach that file's buffer through
// the station and to name its fields when rows are written.
const auto& EJE1 = rec::Ejercicios();

// One row of the fiscal-year file as these tests store it; a row whose number is 0 covers its days
// yet yields no year, as the last case of the first test shows.
struct Year {
    double number;
    long from, until;  // FechaDesde, VigenteHasta
    long ends;         // FechaHasta
};

class AccountingFiles : public ::testing::Test {
protected:
    // Each test starts with the data folder in the station's own folder and no accounting path,
    // which the test without an accounting system depends on; `acct` is only computed here and is
    // created later by `accounting()`.
    AccountingFiles() {
        GLO::PathArchivos = st.folder().string();
        acct = st.folder() / "contable";
        GLO::PathSCont.clear();
    }
    // Tests may leave the fiscal-year or third-party file open, so both are closed here and must
    // close cleanly; `used` is zeroed because tests read it after a call to see what the code left
    // in use.
    ~AccountingFiles() override {
        GLO::PathSCont.clear();
        for (const rt::FileDef* d :
             {static_cast<const rt::FileDef*>(&rec::Ejercicios()), static_cast<const rt::FileDef*>(&rec::Terceros())}) {
            rt::DataFile& f = st.file(*d);
            if (f.isOpen()) {
                EXPECT_EQ(f.close(), 0);
            }
            f.used = 0;
        }
    }

    // The accounting system with its fiscal years, in this stored order.
    void accounting(const std::vector<Year>& years) {
        // Principa is made along with Grales so the chart and other files have a folder, and the
        // path is set only after the folders exist.
        fs::create_directories(acct / "Grales" / "Principa");
        GLO::PathSCont = acct.string();
        rt::DataFile& f = st.file(EJE1);
        GLO::Ejercis = (acct / "Grales" / "Ejercis.tps").string();
        f.setName(GLO::Ejercis);
        // An ASSERT in this void helper returns from the helper alone, so a failed create or add
        // ends the setup while the calling test goes on.
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(), 0);
        // Rows are added in the vector's order, which matters because when several rows hold a
        // day, the one stored last wins.
        for (const Year& y : years) {
            // The buffer is cleared for each row so no field of the row before carries over.
            f.rec().clear();
            f.rec().set(EJE1.NroEjercicio, y.number);
            f.rec().set(EJE1.FechaDesde, y.from);
            f.rec().set(EJE1.VigenteHasta, y.until);
            f.rec().set(EJE1.FechaHasta, y.ends);
            ASSERT_EQ(f.add(), 0);
        }
        // The file is closed again so the code under test opens it by itself.
        EXPECT_EQ(f.close(), 0);
    }

    // Collects the text of every message shown so far.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& m : st.messages().shown()) out.push_back(m.text);
        return out;
    }

    testing_support::Station st;
    fs::path acct;
};

TEST_F(AccountingFiles, TheLastMatchingYearWinsAndItsEndDayStillCounts) {
    // Traced: day 160 lies in both 2024 (150–300) and 2025 (150–250), so the later row gives 2025;
    // day 251 is past 2025's VigenteHasta, leaving 2024; day 301 is inside 2024's FechaHasta 400
    // but past its VigenteHasta 300, so no year.
    accounting({{2023, 100, 200, 200}, {2024, 150, 300, 400}, {2025, 150, 250, 400}, {0, 500, 600, 600}});
    EXPECT_EQ(fiscalYearInForce(160), 2025);  // two rows hold the day: the later one
    EXPECT_EQ(fiscalYearInForce(250), 2025);  // its VigenteHasta
    EXPECT_EQ(fiscalYearInForce(251), 2024);
    EXPECT_EQ(fiscalYearInForce(301), 0);  // FechaHasta goes on, VigenteHasta does not
    EXPECT_EQ(fiscalYearInForce(550), 0);  // a year numbered 0 is none
    // Asking for the year leaves the fiscal-year file out of use.
    EXPECT_EQ(st.file(EJE1).used, 0);
}

TEST_F(AccountingFiles, TheChartOfAccountsOfTheYearIsInItsFolder) {
    accounting({{2024, 100, 200, 200}});
    // The chart of accounts goes in a subfolder named after the fiscal year, while vouchers and
    // third parties sit directly in Principa.
    EXPECT_EQ(nameAccountingFiles(AllNames, 150), Naming::Done);
    const fs::path principa = acct / "Grales" / "Principa";
    EXPECT_EQ(GLO::PlanCta, (principa / "2024" / "PlanCta.tps").string());
    EXPECT_EQ(GLO::Compte, (principa / "Compte.tps").string());
    EXPECT_EQ(GLO::Terceros, (principa / "Terceros.tps").string());
    EXPECT_EQ(GLO::Ejercis, (acct / "Grales" / "Ejercis.tps").string());
    EXPECT_TRUE(texts().empty());
}

TEST_F(AccountingFiles, NoYearInForceShowsTheMessageAndNamesNoChart) {
    accounting({{2024, 100, 200, 200}});
    // A preset name shows that a failed naming leaves the chart's earlier name untouched.
    GLO::PlanCta = "antes";
    EXPECT_EQ(nameAccountingFiles(AllNames, 201), Naming::NoFiscalYear);
    EXPECT_EQ(texts(), std::vector<std::string>{kNoFiscalYear});
    EXPECT_EQ(GLO::PlanCta, "antes");
    // the voucher types and third parties need no year
    st.messages();
    // When the chart is not among the names asked for, a day outside every fiscal year still names
    // the other files.
    EXPECT_EQ(nameAccountingFiles(CompteName | TercerosName, 201), Naming::Done);
}

TEST_F(AccountingFiles, WithoutAnAccountingPathTheFilesAreTheDataFoldersOtros) {
    // The accounting path was cleared by the fixture, so the names fall to an Otros folder in the
    // data folder, which the naming creates.
    EXPECT_EQ(nameAccountingFiles(AllNames, 150), Naming::Done);
    const fs::path otros = st.folder() / "Otros";
    EXPECT_TRUE(fs::is_directory(otros));
    EXPECT_EQ(GLO::PlanCta, (otros / "PlanCta.tps").string());
    EXPECT_EQ(GLO::Terceros, (otros / "Terceros.tps").string());
    EXPECT_TRUE(texts().empty());
    // a missing file there is the data folder's own empty copy
    matriz::insurers::AccountingFiles files;
    EXPECT_TRUE(files.take(TercerosName));
    EXPECT_TRUE(st.file(rec::Terceros()).isOpen());
}

TEST_F(AccountingFiles, AFileMissingFromTheAccountingSystemIsAMessageAndNothingIsMade) {
    accounting({{2024, 100, 200, 200}});
    // Naming succeeds even though Terceros.tps is absent; the missing file only shows when it is
    // taken.
    ASSERT_EQ(nameAccountingFiles(TercerosName, 150), Naming::Done);
    {
        // The scope ends the AccountingFiles object before the checks, so `used` is read after it
        // is gone.
        matriz::insurers::AccountingFiles files;
        EXPECT_FALSE(files.take(TercerosName));
    }
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NE(texts()[0].find("Terceros.tps"), std::string::npos);
    EXPECT_EQ(st.file(rec::Terceros()).used, 0);

    // an accounting path without its folders: no year, and nothing made there
    const fs::path empty = st.folder() / "vacio";
    fs::create_directories(empty);
    GLO::PathSCont = empty.string();
    // A path with no Grales inside gives Unavailable, and the naming must not create the folders
    // there.
    EXPECT_EQ(nameAccountingFiles(AllNames, 150), Naming::Unavailable);
    EXPECT_FALSE(fs::exists(empty / "Grales"));
}

// Traced: an empty MutCtble gives 1; one row with code 9 gives 10; remembering deleted codes 15
// and 12 lifts it to 16, one above the highest code seen anywhere.
TEST(CoverageCodes, NewCodesStayAboveDeletedCodesAndOrphanedRows) {
    testing_support::Station st;
    EXPECT_EQ(lowestNewCoverageCode(), 1);
    rt::DataFile& mut4 = st.file(rec::MutCtble());
    ASSERT_EQ(mut4.create(), 0);
    ASSERT_EQ(mut4.open(), 0);
    mut4.rec().clear();
    mut4.rec().set(rec::MutCtble().CODIGO, 9);
    mut4.rec().set(rec::MutCtble().CENTRO, 1);
    ASSERT_EQ(mut4.add(), 0);
    EXPECT_EQ(mut4.close(), 0);
    EXPECT_EQ(lowestNewCoverageCode(), 10);
    EXPECT_TRUE(rememberDeletedCoverage(15));
    EXPECT_TRUE(rememberDeletedCoverage(12));
    EXPECT_EQ(lowestNewCoverageCode(), 16);
}

}  // namespace
