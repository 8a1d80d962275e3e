/*
 * Exercises rt::archive's ZIP functions on real files in a TempFolder: plain and multi-volume
 * creation, listing, extraction, and the naming helpers volumePath and archiveName. ZipTest gives
 * each test a fresh data folder, and tree and names turn a folder or a listing into values gtest
 * can compare. Hostile archives are built directly with libarchive or patched with declareSize and
 * declareCompressedSize, and extraction must refuse each one whole, leaving the target empty.
 * PlantedLinks adds symlinks inside data to show they are neither archived nor followed on
 * extraction. One test forks so that extraction runs under a file size limit.
 */
#include "runtime/archive/zip.h"
#include "runtime/archive/file_masks.h"
#include "support/hostile_zip.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>
#include <map>
#include <random>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using rt::archive::Entry;

using testing_support::readFile;
using testing_support::writeFile;

namespace {

// The same seed always gives the same bytes, so sizes and volume counts repeat from run to run.
// Each byte is the low 8 bits of one 32-bit draw, and such bytes barely compress.
std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = char(gen());
    return s;
}

// Every regular file under `root`, by relative path, with its content.
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[e.path().lexically_relative(root).generic_string()] = readFile(e.path());
    return files;
}

std::vector<std::string> names(const std::vector<Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
}

class ZipTest : public ::testing::Test {
protected:
    // data exists before each test body, even for tests that put nothing in it.
    void SetUp() override { fs::create_directories(data); }

    testing_support::TempFolder tmp;
    // Members initialise in declaration order, so tmp already exists when dir reads its path, and
    // dir is set before data is built from it.
    fs::path dir = tmp.path(), data = dir / "data";
};

TEST_F(ZipTest, RoundTripKeepsNamesContentsFoldersAndTimes) {
    writeFile(data / "Pacientes.tps", randomBytes(70000, 1));
    writeFile(data / "Año 2024.txt", "línea uno\r\nlínea dos\r\n");
    writeFile(data / "vacío.tps", "");
    writeFile(data / "sub/FacCue.tps", std::string(200000, 'F'));
    fs::create_directories(data / "sub/empty");
    // Three days back makes a restored time easy to tell from the time of extraction.
    const auto when = fs::file_time_type::clock::now() - std::chrono::hours(72);
    fs::last_write_time(data / "Pacientes.tps", when);

    const fs::path zip = dir / "DatosPac.V00";
    ASSERT_TRUE(rt::archive::createZip(zip, data, {"Pacientes.tps", "Año 2024.txt", "vacío.tps", "sub"}));

    std::vector<Entry> entries;
    auto listed = rt::archive::listZip(zip, entries);
    ASSERT_TRUE(listed) << listed.error;
    // The listing keeps the order of the items given, and the folder sub comes before its
    // contents. The empty subfolder is still listed as an entry of its own.
    EXPECT_EQ(names(entries), (std::vector<std::string>{"Pacientes.tps", "Año 2024.txt", "vacío.tps", "sub",
                                                        "sub/FacCue.tps", "sub/empty"}));
    EXPECT_EQ(entries[0].size, 70000u);
    EXPECT_TRUE(entries[3].directory);

    const fs::path out = dir / "out";
    auto extracted = rt::archive::extractZip(zip, out);
    ASSERT_TRUE(extracted) << extracted.error;
    EXPECT_EQ(tree(out), tree(data));
    EXPECT_TRUE(fs::is_directory(out / "sub/empty"));
    // Times are compared at whole seconds, so no sub-second part is required to survive the round
    // trip.
    auto seconds = [](fs::file_time_type t) {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(t));
    };
    EXPECT_EQ(seconds(fs::last_write_time(out / "Pacientes.tps")), seconds(when));

    // Other readers take a name as UTF-8 only when the entry's flag (bit 11) says so.
    ASSERT_TRUE(rt::archive::createZip(dir / "utf8.zip", data, {"Año 2024.txt"}));
    // A ZIP local header starts with a 4-byte signature, 2 bytes of version and a 2-byte
    // little-endian flag word. Bytes 6 and 7 are combined low byte first.
    const std::string header = readFile(dir / "utf8.zip").substr(0, 8);
    EXPECT_TRUE((static_cast<unsigned char>(header[7]) << 8 | static_cast<unsigned char>(header[6])) & 0x800);
}

