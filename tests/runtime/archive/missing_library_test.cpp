/*
 * Checks that, with libarchive refused to the process, createZip, createZipVolumes, listZip and
 * extractZip each fail and leave the disk as it was. Each error must start with the archive's path
 * and the Spanish message that the library could not be loaded, and must name the library.
 * problemsWithoutTheLibrary gathers every failure into one text, where empty means all went well.
 * The test hands that function to expectNoProblemsInFreshProcess, and it checks that the text
 * comes back empty.
 */
#include "runtime/archive/zip.h"
#include "support/fresh_process.h"
#include "support/hostile_zip.h"
#include "support/refused_libraries.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// What goes wrong with each archive operation on a machine without libarchive; empty
// when each one fails, says that the library is missing, and leaves every file alone.
std::string problemsWithoutTheLibrary() {
    // The library is refused before any archive call, so every case below meets the refusal and
    // not a library that is already loaded.
    testing_support::refused_libraries::refuse("libarchive.so.13");
    testing_support::TempFolder tmp;
    const fs::path dir = tmp.path(), data = dir / "data", old = dir / "old.zip", out = dir / "out";
    writeFile(data / "Pacientes.tps", "pacientes");
    // An earlier archive of the name, with a volume that a new archive would replace.
    testing_support::zipOfZeros(old, "Pacientes.tps", 1000);
    // old.r00 is the name volumePath gives volume 1 of old.zip, so it is the stale volume a new
    // multi-volume archive of that name would remove.
    writeFile(dir / "old.r00", "volumen");
    const std::string oldBytes = readFile(old);

    struct Case {
        const char* operation;
        fs::path file;
        std::function<rt::archive::Result()> run;
    };
    std::vector<rt::archive::Entry> entries;
    // Each case names the path its error must begin with. For createZipVolumes that is the new
    // first volume, which must not come to exist.
    const Case cases[] = {
        {"createZip over an earlier archive", old,
         [&] { return rt::archive::createZip(old, data, {"Pacientes.tps"}); }},
        {"createZipVolumes", dir / "new.zip",
         [&] { return rt::archive::createZipVolumes(dir / "new.zip", 100, data, {"Pacientes.tps"}); }},
        {"listZip", old, [&] { return rt::archive::listZip(old, entries); }},
        {"extractZip", old, [&] { return rt::archive::extractZip(old, out); }},
    };
    std::string problems;
    for (const auto& c : cases) {
        const rt::archive::Result r = c.run();
        // The message must sit at position 0, right after the path. The library's name may appear
        // anywhere, for example inside the parenthesised loader detail.
        const bool says =
            r.error.find(c.file.string() + ": no se pudo cargar la biblioteca de archivos comprimidos (") == 0 &&
            r.error.find("libarchive.so.13") != std::string::npos;
        // A success is reported as "succeeded". A failure with the wrong wording is reported with
        // its own text, so the problem list shows what was said.
        if (r || !says) problems += std::string(c.operation) + ": " + (r ? "succeeded" : r.error) + "\n";
    }
    // Comparing old.zip byte for byte and old.r00 by content shows that no operation replaced or
    // deleted them before failing.
    if (readFile(old) != oldBytes || readFile(dir / "old.r00") != "volumen")
        problems += "the earlier archive was changed\n";
    // Even the extraction folder must not be created, not just left empty.
    if (fs::exists(dir / "new.zip") || fs::exists(out)) problems += "files were written\n";
    return problems;
}

}  // namespace

TEST(MissingArchiveLibrary, EveryOperationFailsSayingSoAndWritesNothing) {
    testing_support::expectNoProblemsInFreshProcess(problemsWithoutTheLibrary);
}
