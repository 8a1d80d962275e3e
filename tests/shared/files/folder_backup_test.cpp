// A backup takes the folder's own files: a link planted in the folder, in any file's
// place, the identity's included, is never followed into what it points at.
#include "shared/files/folder_backup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/archive/zip.h"
#include "runtime/storage/folder_identity.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(FolderBackup, ALinkInTheIdentitysPlaceIsNotFollowed) {
    testing_support::TempFolder data, elsewhere, out;
    testing_support::writeFile(data / "Pacientes.tps", "pacientes");
    testing_support::writeFile(elsewhere / "privado.tps", "clave de la estación");
    for (const char* name : {rt::kFolderIdentityFile, "Robado.tps"})
        fs::create_symlink(elsewhere / "privado.tps", data / name);

    const auto made = sh::backUpFolder(data.path(), data / "staging", {"*.tps"}, false, out / "copia.zip", 0);
    ASSERT_TRUE(made.ok) << made.error;
    std::vector<rt::archive::Entry> entries;
    ASSERT_TRUE(rt::archive::listZip(out / "copia.zip", entries).ok);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, std::vector<std::string>{"Pacientes.tps"});
}

}  // namespace