TEST_F(ZipTest, CreatingReplacesTheArchiveAndExtractingReplacesFiles) {
    writeFile(data / "a.tps", "primera");
    writeFile(data / "b.tps", "b");
    const fs::path zip = dir / "x.zip";
    ASSERT_TRUE(rt::archive::createZip(zip, data, {"a.tps", "b.tps"}));
    writeFile(data / "a.tps", "segunda");
    // The second createZip names only a.tps, so b.tps vanishing shows the archive is replaced, not
    // added to.
    ASSERT_TRUE(rt::archive::createZip(zip, data, {"a.tps"}));

    std::vector<Entry> entries;
    ASSERT_TRUE(rt::archive::listZip(zip, entries));
    EXPECT_EQ(names(entries), std::vector<std::string>{"a.tps"});

    // The longer old content shows the file is truncated on extraction; an overwrite in place
    // would leave a tail after "segunda".
    writeFile(dir / "out/a.tps", "a longer older content that must go");
    ASSERT_TRUE(rt::archive::extractZip(zip, dir / "out"));
    EXPECT_EQ(readFile(dir / "out/a.tps"), "segunda");
}

TEST(ZipNames, VolumesAndArchiveNamesFollowTheSystemsNames) {
    const fs::path first = "BACKUPS/2705032024.zip";
    // Volume 0 is the .zip itself. Volume i from 1 on takes the digits (i - 1) % 100, and the
    // letter advances from r every hundred: 1 gives r00, 100 gives r99, 101 gives s00.
    const std::pair<int, const char*> volumes[] = {{0, "BACKUPS/2705032024.zip"},
                                                   {1, "BACKUPS/2705032024.r00"},
                                                   {2, "BACKUPS/2705032024.r01"},
                                                   {100, "BACKUPS/2705032024.r99"},
                                                   {101, "BACKUPS/2705032024.s00"}};
    for (const auto& [index, name] : volumes) EXPECT_EQ(rt::archive::volumePath(first, index), fs::path(name));

    // A .rar suffix in either case becomes .zip; any other suffix, or none, stays as it is.
    const std::pair<const char*, const char*> archives[] = {{"Radedozu.rar", "Radedozu.zip"},
                                                            {"2705032024.RAR", "2705032024.zip"},
                                                            {"DatosPac.V00", "DatosPac.V00"},
                                                            {"sin extension", "sin extension"}};
    for (const auto& [system, ours] : archives) EXPECT_EQ(rt::archive::archiveName(system), ours);
}

TEST_F(ZipTest, VolumesAreCutAtTheSizeAndJoinBackIntoThePlainZip) {
    // Random bytes do not compress, so the archive needs several volumes.
    writeFile(data / "Pacientes.tps", randomBytes(250000, 2));
    writeFile(data / "FacCue.tps", randomBytes(60000, 3));
    writeFile(data / "Log.txt", "200 OK");
    const fs::path first = dir / "BACKUPS/2705032024.zip";
    fs::create_directories(first.parent_path());
    const std::uint64_t size = 100000;

    std::vector<fs::path> written;
    ASSERT_TRUE(
        rt::archive::createZipVolumes(first, size, data, rt::archive::collectFiles(data, {"*.Tps"}, false), &written));
    // 310000 incompressible bytes plus headers cut at 100000 bytes give three full volumes and a
    // short last one, four in all.
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written, rt::archive::existingVolumes(first));
    // written starts with the .zip and continues with r00, r01, r02 in volume order.
    EXPECT_EQ(written[1].filename(), "2705032024.r00");
    EXPECT_EQ(written[3].filename(), "2705032024.r02");
    std::string joined;
    for (size_t i = 0; i < written.size(); ++i) {
        // Every volume but the last is cut at exactly the size; only the last may be shorter.
        if (i + 1 < written.size())
            EXPECT_EQ(fs::file_size(written[i]), size) << written[i];
        else
            EXPECT_LE(fs::file_size(written[i]), size);
        joined += readFile(written[i]);
    }

    ASSERT_TRUE(rt::archive::extractZip(first, dir / "out"));
    EXPECT_EQ(readFile(dir / "out/Pacientes.tps"), readFile(data / "Pacientes.tps"));
    EXPECT_EQ(readFile(dir / "out/FacCue.tps"), readFile(data / "FacCue.tps"));
    EXPECT_FALSE(fs::exists(dir / "out/Log.txt"));

    // The pieces put together by hand are an ordinary ZIP.
    writeFile(dir / "joined/all.zip", joined);
    std::vector<Entry> entries;
    ASSERT_TRUE(rt::archive::listZip(dir / "joined/all.zip", entries));
    // Concatenating the volumes yields a single archive holding only the two collected files, in
    // the order collectFiles returned them.
    EXPECT_EQ(names(entries), (std::vector<std::string>{"FacCue.tps", "Pacientes.tps"}));
}

