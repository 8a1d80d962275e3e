// The start-up's tidying of the data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/startup/housekeeping.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, so nested paths such as ACTINICIO/renueva can be written into
// an empty temporary folder. When executable is set, the owner gets read, write and execute, so
// the refresh tests can check that the execute bit survives the copy.
void put(const fs::path& file, const std::string& text = "x", bool executable = false) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    if (executable) fs::permissions(file, fs::perms::owner_all);
}

// Streams the whole file through its buffer into a string, so the updater checks compare complete
// contents rather than just the first line.
std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// present lists the n of each ActualN.EXE file to create. deleted is the single n expected to
// disappear, or nullopt when every file must stay.
struct PackageCase {
    std::vector<int> present;
    std::optional<int> deleted;
};

class LeftoverPackage : public ::testing::TestWithParam<PackageCase> {};

// The cases show that one call removes at most one package. With 1490 and 1495 present, only 1490
// goes. 1489 and 1601 are never touched, while 1600 is, so the range runs from 1490 to 1600
// inclusive.
TEST_P(LeftoverPackage, OnlyTheFirstPackageInRangeGoes) {
    testing_support::TempFolder data;
    for (int n : GetParam().present) put(data / ("Actual" + std::to_string(n) + ".EXE"));

    auto deleted = sh::deleteLeftoverPackage(data.path());

    // Only whether a package was reported is compared here; which package went is checked by the
    // existence loop below.
    ASSERT_EQ(deleted.has_value(), GetParam().deleted.has_value());
    for (int n : GetParam().present) {
        // Comparing the optional with an int is false when deleted is nullopt, so in the keep-all
        // cases every listed file must still exist.
        bool gone = GetParam().deleted == n;
        EXPECT_EQ(fs::exists(data / ("Actual" + std::to_string(n) + ".EXE")), !gone) << n;
    }
}

// The generator below builds each case name from the digits, such as Present14901495Deletes1490,
// or PresentKeepsAll for the empty list.
INSTANTIATE_TEST_SUITE_P(StartUp, LeftoverPackage,
                         ::testing::Values(PackageCase{{1490, 1495}, 1490},  // the other goes next start
                                           PackageCase{{1601}, std::nullopt}, PackageCase{{1489, 1600}, 1600},
                                           PackageCase{{}, std::nullopt}),
                         [](const ::testing::TestParamInfo<PackageCase>& info) {
                             std::string name = "Present";
                             for (int n : info.param.present) name += std::to_string(n);
                             return name +
                                    (info.param.deleted ? "Deletes" + std::to_string(*info.param.deleted) : "KeepsAll");
                         });

// The eleven doomed names mix case (ExpCab.Tps, TCtros.tps), so each name must be matched as
// written.
TEST(Housekeeping, NoticeAndTemporaryFilesGoAndMissingOnesAreIgnored) {
    testing_support::TempFolder data;
    const std::vector<std::string> doomed = {"AVISO.TXT",   "PSESMV1.TPS", "TCtros.tps", "TemPac.tps",
                                             "ImpFcue.tps", "ExpCue.tps",  "ExpCab.Tps", "FacCue1.tps",
                                             "FacCue.tps",  "FacCueA.tps", "LabMov.tps"};
    for (const auto& name : doomed) put(data / name);
    put(data / "tarvio.db");
    // Aviso.txt differs from AVISO.TXT only in case. It must survive, which shows that deletion
    // matches exact names rather than folding case.
    put(data / "Aviso.txt");  // names are taken exactly as written

    sh::deleteNoticeLeftovers(data.path());
    sh::deleteTemporaryFiles(data.path());
    // Calling again after every notice file is gone must neither fail nor throw.
    sh::deleteNoticeLeftovers(data.path());  // nothing left to delete: no complaint

    for (const auto& name : doomed) EXPECT_FALSE(fs::exists(data / name)) << name;
    EXPECT_TRUE(fs::exists(data / "tarvio.db"));
    EXPECT_TRUE(fs::exists(data / "Aviso.txt"));
}

TEST(Housekeeping, UpdaterLeftInActinicioReplacesTheOneInPlace) {
    testing_support::TempFolder data;
    // Both copies are executable, and the folder copy holds "new". After the refresh, the
    // data-folder copy must hold "new", keep its execute bit, and the ACTINICIO copy must still
    // exist, so the file is copied, not moved.
    put(data / "renueva", "old", true);
    put(data / "ACTINICIO" / "renueva", "new", true);

    sh::refreshUpdater(data.path());

    EXPECT_EQ(contents(data / "renueva"), "new");
    EXPECT_TRUE((fs::status(data / "renueva").permissions() & fs::perms::owner_exec) != fs::perms::none);
    EXPECT_TRUE(fs::exists(data / "ACTINICIO" / "renueva"));
}

TEST(Housekeeping, UpdaterIsCopiedEvenWithoutOneInPlaceAndNothingHappensWithoutActinicio) {
    testing_support::TempFolder data;
    // With no ACTINICIO folder at all, the refresh creates nothing.
    sh::refreshUpdater(data.path());
    EXPECT_FALSE(fs::exists(data / "renueva"));

    // The Windows name Renueva.exe is also recognised, and it is copied even though no copy
    // existed in the data folder before.
    put(data / "ACTINICIO" / "Renueva.exe", "new", true);
    sh::refreshUpdater(data.path());
    EXPECT_EQ(contents(data / "Renueva.exe"), "new");
}

TEST(Housekeeping, CorrectorIsDeletedByItsWindowsAndLinuxNames) {
    testing_support::TempFolder data;
    put(data / "Derirud.exe");
    put(data / "derirud", "x", true);

    // A single call with the Windows name removes both that file and the lowercase, extension-less
    // derirud.
    sh::deleteProgramFile(data.path(), "Derirud.exe");

    EXPECT_FALSE(fs::exists(data / "Derirud.exe"));
    EXPECT_FALSE(fs::exists(data / "derirud"));
}

}  // namespace
