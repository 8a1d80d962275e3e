/*
 * TempFolder makes a unique folder with mkdtemp and removes it with its contents on destruction.
 * Each new TempFolder turns off the process-wide storage syncs, unless TARVIO_DURABLE is set or a
 * DurableFolders is alive. DurableFolders counts its nesting in durableDepth and restores the
 * earlier setting when it goes.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/storage/storage.h"

namespace testing_support {

namespace {
int durableDepth = 0;
}

DurableFolders::DurableFolders() : was_(rt::Storage::syncs()) {
    ++durableDepth;
    rt::Storage::setSyncs(true);
}

DurableFolders::~DurableFolders() {
    --durableDepth;
    rt::Storage::setSyncs(was_);
}

TempFolder::TempFolder() {
    // Read once for the whole process.
    static const bool durable = std::getenv("TARVIO_DURABLE") != nullptr;
    // Only switches syncs off; a folder made inside a DurableFolders leaves them on.
    if (!durable && durableDepth == 0) rt::Storage::setSyncs(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvio-test-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    // trunc replaces whatever the file held before.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testing_support