TEST_F(ZipTest, ASmallerArchiveLeavesNoStaleVolumeBehind) {
    writeFile(data / "big.tps", randomBytes(250000, 4));
    writeFile(data / "small.tps", "poco");
    const fs::path first = dir / "2705032024.zip";
    // 250000 random bytes need three volumes: .zip, r00 and r01.
    ASSERT_TRUE(rt::archive::createZipVolumes(first, 100000, data, {"big.tps"}));
    ASSERT_TRUE(fs::exists(dir / "2705032024.r01"));

    std::vector<fs::path> written;
    // The small archive fits in the .zip alone, so the r00 and r01 left by the first run must be
    // removed.
    ASSERT_TRUE(rt::archive::createZipVolumes(first, 100000, data, {"small.tps"}, &written));
    EXPECT_EQ(written, std::vector<fs::path>{first});
    EXPECT_FALSE(fs::exists(dir / "2705032024.r00"));
    EXPECT_FALSE(fs::exists(dir / "2705032024.r01"));
    std::vector<Entry> entries;
    ASSERT_TRUE(rt::archive::listZip(first, entries));
    EXPECT_EQ(names(entries), std::vector<std::string>{"small.tps"});
}

TEST_F(ZipTest, TheArchiveIsNotPackedIntoItself) {
    writeFile(data / "a.tps", randomBytes(50000, 5));
    fs::create_directories(data / "BACKUPS");
    const fs::path first = data / "BACKUPS/Radedozu.zip";
    // The archive and its 20000-byte volumes are written inside data/BACKUPS, an item being
    // packed. The folder is listed with none of those volumes inside it.
    ASSERT_TRUE(rt::archive::createZipVolumes(first, 20000, data, {"a.tps", "BACKUPS"}));
    std::vector<Entry> entries;
    ASSERT_TRUE(rt::archive::listZip(first, entries));
    EXPECT_EQ(names(entries), (std::vector<std::string>{"a.tps", "BACKUPS"}));
}

TEST_F(ZipTest, BrokenOrMissingArchivesAreReported) {
    writeFile(data / "big.tps", randomBytes(250000, 6));
    const fs::path first = dir / "set.zip";
    ASSERT_TRUE(rt::archive::createZipVolumes(first, 100000, data, {"big.tps"}));
    // The set keeps its first and last volumes, so listing and extraction must notice the gap
    // rather than stop early.
    fs::remove(dir / "set.r00");  // a lost middle volume
    writeFile(dir / "junk.zip", randomBytes(5000, 7));

    // Three failures: a broken volume set, random bytes that are not a ZIP, and a path that does
    // not exist.
    for (const fs::path& zip : {first, dir / "junk.zip", dir / "missing.zip"}) {
        std::vector<Entry> entries;
        rt::archive::Result r = rt::archive::listZip(zip, entries);
        EXPECT_FALSE(r) << zip;
        EXPECT_FALSE(r.error.empty());
        EXPECT_FALSE(rt::archive::extractZip(zip, dir / "out")) << zip;
    }
    // A missing item makes createZip fail without leaving a partial archive behind.
    EXPECT_FALSE(rt::archive::createZip(dir / "x.zip", data, {"no-such.tps"}));
    EXPECT_FALSE(fs::exists(dir / "x.zip"));
}

TEST_F(ZipTest, EntriesThatClimbOutOfTheTargetAreRefused) {
    // These names cover a parent step, a step that climbs out after entering a subfolder, and an
    // absolute path.
    for (const char* evil : {"../evil.txt", "ok/../../evil.txt", "/tmp/evil.txt"}) {
        const fs::path zip = dir / "evil.zip";
        {
            struct archive* a = archive_write_new();
            archive_write_set_format_zip(a);
            archive_write_open_filename(a, zip.c_str());
            // A harmless member comes first, so a missing first.txt shows the archive is refused
            // before anything is written, not at the bad member.
            for (const char* name : {"first.txt", evil}) {
                archive_entry* e = archive_entry_new();
                archive_entry_set_pathname(e, name);
                archive_entry_set_filetype(e, AE_IFREG);
                archive_entry_set_perm(e, 0644);
                archive_entry_set_size(e, 4);
                archive_write_header(a, e);
                archive_write_data(a, "mal!", 4);
                archive_entry_free(e);
            }
            archive_write_free(a);
        }
        // The target is nested, so "../evil.txt" would land in dir/target, which the next check
        // looks at.
        const fs::path target = dir / "target/inner";
        EXPECT_FALSE(rt::archive::extractZip(zip, target)) << evil;
        EXPECT_FALSE(fs::exists(dir / "target/evil.txt")) << evil;
        EXPECT_FALSE(fs::exists(target / "first.txt")) << evil;
    }
}

}  // namespace

