// Reading an export archive back: only the members asked for, no folders or links, no
// member beyond the size limit; a refused archive leaves nothing extracted.
#include "factura/exports/export_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include "factura/exports/association_upload.h"
#include "runtime/archive/zip.h"
#include "runtime/ini/installation_settings.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace ex = factura::exports;
using testing_support::writeFile;

// Members match by name regardless of case. A member not in allowed, one under a folder, or one
// over memberBytes (2000 bytes against 1000) each fails the read.
TEST(ExportArchive, OnlyAllowedPlainMembersWithinTheLimitsAreReadBack) {
    testing_support::TempFolder dir;
    const std::vector<ex::Member> allowed = {{"TEMPFactCab", "TFACCAB.TPS"}, {"TEMPFacCue", "TEMPFCUE.TPS"}};
    const struct {
        const char* why;
        std::vector<std::pair<std::string, std::string>> files;  // name, contents
        std::uint64_t limit;
        bool ok;
    } cases[] = {
        {"the allowed members", {{"TFACCAB.TPS", "cabezal"}, {"TEMPFCUE.TPS", "lineas"}}, 1000, true},
        {"names in another case", {{"tfaccab.tps", "cabezal"}}, 1000, true},
        {"a member not asked for", {{"TFACCAB.TPS", "cabezal"}, {"OTRO.EXE", "programa"}}, 1000, false},
        {"a member in a folder", {{"sub/TFACCAB.TPS", "cabezal"}}, 1000, false},
        {"an oversized member", {{"TFACCAB.TPS", std::string(2000, 'x')}}, 1000, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const fs::path src = dir.path() / ("src" + std::to_string(n));
        std::vector<fs::path> items;
        for (const auto& [name, text] : c.files) {
            writeFile(src / name, text);
            // Only the first path component goes to createZip. For "sub/TFACCAB.TPS" that is
            // "sub", so the folder goes in with its file.
            items.push_back(fs::path(name).begin()->string());
        }
        const fs::path zip = dir.path() / ("a" + std::to_string(n) + ".zip");
        ASSERT_TRUE(rt::archive::createZip(zip, src, items));
        // n is stepped here, after its last use for this case.
        const fs::path into = dir.path() / ("into" + std::to_string(n++));
        std::vector<std::string> found;
        ex::ReadLimits limits;
        limits.memberBytes = c.limit;
        const auto r = ex::readArchive(zip, into, allowed, found, limits);
        EXPECT_EQ(bool(r), c.ok) << r.error;
        // A refused read must leave the target folder absent or empty.
        if (!c.ok) {
            EXPECT_TRUE(!fs::exists(into) || fs::is_empty(into));
        } else {
            EXPECT_EQ(found.size(), c.files.size());
        }
    }
}

// The cap on what one archive may hold is a setting of the installation.
TEST(ExportArchive, TheReadingCapComesFromTheSettingsBesideTheProgram) {
    // Any settings text without a positive maximo_mb under [archivos] gives the 2048 MB default.
    // 300 gives 300 << 20 = 314572800 bytes for both the total cap and the per-member cap.
    testing_support::TempFolder dir;
    const fs::path settings = dir.path() / "tarvio.ini";
    // The current settings path is kept and put back at the end. EXPECT failures do not return
    // early, so the restore is reached even when a case fails.
    const fs::path kept = rt::ini::installationSettings();
    rt::ini::setInstallationSettings(settings);
    const struct {
        const char* text;  // the settings file; nullptr: none
        std::uint64_t megabytes;
    } cases[] = {
        {nullptr, 2048},
        {"[archivos]\nmaximo_mb=300\n", 300},
        {"[archivos]\nmaximo_mb=mucho\n", 2048},
        {"[archivos]\nmaximo_mb=-5\n", 2048},
        {"[bkonline]\nweb_url=https://x\n", 2048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no settings");
        // Removing the file first keeps one case's settings from serving the next, and lets the
        // nullptr case run with no file at all.
        fs::remove(settings);
        if (c.text) writeFile(settings, c.text);
        const auto limits = ex::readLimits();
        EXPECT_EQ(limits.totalBytes, c.megabytes << 20);
        EXPECT_EQ(limits.memberBytes, c.megabytes << 20);
    }
    rt::ini::setInstallationSettings(kept);
}

// Only the listed members go in, in list order; SOBRANTE.TPS stays out, the older file at the path
// is replaced, and no .partial file is left. With a listed member gone, makeArchive fails and the
// earlier archive stays readable with its two entries.
TEST(ExportArchive, AMadeArchiveHoldsExactlyItsMembersAndReplacesTheOldOneWhole) {
    testing_support::TempFolder dir;
    const std::vector<ex::Member> members = {{"TEMPFactCab", "TFACCAB.TPS"}, {"TEMPFacCue", "TEMPFCUE.TPS"}};
    writeFile(dir.path() / "stage/TFACCAB.TPS", "cabezal");
    writeFile(dir.path() / "stage/TEMPFCUE.TPS", "lineas");
    writeFile(dir.path() / "stage/SOBRANTE.TPS", "no viaja");
    const fs::path archive = dir.path() / "Mails/27105.53";
    writeFile(archive, "archivo anterior");
    ASSERT_TRUE(ex::makeArchive(archive, dir.path() / "stage", members));
    std::vector<rt::archive::Entry> entries;
    ASSERT_TRUE(rt::archive::listZip(archive, entries));
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"TFACCAB.TPS", "TEMPFCUE.TPS"}));
    EXPECT_FALSE(fs::exists(dir.path() / "Mails/27105.53.partial"));

    fs::remove(dir.path() / "stage/TEMPFCUE.TPS");
    EXPECT_FALSE(ex::makeArchive(archive, dir.path() / "stage", members));
    ASSERT_TRUE(rt::archive::listZip(archive, entries)) << "the older archive stays whole";
    EXPECT_EQ(entries.size(), 2u);
}

