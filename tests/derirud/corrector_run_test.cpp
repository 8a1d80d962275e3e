// The corrector's run: once per update, with its checked backup first, in one transaction.
#include <gtest/gtest.h>

#include "corrector_fixture.h"
#include "derirud/tables/routines.h"
#include "records/mutuales.h"
#include "runtime/archive/zip.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace derirud_test;
using dr::CorrectorEnd;

// The message a run that applied the update shows last.
const std::string kDone = "PROCESO DE ACTUALIZACIÓN FINALIZADO";

using CorrectorRun = CorrectorFolder;

TEST_F(CorrectorRun, AppliesTheUpdateOnceAndLeavesLaterEditsAlone) {
    const auto& M = rec::Mutuales();
    // 7335 already exists with its own name and billing type; the run must rename it and keep the
    // type.
    putCoverage(7335, {{M.NOMBRE, "ARGUS"}, {M.TIPOFACTURACION, "3"}});
    putLog(1490, rt::date(2026, 1, 10), "ANTERIOR");

    EXPECT_EQ(run(), CorrectorEnd::Applied);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{kNotice, kDone}));
    // One open and one refresh of the window for the whole run.
    EXPECT_EQ(window.opened, 1);
    EXPECT_EQ(window.refreshed, 1);

    // Each province's rows are in: a row of every routine.
    const std::pair<short, Values> applied[] = {
        {24, {{M.NOMBRE, "OSFATLYF"}, {M.VALORSESIONH, "268915.04"}}},
        {6001, {{M.NOMBRE, "PROFE CORRIENTES"}, {M.IMPORTECAPITA, "2296320.00"}}},
        {41, {{M.VALORDPCA, "2681572.05"}, {M.VIGENCIADESDE, "82335"}}},
        {7335, {{M.NOMBRE, "ASOC. MUTUAL ARGUS SALUD"}, {M.TIPOFACTURACION, "3"}, {M.KMVALOR, "2661"}}},
        {7352, {{M.VIGENCIADESDE, "82243"}, {M.VALORSESIONH, "318600"}}},
        {5006, {{M.VALORSESIONHT, "145638.35"}, {M.KMVALOR, "823.18"}}},
        {5370, {{M.KMVALOR, "19250"}, {M.VIGENCIADESDE, "82243"}}},
    };
    for (const auto& [code, values] : applied) {
        SCOPED_TRACE(code);
        auto stored = coverage(code);
        ASSERT_TRUE(stored);
        expectValues(*stored, values);
    }
    // The history row of 7326 from 1 February 2024 is added by the run.
    ASSERT_TRUE(history(7326, rt::date(2024, 2, 1)));

    // The log: the earlier row first, then this update's rows in ascending order, today.
    const auto rows = log();
    // Row 1490 plus the update's 11 rows; with i from 1 to 11, 1493 + i gives 1494 to 1504.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0].number, 1490);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number, 1493 + long(i));
        EXPECT_EQ(rows[i].day, today);
    }
    EXPECT_EQ(rows[1].text, "COBERTURA OSECAC (26) CAMBIOS EN MODULOS");
    EXPECT_EQ(rows[7].text, "ACTUALIZACIÓN COBERTURAS VARIAS SANTA FÉ - VIG. 08/26");
    EXPECT_EQ(rows.back().text, "ACTUALIZACIÓN COBERTURA OSMATA (7325) - VIG. 08/26 (SANTA FÉ)");

    // The backup of the day holds the data as they were before.
    const fs::path backup = dataFolder() / "BACKSYS" / "05032027.zip";
    std::vector<rt::archive::Entry> entries;
    // Listing must succeed, so the backup is a readable archive before it is extracted.
    ASSERT_TRUE(rt::archive::listZip(backup, entries));
    testing_support::TempFolder restored;
    ASSERT_TRUE(rt::archive::extractZip(backup, restored.path()));
    {
        // A separate Storage over the extracted copy reads the backup without touching the live
        // data.
        rt::Storage before(restored.path());
        auto& file = before.file(M);
        ASSERT_EQ(file.open(), 0);
        file.rec().set(M.CODIGO, 7335);
        ASSERT_EQ(file.get(M.KeyCodigoMutual), 0);
        EXPECT_EQ(file.rec().getString(M.NOMBRE), "ARGUS");
        // Only 7335 existed before the run, so the backup holds that one record.
        EXPECT_EQ(file.records(), 1);
    }
    EXPECT_TRUE(fs::is_directory(dataFolder() / "BACKUPS"));

    // The clerk changes a price; every later start leaves it, says nothing and backs up nothing.
    {
        auto& file = rt::fileOf(M);
        sh::OpenFiles open{&file};
        file.rec().set(M.CODIGO, 7335);
        ASSERT_EQ(file.get(M.KeyCodigoMutual), 0);
        file.rec().set(M.VALORSESIONH, 123.0);
        ASSERT_EQ(file.put(), 0);
    }
    // The backup is removed and the day moved to 6 March, so any new backup would show as
    // 06032027.zip.
    fs::remove(backup);
    const std::string edited = dump();
    const auto shown = messages().shown().size();
    today = rt::date(2027, 3, 6);

    EXPECT_EQ(run(), CorrectorEnd::AlreadyApplied);
    EXPECT_EQ(dump(), edited);
    // No new message: an update already applied runs silently.
    EXPECT_EQ(messages().shown().size(), shown);
    EXPECT_FALSE(fs::exists(dataFolder() / "BACKSYS" / "06032027.zip"));
    EXPECT_EQ(dr::exitCode(CorrectorEnd::AlreadyApplied), 0);
}

TEST_F(CorrectorRun, RunsWhileTheLogLacksARowOfTheUpdateButNeverOverALaterOne) {
    struct Case {
        const char* what;
        std::vector<long> logged;
        CorrectorEnd end;
    };
    // A full set of rows or any row above 1504 counts as applied; a single missing row of the
    // range makes the update run again.
    const Case cases[] = {
        {"every row there",
         {1494, 1495, 1496, 1497, 1498, 1499, 1500, 1501, 1502, 1503, 1504},
         CorrectorEnd::AlreadyApplied},
        {"a later update installed", {1490, 1505}, CorrectorEnd::AlreadyApplied},
        {"1500 missing among the others",
         {1494, 1495, 1496, 1497, 1498, 1499, 1501, 1502, 1503, 1504},
         CorrectorEnd::Applied},
    };
    int folder = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new data folder, so no earlier case's data or backup affects it.
        useDataFolder("datos" + std::to_string(++folder));
        for (long n : c.logged) putLog(n, rt::date(2026, 8, 1), "ANTES");
        EXPECT_EQ(run(), c.end);
        if (c.end == CorrectorEnd::Applied) {
            const auto rows = log();
            // The 10 rows logged before plus 1500 alone; the rows already present are not written
            // again.
            ASSERT_EQ(rows.size(), 11u);
            // log() reads in record order, so 1500, written after the others, comes last.
            EXPECT_EQ(rows.back().number, 1500) << "the missing row comes after the others";
            EXPECT_EQ(rows.back().day, today);
            EXPECT_EQ(rows.front().day, rt::date(2026, 8, 1)) << "present rows keep their dates";
        }
    }
}

}  // namespace