namespace {

// A station's private file and a folder outside the data, with links to them planted in it.
class PlantedLinks : public ZipTest {
protected:
    // Robado.tps links to a private file outside data and Carpeta to a folder outside it.
    // Pacientes.tps is the only real file.
    void SetUp() override {
        ZipTest::SetUp();
        writeFile(dir / "private/secret.tps", "de la estación");
        writeFile(data / "Pacientes.tps", "datos");
        fs::create_symlink(dir / "private/secret.tps", data / "Robado.tps");
        fs::create_symlink(dir / "private", data / "Carpeta");
    }
};

TEST_F(PlantedLinks, AreLeftOutOfWhatIsCollectedAndArchived) {
    // Even with the recursive flag, and with Robado.tps matching the mask, only the real file is
    // collected.
    EXPECT_EQ(rt::archive::collectFiles(data, {"*.tps"}, true), std::vector<fs::path>{"Pacientes.tps"});

    // "." packs everything under data; the second archive names the links outright. Both must
    // leave them out.
    ASSERT_TRUE(rt::archive::createZip(dir / "all.zip", data, {"."}));
    ASSERT_TRUE(rt::archive::createZip(dir / "named.zip", data, {"Robado.tps", "Carpeta", "Pacientes.tps"}));
    for (const char* zip : {"all.zip", "named.zip"}) {
        std::vector<Entry> entries;
        ASSERT_TRUE(rt::archive::listZip(dir / zip, entries));
        for (const auto& e : entries) {
            EXPECT_EQ(e.name.find("Robado"), std::string::npos) << zip;
            EXPECT_EQ(e.name.find("Carpeta"), std::string::npos) << zip;
        }
    }
}

TEST_F(PlantedLinks, ExtractionThroughALinkIsRefused) {
    // src holds a real folder and file with the same names as the links in data, so extracting
    // into data would write through the links.
    writeFile(dir / "src/Carpeta/secret.tps", "reemplazo");
    writeFile(dir / "src/Robado.tps", "reemplazo");
    for (const char* item : {"Carpeta", "Robado.tps"}) {
        SCOPED_TRACE(item);
        const fs::path zip = dir / "in.zip";
        ASSERT_TRUE(rt::archive::createZip(zip, dir / "src", {item}));
        const auto result = rt::archive::extractZip(zip, data);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find("enlace"), std::string::npos) << result.error;
        // The private file keeping its text shows the refusal came before any write through a
        // link.
        EXPECT_EQ(readFile(dir / "private/secret.tps"), "de la estación") << "nothing written where the link points";
    }
    // The same archive extracted into a folder without links must succeed, so the refusal is tied
    // to the links.
    ASSERT_TRUE(rt::archive::createZip(dir / "plain.zip", dir / "src", {"Robado.tps"}));
    EXPECT_TRUE(rt::archive::extractZip(dir / "plain.zip", dir / "elsewhere")) << "a target without links is fine";
}

}  // namespace

