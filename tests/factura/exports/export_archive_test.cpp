// Reading an export archive back: only the members asked for, no folders or links, no
// member beyond the size limit; a refused archive leaves nothing extracted.
#include "factura/exports/export_archive.h"

#include <gtest/gtest.h>

#include "runtime/archive/zip.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace ex = factura::exports;
using testing_support::writeFile;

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
            items.push_back(fs::path(name).begin()->string());
        }
        const fs::path zip = dir.path() / ("a" + std::to_string(n) + ".zip");
        ASSERT_TRUE(rt::archive::createZip(zip, src, items));
        const fs::path into = dir.path() / ("into" + std::to_string(n++));
        std::vector<std::string> found;
        ex::ReadLimits limits;
        limits.memberBytes = c.limit;
        const auto r = ex::readArchive(zip, into, allowed, found, limits);
        EXPECT_EQ(bool(r), c.ok) << r.error;
        if (!c.ok) {
            EXPECT_TRUE(!fs::exists(into) || fs::is_empty(into));
        } else {
            EXPECT_EQ(found.size(), c.files.size());
        }
    }
}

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

}  // namespace
