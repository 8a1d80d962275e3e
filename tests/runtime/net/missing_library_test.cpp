/*
 * Checks that download, probe and upload each fail with NetError::Transfer when libcurl cannot be
 * loaded, and that none of them changes an existing local file. The helper collects one line per
 * problem and returns an empty string when there are none. The test runs the helper through
 * expectNoProblemsInFreshProcess, which expects that empty string.
 */
#include "runtime/net/transfer.h"
#include "support/fresh_process.h"
#include "support/refused_libraries.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using rt::net::NetError;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// What goes wrong with each transfer on a machine without libcurl; empty when each one
// fails as a transfer and leaves the local file alone.
std::string problemsWithoutTheLibrary() {
    // The library is refused before any transfer call is made.
    testing_support::refused_libraries::refuse("libcurl.so.4");
    testing_support::TempFolder tmp;
    const fs::path partial = tmp / "AVISO.TXT";
    // The download target already holds content, so any write by the download would show.
    writeFile(partial, "la primera parte");
    rt::net::Endpoints endpoints;
    endpoints.ftpBase = "ftp://127.0.0.1:1";
    std::string problems;
    const auto check = [&](const char* what, const rt::net::NetResult& r) {
        if (r.error != NetError::Transfer) problems += std::string(what) + ": " + r.text + "\n";
    };
    check("download", rt::net::download("http://127.0.0.1:1/AVISO.TXT", partial));
    const rt::net::ProbeResult probed = rt::net::probe("http://127.0.0.1:1/AVISO.TXT");
    // probe must not report a file as found, and its result must also be a Transfer error.
    if (probed.found) problems += "probe found the file\n";
    check("probe", probed.result);
    check("upload", rt::net::upload(endpoints, partial, "/bkonline/"));
    // The same file also served as the upload source, so one comparison covers all three calls.
    if (readFile(partial) != "la primera parte") problems += "the local file was changed\n";
    return problems;
}

}  // namespace

TEST(MissingTransferLibrary, EveryTransferFailsAndLeavesTheLocalFileAlone) {
    testing_support::expectNoProblemsInFreshProcess(problemsWithoutTheLibrary);
}