namespace {

// Members checked against what they declare and against the limits and the free space:
// a refused archive leaves nothing in the target, and the reason names the archive.
TEST_F(ZipTest, ArchivesBeyondTheirLimitsOrTheirWordAreRefusedWhole) {
    const std::string zeros(4 << 20, '\0');  // compresses to a few KB
    // Each Limits value changes one field from its defaults, and {} keeps every default.
    rt::archive::Limits memberCap, totalCap, littleSpace, ratio;
    memberCap.memberBytes = 999;
    totalCap.totalBytes = 1000;
    // freeBytes is asked for the free space at a path. Reporting 999 makes a 1000-byte member not
    // fit.
    littleSpace.freeBytes = [](const fs::path&) { return std::uint64_t(999); };
    ratio.ratio = 100;
    std::string text;
    // The numbers i * 7919 % 100003 vary (7919, 15838, ...), so the text compresses like real data
    // and stays under the 100 times ratio.
    for (int i = 0; text.size() < (1 << 20); ++i) text += "PACIENTE " + std::to_string(i * 7919 % 100003) + ";";
    // declared patches the member's declared size after creation. compressed patches the size the
    // directory gives its compressed data. Under the total cap the two 600-byte members pass one
    // by one but 1200 exceeds 1000. A 3000-byte member declared as 5000 need only be named in the
    // error.
    const struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> members;
        std::uint32_t declared;  // 0: as written
        rt::archive::Limits limits;
        const char* reason;  // empty: extracted
        std::uint32_t compressed = 0;  // what the directory says a member takes; 0: as written
    } cases[] = {
        {"within every limit", {{"a.tps", "uno"}, {"b.tps", "dos"}}, 0, {}, ""},
        {"a member holding more than it declares", {{"a.tps", zeros}}, 24 << 10, {},
         "contiene más de los 24 KB que declara"},
        {"a member holding less than it declares", {{"a.tps", randomBytes(3000, 9)}}, 5000, {}, "a.tps"},
        {"a member declaring more than one may", {{"a.tps", std::string(1000, 'x')}}, 0, memberCap,
         "a.tps declara 1000 bytes, más de los 999 bytes permitidos"},
        {"the whole over the cap", {{"a.tps", std::string(600, 'x')}, {"b.tps", std::string(600, 'y')}}, 0,
         totalCap, "pasa de los 1000 bytes permitidos"},
        {"more than the free space", {{"a.tps", std::string(1000, 'x')}}, 0, littleSpace,
         "no hay espacio libre suficiente"},
        {"a member that folds up like data", {{"a.tps", text}, {"b.tps", ""}}, 0, ratio, ""},
        {"a member that unfolds beyond the ratio", {{"a.tps", "uno"}, {"b.tps", zeros}}, 0, ratio,
         "más de 100 veces lo que ocupa: ningún archivo de datos se comprime tanto"},
        {"a directory saying its members take more than the archive", {{"a.tps", zeros}}, 0, ratio, "fue alterado",
         64 << 20},
    };
    // n gives each case its own source, archive and target, so no case sees another's files.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path src = dir / ("src" + std::to_string(n)), zip = dir / ("a" + std::to_string(n) + ".zip");
        const fs::path target = dir / ("out" + std::to_string(n++));
        std::vector<fs::path> items;
        for (const auto& [name, content] : c.members) {
            writeFile(src / name, content);
            items.emplace_back(name);
        }
        ASSERT_TRUE(rt::archive::createZip(zip, src, items));
        // The size fields are patched after createZip, so the archive's members no longer match
        // what they declare.
        if (c.declared) testing_support::declareSize(zip, c.declared);
        if (c.compressed) testing_support::declareCompressedSize(zip, c.compressed);
        const auto result = rt::archive::extractZip(zip, target, c.limits);
        if (std::string(c.reason).empty()) {
            EXPECT_TRUE(result) << result.error;
            EXPECT_EQ(tree(target), tree(src));
            continue;
        }
        EXPECT_FALSE(result);
        // rfind at position 0 checks that the error begins with the archive's path.
        EXPECT_EQ(result.error.rfind(zip.string(), 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        // A refused archive may leave the target absent or empty, but never holding part of its
        // members.
        EXPECT_TRUE(!fs::exists(target) || tree(target).empty()) << "nothing of it is kept";
    }
}

// The limit that counts is the disk's: under a file size cap of 64 KB, an archive that
// says 24 KB and holds 4 MB is refused for what it holds, never cut by the disk.
TEST_F(ZipTest, ALyingMemberNeverWritesBeyondWhatItDeclares) {
    // 4 MiB of zeros compresses far below the 64 KB cap, so the archive is readable under the cap
    // while its member is not writable in full.
    writeFile(data / "TEMPAC.TPS", std::string(4 << 20, '\0'));
    const fs::path zip = dir / "DatosPac.V00";
    ASSERT_TRUE(rt::archive::createZip(zip, data, {"TEMPAC.TPS"}));
    testing_support::declareSize(zip, 24 << 10);
    // The size cap and the ignored signal stay in the child, and the test process keeps writing
    // freely.
    const pid_t child = fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // a write beyond the cap fails instead of killing
        // The cap is above the 24 KB declared. If the write hit the cap first, the error would not
        // say "contiene más" and the child would exit 1.
        const rlimit cap{64 << 10, 64 << 10};
        ::setrlimit(RLIMIT_FSIZE, &cap);
        const auto result = rt::archive::extractZip(zip, dir / "out");
        const bool refusedForWhatItHolds = !result && result.error.find("contiene más") != std::string::npos;
        ::_exit(refusedForWhatItHolds ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Whatever the child did, the output folder must be absent or empty.
    EXPECT_TRUE(!fs::exists(dir / "out") || tree(dir / "out").empty());
}

}  // namespace