// An archive as a hostile sender would make it: entries our own writer never makes.
void writeHostileZip(const fs::path& zip, const char* name, bool link) {
    // Uses libarchive directly to write a single entry under the given name: either a symlink or a
    // regular file.
    struct archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_filename(a, zip.c_str());
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name);
    archive_entry_set_perm(e, 0644);
    if (link) {
        // A link entry gets a target and no data.
        archive_entry_set_filetype(e, AE_IFLNK);
        archive_entry_set_symlink(e, "/etc/passwd");
        archive_write_header(a, e);
    } else {
        archive_entry_set_filetype(e, AE_IFREG);
        // Size 4 matches the four bytes written next.
        archive_entry_set_size(e, 4);
        archive_write_header(a, e);
        archive_write_data(a, "mal!", 4);
    }
    archive_entry_free(e);
    archive_write_free(a);
}

// The cases are a symlink under an allowed name, a name climbing with "..", and an absolute name.
TEST(ExportArchive, LinksAndClimbingNamesAreRefusedAndNothingIsExtracted) {
    testing_support::TempFolder dir;
    const std::vector<ex::Member> allowed = {{"TEMPFactCab", "TFACCAB.TPS"}};
    const struct {
        const char* name;
        bool link;
    } cases[] = {{"TFACCAB.TPS", true}, {"../TFACCAB.TPS", false}, {"/tmp/TFACCAB.TPS", false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path zip = dir.path() / ("h" + std::to_string(n) + ".zip");
        writeHostileZip(zip, c.name, c.link);
        // Extraction targets a nested "inner" folder so that a climb would land in its parent,
        // which the check below looks at.
        const fs::path into = dir.path() / ("into" + std::to_string(n++)) / "inner";
        std::vector<std::string> found;
        const auto r = ex::readArchive(zip, into, allowed, found);
        EXPECT_FALSE(bool(r));
        EXPECT_TRUE(!fs::exists(into) || fs::is_empty(into));
        EXPECT_FALSE(fs::exists(into.parent_path() / "TFACCAB.TPS"));
        EXPECT_TRUE(found.empty());
    }
}

}  // namespace
